#pragma once
// A tab of the character drawer: a tap shows its characters.
// Declared so that the tap dispatcher can resolve and call it; its behaviour comes with its own
// subsystem.
#include "engine/behaviour.h"

namespace pawhouse {

class UI_CharacterDrawer_Tab : public engine::Behaviour {
  ENGINE_COMPONENT(UI_CharacterDrawer_Tab)
 public:
  void UpdateSlots();
};

}  // namespace pawhouse
