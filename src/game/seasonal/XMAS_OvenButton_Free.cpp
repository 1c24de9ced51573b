/*
 * Runs the oven's timer button: a press swaps the idle face for the radial timer and starts a
 * routine that fills it frame by frame. When it is full, the routine has the oven make a dish and
 * resets itself. The idle face stays hidden until the oven calls TimerButtonPressed(false), so no
 * new press can come while a dish waits. Apart from that, update shows or hides both faces with
 * the oven's place on screen.
 */
#include "game/seasonal/XMAS_OvenButton_Free.h"

#include "engine/camera.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/camera/Camera_Controller.h"
#include "game/seasonal/XMAS_Oven.h"
#include "platform/analytics.h"

namespace pawhouse {

namespace {

void setActive(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (engine::GameObject* o = obj.get()) o->setActive(on);
}

}  // namespace

XMAS_OvenButton_Free::XMAS_OvenButton_Free() {
  // A button's press event names it with an argument: 1 starts the timer.
  publishMethodWithInt("TimerButtonPressed", [this](int pressed) { TimerButtonPressed(pressed != 0); });
  publishRoutine("TriggerTimer", [this] { return TriggerTimer(); });
}

void XMAS_OvenButton_Free::TimerButtonPressed(bool hasBeenPressed) {
  setActive(UnclickedButton, !hasBeenPressed);
  setActive(RadialTimer, hasBeenPressed);
  if (!hasBeenPressed) return;
  platform::analytics().customEvent("Start_TimerButton_Oven", {});
  if (engine::AudioSource* sound = myAudioSource.get()) sound->play();
  startTimer();
  runTimer = true;
}

void XMAS_OvenButton_Free::PauseTimer(bool pause) {
  // Pausing counts only while the timer fills. The paused routine ends by itself, so going on
  // means starting a new one, which continues from the kept currentAmount.
  if (!timerRunning) return;
  timerPaused = pause;
  if (!pause) startTimer();
}

// One timer at a time: a second routine would fill the timer twice as fast and make two dishes.
void XMAS_OvenButton_Free::startTimer() {
  stopRoutine(timer_);
  timer_ = startRoutine(TriggerTimer());
}

engine::Routine XMAS_OvenButton_Free::TriggerTimer() {
  while (currentAmount < 100) {
    if (timerPaused) co_return;
    // Scaled by frame time, so the pace does not depend on the frame rate: at speed 20 the 100 is
    // reached in about 5 seconds.
    currentAmount += speed * world().deltaTime();
    if (engine::GameObject* bar = LoadingBar.get())
      if (auto* image = bar->getComponent<engine::Image>()) image->fillAmount = currentAmount / 100;
    timerRunning = true;
    co_await engine::nextFrame();
  }
  // A pause can arrive during the wait after the amount has reached 100. The loop is then over,
  // and this check holds the dish back; on resuming, the new routine skips the loop and makes it
  // at once.
  if (timerPaused) co_return;
  setActive(RadialTimer, false);
  if (XMAS_Oven* oven = myXMASOven.get()) oven->ReturnNextDish();
  platform::analytics().customEvent("Complete_TimerButton_Oven", {});
  // Back to zero for the next press, which would otherwise find the timer full and make a dish
  // immediately.
  currentAmount = 0;
  timerRunning = false;
}

void XMAS_OvenButton_Free::update() {
  engine::GameObject* faces = Faces.get();
  const XMAS_Oven* oven = myXMASOven.get();
  const engine::Camera* camera = engine::Camera::main(world());
  if (!faces || !oven || !camera) return;
  const engine::Vec3 at = camera->worldToScreenPoint(oven->transform().position());
  // The drawer, slid up under the house, takes the bottom of the screen where the button sits.
  const Camera_Controller* rig = Camera_Controller::instance.get();
  const bool drawerOpen = rig && (rig->drawerIsOpen || rig->_isLerping);
  // Tests the oven's position as a single point in screen pixels, edges included, so an oven
  // partly in view may still count as off screen.
  const bool onScreen = !drawerOpen && at.x >= 0 && at.x <= camera->pixelWidth() && at.y >= 0 &&
                        at.y <= camera->pixelHeight();
  if (faces->activeSelf() != onScreen) faces->setActive(onScreen);
}

void XMAS_OvenButton_Free::reflect(engine::Reflector& r) {
  r("timerPaused", timerPaused);
  r("timerRunning", timerRunning);
  r("buttonIsHidden", buttonIsHidden);
  r("myXMASOven", myXMASOven);
  r("UnclickedButton", UnclickedButton);
  r("RadialTimer", RadialTimer);
  r("LoadingBar", LoadingBar);
  r("currentAmount", currentAmount);
  r("speed", speed);
  r("runTimer", runTimer);
  r("nextBox", nextBox);
  r("myAnimator", myAnimator);
  r("myAudioSource", myAudioSource);
  r("Faces", Faces);
}

ENGINE_REGISTER_COMPONENT(XMAS_OvenButton_Free)

}  // namespace pawhouse
