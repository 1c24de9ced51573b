/*
 * Opening the box releases the open pizza box at the closed box's place, at depth -2, and keeps
 * the result in newGift.
 */
#include "game/rewards/Prop_PizzaBox_Closed.h"

#include "engine/reflect.h"

namespace pawhouse {

void Prop_PizzaBox_Closed::releaseContents() {
  const engine::Vec3 at = transform().position();
  newGift = releaseProp(openPizzaBox.get(), {at.x, at.y, -2});
}

void Prop_PizzaBox_Closed::reflect(engine::Reflector& r) {
  reflectShared(r);
  r("openPizzaBox", openPizzaBox);
  r("PizzaBoxPosition", PizzaBoxPosition);
  r("newGift", newGift);
}

ENGINE_REGISTER_COMPONENT(Prop_PizzaBox_Closed)

}  // namespace pawhouse
