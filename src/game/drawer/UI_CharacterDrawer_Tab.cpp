#include "game/drawer/UI_CharacterDrawer_Tab.h"

#include "engine/reflect.h"

namespace pawhouse {

void UI_CharacterDrawer_Tab::UpdateSlots() {}

void UI_CharacterDrawer_Tab::reflect(engine::Reflector& r) { r("tabNumber", tabNumber); }

ENGINE_REGISTER_COMPONENT(UI_CharacterDrawer_Tab)

}  // namespace pawhouse
