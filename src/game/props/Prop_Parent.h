#pragma once
// Marks an object that groups props in a scene; it has no fields and does nothing.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class Prop_Parent final : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Parent)
 public:
  void reflect(engine::Reflector&) override {}
};

}  // namespace pawhouse
