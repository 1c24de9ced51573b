/*
 * Frees the seat when the object held in dollInChair leaves its trigger; flag and reference are
 * cleared together, and other objects leaving change nothing.
 */
#include "game/characters/ENV_Seat.h"

#include "engine/physics.h"

namespace pawhouse {

void ENV_Seat::onTriggerExit2D(engine::Collider2D& other) {
  if (!dollInChair || dollInChair.get() != &other.gameObject()) return;
  isOccupied = false;
  dollInChair = nullptr;
}

void ENV_Seat::reflect(engine::Reflector& r) {
  r("isOccupied", isOccupied);
  r("seatPosition", seatPosition);
  r("dollInChair", dollInChair);
}

ENGINE_REGISTER_COMPONENT(ENV_Seat)

}  // namespace pawhouse
