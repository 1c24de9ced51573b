#pragma once
// A trigger area that marks the characters inside it as over a floor mask; the character's
// floor rule decides what that changes. Every collider of a character reports its own
// contact, so the character counts them: it is over the mask while any of them is inside.
#include "engine/behaviour.h"

namespace pawhouse {

class ENV_FloorMask : public engine::Behaviour {
  ENGINE_COMPONENT(ENV_FloorMask)
 public:
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace pawhouse
