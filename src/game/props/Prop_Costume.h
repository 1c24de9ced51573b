#pragma once
// An outfit prop's own pick and release handling (wearables).
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class Prop_Costume : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Costume)
 public:
  bool isStacked = false;  // set up: lies in a stack; only a stacked garment can be held in a paw
  bool isFolded = true;    // clean and folded; false once it has been worn

  void OnTouchBegan() {}
  void OnTouchEnded() {}
  // Called by the washing machine's drum: the garment is clean and folded again.
  void WashCostume() { isFolded = true; }

  void reflect(engine::Reflector& r) override {
    r("isStacked", isStacked);
    r("isFolded", isFolded);
  }
};

}  // namespace pawhouse
