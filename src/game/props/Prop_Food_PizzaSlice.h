#pragma once
// A slice of pizza in its open box: taken, it leaves the next slice in its place until the box
// is empty.
#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/reflect.h"

namespace pawhouse {

class Prop_Food_PizzaSlice : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Food_PizzaSlice)
 public:
  engine::Ref<engine::Transform> PizzaBox;  // the open box the slice belongs to
  bool inPizzaBox = true;  // still in the box: its sprite hidden, the box's picture shows it
  int servingCounter = 0;  // not used
  engine::Ref<engine::GameObject> clonedPortion;  // the replacement last made
  engine::Ref<engine::BoxCollider2D> myBoxCollider2D;

  // Pick-up hooks of the prop controller: before the pick-up, and once the slice has left its box.
  void SelectPortion();
  void CheckIfLastPortion();

  void reflect(engine::Reflector& r) override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void ReplacePortion();
};

}  // namespace pawhouse
