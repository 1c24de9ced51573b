#pragma once
// A food prop's own release handling (food and drink).
#include "engine/behaviour.h"

namespace pawhouse {

class Prop_Food : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Food)
 public:
  void OnTouchEnded() {}
};

}  // namespace pawhouse
