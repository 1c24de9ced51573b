#pragma once
// A dinner plate that takes up to three food props.
// Declared with what the prop controller calls; its own behaviour comes with its subsystem.
#include "engine/behaviour.h"

namespace pawhouse {

class XMAS_Plate : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_Plate)
 public:
  void AddFoodProp(engine::GameObject* /*GObeingAdded*/) {}
  void RemoveFoodProp(engine::GameObject* /*GObeingRemoved*/) {}
};

}  // namespace pawhouse
