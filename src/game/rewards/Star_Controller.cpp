/*
 * Twinkles a star graphic at random intervals and glides star objects to a target. Blink fires the
 * animator and starts a pause, and the end of that pause calls Blink again, so enabling the
 * component is enough to keep the chain going. ECON_Star moves its own object to nextStar through
 * GlideStar and switches nextStar on when the time is up.
 */
#include "game/rewards/Star_Controller.h"

#include <algorithm>

#include "engine/world.h"

namespace pawhouse {

Star_Controller::Star_Controller() {
  publishRoutine(kPauseRoutine, [this] { return PauseBetweenBlinks(); });
}

void Star_Controller::onEnable() { Blink(); }

void Star_Controller::Blink() {
  if (engine::Animator* a = myAnimator.get()) a->setTrigger("Blink");
  // With the defaults 6 and 10 the pause is 6, 7, 8 or 9 seconds. It is drawn before the routine
  // starts, because the routine waits for timeStep.
  timeStep = world().random().range(minimumDelay, maximumDelay);
  // A star switched off and on again keeps one chain of pauses, not two.
  stopRoutine(kPauseRoutine);
  startRoutine(kPauseRoutine);
}

engine::Routine Star_Controller::PauseBetweenBlinks() {
  co_await engine::seconds(timeStep);
  Blink();
}

void Star_Controller::reflect(engine::Reflector& r) {
  r("myAnimator", myAnimator);
  r("minimumDelay", minimumDelay);
  r("maximumDelay", maximumDelay);
  r("timeStep", timeStep);
}

engine::Routine GlideStar(engine::World& w, engine::Ref<engine::GameObject> star, engine::Vec3 source, engine::Vec3 target,
                          float overTime, bool scaleProp, float targetScale) {
  // The body is a lambda's: clang 14 cannot build a coroutine that is a free function under the
  // sanitizers' function checks ("Cannot represent a difference across sections").
  return [](engine::World& world, engine::Ref<engine::GameObject> glider, engine::Vec3 from, engine::Vec3 to,
            float seconds, bool scales, float endSize) -> engine::Routine {
    // The body takes its values as parameters, not captures: the lambda object is gone once
    // GlideStar returns, while parameters live in the coroutine's frame. The world is a reference
    // and must outlive the glide.
    const double began = world.time();
    const engine::Vec3 one{1, 1, 1};
    const engine::Vec3 endScale{endSize, endSize, 0};
    // A zero time skips the loop, so the division below never sees a zero.
    while (world.time() - began < seconds) {
      engine::GameObject* go = glider.get();
      if (!go) co_return;
      const float t = static_cast<float>(std::clamp((world.time() - began) / seconds, 0.0, 1.0));
      go->transform().setPosition(from + (to - from) * t);
      // Halfway to a targetScale of 0.3, x and y are 1 + (0.3 - 1) * 0.5 = 0.65, while z is 0.5 on
      // its way to 0.
      if (scales) go->transform().setLocalScale(one + (endScale - one) * t);
      co_await engine::nextFrame();
    }
    if (engine::GameObject* go = glider.get()) go->transform().setPosition(to);
  }(w, std::move(star), source, target, overTime, scaleProp, targetScale);
}

ECON_Star::ECON_Star() {
  publishMethod("AddStarToMeter", [this] { AddStarToMeter(); });
}

void ECON_Star::AddStarToMeter() { startRoutine(glideThenReveal()); }

engine::Routine ECON_Star::glideThenReveal() {
  const engine::GameObject* target = nextStar.get();
  // Without a nextStar the star glides to its own place, that is, stays put.
  const engine::Vec3 to = target ? target->transform().position() : transform().position();
  startRoutine(MoveStar(transform().position(), to, kGlideSeconds, false, 0));
  co_await engine::seconds(kGlideSeconds);
  if (engine::GameObject* t = nextStar.get()) t->setActive(true);
}

engine::Routine ECON_Star::MoveStar(engine::Vec3 source, engine::Vec3 target, float overTime, bool scaleProp,
                                    float targetScale) {
  return GlideStar(world(), &gameObject(), source, target, overTime, scaleProp, targetScale);
}

ENGINE_REGISTER_COMPONENT(Star_Controller)
ENGINE_REGISTER_COMPONENT(ECON_Star)

}  // namespace pawhouse
