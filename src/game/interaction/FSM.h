#pragma once
// The small kept-alive singleton that hands out drawing orders: the creation counters of
// characters and props. Characters and props read and bump the counters directly.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class FSM : public engine::Behaviour {
  ENGINE_COMPONENT(FSM)
 public:
  static engine::Ref<FSM> instance;
  // Creations since the process started; never decremented or reset, so a level loaded again
  // keeps counting up.
  static int dollCount;
  static int propCount;

  // Set on the scene object; nothing reads them.
  bool enablePropPersistence = false;
  bool enableDollPersistence = false;
  bool cameraIsMoving = false;

  void reflect(engine::Reflector& r) override {
    r("enablePropPersistence", enablePropPersistence);
    r("enableDollPersistence", enableDollPersistence);
    r("cameraIsMoving", cameraIsMoving);
  }

 protected:
  void awake() override;
};

}  // namespace pawhouse
