#pragma once
// Sets the advertising service up for an audience of children, once for the whole run: the
// child-directed metadata on creation, then the service's start with the build's key and the
// rewarded-video unit. Passes the application's pauses on.
#include <string>

#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class MEADOW_Ad_Settings : public engine::Behaviour {
  ENGINE_COMPONENT(MEADOW_Ad_Settings)
 public:
  static engine::Ref<MEADOW_Ad_Settings> instance;

  bool projectInitialised = false;
  // The key the advertising network issued: a setting of the build, never written in the code.
  std::string appkey;

  MEADOW_Ad_Settings();
  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void onApplicationPause(bool paused) override;

 private:
  bool isInstance() const { return instance.get() == this; }
};

}  // namespace pawhouse
