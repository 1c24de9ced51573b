/*
 * Changes scenes in two ways. UI_SceneChange raises the curtain, pauses sound, waits and then
 * loads, leaving both as they are; start() of such a component in the loaded scene lets sound play
 * and lowers the curtain again. UI_Map and UI_Button_Map call loadScene directly.
 */
#include "game/persistence/UI_SceneChange.h"

#include "engine/world.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/rewards/UI_Reward_Meter.h"
#include "platform/analytics.h"

namespace pawhouse {

void UI_SceneChange::start() {
  PERSISTENCE* store = PERSISTENCE::instance.get();
  // The store's curtain replaces the one set up in the scene; without a store the set-up reference
  // stays in use.
  if (store) LoadingCurtain = store->LoadingCurtain;
  world().audio().setPaused(false);
  // The reward meter's own change to level 1 keeps the curtain up until the view is at the door.
  const UI_Reward_Meter* meter = store ? store->myRewardMeter.get() : nullptr;
  if (meter && meter->rewardMeterIsChangingScene) return;
  if (engine::GameObject* curtain = LoadingCurtain.get()) curtain->setActive(false);
}

void UI_SceneChange::ChangeScene() {
  if (changing_) return;
  // Nothing here sets the flag back, so one component starts at most one change, however often it
  // is tapped during the wait.
  changing_ = true;
  platform::analytics().customEvent("SceneChange", {{"SceneIndex", SceneIndex}});
  if (engine::AudioSource* a = myAudioSource.get()) a->play();
  startRoutine(LoadNewScene());
}

engine::Routine UI_SceneChange::LoadNewScene() {
  if (engine::GameObject* curtain = LoadingCurtain.get()) curtain->setActive(true);
  world().audio().setPaused(true);
  co_await engine::seconds(kCurtainSeconds);
  world().loadScene(SceneIndex);
}

void UI_SceneChange::reflect(engine::Reflector& r) {
  r("SceneIndex", SceneIndex);
  r("myAudioSource", myAudioSource);
  r("LoadingCurtain", LoadingCurtain);
}

UI_Map::UI_Map() {
  publishMethodWithInt("LoadScene", [this](int n) { LoadScene(n); });
}

void UI_Map::LoadScene(int Sceneint) { world().loadScene(Sceneint); }

UI_Button_Map::UI_Button_Map() {
  publishMethod("LoadMap", [this] { LoadMap(); });
}

void UI_Button_Map::LoadMap() { world().loadScene(kMapScene); }

ENGINE_REGISTER_COMPONENT(UI_SceneChange)
ENGINE_REGISTER_COMPONENT(UI_Map)
ENGINE_REGISTER_COMPONENT(UI_Button_Map)

}  // namespace pawhouse
