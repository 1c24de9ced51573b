#pragma once
// A container prop that takes other props.
// Declared with what the prop controller uses; its own behaviour comes with its kind.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class Prop_Container : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Container)
 public:
  void AddProp(engine::GameObject* /*GObeingAdded*/) {}
  void RemoveProp(engine::GameObject* /*GObeingRemoved*/) {}
};

}  // namespace pawhouse
