#pragma once
// A frying pan: sizzles on a hob that is on.
// Declared with what the prop controller uses; its own behaviour comes with its kind.
#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class Prop_FryingPan : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_FryingPan)
 public:
  engine::Ref<engine::SortingGroup> mySortingGroup;  // the pan's; its sizzle draws one order above

  void reflect(engine::Reflector& r) override { r("mySortingGroup", mySortingGroup); }
};

}  // namespace pawhouse
