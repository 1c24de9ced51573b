#pragma once
// A covered Christmas dinner dish: the dinner controller shows its cover, and a tap on the cover
// lifts it and leaves the dish under it standing on the table.
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class XMAS_DinnerController;

class XMAS_Dinner_CoveredDish : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_Dinner_CoveredDish)
 public:
  engine::Ref<XMAS_DinnerController> myXMASDinnerController;  // not used
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // the cover
  engine::Ref<engine::BoxCollider2D> myBoxCollider2D;    // the cover's tap area
  engine::Ref<engine::ParticleSystem> GiftBoxParticleSystemPoof;
  engine::Ref<engine::ParticleSystem> GiftBoxParticleSystemSparkle;
  engine::Ref<engine::AudioSource> AudioSourceSparkle;
  engine::Ref<engine::Animator> myAnimator;
  engine::Ref<engine::AudioSource> AudioSourcePoof;
  engine::Ref<engine::GameObject> thisDish;  // template of the dish under the cover
  engine::Ref<engine::GameObject> newDish;   // the dish made last

  // Called by the tap dispatcher when the cover is tapped.
  void UncoverDish();
  // true: the cover appears (with a poof and a sparkle); false: it goes.
  void RevealDishCover(bool showDish);

  void reflect(engine::Reflector& r) override;
};

}  // namespace pawhouse
