#pragma once
// A candy from the jar, which never runs out: taking the waiting candy leaves another in its
// place.
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/reflect.h"

namespace pawhouse {

class Prop_Candy : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Candy)
 public:
  bool oneUse = true;  // still waiting in the jar
  engine::Ref<engine::Collider2D> inUnitCollider;     // the touch area while in the jar
  engine::Ref<engine::Collider2D> outOfUnitCollider;  // a taken candy's; not switched by code
  engine::Vec3 spawnLocation{};                       // not read

  // Pick-up hook of the prop controller.
  void OnSelect();

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
  void start() override;

 private:
  std::string restingLayer_;  // the layer the candy waits on in its jar
};

}  // namespace pawhouse
