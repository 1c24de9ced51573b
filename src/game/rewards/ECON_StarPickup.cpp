#include "game/rewards/ECON_StarPickup.h"

#include "engine/reflect.h"

namespace pawhouse {

void ECON_StarPickup::SendInfo() {}

ENGINE_REGISTER_COMPONENT(ECON_StarPickup)

}  // namespace pawhouse
