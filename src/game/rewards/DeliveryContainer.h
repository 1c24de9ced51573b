#pragma once
// What the three delivery containers share: a visitor hands one over at the front door, the
// first touch collects it (the visitor leaves), the next opens it: it sparkles and sounds, leaves
// new props that drop to the floor, and is switched off a second later. An opened container
// takes no more touches, so it neither shows itself again nor opens a second time.
#include <string>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class DeliveryContainer : public engine::Behaviour {
 public:
  // Where new props go: the props root (taken from the props store when left unset), which is
  // where MakePropCopy hangs them.
  engine::Ref<engine::Transform> propsParent;
  // The large touch area for taking it from the visitor; off once collected. Left unset, the
  // root's second box collider.
  engine::Ref<engine::BoxCollider2D> LargeCollider;
  // Hidden while the visitor holds it, shown once collected, hidden again when opened.
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
  // Set by the front door; told "HidePostman" when the container is collected.
  engine::Ref<engine::Animator> frontDoorAnimator;
  engine::Ref<engine::ParticleSystem> myPE;  // played on opening
  engine::Ref<engine::AudioSource> mySE;     // played on opening
  engine::Ref<engine::AudioSource> myGiftSE;  // the pop of the props coming out
  bool isCollected = false;  // collected and not yet opened
  bool isOpened = false;     // set at the opening, never cleared

  DeliveryContainer();

  // Called by the prop controller at the beginning of every touch.
  void OnSelect();
  // The visitor went without handing it over (its level was left): it stands at the door as a
  // box of its own, to be collected by the next touch.
  void LeftByVisitor();

  engine::Routine DisableDeliveryContainer();

 protected:
  void awake() override;
  void reflectShared(engine::Reflector& r);
  // "DeliveryBox", "GroceryBag" or "PizzaBox": the tail of the analytics events.
  virtual const char* kindName() const = 0;
  // Makes what the container leaves behind.
  virtual void releaseContents() = 0;
  // The last step before the container is switched off, a second after the opening.
  virtual void putAway() {}
  // A copy of `original` at `at` under the props root, registered there, on the level shown,
  // falling to the floor below. Null (with a debug line) when there is nothing to copy.
  engine::GameObject* releaseProp(const engine::GameObject* original, engine::Vec3 at);

 private:
  void collect();
  void open();
};

}  // namespace pawhouse
