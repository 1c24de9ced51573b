/*
 * Counts waiting deliveries and turns a tap into a visit at the front door. UpdateRewardMeter
 * keeps the counter, its text and the sliding animation in step. TriggerRewardDelivery goes
 * straight to startDeliveryAtFrontDoor when level 1 is active, and otherwise through
 * ChangeSceneForRewardMeter, which loads the level first. Both paths end in MoveCameraToFrontDoor,
 * which takes the loading panel down again.
 */
#include "game/rewards/UI_Reward_Meter.h"

#include <string>

#include "engine/world.h"
#include "game/camera/Camera_Controller.h"

namespace pawhouse {

UI_Reward_Meter::UI_Reward_Meter() {
  publishMethod("TriggerRewardDelivery", [this] { TriggerRewardDelivery(); });
  publishMethod("ReactivateButton", [this] { ReactivateButton(); });
  publishRoutine("ChangeSceneForRewardMeter", [this] { return ChangeSceneForRewardMeter(); });
  publishRoutine("MoveCameraToFrontDoor", [this] { return MoveCameraToFrontDoor(); });
}

void UI_Reward_Meter::UpdateRewardMeter(bool addToMeter) {
  if (addToMeter) {
    if (!rewardMeterVisible) {
      if (engine::Animator* a = myRewardMeterAnimator.get()) a->setTrigger("show");
      rewardMeterVisible = true;
      engine::GameObject* panel = TVFullScreenPanel.get();
      // Reached when the meter comes out of hiding; further arrivals just raise the number. An
      // unset TV panel counts as closed, so the meter then bounces and takes taps.
      UpdateRewardMeterBounce(!(panel && panel->activeInHierarchy()));
    }
    ++rewardCounter;
    showCounter();
    return;
  }
  --rewardCounter;
  showCounter();
  if (rewardCounter <= 0) {
    if (engine::Animator* a = myRewardMeterAnimator.get()) a->setTrigger("hide");
    rewardMeterVisible = false;
  }
}

void UI_Reward_Meter::UpdateRewardMeterBounce(bool panelVisible) {
  if (engine::Animator* a = myAnimator.get()) a->setTrigger(panelVisible ? "startlooping" : "stoplooping");
  setInteractable(panelVisible);
}

void UI_Reward_Meter::TriggerRewardDelivery() {
  // A tap that reaches the meter as it slides out has no delivery to start: the counter would
  // go below zero and the next earned delivery would show 0.
  if (rewardCounter <= 0) return;
  if (Camera_Controller* camera = Camera_Controller::instance.get(); camera && camera->drawerIsOpen) {
    camera->CloseCDInOneFrame();
    engine::debugLog("CloseCDInOneFrame  from reward meter");
  }
  if (world().activeSceneIndex() == kFrontDoorScene) {
    startDeliveryAtFrontDoor();
    return;
  }
  engine::debugLog("UI_Reward_Meter: loading level 1 for the delivery");
  // No second tap during the load: it would start a second load and a second delivery.
  setInteractable(false);
  startRoutine(ChangeSceneForRewardMeter());
}

// Spans the scene load, so the meter itself has to survive the change of scene for the second half
// to run.
engine::Routine UI_Reward_Meter::ChangeSceneForRewardMeter() {
  rewardMeterIsChangingScene = true;
  world().loadScene(kFrontDoorScene);
  if (engine::GameObject* panel = LoadingPanel.get()) panel->setActive(true);
  // The load links the camera and the door's animator afresh, so the delivery steps come after
  // this wait.
  co_await engine::seconds(kSceneLoadSeconds);
  startDeliveryAtFrontDoor();
}

void UI_Reward_Meter::startDeliveryAtFrontDoor() {
  startRoutine(MoveCameraToFrontDoor());
  setInteractable(false);
  if (engine::Animator* door = DeliveryManAnimator.get()) door->setTrigger("OpenDoor");
  // Spends the delivery: with one waiting, the counter drops to 0 and the meter slides out; with
  // three, it shows 2 and stays.
  UpdateRewardMeter(false);
}

engine::Routine UI_Reward_Meter::MoveCameraToFrontDoor() {
  // After a load the panel is already up; for a tap made in level 1, this raises it before the
  // view jumps.
  if (engine::GameObject* panel = LoadingPanel.get()) panel->setActive(true);
  if (engine::Camera* camera = mainCamera.get()) camera->gameObject().transform().setPosition(kFrontDoorView);
  co_await engine::seconds(kDoorJumpSeconds);
  if (engine::GameObject* panel = LoadingPanel.get()) panel->setActive(false);
  // After a load the flag has been true for about three seconds by now: one for the load and two
  // for the jump.
  rewardMeterIsChangingScene = false;
}

void UI_Reward_Meter::ReactivateButton() { setInteractable(true); }

void UI_Reward_Meter::setInteractable(bool on) {
  if (engine::Button* b = myButton.get()) b->interactable = on;
}

void UI_Reward_Meter::showCounter() {
  if (engine::Text* t = RewardMeterText.get()) t->text = std::to_string(rewardCounter);
}

void UI_Reward_Meter::reflect(engine::Reflector& r) {
  r("rewardMeterIsChangingScene", rewardMeterIsChangingScene);
  r("LoadingPanel", LoadingPanel);
  r("mainCamera", mainCamera);
  r("DeliveryManAnimator", DeliveryManAnimator);
  r("TVFullScreenPanel", TVFullScreenPanel);
  r("myAnimator", myAnimator);
  r("rewardCounter", rewardCounter);
  r("RewardMeterText", RewardMeterText);
  r("myRewardMeterAnimator", myRewardMeterAnimator);
  r("rewardMeterVisible", rewardMeterVisible);
  r("myButton", myButton);
}

ENGINE_REGISTER_COMPONENT(UI_Reward_Meter)

}  // namespace pawhouse
