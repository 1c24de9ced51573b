#pragma once
// A kitchen roll, which can go back into its holder.
// Declared with what the prop controller uses; its own behaviour comes with its kind.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class Prop_KitchenPaper_Roll : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_KitchenPaper_Roll)
 public:
  void CheckIfRollSHouldGoInHolder() {}
};

}  // namespace pawhouse
