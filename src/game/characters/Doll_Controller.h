#pragma once
// A pet character: pick-up, release, floor rule, drawing order, trigger table, record.
// Declared here so the touch dispatcher can call it; the character issue fills it in.
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/math.h"

namespace pawhouse {

class Doll_Controller : public engine::Behaviour {
  ENGINE_COMPONENT(Doll_Controller)
 public:
  bool isPushingTrolley = false;

  static engine::Event<> MoveCameraLeft;
  static engine::Event<> MoveCameraRight;
  static engine::Event<> OnDollSortingGroupIncrement;

  void OnTouchBegan();
  void OnTouchEnded();
};

}  // namespace pawhouse
