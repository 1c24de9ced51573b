#pragma once
// A portion of the Christmas dinner, served from its dish.
// Declared with what the prop controller calls; its own behaviour comes with its subsystem.
#include "engine/behaviour.h"

namespace pawhouse {

class XMAS_Dinner_Serving : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_Dinner_Serving)
 public:
  void SelectPortion() {}
  void CheckIfLastPortion() {}
};

}  // namespace pawhouse
