#pragma once
// What the two ad-gated HUD buttons share: each frame the button shows itself only while a
// rewarded video can be shown, the scene does not pretend there is none, and the star meter is
// not celebrating; it asks for a video on a click; and since the service tells every listener
// of every outcome, `hasBeenPressed` is how a button knows the outcome is its own.
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "engine/ui.h"

namespace pawhouse {

class AdButtonView : public engine::Behaviour {
 public:
  bool simulateAdUnavailable = false;
  bool buttonIsHidden = false;
  engine::Ref<engine::Button> myButton;
  bool adAvailable = false;
  int AdsWatched = 0;                         // not used
  engine::Ref<engine::UIRect> myRectTransform;  // not used
  engine::Ref<engine::GameObject> timerButton;  // not used
  engine::Ref<engine::Animator> myAnimator;
  engine::Ref<engine::AudioSource> myAudioSource;
  bool hasBeenPressed = false;

  AdButtonView();
  // The click: asks for a video, when one is available, in the button's own way.
  void ShowRewardedAd();
  void UpdateScreen();
  void RewardedVideoOnAdRewardedEvent();
  void RewardedVideoOnAdShowFailedEvent();

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void reflectShared(engine::Reflector& r);
  // Sends the button's analytics event (no parameters).
  void send(const char* event) const;
  void setInteractable(bool on);
  void trigger(const char* name);

  virtual void onPress() = 0;
  virtual void onRewarded() = 0;
  virtual void onFailed() = 0;
};

}  // namespace pawhouse
