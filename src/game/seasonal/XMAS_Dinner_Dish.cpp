/*
 * Tracks where a dinner dish is and how many portions it has left. In the oven the whole dish is
 * the thing to touch; once it is out, touch passes to the portion lying on it. Portions report
 * back in two steps, RemovePortion when one is taken and CheckIfDishIsEmpty once it has left the
 * dish.
 */
#include "game/seasonal/XMAS_Dinner_Dish.h"

#include "engine/world.h"
#include "game/seasonal/XMAS_Oven.h"

namespace pawhouse {

namespace {

void switchCollider(engine::Collider2D* c, bool on) {
  if (c) c->setEnabled(on);
}

}  // namespace

void XMAS_Dinner_Dish::awake() {
  if (!InOvenCollider)
    if (auto boxes = gameObject().getComponents<engine::BoxCollider2D>(); boxes.size() > 1) InOvenCollider = boxes[1];
}

void XMAS_Dinner_Dish::RemoveDishFromOven() {
  // Later pick-ups of the same dish stop here, as inOven is already false; otherwise each would
  // shut the door and reset the timer button again.
  if (foodSource != sourceOfFood::oven || !inOven) return;
  if (XMAS_Oven* oven = myOven.get()) oven->CloseOvenDoor();
  inOven = false;
  switchCollider(PortionCollider2d.get(), true);
  switchCollider(InOvenCollider.get(), false);
}

void XMAS_Dinner_Dish::UncoverDishOnTable() {
  if (foodSource != sourceOfFood::table) return;
  switchCollider(PortionCollider2d.get(), true);
}

void XMAS_Dinner_Dish::RemovePortion() {
  if (inOven) return;
  // From 3 servings the first call leaves 2 and shows portions02. At 0 the picture stays and only
  // the flag is set, because the portion being taken has not left the dish yet.
  --numberOfServings;
  const engine::AssetRef<engine::Sprite>* look = nullptr;
  switch (numberOfServings) {
    case 3: look = &portions03; break;
    case 2: look = &portions02; break;
    case 1: look = &portions01; break;
    case 0: dishIsEmpty = true; break;
    default: break;
  }
  if (look)
    if (engine::SpriteRenderer* sr = mySpriteRenderer.get()) sr->sprite = *look;
}

void XMAS_Dinner_Dish::CheckIfDishIsEmpty() {
  if (dishIsEmpty) gameObject().setActive(false);
}

// A dish still waiting in the oven does not follow the house upstairs: the oven stays behind.
void XMAS_Dinner_Dish::onEnable() {
  world().sceneLoaded.add(this, [this](int scene) {
    // Scene 1 is the one where a dish in the oven stays active.
    if (scene != 1 && inOven) gameObject().setActive(false);
  });
}

void XMAS_Dinner_Dish::onDisable() { world().sceneLoaded.remove(this); }

void XMAS_Dinner_Dish::reflect(engine::Reflector& r) {
  r("foodSource", foodSource);
  r("PortionCollider2d", PortionCollider2d);
  r("InOvenCollider", InOvenCollider);
  r("inOven", inOven);
  r("myOven", myOven);
  r("mySpriteRenderer", mySpriteRenderer);
  r("numberOfServings", numberOfServings);
  r("portions03", portions03);
  r("portions02", portions02);
  r("portions01", portions01);
  r("dishIsEmpty", dishIsEmpty);
}

ENGINE_REGISTER_COMPONENT(XMAS_Dinner_Dish)

}  // namespace pawhouse
