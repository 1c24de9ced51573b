#pragma once
// A toiletry prop: toilet roll, shampoo or perfume.
// Declared with what the prop controller uses; its own behaviour comes with its kind.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class Prop_Toiletry : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Toiletry)
 public:
  void CheckIfRollSHouldGoInHolder() {}
  void SprayPerfume(bool /*spray*/) {}
};

}  // namespace pawhouse
