#pragma once
// The advertising TV: a tap shows the full-screen advert panel.
// Declared so that the tap dispatcher can resolve and call it; its behaviour comes with its own
// subsystem.
#include "engine/behaviour.h"

namespace pawhouse {

class MON_Ads : public engine::Behaviour {
  ENGINE_COMPONENT(MON_Ads)
 public:
  void ShowPanel();
};

}  // namespace pawhouse
