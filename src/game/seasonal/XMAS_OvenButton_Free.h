#pragma once
// The Christmas oven's free timer button: a press fills a radial timer, and when it is full the
// oven makes the next dish. The idle face comes back when the dish is taken out.
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class XMAS_Oven;

class XMAS_OvenButton_Free : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_OvenButton_Free)
 public:
  bool timerPaused = false;
  bool timerRunning = false;
  bool buttonIsHidden = false;  // not used
  engine::Ref<XMAS_Oven> myXMASOven;
  engine::Ref<engine::GameObject> UnclickedButton;  // the idle face, the one a finger presses
  engine::Ref<engine::GameObject> RadialTimer;      // shown while the timer fills
  engine::Ref<engine::GameObject> LoadingBar;       // the timer's fill image
  float currentAmount = 0;  // 0 to 100
  float speed = 20;         // amount added per second
  bool runTimer = false;    // written only
  engine::Ref<engine::GameObject> nextBox;  // not used
  engine::Ref<engine::Animator> myAnimator;  // not used
  engine::Ref<engine::AudioSource> myAudioSource;
  // Holds both faces; shown only while the oven is on screen, so that the child sees the dish come.
  engine::Ref<engine::GameObject> Faces;

  XMAS_OvenButton_Free();

  // true: the press that starts the timer; false: back to the idle face (the dish was taken).
  void TimerButtonPressed(bool hasBeenPressed);
  void PauseTimer(bool pause);
  engine::Routine TriggerTimer();

  void reflect(engine::Reflector& r) override;

 protected:
  void update() override;

 private:
  void startTimer();
  engine::RoutineHandle timer_;
};

}  // namespace pawhouse
