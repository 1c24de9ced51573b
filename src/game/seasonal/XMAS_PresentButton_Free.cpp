/*
 * Runs a press-started timer that delivers a wrapped present when it reaches 100. A press starts
 * the TriggerTimer routine, which adds to currentAmount each frame, then asks the controller for a
 * slot and reveals the present there. Pausing ends the routine and resuming starts a new one, so
 * the progress lives in the fields and not in the routine. Static copies written in onDestroy and
 * read in start carry it from one instance to the next.
 */
#include "game/seasonal/XMAS_PresentButton_Free.h"

#include <algorithm>

#include "engine/ui.h"
#include "engine/world.h"
#include "game/seasonal/XMAS_Controller.h"
#include "game/seasonal/XMAS_Present.h"
#include "platform/analytics.h"

namespace pawhouse {

float XMAS_PresentButton_Free::savedAmount = 0;
bool XMAS_PresentButton_Free::savedRunning = false;
bool XMAS_PresentButton_Free::savedPaused = false;

XMAS_PresentButton_Free::XMAS_PresentButton_Free() {
  publishRoutine("TriggerTimer", [this] { return TriggerTimer(); });
  // The idle face's click: always a press.
  publishMethod("TimerButtonPressed", [this] { TimerButtonPressed(true); });
  // Bound events carry an int: 0 resumes, anything else pauses.
  publishMethodWithInt("PauseTimer", [this](int pause) { PauseTimer(pause != 0); });
}

void XMAS_PresentButton_Free::start() {
  // A timer that was full but found no slot is saved as running too; unless paused, its new
  // routine skips the filling and tries the delivery again.
  if (savedRunning) {
    currentAmount = savedAmount;
    timerRunning = true;
    timerPaused = savedPaused;
    showFill();
    if (auto* face = UnclickedButton.get()) face->setActive(false);
    if (auto* face = RadialTimer.get()) face->setActive(true);
    if (!timerPaused) startRoutine(TriggerTimer());
  }
  // The saved state is used up here; onDestroy writes it afresh from the fields.
  savedRunning = savedPaused = false;
  savedAmount = 0;
  UpdateScreen();
}

void XMAS_PresentButton_Free::onDestroy() {
  savedAmount = currentAmount;
  savedRunning = timerRunning;
  savedPaused = timerPaused;
}

// Back in front, a routine that has not yet seen the pause (no frame ran in between, as while
// the game lay in the background) simply goes on: a second one would double the speed after
// every trip to the background.
void XMAS_PresentButton_Free::onApplicationPause(bool paused) {
  if (paused) PauseTimer(true);
  else if (timerRunning && liveTimers_ > 0) timerPaused = false;
  else PauseTimer(false);
}

XMAS_Controller* XMAS_PresentButton_Free::controller() {
  if (XMAS_Controller* c = myXMASController.get()) return c;
  return world().findObjectOfType<XMAS_Controller>();
}

void XMAS_PresentButton_Free::showFill() {
  // The last step can overshoot 100, so the fill is capped: 45 shows as 0.45, 100.2 as 1.
  if (engine::GameObject* bar = LoadingBar.get())
    if (auto* image = bar->getComponent<engine::Image>()) image->fillAmount = std::min(currentAmount, 100.0f) / 100;
}

// With false this only puts the idle face back, as TriggerTimer does on a full timer; with true it
// also reports the press and starts the timer.
void XMAS_PresentButton_Free::TimerButtonPressed(bool hasBeenPressed) {
  if (auto* face = UnclickedButton.get()) face->setActive(!hasBeenPressed);
  if (auto* face = RadialTimer.get()) face->setActive(hasBeenPressed);
  if (!hasBeenPressed) return;
  platform::analytics().customEvent("Start_TimerButton", {});
  if (auto* se = myAudioSource.get()) se->play();
  startRoutine(TriggerTimer());
  runTimer = true;
}

engine::Routine XMAS_PresentButton_Free::TriggerTimer() {
  // If two routines start at count 0, the first to deliver makes it 1; the other then sees the
  // difference and ends instead of filling the next timer.
  const int towards = deliveries_;
  ++liveTimers_;
  for (;;) {
    // Another routine delivered the present this one was filling towards.
    if (deliveries_ != towards) break;
    if (currentAmount < 100) {
      if (timerPaused) break;
      currentAmount += speed * world().deltaTime();
      showFill();
      // Set on the first advance, not by the press: until then PauseTimer ignores its calls.
      timerRunning = true;
      co_await engine::nextFrame();
      continue;
    }
    // A pause that falls on the full timer holds the present back; timerRunning is still true, so
    // resuming comes straight here.
    if (timerPaused) break;
    TimerButtonPressed(false);
    XMAS_Controller* c = controller();
    // Every slot taken: the full timer waits for the next press after one frees.
    if (!c || c->allBoxesUsed) break;
    nextBox = c->ReturnNextAvailableGiftBox();
    if (engine::GameObject* box = nextBox.get())
      if (auto* present = box->getComponent<XMAS_Present>()) present->RevealGiftBox(true);
    platform::analytics().customEvent("Complete_TimerButton", {});
    currentAmount = 0;
    showFill();
    timerRunning = false;
    ++deliveries_;
    UpdateScreen();
    break;
  }
  // Each exit above is a break, so that this count is lowered whichever way the routine ends.
  --liveTimers_;
}

// Pausing only raises a flag, which the routine notices on its next pass.
void XMAS_PresentButton_Free::PauseTimer(bool pause) {
  if (!timerRunning) return;
  if (pause) {
    timerPaused = true;
    return;
  }
  timerPaused = false;
  startRoutine(TriggerTimer());
}

void XMAS_PresentButton_Free::UpdateScreen() {
  XMAS_Controller* c = controller();
  if (c && c->allBoxesUsed) {
    if (auto* anim = myAnimator.get()) anim->setTrigger("Hide");
    buttonIsHidden = true;
  } else if (buttonIsHidden) {
    // Sent only after a "Hide", so repeated calls with free slots do not replay it. A missing
    // controller counts as free slots.
    if (auto* anim = myAnimator.get()) anim->setTrigger("Reveal");
    buttonIsHidden = false;
  }
}

void XMAS_PresentButton_Free::reflect(engine::Reflector& r) {
  r("timerPaused", timerPaused);
  r("timerRunning", timerRunning);
  r("buttonIsHidden", buttonIsHidden);
  r("myXMASController", myXMASController);
  r("UnclickedButton", UnclickedButton);
  r("RadialTimer", RadialTimer);
  r("LoadingBar", LoadingBar);
  r("currentAmount", currentAmount);
  r("speed", speed, engine::Range::atLeast(0));
  r("runTimer", runTimer);
  r("nextBox", nextBox);
  r("myAnimator", myAnimator);
  r("myAudioSource", myAudioSource);
}

ENGINE_REGISTER_COMPONENT(XMAS_PresentButton_Free)

}  // namespace pawhouse
