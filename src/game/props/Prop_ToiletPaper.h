#pragma once
// A sheet of toilet paper.
// Declared with what the prop controller uses; its own behaviour comes with its kind.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class Prop_ToiletPaper : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_ToiletPaper)
 public:
  void OnSelect() {}
};

}  // namespace pawhouse
