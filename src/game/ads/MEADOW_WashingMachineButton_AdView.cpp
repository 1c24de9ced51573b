/*
 * Runs a press of the washing machine's button as timed steps around a rewarded video. A press
 * locks and hides the button, works the door and asks for the video after a wait. The outcome
 * starts one of two routines, which wait again, work the door a second time and bring the button
 * back; the reward one also washes the drum's props and sends off a star.
 */
#include "game/ads/MEADOW_WashingMachineButton_AdView.h"

#include "engine/world.h"
#include "game/fixtures/ENV_Door.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/props/MACHINE_Container.h"
#include "game/rewards/UI_Star_Meter.h"
#include "platform/ads.h"

namespace pawhouse {

MEADOW_WashingMachineButton_AdView::MEADOW_WashingMachineButton_AdView() {
  publishRoutine("PressRoutine", [this] { return PressRoutine(); });
  publishRoutine("RewardRoutine", [this] { return RewardRoutine(); });
  publishRoutine("FailureRoutine", [this] { return FailureRoutine(); });
}

void MEADOW_WashingMachineButton_AdView::start() {
  if (const PERSISTENCE* store = PERSISTENCE::instance.get()) myStarMeter = store->myStarMeter;
}

void MEADOW_WashingMachineButton_AdView::onPress() { startRoutine(PressRoutine()); }

void MEADOW_WashingMachineButton_AdView::onRewarded() {
  startRoutine(RewardRoutine());
  send("Ad_Complete_WashingMachineButton");
}

void MEADOW_WashingMachineButton_AdView::onFailed() {
  startRoutine(FailureRoutine());
  send("Ad_Fail_WashingMachineButton");
}

// The button is locked before the wait, so that a second press in those two seconds cannot work
// the door again or ask for another video.
engine::Routine MEADOW_WashingMachineButton_AdView::PressRoutine() {
  setInteractable(false);
  trigger("Hide");
  if (engine::AudioSource* a = myAudioSource.get()) a->play();
  toggleDoor();
  co_await engine::seconds(kDoorSeconds);
  platform::ads().showRewardedVideo();
  hasBeenPressed = true;
  send("Ad_Start_WashingMachineButton");
}

engine::Routine MEADOW_WashingMachineButton_AdView::RewardRoutine() {
  co_await engine::seconds(kDoorSeconds);
  toggleDoor();
  if (MACHINE_Container* drum = myWashingMachineContainer.get()) drum->WashProps();
  // The star sets out from the door. Its flight is a routine of the meter and is not awaited, so
  // the button comes back at once.
  if (UI_Star_Meter* meter = myStarMeter.get())
    if (ENV_Door* door = MyWashingMachineDoor.get())
      meter->startRoutine(meter->MoveFoundStarIntoMeter(&door->transform()));
  comeBack();
}

engine::Routine MEADOW_WashingMachineButton_AdView::FailureRoutine() {
  co_await engine::seconds(kDoorSeconds);
  toggleDoor();
  comeBack();
}

// The door is told no direction, so the calls must stay paired: one for the press, one for its
// outcome.
void MEADOW_WashingMachineButton_AdView::toggleDoor() {
  if (ENV_Door* door = MyWashingMachineDoor.get()) door->ActivateDoor();
}

// Shared end of both outcomes, undoing the lock and the hiding of PressRoutine.
void MEADOW_WashingMachineButton_AdView::comeBack() {
  if (engine::AudioSource* a = ButtonAudioSource.get()) a->play();
  setInteractable(true);
  trigger("Reveal");
}

void MEADOW_WashingMachineButton_AdView::reflect(engine::Reflector& r) {
  r("myStarMeter", myStarMeter);
  reflectShared(r);
  r("myWashingMachineContainer", myWashingMachineContainer);
  r("MyWashingMachineDoor", MyWashingMachineDoor);
  r("timerButton", timerButton);
  r("myAnimator", myAnimator);
  r("myAudioSource", myAudioSource);
  r("ButtonAudioSource", ButtonAudioSource);
  r("hasBeenPressed", hasBeenPressed);
}

ENGINE_REGISTER_COMPONENT(MEADOW_WashingMachineButton_AdView)

}  // namespace pawhouse
