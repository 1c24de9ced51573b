#pragma once
// The shared state store, kept alive across scene loads. Declared with what the props use (the
// washing-machine drum of the current level); the rest of the store comes with its own work.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class PERSISTENCE : public engine::Behaviour {
  ENGINE_COMPONENT(PERSISTENCE)
 public:
  static engine::Ref<PERSISTENCE> instance;

  // Written by the drum when it is created with its level.
  engine::Ref<engine::GameObject> WashingMachine;

  void reflect(engine::Reflector& r) override { r("WashingMachine", WashingMachine); }

 protected:
  void awake() override;
};

}  // namespace pawhouse
