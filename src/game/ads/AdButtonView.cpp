/*
 * Polls each frame whether a rewarded video can be offered, and shows or hides the button to
 * match. A click reaches the subclass through onPress, and the outcome comes back through
 * onRewarded or onFailed. Nothing here sets hasBeenPressed to true, so the subclass must, or both
 * outcomes are ignored.
 */
#include "game/ads/AdButtonView.h"

#include "game/ads/AdOutcomes.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/rewards/UI_Star_Meter.h"
#include "platform/ads.h"
#include "platform/analytics.h"

namespace pawhouse {

AdButtonView::AdButtonView() { publishMethod("ShowRewardedAd", [this] { ShowRewardedAd(); }); }

void AdButtonView::onEnable() {
  ListenToAdOutcomes(this, [this] { RewardedVideoOnAdRewardedEvent(); }, [this] { RewardedVideoOnAdShowFailedEvent(); });
  // Forgets a press made before the view was disabled, so an outcome arriving later is ignored.
  hasBeenPressed = false;
}

void AdButtonView::onDisable() { StopListeningToAdOutcomes(this); }

void AdButtonView::update() {
  const PERSISTENCE* store = PERSISTENCE::instance.get();
  // Without a store or a meter, nothing counts as celebrating.
  const UI_Star_Meter* meter = store ? store->myStarMeter.get() : nullptr;
  const bool celebrating = meter && meter->AdbuttonDisable;
  adAvailable = platform::ads().isRewardedVideoAvailable() && !simulateAdUnavailable && !celebrating;
  UpdateScreen();
}

void AdButtonView::UpdateScreen() {
  // Acts only when availability and visibility disagree, so a trigger fires once per change, not
  // every frame.
  if (adAvailable && buttonIsHidden) {
    trigger("Reveal");
    setInteractable(true);
    buttonIsHidden = false;
  } else if (!adAvailable && !buttonIsHidden) {
    trigger("Hide");
    setInteractable(false);
    buttonIsHidden = true;
  }
}

void AdButtonView::ShowRewardedAd() {
  if (platform::ads().isRewardedVideoAvailable()) onPress();
}

void AdButtonView::RewardedVideoOnAdRewardedEvent() {
  if (!hasBeenPressed) return;
  onRewarded();
  // Cleared after the hook: onRewarded still reads true, and a flag it sets itself is lost.
  hasBeenPressed = false;
}

void AdButtonView::RewardedVideoOnAdShowFailedEvent() {
  if (!hasBeenPressed) return;
  onFailed();
  hasBeenPressed = false;
}

void AdButtonView::send(const char* event) const { platform::analytics().customEvent(event, {}); }

void AdButtonView::setInteractable(bool on) {
  if (engine::Button* b = myButton.get()) b->interactable = on;
}

void AdButtonView::trigger(const char* name) {
  if (engine::Animator* a = myAnimator.get()) a->setTrigger(name);
}

void AdButtonView::reflectShared(engine::Reflector& r) {
  r("simulateAdUnavailable", simulateAdUnavailable);
  r("buttonIsHidden", buttonIsHidden);
  r("myButton", myButton);
  r("adAvailable", adAvailable);
  r("AdsWatched", AdsWatched);
  r("myRectTransform", myRectTransform);
}

}  // namespace pawhouse
