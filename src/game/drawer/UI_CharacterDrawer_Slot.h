#pragma once
// One slot position of the character drawer, shared by all its tabs.
// Declared with what the characters call; its behaviour comes with the drawer.
#include "engine/behaviour.h"

namespace pawhouse {

class UI_CharacterDrawer_Slot : public engine::Behaviour {
  ENGINE_COMPONENT(UI_CharacterDrawer_Slot)
 public:
  // Whether the cell of the given tab (1 to 7) holds its character.
  void UpdateDollOccupancy(bool /*x*/, int /*thisDollsTabNumber*/) {}
};

}  // namespace pawhouse
