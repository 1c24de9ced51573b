#pragma once
// A gift hidden in the Christmas stocking: its picture shows once a finger touches it.
#include "engine/behaviour.h"

namespace pawhouse {

class XMAS_Stocking : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_Stocking)
 public:
  // Called by the prop controller when a touch on the prop begins.
  void OnSelect();
};

}  // namespace pawhouse
