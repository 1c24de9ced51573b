#pragma once
// A movable prop: pick-up, drag, fall, landing, release rules.
// Declared here so the touch dispatcher can call it; the props issue fills it in.
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/math.h"

namespace pawhouse {

class Prop_Controller : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Controller)
 public:
  float moveUpBy = -1;
  engine::Vec3 moveUpByVector{};

  static engine::Event<> MoveCameraLeft;
  static engine::Event<> MoveCameraRight;
  static engine::Event<> OnPropSortingGroupIncrement;

  void OnTouchBegan();
  void OnTouchEnded();
};

}  // namespace pawhouse
