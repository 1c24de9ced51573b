#pragma once
// The delivery box a visitor brings; two pick-ups open it.
// Declared with what the prop controller calls; its own behaviour comes with its subsystem.
#include "engine/behaviour.h"

namespace pawhouse {

class Prop_DeliveryBox : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_DeliveryBox)
 public:
  void OnSelect() {}
};

}  // namespace pawhouse
