#pragma once
// A legacy pointer script that works a door when its collider is pressed. (The name is the
// one the scene data uses.)
#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "game/fixtures/ENV_Door.h"

namespace pawhouse {

class bullshitScript : public engine::Behaviour {
  ENGINE_COMPONENT(bullshitScript)
 public:
  engine::Ref<ENV_Door> myDoor;

  void onPointerDown() override;
  void reflect(engine::Reflector& r) override { r("myDoor", myDoor); }
};

}  // namespace pawhouse
