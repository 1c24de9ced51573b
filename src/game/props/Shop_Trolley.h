#pragma once
// The shopping trolley prop's own part: a character can push it.
// Declared with what the prop controller calls; its own behaviour comes with the trolley.
#include "engine/behaviour.h"

namespace pawhouse {

class Shop_Trolley : public engine::Behaviour {
  ENGINE_COMPONENT(Shop_Trolley)
 public:
  void CheckIfTrolleyBeingHeld() {}
  void UpdateAppearance() {}
};

}  // namespace pawhouse
