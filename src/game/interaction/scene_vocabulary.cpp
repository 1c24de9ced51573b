/*
 * Forwards floor-mask contacts to the character that owns the touching collider, ignoring
 * colliders without one, and defines the shared FSM instance and counters.
 */
#include "engine/physics.h"
#include "engine/reflect.h"
#include "game/characters/Doll_Controller.h"
#include "game/interaction/ENV_FloorCollider.h"
#include "game/interaction/ENV_FloorMask.h"
#include "game/interaction/ENV_SurfaceEdge.h"
#include "game/interaction/FSM.h"
#include "game/interaction/Singleton.h"

namespace pawhouse {

engine::Ref<FSM> FSM::instance;
// Static, so the counts belong to no single FSM object and outlive each of them.
int FSM::dollCount = 0;
int FSM::propCount = 0;

void FSM::awake() { ApplySingletonRule(*this, instance); }

namespace {
// The character a contact belongs to: the collider's own object or an ancestor.
Doll_Controller* characterOf(engine::Collider2D& other) {
  // Searching upwards lets a collider on a child object report to the Doll_Controller above it.
  return other.gameObject().getComponentInParent<Doll_Controller>();
}
}  // namespace

void ENV_FloorMask::onTriggerEnter2D(engine::Collider2D& other) {
  if (auto* doll = characterOf(other)) doll->floorMaskContactBegan();
}

void ENV_FloorMask::onTriggerExit2D(engine::Collider2D& other) {
  if (auto* doll = characterOf(other)) doll->floorMaskContactEnded();
}

ENGINE_REGISTER_COMPONENT(ENV_FloorCollider)
ENGINE_REGISTER_COMPONENT(ENV_FloorMask)
ENGINE_REGISTER_COMPONENT(ENV_SurfaceEdge)
ENGINE_REGISTER_COMPONENT(FSM)

}  // namespace pawhouse
