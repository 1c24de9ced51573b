#pragma once
// A hat prop, worn on a character's head.
// Declared with what the prop controller uses; its own behaviour comes with its kind.
#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "game/props/bedDirection.h"

namespace pawhouse {

class Prop_Hat : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Hat)
 public:
  bool isRotated = false;  // turned a quarter with a sleeping wearer
  bedDirection hatDirection = bedDirection::left;

  void CheckIfDollShouldWearHat(engine::GameObject* /*objectOnHead*/, bool /*overDollsHead*/) {}
  void TuckDollEars(bool /*tuckThem*/) {}

  void reflect(engine::Reflector& r) override {
    r("isRotated", isRotated);
    r("hatDirection", hatDirection);
  }
};

}  // namespace pawhouse
