#pragma once
// The grocery bag a visitor brings.
// Declared with what the prop controller calls; its own behaviour comes with its subsystem.
#include "engine/behaviour.h"

namespace pawhouse {

class Prop_GroceryBag : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_GroceryBag)
 public:
  void OnSelect() {}
};

}  // namespace pawhouse
