/*
 * Plays the head's blink and eating animations, swaps its sprites, starts the shampoo particles
 * and keeps a worn hat in step with the head. Blinking is a chain that runs from enable to
 * disable: Blink draws a delay and starts the routine, which waits that long and calls Blink
 * again. Hat handling goes through hatOnHead, which is emptied together with isWearingHat when
 * that object leaves the head's trigger.
 */
#include "game/characters/Doll_Head.h"

#include "engine/physics.h"
#include "engine/world.h"
#include "game/props/Prop_Hat.h"

namespace pawhouse {

namespace {

constexpr const char* kBlinkRoutine = "PauseBetweenBlinks";

Prop_Hat* hatOn(engine::GameObject* hat) { return hat ? hat->getComponentInChildren<Prop_Hat>(true) : nullptr; }

}  // namespace

// Blink and onDisable start and stop the routine by this same name, so it must be published before
// the head is first enabled.
Doll_Head::Doll_Head() { publishRoutine(kBlinkRoutine, [this] { return PauseBetweenBlinks(); }); }

void Doll_Head::awake() {
  if (const Doll_Controller* doll = getComponentInParent<Doll_Controller>()) dollSpecies = doll->thisDoll;
  // A head set up wearing a hat puts it back in place.
  if (isWearingHat)
    if (Prop_Hat* hat = hatOn(hatOnHead.get())) hat->CheckIfDollShouldWearHat(&gameObject(), true);
}

void Doll_Head::onEnable() { Blink(); }

// Disabling the component alone would not stop the routine; the chain ends here and a fresh
// one starts when the head is enabled again.
void Doll_Head::onDisable() { stopRoutine(kBlinkRoutine); }

void Doll_Head::Blink() {
  trigger("Blink");
  // With the default delays of 6 and 10 this gives 6, 7, 8 or 9 seconds.
  timeStep = world().random().range(minimumDelay, maximumDelay);
  startRoutine(kBlinkRoutine);
}

engine::Routine Doll_Head::PauseBetweenBlinks() {
  // A set-up delay of zero still waits a frame, so the chain can never spin within one frame.
  if (timeStep > 0) co_await engine::seconds(timeStep);
  else co_await engine::nextFrame();
  Blink();
}

void Doll_Head::JustEaten() { trigger("Yummy"); }

void Doll_Head::HideEars(bool hideThem) {
  if (engine::SpriteRenderer* sr = mySpriteRenderer.get()) sr->sprite = hideThem ? headForHat : headWithEars;
}

void Doll_Head::WashHair() {
  if (engine::ParticleSystem* ps = shampooPE.get()) ps->play();
}

void Doll_Head::CloseEyes(bool closeThem) {
  // The animator goes off before the closed sprites are set, so that it cannot draw over them.
  // Opening the eyes restores no sprite here; that is left to the animator once it runs again.
  if (engine::Animator* a = myAnimator.get()) a->setEnabled(!closeThem);
  if (!closeThem) return;
  for (engine::SpriteRenderer* eye : {leftEye.get(), rightEye.get()})
    if (eye) eye->sprite = closedEyeSprite;
}

void Doll_Head::SleepyTime(bool isAsleep, ENV_Bed::bedDirection bedOrientation) {
  dollIsSleeping = isAsleep;
  Prop_Hat* hat = hatOn(hatOnHead.get());
  if (isAsleep) {
    if (hat) {
      hat->isRotated = true;
      hat->hatDirection = bedOrientation;
    }
    // Kept after waking, as is the hat's own direction, so it has a meaning only while
    // dollIsSleeping is true.
    directionDollIsSleeping = bedOrientation;
  } else if (hat) {
    hat->isRotated = false;
  }
}

void Doll_Head::onTriggerExit2D(engine::Collider2D& other) {
  // The collider's own object must be the hat object itself; anything else leaving the head
  // changes nothing.
  if (!hatOnHead || hatOnHead.get() != &other.gameObject()) return;
  isWearingHat = false;
  hatOnHead = nullptr;
}

void Doll_Head::trigger(const char* name) {
  if (engine::Animator* a = myAnimator.get()) a->setTrigger(name);
}

void Doll_Head::reflect(engine::Reflector& r) {
  r("dollSpecies", dollSpecies);
  r("dollIsSleeping", dollIsSleeping);
  r("directionDollIsSleeping", directionDollIsSleeping);
  r("dollSortingGroup", dollSortingGroup);
  r("isWearingHat", isWearingHat);
  r("hatPosition", hatPosition);
  r("hatOnHead", hatOnHead);
  r("headWithEars", headWithEars);
  r("headForHat", headForHat);
  r("closedEyeSprite", closedEyeSprite);
  r("leftEye", leftEye);
  r("rightEye", rightEye);
  r("myAnimator", myAnimator);
  r("mySpriteRenderer", mySpriteRenderer);
  r("shampooPE", shampooPE);
  r("minimumDelay", minimumDelay);
  r("maximumDelay", maximumDelay);
  r("timeStep", timeStep);
}

ENGINE_REGISTER_COMPONENT(Doll_Head)

}  // namespace pawhouse
