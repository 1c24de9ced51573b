#pragma once
// A free star: a tap collects it.
// Declared so that the tap dispatcher can resolve and call it; its behaviour comes with its own
// subsystem.
#include "engine/behaviour.h"

namespace pawhouse {

class ECON_StarPickup : public engine::Behaviour {
  ENGINE_COMPONENT(ECON_StarPickup)
 public:
  void SendInfo();
};

}  // namespace pawhouse
