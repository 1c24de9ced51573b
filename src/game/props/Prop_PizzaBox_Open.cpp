/*
 * Counts the slices left in a box and matches its picture to the count. Finishing takes two steps:
 * the last removal only sets a flag, and a later check destroys the box, so the last slice can get
 * clear first.
 */
#include "game/props/Prop_PizzaBox_Open.h"

#include <algorithm>

#include "engine/world.h"
#include "game/persistence/PERSIST_PROPS.h"

namespace pawhouse {

void Prop_PizzaBox_Open::RemovePortion() {
  --numberOfServings;
  const engine::AssetRef<engine::Sprite>* look = nullptr;
  switch (numberOfServings) {
    case 5: look = &portions05; break;
    case 4: look = &portions04; break;
    case 3: look = &portions03; break;
    case 2: look = &portions02; break;
    case 1: look = &portions01; break;
    // The picture stays at one slice here, until CheckIfPizzaIsFinished removes the box.
    case 0: pizzaIsFinished = true; break;
    default: break;
  }
  if (look)
    if (engine::SpriteRenderer* sr = mySpriteRenderer.get()) sr->sprite = *look;
}

void Prop_PizzaBox_Open::CheckIfPizzaIsFinished() {
  if (!pizzaIsFinished) return;
  // Taken off the persistent list before the object is destroyed, so no entry for it stays behind.
  if (PERSIST_PROPS* props = PERSIST_PROPS::instance.get())
    std::erase_if(props->allProps, [this](const auto& p) { return p.get() == &gameObject(); });
  world().destroy(gameObject());
}

void Prop_PizzaBox_Open::reflect(engine::Reflector& r) {
  r("PortionCollider2d", PortionCollider2d);
  r("portions05", portions05);
  r("portions04", portions04);
  r("portions03", portions03);
  r("portions02", portions02);
  r("portions01", portions01);
  r("mySpriteRenderer", mySpriteRenderer);
  r("pizzaIsFinished", pizzaIsFinished);
  r("numberOfServings", numberOfServings);
}

}  // namespace pawhouse
