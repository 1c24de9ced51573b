#include "game/characters/Doll_Foot.h"

#include "engine/physics.h"
#include "game/characters/Doll_Controller.h"
#include "game/interaction/SceneLabels.h"

namespace pawhouse {

void Doll_Foot::awake() {
  dollParent = getComponentInParent<Doll_Controller>();
  counter = 0;
}

// An inactive foot hears no contact ends; the contacts begin anew when it is back.
void Doll_Foot::onDisable() { floorsTouched_ = 0; }

void Doll_Foot::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& floor = other.gameObject();
  if (floor.layer() != Layer::FloorSurface) return;
  ++floorsTouched_;
  // A floor-layer object without a floor marker leaves the last level and kind seen.
  if (const ENV_FloorCollider* marker = floor.getComponent<ENV_FloorCollider>()) {
    level = marker->floorColliderLevel;
    x = marker->collidesWith;
  }
  floorColliderVector = floor.transform().position();
  Doll_Controller* doll = dollParent.get();
  if (!doll) return;
  doll->collidingWithFloor = true;
  doll->FloorLayer = level;
  doll->FloorCollisionEnum = x;
  doll->floorVector = floorColliderVector;
  if (floor.compareTag(Tag::Staircase)) doll->collidingWithStaircase = true;
  doll->SetFloorLayer(x);
}

void Doll_Foot::onTriggerExit2D(engine::Collider2D& other) {
  engine::GameObject& floor = other.gameObject();
  if (floor.layer() != Layer::FloorSurface) return;
  level = 0;
  if (floorsTouched_ > 0) --floorsTouched_;
  Doll_Controller* doll = dollParent.get();
  if (!doll) return;
  if (floorsTouched_ == 0) doll->collidingWithFloor = false;
  if (floor.compareTag(Tag::Staircase)) doll->collidingWithStaircase = false;
}

void Doll_Foot::reflect(engine::Reflector& r) {
  r("floorColliderVector", floorColliderVector);
  r("dollParent", dollParent);
  r("level", level);
  r("x", x);
  r("counter", counter);
}

ENGINE_REGISTER_COMPONENT(Doll_Foot)

}  // namespace pawhouse
