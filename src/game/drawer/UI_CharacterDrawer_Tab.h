#pragma once
// A tab of the character drawer: a tap shows its characters.
// Declared so that the tap dispatcher can resolve and call it; its behaviour comes with its own
// subsystem.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class UI_CharacterDrawer_Tab : public engine::Behaviour {
  ENGINE_COMPONENT(UI_CharacterDrawer_Tab)
 public:
  int tabNumber = 0;  // 1 to 7, given by the scene

  void UpdateSlots();

  void reflect(engine::Reflector& r) override;
};

}  // namespace pawhouse
