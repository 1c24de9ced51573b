#pragma once
// A Christmas stocking prop.
// Declared with what the prop controller calls; its own behaviour comes with its subsystem.
#include "engine/behaviour.h"

namespace pawhouse {

class XMAS_Stocking : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_Stocking)
 public:
  void OnSelect() {}
};

}  // namespace pawhouse
