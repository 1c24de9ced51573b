#include "game/ads/MEADOW_Ad_Settings.h"

#include "engine/world.h"
#include "game/interaction/Singleton.h"
#include "platform/ads.h"
#include "platform/build_settings.h"

namespace pawhouse {

engine::Ref<MEADOW_Ad_Settings> MEADOW_Ad_Settings::instance;

MEADOW_Ad_Settings::MEADOW_Ad_Settings() : appkey(platform::buildSettings().adsAppKey) {}

void MEADOW_Ad_Settings::awake() {
  if (!ApplySingletonRule(*this, instance)) return;
  // The service must treat every viewer as a child before it is started: no device id, no
  // behavioural ads, and the two networks behind the mediation told the same in their own terms.
  platform::Ads& ads = platform::ads();
  ads.setMetadata("is_deviceid_optout", "true");
  ads.setMetadata("is_child_directed", "true");
  ads.setMetadata("InMobi_AgeRestricted", "true");
  ads.setMetadata("Vungle_coppa", "true");
}

void MEADOW_Ad_Settings::onEnable() {
  if (!isInstance()) return;
  platform::ads().initializationCompleted.add(this, [this] { projectInitialised = true; });
}

void MEADOW_Ad_Settings::onDisable() { platform::ads().initializationCompleted.remove(this); }

void MEADOW_Ad_Settings::start() {
  if (isInstance()) platform::ads().init(appkey, {platform::AdUnit::RewardedVideo});
}

void MEADOW_Ad_Settings::onApplicationPause(bool paused) {
  if (isInstance()) platform::ads().onApplicationPause(paused);
}

void MEADOW_Ad_Settings::reflect(engine::Reflector& r) {
  r("projectInitialised", projectInitialised);
  r("appkey", appkey);
}

ENGINE_REGISTER_COMPONENT(MEADOW_Ad_Settings)

}  // namespace pawhouse
