#pragma once
// A glass prop's drink: a full glass dragged to a character's mouth is drunk at once.
#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "game/characters/Doll_Head.h"
#include "game/interaction/SceneLabels.h"

namespace pawhouse {

class Prop_Drink : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Drink)
 public:
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // the liquid inside the glass
  engine::Ref<engine::SortingGroup> mySortingGroup;      // the glass's: "Selected" while dragged
  engine::Ref<engine::Animator> myAnimator;
  engine::Ref<engine::Collider2D> myCollider;  // handed to bottles
  bool glassIsFull = false;
  engine::Color liquidColor{};
  engine::Ref<engine::GameObject> dollReference;  // the mouth last touched

  // Called by a mouth with its own collider when the glass touches it. The liquid stays drawn
  // until the drinking animation empties the glass.
  void OverMouth(engine::Collider2D& otherCollider) {
    engine::GameObject& mouth = otherCollider.gameObject();
    dollReference = &mouth;
    const engine::SortingGroup* group = mySortingGroup.get();
    if (!glassIsFull || !group || group->sortingLayerName != SortingLayer::Selected) return;
    if (engine::Animator* a = myAnimator.get()) a->setTrigger("DRINK");
    glassIsFull = false;
    if (Doll_Head* head = mouth.getComponentInParent<Doll_Head>()) head->JustEaten();
  }

  void reflect(engine::Reflector& r) override {
    r("mySpriteRenderer", mySpriteRenderer);
    r("mySortingGroup", mySortingGroup);
    r("myAnimator", myAnimator);
    r("myCollider", myCollider);
    r("glassIsFull", glassIsFull);
    r("liquidColor", liquidColor);
    r("dollReference", dollReference);
  }
};

}  // namespace pawhouse
