#pragma once
// The staircase button: a tap goes to the other level.
// Declared so that the tap dispatcher can resolve and call it; its behaviour comes with its own
// subsystem.
#include "engine/behaviour.h"

namespace pawhouse {

class UI_SceneChange : public engine::Behaviour {
  ENGINE_COMPONENT(UI_SceneChange)
 public:
  void ChangeScene();
};

}  // namespace pawhouse
