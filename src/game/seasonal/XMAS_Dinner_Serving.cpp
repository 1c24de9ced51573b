#include "game/seasonal/XMAS_Dinner_Serving.h"

#include "engine/data/instantiate.h"
#include "engine/render.h"
#include "engine/world.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"
#include "game/seasonal/XMAS_Dinner_Dish.h"

namespace pawhouse {

namespace {

XMAS_Dinner_Dish* dishOf(const engine::Ref<engine::Transform>& dish) {
  return dish ? dish->gameObject().getComponent<XMAS_Dinner_Dish>() : nullptr;
}

}  // namespace

void XMAS_Dinner_Serving::SelectPortion() {
  if (!onServingDish) return;
  if (XMAS_Dinner_Dish* dish = dishOf(ServingDish); dish && dish->numberOfServings > 0) {
    dish->RemovePortion();
    if (dish->numberOfServings > 0) {
      const engine::Vec3 here = transform().localPosition();
      engine::GameObject& next = engine::instantiate(world(), gameObject(), ServingDish.get());
      next.transform().setLocalPosition(here);
      clonedPortion = &next;
      if (auto* pc = next.getComponent<Prop_Controller>()) pc->cupboardCount = 0;
    }
  }
  if (PERSIST_PROPS* props = PERSIST_PROPS::instance.get()) props->allProps.emplace_back(&gameObject());
  if (auto* sr = getComponentInChildren<engine::SpriteRenderer>(true)) sr->setEnabled(true);
  onServingDish = false;
}

void XMAS_Dinner_Serving::CheckIfLastPortion() {
  if (XMAS_Dinner_Dish* dish = dishOf(ServingDish)) dish->CheckIfDishIsEmpty();
}

// Contacts begun in the old scene are not reported again in the new one unless the collider
// starts over; a portion still in the oven has its collider off and keeps it so.
void XMAS_Dinner_Serving::onEnable() {
  world().sceneLoaded.add(this, [this](int) {
    const XMAS_Dinner_Dish* dish = dishOf(ServingDish);
    if (dish && dish->inOven) return;
    // One switched off under another portion on a plate stays off.
    if (engine::BoxCollider2D* c = myBoxCollider2D.get(); c && c->enabled()) {
      c->setEnabled(false);
      c->setEnabled(true);
    }
  });
}

void XMAS_Dinner_Serving::onDisable() { world().sceneLoaded.remove(this); }

void XMAS_Dinner_Serving::reflect(engine::Reflector& r) {
  r("ServingDish", ServingDish);
  r("onServingDish", onServingDish);
  r("myBoxCollider2D", myBoxCollider2D);
  r("servingCounter", servingCounter);
  r("clonedPortion", clonedPortion);
}

ENGINE_REGISTER_COMPONENT(XMAS_Dinner_Serving)

}  // namespace pawhouse
