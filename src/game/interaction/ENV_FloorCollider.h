#pragma once
// Marks a floor-surface or prop-surface collider: the floor number it gives to what stands on
// it, and which kinds of object it carries. Read by the feet of characters and props.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

enum class FloorCollidesWith : int { Both = 0, Doll = 1, Prop = 2 };
ENGINE_ENUM_NAMES(FloorCollidesWith, {"Both", 0}, {"Doll", 1}, {"Prop", 2})

class ENV_FloorCollider : public engine::Behaviour {
  ENGINE_COMPONENT(ENV_FloorCollider)
 public:
  FloorCollidesWith collidesWith = FloorCollidesWith::Both;
  int floorColliderLevel = 1;

  // Whether a character's (or a prop's) floor rule acts on a floor that carries `kind`.
  static bool CarriesDolls(FloorCollidesWith kind) {
    return kind == FloorCollidesWith::Both || kind == FloorCollidesWith::Doll;
  }
  static bool CarriesProps(FloorCollidesWith kind) {
    return kind == FloorCollidesWith::Both || kind == FloorCollidesWith::Prop;
  }

  void reflect(engine::Reflector& r) override {
    r("collidesWith", collidesWith);
    r("floorColliderLevel", floorColliderLevel);
  }
};

}  // namespace pawhouse
