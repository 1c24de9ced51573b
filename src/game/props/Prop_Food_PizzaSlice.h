#pragma once
// A slice of pizza, taken from its box.
// Declared with what the prop controller uses; its own behaviour comes with its kind.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class Prop_Food_PizzaSlice : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Food_PizzaSlice)
 public:
  void SelectPortion() {}
  void CheckIfLastPortion() {}
};

}  // namespace pawhouse
