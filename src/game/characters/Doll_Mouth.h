#pragma once
// A character's mouth: offers itself to food and drink held over it, and eats with a sparkle
// and a sound.
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/reflect.h"

namespace pawhouse {

class Doll_Mouth : public engine::Behaviour {
  ENGINE_COMPONENT(Doll_Mouth)
 public:
  engine::Ref<engine::ParticleSystem> myParticleSystem;
  engine::Ref<engine::Collider2D> myCollider;
  engine::Ref<engine::AudioSource> myAudioSource;

  void EatSomething();

  void reflect(engine::Reflector& r) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace pawhouse
