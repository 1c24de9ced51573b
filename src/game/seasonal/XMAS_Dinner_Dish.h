#pragma once
// A Christmas dinner dish, taken out of the oven.
// Declared with what the prop controller calls; its own behaviour comes with its subsystem.
#include "engine/behaviour.h"

namespace pawhouse {

class XMAS_Dinner_Dish : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_Dinner_Dish)
 public:
  void RemoveDishFromOven() {}
};

}  // namespace pawhouse
