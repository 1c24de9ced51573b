/*
 * Polls for a rewarded video, switches the TV's looks and touch to match, and handles the outcome
 * of a video asked for here. The polling routine restarts itself after each pass, while the
 * outcome handlers wait for hasBeenPressed, which ShowRewardedAd sets and the first outcome
 * clears.
 */
#include "game/ads/MON_Ads.h"

#include "engine/world.h"
#include "game/ads/AdOutcomes.h"
#include "game/persistence/PERSISTENCE.h"
#include "platform/ads.h"
#include "platform/analytics.h"

namespace pawhouse {

MON_Ads::MON_Ads() { publishRoutine("UpdateScreen", [this] { return UpdateScreen(); }); }

// A request left open when the TV was switched off is forgotten here, so its late outcome changes
// nothing.
void MON_Ads::onEnable() {
  ListenToAdOutcomes(this, [this] { RewardedVideoOnAdRewardedEvent(); }, [this] { RewardedVideoOnAdShowFailedEvent(); });
  hasBeenPressed = false;
}

void MON_Ads::onDisable() { StopListeningToAdOutcomes(this); }

void MON_Ads::start() {
  if (const PERSISTENCE* store = PERSISTENCE::instance.get()) {
    FullScreenPanel = store->FullScreenPanel;
    Screen01 = store->Screen01;
    Screen02 = store->Screen02;
  }
  ActivateTV();
}

void MON_Ads::ActivateTV() { startRoutine("UpdateScreen"); }

// One pass, not a loop: it waits a second, applies the state and starts the next pass through
// ActivateTV. The first check therefore comes a second after start.
engine::Routine MON_Ads::UpdateScreen() {
  co_await engine::seconds(kPollSeconds);
  // Both must hold: with a video ready but adsAvailable false, the TV stays dark and its collider
  // off.
  const bool on = platform::ads().isRewardedVideoAvailable() && adsAvailable;
  if (engine::Animator* a = myAnimator.get()) a->setEnabled(on);
  if (!on)
    if (engine::SpriteRenderer* s = mySpriteRenderer.get()) s->sprite = offScreen;
  if (engine::ParticleSystem* pe = myPE.get()) {
    if (on) pe->play();
    else pe->stop();
  }
  if (engine::BoxCollider2D* c = myCollider.get()) c->setEnabled(on);
  ActivateTV();
}

void MON_Ads::ShowPanel() {
  if (engine::GameObject* panel = FullScreenPanel.get()) panel->setActive(true);
}

void MON_Ads::ShowRewardedAd() {
  platform::Ads& ads = platform::ads();
  // Asked again at the press, since the last poll may be up to a second old.
  if (ads.isRewardedVideoAvailable()) {
    ads.showRewardedVideo();
    hasBeenPressed = true;
  }
  ++consecutiveAdView;
}

void MON_Ads::RewardedVideoOnAdRewardedEvent() {
  const int scene = world().activeSceneIndex();
  if (!hasBeenPressed) return;
  if (engine::GameObject* s = Screen01.get()) s->setActive(false);
  if (engine::GameObject* s = Screen02.get()) s->setActive(true);
  platform::analytics().customEvent("Ad_Complete_TV", {{"SceneIndex", scene}});
  hasBeenPressed = false;
}

// The screens are left as they are, so a failure does not bring up the reward.
void MON_Ads::RewardedVideoOnAdShowFailedEvent() {
  if (!hasBeenPressed) return;
  platform::analytics().customEvent("Ad_Fail_TV", {{"SceneIndex", world().activeSceneIndex()}});
  hasBeenPressed = false;
}

void MON_Ads::reflect(engine::Reflector& r) {
  r("FullScreenPanel", FullScreenPanel);
  r("Screen01", Screen01);
  r("Screen02", Screen02);
  r("adsAvailable", adsAvailable);
  r("myAnimator", myAnimator);
  r("mySpriteRenderer", mySpriteRenderer);
  r("myPE", myPE);
  r("mySE", mySE);
  r("offScreen", offScreen);
  r("myCollider", myCollider);
  r("consecutiveAdView", consecutiveAdView);
  r("hasBeenPressed", hasBeenPressed);
}

ENGINE_REGISTER_COMPONENT(MON_Ads)

}  // namespace pawhouse
