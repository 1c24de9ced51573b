#pragma once
// The covered Christmas dinner dish: a tap lifts the cover and serves it.
// Declared so that the tap dispatcher can resolve and call it; its behaviour comes with its own
// subsystem.
#include "engine/behaviour.h"

namespace pawhouse {

class XMAS_Dinner_CoveredDish : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_Dinner_CoveredDish)
 public:
  void UncoverDish();
};

}  // namespace pawhouse
