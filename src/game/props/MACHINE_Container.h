#pragma once
// The drum of the washing machine, which takes props.
// Declared with what the prop controller uses; its own behaviour comes with its kind.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class MACHINE_Container : public engine::Behaviour {
  ENGINE_COMPONENT(MACHINE_Container)
 public:
  void AddProp(engine::GameObject* /*GObeingAdded*/) {}
  void RemoveProp(engine::GameObject* /*GObeingRemoved*/) {}
};

}  // namespace pawhouse
