#pragma once
// A Christmas present under the tree: a tap opens it.
// Declared so that the tap dispatcher can resolve and call it; its behaviour comes with its own
// subsystem.
#include "engine/behaviour.h"

namespace pawhouse {

class XMAS_Present : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_Present)
 public:
  void UnWrapGift();
};

}  // namespace pawhouse
