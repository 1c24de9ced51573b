#pragma once
// The star meter on the HUD: five slots that light one by one as the child earns stars, with a
// present at the end. A star found in the house, or paid by the TV, flies into the next slot;
// the last one fills the meter, which celebrates, starts a new free-star cycle and, through its
// celebration animation, adds a delivery to the reward meter, empties itself and shows the next
// present colour.
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "engine/ui.h"

namespace pawhouse {

class ECON_FreeStar_Manager;
class UI_Reward_Meter;

class UI_Star_Meter : public engine::Behaviour {
  ENGINE_COMPONENT(UI_Star_Meter)
 public:
  static constexpr int kSlots = 8;
  // Slots a reset hides: the meter is built for at most this many.
  static constexpr int kResetSlots = 5;
  static constexpr double kFlightSeconds = 0.5;
  static constexpr float kTVStarLandingScale = 0.3f;
  static constexpr float kHouseStarLandingScale = 0.5f;
  static constexpr double kRewardScreenSeconds = 6.5;

  bool AdbuttonDisable = false;
  bool starMeterIsFull = false;
  bool starAvailableForCollection = false;
  int meterSize = 5;
  int meterCount = 0;
  int presentImageCount = 0;
  // The TV's pieces; each step that needs one does nothing while it is unset.
  engine::Ref<engine::GameObject> BigStar;
  engine::Ref<engine::GameObject> TVStar;
  engine::Ref<engine::GameObject> Screen01;
  engine::Ref<engine::GameObject> Screen02;
  engine::Ref<engine::GameObject> TV_FullScreenPanel;
  engine::Ref<engine::GameObject> Star01, Star02, Star03, Star04, Star05, Star06, Star07, Star08;
  engine::Ref<engine::GameObject> Present;
  engine::AssetRef<engine::Sprite> RedPresent, BluePresent, GreenPresent;
  engine::Ref<engine::Image> presentImage;  // fetched from Present on creation
  engine::Ref<UI_Reward_Meter> RewardMeter;
  engine::Ref<ECON_FreeStar_Manager> freeStarManager;
  engine::Ref<engine::Animator> myAnimator;
  engine::Ref<engine::AudioSource> myAudioSource;
  engine::Ref<engine::GameObject> inGameStar;  // template of the flying copy
  engine::Ref<engine::GameObject> nextStar;
  engine::Vec3 originalPositionBigStar{};
  engine::Vec3 originalPositionPresent{};
  engine::Ref<engine::Transform> canvasTransform;
  // The celebration's confetti (world effects below one object, placed under the meter when they
  // play) and fanfare.
  engine::Ref<engine::GameObject> confetti;
  engine::Ref<engine::AudioSource> fanfareAudioSource;

  UI_Star_Meter();

  void AddStarToMeterFromTV();
  void AddStarToMeterFromWorldSpace(engine::Transform& myTransform);
  engine::Routine MoveFoundStarIntoMeter(engine::Ref<engine::Transform> targetTransform);
  engine::Routine MoveTVStarIntoMeter();
  engine::Routine MoveStar(engine::Ref<engine::GameObject> starToMove, engine::Vec3 source, engine::Vec3 target,
                           float overTime, bool scaleProp, float targetScale);
  void UpdateStarMeter();
  // Called by the celebration animation.
  void ShowRewardMeter();
  void ResetStarMeter();
  void ReactivateFreeStarsFromAnimator();
  void DeactivateFreeStars();
  void ReactivateFreeStars();
  // Confetti and fanfare, at the moment the celebration animation chooses.
  void Celebrate();

  // Slot star n (1 to 8), or null.
  engine::GameObject* slotStar(int n) const;

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;

 private:
  void deactivateAllStars();
  void activateAllStars();
  bool celebrating_ = false;  // filled, and not yet reset by the celebration
};

}  // namespace pawhouse
