/*
 * Registers the stocking component with the engine from its header alone.
 */
#include "engine/reflect.h"
#include "game/seasonal/XMAS_Stocking.h"

namespace pawhouse {
ENGINE_REGISTER_COMPONENT(XMAS_Stocking)
}  // namespace pawhouse
