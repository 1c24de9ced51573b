/*
 * Links the mouth's trigger to the food and drink that touch it. Entering food or drink is handed
 * the mouth's collider through OverMouth, and food is told again with false when it leaves; drink
 * gets no such call.
 */
#include "game/characters/Doll_Mouth.h"

#include "game/interaction/SceneLabels.h"
#include "game/props/Prop_Drink.h"
#include "game/props/Prop_Food.h"

namespace pawhouse {

void Doll_Mouth::onTriggerEnter2D(engine::Collider2D& other) {
  engine::Collider2D* mouth = myCollider.get();
  // OverMouth takes the collider by reference, so a mouth without one reports nothing.
  if (!mouth) return;
  engine::GameObject& go = other.gameObject();
  if (go.compareTag(Tag::Food)) {
    if (Prop_Food* food = go.getComponentInChildren<Prop_Food>()) food->OverMouth(true, *mouth);
  } else if (go.compareTag(Tag::Drink)) {
    if (Prop_Drink* drink = go.getComponentInChildren<Prop_Drink>()) drink->OverMouth(*mouth);
  }
}

void Doll_Mouth::onTriggerExit2D(engine::Collider2D& other) {
  engine::Collider2D* mouth = myCollider.get();
  engine::GameObject& go = other.gameObject();
  // Eaten food is switched off before it leaves the mouth; it is not told.
  if (!mouth || !go.compareTag(Tag::Food) || !go.activeInHierarchy()) return;
  if (Prop_Food* food = go.getComponentInChildren<Prop_Food>()) food->OverMouth(false, *mouth);
}

// Particles and sound are independent: if one is not set, the other still plays.
void Doll_Mouth::EatSomething() {
  if (engine::ParticleSystem* ps = myParticleSystem.get()) ps->play();
  if (engine::AudioSource* a = myAudioSource.get()) a->play();
}

void Doll_Mouth::reflect(engine::Reflector& r) {
  r("myParticleSystem", myParticleSystem);
  r("myCollider", myCollider);
  r("myAudioSource", myAudioSource);
}

ENGINE_REGISTER_COMPONENT(Doll_Mouth)

}  // namespace pawhouse
