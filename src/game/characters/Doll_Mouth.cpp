#include "game/characters/Doll_Mouth.h"

#include "game/interaction/SceneLabels.h"
#include "game/props/Prop_Food.h"
#if __has_include("game/props/Prop_Drink.h")
#include "game/props/Prop_Drink.h"
#define PAWHOUSE_HAS_PROP_DRINK 1
#endif

namespace pawhouse {

namespace {

// TRANSITIONAL: until the food and drink props declare OverMouth with the mouth's collider.
template <class P, class... Args>
void tellOverMouth(P& prop, engine::Collider2D& mouth, Args... args) {
  if constexpr (requires { prop.OverMouth(args..., &mouth); }) prop.OverMouth(args..., &mouth);
  else if constexpr (requires { prop.OverMouth(args..., mouth); }) prop.OverMouth(args..., mouth);
}

}  // namespace

void Doll_Mouth::onTriggerEnter2D(engine::Collider2D& other) {
  engine::Collider2D* mouth = myCollider.get();
  if (!mouth) return;
  engine::GameObject& go = other.gameObject();
  if (go.compareTag(Tag::Food)) {
    if (Prop_Food* food = go.getComponentInChildren<Prop_Food>()) tellOverMouth(*food, *mouth, true);
  } else if (go.compareTag(Tag::Drink)) {
#ifdef PAWHOUSE_HAS_PROP_DRINK
    if (Prop_Drink* drink = go.getComponentInChildren<Prop_Drink>()) tellOverMouth(*drink, *mouth);
#endif
  }
}

void Doll_Mouth::onTriggerExit2D(engine::Collider2D& other) {
  engine::Collider2D* mouth = myCollider.get();
  engine::GameObject& go = other.gameObject();
  // Eaten food is switched off before it leaves the mouth; it is not told.
  if (!mouth || !go.compareTag(Tag::Food) || !go.activeInHierarchy()) return;
  if (Prop_Food* food = go.getComponentInChildren<Prop_Food>()) tellOverMouth(*food, *mouth, false);
}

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
