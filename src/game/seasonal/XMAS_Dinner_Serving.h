#pragma once
// A portion lying on its Christmas dish: taken, it becomes a free food prop and leaves the next
// portion in its place until the dish is empty.
#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/reflect.h"

namespace pawhouse {

class XMAS_Dinner_Serving : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_Dinner_Serving)
 public:
  engine::Ref<engine::Transform> ServingDish;  // the dish it lies on
  bool onServingDish = true;
  engine::Ref<engine::BoxCollider2D> myBoxCollider2D;
  int servingCounter = 0;  // not used
  engine::Ref<engine::GameObject> clonedPortion;  // the replacement made last

  // Pick-up hooks of the prop controller: before the pick-up, and once it has left the dish.
  void SelectPortion();
  void CheckIfLastPortion();

  void reflect(engine::Reflector& r) override;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace pawhouse
