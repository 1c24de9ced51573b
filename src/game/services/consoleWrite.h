#pragma once
// The fourth sibling-app button follows the remote setting "MeadowIconShow" at every settings
// update; until the first one it keeps the state its scene gave it.
#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace platform {
class RemoteSettings;
}

namespace pawhouse {

class consoleWrite : public engine::Behaviour {
  ENGINE_COMPONENT(consoleWrite)
 public:
  engine::Ref<engine::Animator> localAnimator;

  // The service has new settings.
  void RemoteSettingsUpdated();

  void reflect(engine::Reflector& r) override;

 protected:
  void start() override;
  void onDestroy() override;

 private:
  // The service subscribed to (services outlive every world that uses them).
  platform::RemoteSettings* subscribed_ = nullptr;
};

}  // namespace pawhouse
