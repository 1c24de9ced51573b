#pragma once
// One present slot under the Christmas tree: a wrapped present appears here when the timer
// button fills, a tap unwraps it into a gift drawn from the controller's pool, and the slot is
// free again once that gift is first picked up.
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class XMAS_Controller;

class XMAS_Present : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_Present)
 public:
  bool isAvailable = true;  // free to receive a present
  engine::Ref<XMAS_Controller> myXMASController;
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // the wrapped present
  engine::Ref<engine::BoxCollider2D> myBoxCollider2D;    // its tap target
  engine::Ref<engine::ParticleSystem> GiftBoxParticleSystemPoof, GiftBoxParticleSystemSparkle;
  engine::Ref<engine::AudioSource> AudioSourceSparkle;
  engine::Ref<engine::Animator> myAnimator;
  engine::Ref<engine::ParticleSystem> GiftGlow_PE;
  engine::Ref<engine::ParticleSystem> GiftConfetti_PE;
  engine::Ref<engine::AudioSource> AudioSourcePoof;
  engine::Ref<engine::GameObject> newGift;

  void RevealGiftBox(bool showbox);
  void UnWrapGift();
  // Called by the prop controller the first time the gift unwrapped here is picked up.
  void RemoveGiftFromTree();
  // A wrapped present put back without its arrival's puff and sound (a level shown again).
  void RestoreWrapped();
  bool holdsWrappedPresent() const;

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
};

}  // namespace pawhouse
