#pragma once
// A legacy fixture that toggles its animation on each pointer press.
#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class FixedTapable : public engine::Behaviour {
  ENGINE_COMPONENT(FixedTapable)
 public:
  bool FT_active = false;
  engine::Ref<engine::Animator> myAnimator;

  void onPointerDown() override;
  void reflect(engine::Reflector& r) override {
    r("FT_active", FT_active);
    r("myAnimator", myAnimator);
  }
};

}  // namespace pawhouse
