#pragma once
// A food prop's eating: a character's mouth tells it when it is over the mouth and when it
// leaves; let go there, it is eaten.
#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "game/props/Prop_Controller.h"

namespace pawhouse {

class Prop_Food : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Food)
 public:
  bool isOverMouth = false;
  engine::Ref<Prop_Controller> myPropController;
  engine::Ref<engine::GameObject> dollReference;  // the mouth last reported

  // Called by a mouth with its own collider: true as the food comes over it, false as it leaves.
  void OverMouth(bool overMouthBool, engine::Collider2D& otherCollider) {
    dollReference = &otherCollider.gameObject();
    isOverMouth = overMouthBool;
  }
  // Let go over a mouth, the food is eaten: it goes for good, the mouth chews and the head smiles.
  void OnTouchEnded();

  void reflect(engine::Reflector& r) override {
    r("isOverMouth", isOverMouth);
    r("myPropController", myPropController);
    r("dollReference", dollReference);
  }

 protected:
  void awake() override { myPropController = getComponentInParent<Prop_Controller>(); }

 private:
  engine::GameObject& foodRoot();
};

}  // namespace pawhouse
