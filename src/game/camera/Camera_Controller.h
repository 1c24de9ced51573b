#pragma once
// The camera controller: edge panning, per-level limits, the drawer drop (kept alive).
// Declared here so the touch dispatcher can register itself; the camera issue fills it in.
#include "engine/behaviour.h"

namespace pawhouse {

class Input_Controller;

class Camera_Controller : public engine::Behaviour {
  ENGINE_COMPONENT(Camera_Controller)
 public:
  static engine::Ref<Camera_Controller> instance;
  engine::Ref<Input_Controller> UIManager;
};

}  // namespace pawhouse
