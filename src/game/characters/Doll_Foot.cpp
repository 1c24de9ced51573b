#include "game/characters/Doll_Foot.h"

#include <algorithm>

#include "engine/physics.h"
#include "game/characters/Doll_Controller.h"
#include "game/interaction/SceneLabels.h"

namespace pawhouse {

void Doll_Foot::awake() {
  dollParent = getComponentInParent<Doll_Controller>();
  counter = 0;
}

// An inactive foot hears no contact ends; the contacts begin anew when it is back.
void Doll_Foot::onDisable() { floors_.clear(); }

void Doll_Foot::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& floor = other.gameObject();
  if (floor.layer() != Layer::FloorSurface) return;
  // A floor-layer object without a floor marker leaves the last level and kind seen.
  if (const ENV_FloorCollider* marker = floor.getComponent<ENV_FloorCollider>()) {
    level = marker->floorColliderLevel;
    x = marker->collidesWith;
  }
  floorColliderVector = floor.transform().position();
  std::erase_if(floors_, [&](const FloorContact& f) { return !f.collider || f.collider.get() == &other; });
  floors_.push_back({&other, level, x, floorColliderVector});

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
  std::erase_if(floors_, [&](const FloorContact& f) { return !f.collider || f.collider.get() == &other; });
  Doll_Controller* doll = dollParent.get();
  if (doll && floor.compareTag(Tag::Staircase))
    doll->collidingWithStaircase = std::any_of(floors_.begin(), floors_.end(), [](const FloorContact& f) {
      return f.collider && f.collider->gameObject().compareTag(Tag::Staircase);
    });
  if (!floors_.empty()) {
    // Still on another floor: that one is under the feet now.
    const FloorContact& f = floors_.back();
    level = f.level;
    x = f.kind;
    floorColliderVector = f.position;
    if (doll) {
      doll->FloorLayer = level;
      doll->FloorCollisionEnum = x;
      doll->floorVector = floorColliderVector;
    }
    return;
  }
  // Off every floor: the character keeps the number of the floor it left (its record and a
  // fall that follows start from there).
  level = 0;
  if (doll) doll->collidingWithFloor = false;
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
