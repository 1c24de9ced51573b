#include "game/persistence/PERSISTENCE.h"

#include "engine/camera.h"
#include "engine/world.h"
#include "game/ads/MON_Ads.h"
#include "game/interaction/Singleton.h"
#include "game/rewards/ENV_FrontDoor.h"
#include "game/rewards/UI_Reward_Meter.h"
#include "game/rewards/UI_Star_Meter.h"

namespace pawhouse {

engine::Ref<PERSISTENCE> PERSISTENCE::instance;

void PERSISTENCE::awake() { ApplySingletonRule(*this, instance); }

void PERSISTENCE::onEnable() {
  world().sceneLoaded.add(this, [this](int) { OnLevelFinishedLoading(); });
}

void PERSISTENCE::onDisable() { world().sceneLoaded.remove(this); }

PERSISTENCE::BedSlot PERSISTENCE::bedSlot(int bedNumber) {
  switch (bedNumber) {
    case 1: return {isOccupiedBed01, dollInBed01, transformBed01};
    case 2: return {isOccupiedBed02, dollInBed02, transformBed02};
    case 3: return {isOccupiedBed03, dollInBed03, transformBed03};
    default: return {isOccupiedBed04, dollInBed04, transformBed04};
  }
}

void PERSISTENCE::PressButton() {
  if (MON_Ads* tv = world().findObjectOfType<MON_Ads>()) tv->ShowRewardedAd();
}

void PERSISTENCE::OnLevelFinishedLoading() {
  // A copy that a reloaded scene brings is on its way out and must not bind a second time.
  if (instance.get() != this) return;
  if (UI_Reward_Meter* meter = myRewardMeter.get()) {
    meter->mainCamera = engine::Camera::main(world());
    // The door of level 1 is the one the meter opens; it went with its scene on every other level.
    if (world().activeSceneIndex() == UI_Reward_Meter::kFrontDoorScene)
      if (ENV_FrontDoor* door = world().findObjectOfType<ENV_FrontDoor>()) meter->DeliveryManAnimator = door->frontDoorAnimator;
  }
  engine::Button* button = PlayAdButton.get();
  if (!button) return;
  // One binding per load, to this level's TV. The earlier level's TV went with its scene, so
  // its binding could only do nothing; it is replaced rather than left to pile up.
  button->onClick.remove(this);
  MON_Ads* tv = world().findObjectOfType<MON_Ads>();
  if (!tv) return;
  button->onClick.add(this, [ref = engine::Ref<MON_Ads>(tv)] {
    if (MON_Ads* t = ref.get()) t->ShowRewardedAd();
  });
}

void PERSISTENCE::reflect(engine::Reflector& r) {
  r("Screen01", Screen01);
  r("Screen02", Screen02);
  r("FullScreenPanel", FullScreenPanel);
  r("myStarMeter", myStarMeter);
  r("myRewardMeter", myRewardMeter);
  r("PlayAdButton", PlayAdButton);
  r("LoadingCurtain", LoadingCurtain);
  r("PropsParent", PropsParent);
  r("firstProp", firstProp);
  r("secondProp", secondProp);
  r("thirdProp", thirdProp);
  r("fourthProp", fourthProp);
  r("fifthProp", fifthProp);
  r("slotsFilled", slotsFilled);
  r("WashingMachine", WashingMachine);
  r("isOccupiedBed01", isOccupiedBed01);
  r("isOccupiedBed02", isOccupiedBed02);
  r("isOccupiedBed03", isOccupiedBed03);
  r("isOccupiedBed04", isOccupiedBed04);
  r("dollInBed01", dollInBed01);
  r("dollInBed02", dollInBed02);
  r("dollInBed03", dollInBed03);
  r("dollInBed04", dollInBed04);
  r("transformBed01", transformBed01);
  r("transformBed02", transformBed02);
  r("transformBed03", transformBed03);
  r("transformBed04", transformBed04);
}

ENGINE_REGISTER_COMPONENT(PERSISTENCE)

}  // namespace pawhouse
