#include "game/drawer/UI_CharacterDrawer_Slot.h"

#include "engine/reflect.h"

namespace pawhouse {

ENGINE_REGISTER_COMPONENT(UI_CharacterDrawer_Slot)

}  // namespace pawhouse
