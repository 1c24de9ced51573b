#pragma once
// An outfit prop's own pick and release handling (wearables).
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class Prop_Costume : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Costume)
 public:
  bool isStacked = false;  // set up: lies in a stack; only a stacked garment can be held in a paw

  void OnTouchBegan() {}
  void OnTouchEnded() {}

  void reflect(engine::Reflector& r) override { r("isStacked", isStacked); }
};

}  // namespace pawhouse
