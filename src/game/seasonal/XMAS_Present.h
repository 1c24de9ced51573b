#pragma once
// A Christmas present under the tree: a tap opens it.
// Declared so that the tap dispatcher and the prop controller can resolve and call it; its
// behaviour comes with its own subsystem.
#include "engine/behaviour.h"

namespace pawhouse {

class XMAS_Present : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_Present)
 public:
  void UnWrapGift();
  // Called by the prop controller the first time the gift unwrapped here is picked up: the slot
  // becomes free again. Does nothing until the tree's slots and timer exist.
  void RemoveGiftFromTree() {}
};

}  // namespace pawhouse
