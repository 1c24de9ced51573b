#pragma once
// Makes a star graphic twinkle now and then: the animator's "Blink", then a pause of a whole
// number of seconds drawn afresh each time.
#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class Star_Controller : public engine::Behaviour {
  ENGINE_COMPONENT(Star_Controller)
 public:
  static constexpr const char* kPauseRoutine = "PauseBetweenBlinks";

  engine::Ref<engine::Animator> myAnimator;
  int minimumDelay = 6;
  int maximumDelay = 10;  // exclusive
  int timeStep = 0;       // the pause now running, in seconds

  Star_Controller();
  void Blink();
  engine::Routine PauseBetweenBlinks();

  void reflect(engine::Reflector& r) override;

 protected:
  void onEnable() override;
};

// A star graphic that glides to a target over ten seconds and then reveals it.
class ECON_Star : public engine::Behaviour {
  ENGINE_COMPONENT(ECON_Star)
 public:
  static constexpr float kGlideSeconds = 10;

  engine::Ref<engine::GameObject> nextStar;  // revealed when the glide ends

  ECON_Star();
  // Bound in the scene; nothing in the game calls it.
  void AddStarToMeter();
  engine::Routine MoveStar(engine::Vec3 source, engine::Vec3 target, float overTime, bool scaleProp, float targetScale);

  void reflect(engine::Reflector& r) override { r("nextStar", nextStar); }

 private:
  engine::Routine glideThenReveal();
};

// The glide both stars share: the object moves from source to target over `overTime` seconds,
// shrinking from scale 1 towards `targetScale` when `scaleProp`; it ends exactly on the target
// (the scale keeps its last value). A zero time is a jump.
engine::Routine GlideStar(engine::World& w, engine::Ref<engine::GameObject> star, engine::Vec3 source, engine::Vec3 target,
                          float overTime, bool scaleProp, float targetScale);

}  // namespace pawhouse
