#pragma once
// A sheet torn from the kitchen roll.
// Declared with what the prop controller uses; its own behaviour comes with its kind.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class Prop_KitchenPaper_Sheet : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_KitchenPaper_Sheet)
 public:
  void OnSelect() {}
};

}  // namespace pawhouse
