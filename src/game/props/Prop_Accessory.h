#pragma once
// An accessory prop (glasses, a beard), worn on a character's face.
// Declared with what the prop controller uses; its own behaviour comes with its kind.
#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "game/props/bedDirection.h"

namespace pawhouse {

class Prop_Accessory : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Accessory)
 public:
  bool isRotated = false;  // turned a quarter with a sleeping wearer
  bedDirection accessoryDirection = bedDirection::left;

  void CheckIfDollShouldWearAccessory(engine::GameObject* /*objectOnHead*/, bool /*overDollsHead*/) {}
  // Places the accessory on the face it was last offered to; the placing comes with wearing.
  void PositionAccessory() {}

  void reflect(engine::Reflector& r) override {
    r("isRotated", isRotated);
    r("accessoryDirection", accessoryDirection);
  }
};

}  // namespace pawhouse
