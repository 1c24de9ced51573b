#pragma once
// The closed pizza box the pizza cook brings: opened (once), it leaves the open pizza box with
// its slices.
#include "game/rewards/DeliveryContainer.h"

namespace pawhouse {

class Prop_PizzaBox_Closed : public DeliveryContainer {
  ENGINE_COMPONENT(Prop_PizzaBox_Closed)
 public:
  engine::Ref<engine::GameObject> openPizzaBox;  // template of the open box that replaces it
  engine::Vec3 PizzaBoxPosition{};               // kept for the data; the door places the box
  engine::Ref<engine::GameObject> newGift;       // the open pizza box made at the opening

  void reflect(engine::Reflector& r) override;

 protected:
  const char* kindName() const override { return "PizzaBox"; }
  void releaseContents() override;
  // Out of the way of the house before it is switched off.
  void putAway() override { transform().setPosition({0, 25, 0}); }
};

}  // namespace pawhouse
