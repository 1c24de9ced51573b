#pragma once
// An outfit prop's own pick and release handling (wearables).
#include "engine/behaviour.h"

namespace pawhouse {

class Prop_Costume : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Costume)
 public:
  void OnTouchBegan() {}
  void OnTouchEnded() {}
};

}  // namespace pawhouse
