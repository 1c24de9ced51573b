#pragma once
// A tab (page) of the character drawer: a tap shows its characters in the five slots.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class UI_CharacterDrawer_Slot;

class UI_CharacterDrawer_Tab : public engine::Behaviour {
  ENGINE_COMPONENT(UI_CharacterDrawer_Tab)
 public:
  int tabNumber = 0;  // 1 to 7, given by the scene
  engine::Ref<UI_CharacterDrawer_Slot> Slot01, Slot02, Slot03, Slot04, Slot05;

  UI_CharacterDrawer_Tab();

  // Shows this tab in every slot, Slot01 first. The tap dispatcher calls it on a tap.
  void UpdateSlots();
  // The same as a tap on the tab, for scene bindings.
  void ShowPanel();
  // A character arriving at a tab that is not shown calls it; the tab shows nothing of it.
  void AnimateTab();

  void reflect(engine::Reflector& r) override;
};

// The drawer button: its press is bound in the scene to the camera's drawer toggle and to
// MoveButtonUp.
class UI_Button_CharacterDrawer : public engine::Behaviour {
  ENGINE_COMPONENT(UI_Button_CharacterDrawer)
 public:
  float moveUpBy = 0;  // world units, scene value

  UI_Button_CharacterDrawer();

  void MoveButtonUp();

  void reflect(engine::Reflector& r) override { r("moveUpBy", moveUpBy); }
};

}  // namespace pawhouse
