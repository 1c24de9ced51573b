#pragma once
// Marks the end of a surface: the edge point and which side of the surface it closes.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

enum class Side : int { Right = 0, Left = 1 };
ENGINE_ENUM_NAMES(Side, {"Right", 0}, {"Left", 1})

class ENV_SurfaceEdge : public engine::Behaviour {
  ENGINE_COMPONENT(ENV_SurfaceEdge)
 public:
  engine::Vec2 edgePosition{};
  Side thisSide = Side::Right;

  void reflect(engine::Reflector& r) override {
    r("edgePosition", edgePosition);
    r("thisSide", thisSide);
  }
};

}  // namespace pawhouse
