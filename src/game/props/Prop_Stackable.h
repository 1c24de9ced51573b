#pragma once
// The stacking part of a prop that can lie on another prop.
// Declared with what the prop controller uses; its own behaviour comes with its kind.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class Prop_Stackable : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Stackable)
 public:
  bool hasStackedProp = false;  // another prop lies on this one; set up, and by stacking

  void UnStackProp() {}

  void reflect(engine::Reflector& r) override { r("hasStackedProp", hasStackedProp); }
};

}  // namespace pawhouse
