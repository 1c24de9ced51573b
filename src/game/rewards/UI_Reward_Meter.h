#pragma once
// The reward meter on the HUD: a parcel button with the number of deliveries waiting. It slides
// in with the first one, bounces while the TV panel is closed, and slides out when none is left.
// A tap brings the view to the front door of level 1 (loading level 1 first when needed) and
// asks the door for the next visitor.
#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/reflect.h"
#include "engine/ui.h"

namespace pawhouse {

class UI_Reward_Meter : public engine::Behaviour {
  ENGINE_COMPONENT(UI_Reward_Meter)
 public:
  static constexpr int kFrontDoorScene = 1;
  static constexpr double kSceneLoadSeconds = 1.0;
  static constexpr double kDoorJumpSeconds = 2.0;
  // Where the view jumps to: the front door of level 1.
  static constexpr engine::Vec3 kFrontDoorView{50, 0, -50};

  // True from the meter's own request to load level 1 until the view has reached the door.
  bool rewardMeterIsChangingScene = false;
  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::Camera> mainCamera;  // re-linked by the shared store after every load
  engine::Ref<engine::Animator> DeliveryManAnimator;  // the front door's, re-linked on loads of level 1
  engine::Ref<engine::GameObject> TVFullScreenPanel;
  engine::Ref<engine::Animator> myAnimator;  // the bounce
  int rewardCounter = 0;
  engine::Ref<engine::Text> RewardMeterText;
  engine::Ref<engine::Animator> myRewardMeterAnimator;  // slides in and out
  bool rewardMeterVisible = false;
  engine::Ref<engine::Button> myButton;

  UI_Reward_Meter();

  // true: one more delivery waiting; false: one delivery started.
  void UpdateRewardMeter(bool addToMeter);
  // true: bounce and take taps; false: stand still and take none.
  void UpdateRewardMeterBounce(bool panelVisible);
  void TriggerRewardDelivery();
  engine::Routine ChangeSceneForRewardMeter();
  engine::Routine MoveCameraToFrontDoor();
  // The door's visitor has gone: the meter takes taps again.
  void ReactivateButton();

  void reflect(engine::Reflector& r) override;

 private:
  void setInteractable(bool on);
  void showCounter();
  // The steps of a delivery once level 1 is in play.
  void startDeliveryAtFrontDoor();
};

}  // namespace pawhouse
