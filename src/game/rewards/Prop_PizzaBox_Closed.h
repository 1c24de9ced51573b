#pragma once
// The closed pizza box a visitor brings.
// Declared with what the prop controller calls; its own behaviour comes with its subsystem.
#include "engine/behaviour.h"

namespace pawhouse {

class Prop_PizzaBox_Closed : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_PizzaBox_Closed)
 public:
  void OnSelect() {}
};

}  // namespace pawhouse
