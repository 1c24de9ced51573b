#pragma once
// The advertising TV of a level. Once a second it asks whether a rewarded video could be shown:
// while one can (and the level offers them) it plays its lively picture with sparkles and takes
// taps; otherwise it is dark and untouchable. A tap opens the full-screen TV panel, whose play
// button asks for the video; a video watched to the end turns the panel to its reward screen,
// whose star the child sends into the star meter.
#include "engine/animation.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class MON_Ads : public engine::Behaviour {
  ENGINE_COMPONENT(MON_Ads)
 public:
  static constexpr double kPollSeconds = 1;

  // Taken from the shared store before the first frame.
  engine::Ref<engine::GameObject> FullScreenPanel;
  engine::Ref<engine::GameObject> Screen01;  // the offer, with the play button
  engine::Ref<engine::GameObject> Screen02;  // the reward, with the TV star
  bool adsAvailable = false;
  engine::Ref<engine::Animator> myAnimator;
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
  engine::Ref<engine::ParticleSystem> myPE;
  engine::Ref<engine::AudioSource> mySE;
  engine::AssetRef<engine::Sprite> offScreen;
  engine::Ref<engine::BoxCollider2D> myCollider;
  // Counts presses of the play button; nothing reads it.
  int consecutiveAdView = 0;
  // This TV asked for the video on show, whose outcome it has not handled yet.
  bool hasBeenPressed = false;

  MON_Ads();
  void ShowPanel();
  // The play button of the offer screen, bound by the shared store to this level's TV.
  void ShowRewardedAd();
  void ActivateTV();
  engine::Routine UpdateScreen();
  void RewardedVideoOnAdRewardedEvent();
  void RewardedVideoOnAdShowFailedEvent();

  void reflect(engine::Reflector& r) override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void start() override;
};

}  // namespace pawhouse
