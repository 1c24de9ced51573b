/*
 * Shows and hides the cover of a dish and, on a tap, puts the real dish in its place.
 * RevealDishCover switches the cover's picture and tap area together; UncoverDish hides the cover
 * through it, then copies the template at the cover's position. The copy gets its level and is
 * told that it now stands on the table.
 */
#include "game/seasonal/XMAS_Dinner_CoveredDish.h"

#include "engine/world.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"
#include "game/seasonal/XMAS_DinnerController.h"
#include "game/seasonal/XMAS_Dinner_Dish.h"

namespace pawhouse {

// The tap area follows the picture, so a hidden cover takes no taps and cannot yield a second dish
// before the next serving. Each effect is optional and skipped when unset.
void XMAS_Dinner_CoveredDish::RevealDishCover(bool showDish) {
  if (engine::SpriteRenderer* sr = mySpriteRenderer.get()) sr->setEnabled(showDish);
  if (engine::BoxCollider2D* c = myBoxCollider2D.get()) c->setEnabled(showDish);
  if (showDish) {
    if (engine::Animator* animator = myAnimator.get()) animator->setTrigger("true");
    if (engine::ParticleSystem* poof = GiftBoxParticleSystemPoof.get()) poof->play();
    if (engine::ParticleSystem* sparkle = GiftBoxParticleSystemSparkle.get()) sparkle->play();
    if (engine::AudioSource* sound = AudioSourceSparkle.get()) sound->play();
  } else {
    if (engine::ParticleSystem* sparkle = GiftBoxParticleSystemSparkle.get()) sparkle->stop();
    if (engine::AudioSource* sound = AudioSourcePoof.get()) sound->play();
  }
}

// The dish is a prop like any other: hung under the props root and registered, so that one
// carried off the table is hidden upstairs and found again downstairs.
void XMAS_Dinner_CoveredDish::UncoverDish() {
  RevealDishCover(false);
  // The cover has already gone by now, so without a template the tap just clears the table.
  if (!thisDish) return;
  engine::GameObject& dish = MakePropCopy(world(), *thisDish, transform().position(), engine::Quat::identity());
  newDish = &dish;
  if (auto* pc = dish.getComponent<Prop_Controller>()) pc->propIsOnLevel = world().activeSceneIndex();
  // This turns on the portion's touch box, and only for a dish whose foodSource is table.
  if (auto* component = dish.getComponent<XMAS_Dinner_Dish>()) component->UncoverDishOnTable();
}

void XMAS_Dinner_CoveredDish::reflect(engine::Reflector& r) {
  r("myXMASDinnerController", myXMASDinnerController);
  r("mySpriteRenderer", mySpriteRenderer);
  r("myBoxCollider2D", myBoxCollider2D);
  r("GiftBoxParticleSystemPoof", GiftBoxParticleSystemPoof);
  r("GiftBoxParticleSystemSparkle", GiftBoxParticleSystemSparkle);
  r("AudioSourceSparkle", AudioSourceSparkle);
  r("myAnimator", myAnimator);
  r("AudioSourcePoof", AudioSourcePoof);
  r("thisDish", thisDish);
  r("newDish", newDish);
}

ENGINE_REGISTER_COMPONENT(XMAS_Dinner_CoveredDish)

}  // namespace pawhouse
