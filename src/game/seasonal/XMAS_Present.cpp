#include "game/seasonal/XMAS_Present.h"

#include "engine/reflect.h"

namespace pawhouse {

void XMAS_Present::UnWrapGift() {}

ENGINE_REGISTER_COMPONENT(XMAS_Present)

}  // namespace pawhouse
