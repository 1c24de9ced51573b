/*
 * Asks for a rewarded video as soon as the button is pressed, with no wait, and has the pie
 * controller serve only when the reward arrives. Each stage sends its own event.
 */
#include "game/ads/XMAS_OvenButton_AdView.h"

#include "game/seasonal/MEADOW_PieController.h"
#include "platform/ads.h"

namespace pawhouse {

void XMAS_OvenButton_AdView::onPress() {
  if (engine::AudioSource* a = myAudioSource.get()) a->play();
  platform::ads().showRewardedVideo();
  hasBeenPressed = true;
  send("Ad_Start_DinnerButton");
}

void XMAS_OvenButton_AdView::onRewarded() {
  // Without a controller nothing is served, but the completion event still goes out.
  if (MEADOW_PieController* pies = myXMASDinnerController.get()) pies->ServeDinner();
  send("Ad_Complete_DinnerButton");
}

void XMAS_OvenButton_AdView::onFailed() { send("Ad_Fail_DinnerButton"); }

void XMAS_OvenButton_AdView::reflect(engine::Reflector& r) {
  reflectShared(r);
  r("myXMASDinnerController", myXMASDinnerController);
  r("timerButton", timerButton);
  r("myAnimator", myAnimator);
  r("myAudioSource", myAudioSource);
  r("hasBeenPressed", hasBeenPressed);
}

ENGINE_REGISTER_COMPONENT(XMAS_OvenButton_AdView)

}  // namespace pawhouse
