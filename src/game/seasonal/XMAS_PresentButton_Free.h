#pragma once
// The free present button: a press starts a radial timer, and when it is full a wrapped present
// appears in the first free slot under the tree. Hidden while every slot is taken.
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class XMAS_Controller;

class XMAS_PresentButton_Free : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_PresentButton_Free)
 public:
  bool timerPaused = false;
  bool timerRunning = false;  // advanced and not yet completed
  bool buttonIsHidden = false;
  engine::Ref<XMAS_Controller> myXMASController;
  engine::Ref<engine::GameObject> UnclickedButton;  // the idle face
  engine::Ref<engine::GameObject> RadialTimer;      // the running face
  engine::Ref<engine::GameObject> LoadingBar;       // its image's fill shows the progress
  float currentAmount = 0;                          // 0 to 100
  float speed = 10;                                 // progress per second of unpaused time
  bool runTimer = false;                            // kept for the data; nothing reads it
  engine::Ref<engine::GameObject> nextBox;          // the slot of the last present
  engine::Ref<engine::Animator> myAnimator;         // "Hide" and "Reveal"
  engine::Ref<engine::AudioSource> myAudioSource;   // the press

  // The timer's progress while the level with the tree is not shown: it goes on from there
  // when the level comes back (a running timer runs on, a paused one stays paused).
  static float savedAmount;
  static bool savedRunning;
  static bool savedPaused;

  XMAS_PresentButton_Free();

  void TimerButtonPressed(bool hasBeenPressed);
  void PauseTimer(bool pause);
  void UpdateScreen();
  engine::Routine TriggerTimer();

  void reflect(engine::Reflector& r) override;

 protected:
  void start() override;
  void onDestroy() override;
  // The game in the background stops the timer; back in front it goes on.
  void onApplicationPause(bool paused) override;

 private:
  void showFill();
  XMAS_Controller* controller();
  int deliveries_ = 0;   // a delivery ends every timer routine that was filling towards it
  int liveTimers_ = 0;   // timer routines started and not yet ended
};

}  // namespace pawhouse
