#pragma once
// A character's feet: the landing sensor. Tells the character which floor it stands on and
// lets it set itself down there.
#include <vector>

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
  struct FloorContact {
    engine::Ref<engine::Collider2D> collider;
    int level;
    FloorCollidesWith kind;
    engine::Vec3 position;
  };
  // Floors the feet touch now, latest last. Carried off a table top while the feet still reach
  // the room floor, the character must be set down on the room floor, not on the table's
  // level and height in the air beside it.
  std::vector<FloorContact> floors_;
};

}  // namespace pawhouse
