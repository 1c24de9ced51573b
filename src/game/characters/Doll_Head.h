#pragma once
// A character's head: blinks on its own, shows ears or tucks them under a hat, lathers with
// shampoo, smiles after eating, and lies down with a worn hat when the character sleeps.
#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "game/characters/Doll_Controller.h"
#include "game/characters/ENV_Bed.h"

namespace pawhouse {

class Doll_Head : public engine::Behaviour {
  ENGINE_COMPONENT(Doll_Head)
 public:
  Doll_Controller::species dollSpecies = Doll_Controller::species::cat;
  bool dollIsSleeping = false;
  ENV_Bed::bedDirection directionDollIsSleeping = ENV_Bed::bedDirection::left;
  std::string dollSortingGroup;
  bool isWearingHat = false;
  engine::Vec3 hatPosition{};
  engine::Ref<engine::GameObject> hatOnHead;
  engine::AssetRef<engine::Sprite> headWithEars;
  engine::AssetRef<engine::Sprite> headForHat;
  engine::AssetRef<engine::Sprite> closedEyeSprite;
  engine::Ref<engine::SpriteRenderer> leftEye;
  engine::Ref<engine::SpriteRenderer> rightEye;
  engine::Ref<engine::Animator> myAnimator;
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
  engine::Ref<engine::ParticleSystem> shampooPE;
  // Seconds between blinks: a whole number from minimumDelay up to, not including, maximumDelay.
  int minimumDelay = 6;
  int maximumDelay = 10;
  int timeStep = 0;

  Doll_Head();

  void JustEaten();
  void HideEars(bool hideThem);
  void WashHair();
  // Blinks now and plans the next blink.
  void Blink();
  void CloseEyes(bool closeThem);
  void SleepyTime(bool isAsleep, ENV_Bed::bedDirection bedOrientation);

  void reflect(engine::Reflector& r) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Routine PauseBetweenBlinks();
  void trigger(const char* name);
};

}  // namespace pawhouse
