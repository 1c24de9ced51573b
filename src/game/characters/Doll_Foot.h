#pragma once
// A character's feet: the landing sensor. Tells the character which floor it stands on and
// lets it set itself down there.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/reflect.h"
#include "game/interaction/ENV_FloorCollider.h"

namespace pawhouse {

class Doll_Controller;

class Doll_Foot : public engine::Behaviour {
  ENGINE_COMPONENT(Doll_Foot)
 public:
  engine::Vec3 floorColliderVector{};
  engine::Ref<Doll_Controller> dollParent;
  int level = 0;
  FloorCollidesWith x = FloorCollidesWith::Both;
  int counter = 0;

  void reflect(engine::Reflector& r) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void awake() override;
  void onDisable() override;

 private:
  // Floors touched at once: stepping from one floor strip onto the next overlaps both for a
  // moment, and leaving the first must not count as leaving the floor.
  int floorsTouched_ = 0;
};

}  // namespace pawhouse
