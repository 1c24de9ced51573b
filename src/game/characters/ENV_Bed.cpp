#include "game/characters/ENV_Bed.h"

namespace pawhouse {

void ENV_Bed::reflect(engine::Reflector& r) {
  r("bedNumber", bedNumber);
  r("isOccupied", isOccupied);
  r("bedPosition", bedPosition);
  r("dollInBed", dollInBed);
  r("OrderInBed", OrderInBed);
  r("thisBlanketColour", thisBlanketColour);
  r("thisBedDirection", thisBedDirection);
}

ENGINE_REGISTER_COMPONENT(ENV_Bed)

}  // namespace pawhouse
