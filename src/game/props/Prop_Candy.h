#pragma once
// A candy from the jar, which never runs out.
// Declared with what the prop controller uses; its own behaviour comes with its kind.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class Prop_Candy : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Candy)
 public:
  void OnSelect() {}
};

}  // namespace pawhouse
