#pragma once
// A shopping bag: a tap empties it.
// Declared so that the tap dispatcher can resolve and call it; its behaviour comes with its own
// subsystem.
#include "engine/behaviour.h"

namespace pawhouse {

class Prop_ShoppingBag : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_ShoppingBag)
 public:
  void RemoveItemsFromBag();
};

}  // namespace pawhouse
