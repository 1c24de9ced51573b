/*
 * Gives the drawer's tabs and its button methods that can be called by name. Both UpdateSlots and
 * ShowPanel end in passing tabNumber to the linked slots, which do the hiding and showing
 * themselves.
 */
#include "game/drawer/UI_CharacterDrawer_Tab.h"

#include "engine/object.h"
#include "game/drawer/UI_CharacterDrawer_Slot.h"

namespace pawhouse {

UI_CharacterDrawer_Tab::UI_CharacterDrawer_Tab() {
  publishMethod("UpdateSlots", [this] { UpdateSlots(); });
  publishMethod("ShowPanel", [this] { ShowPanel(); });
}

void UI_CharacterDrawer_Tab::UpdateSlots() {
  // Goes through pointers to the members, and a slot that is not linked is skipped.
  for (const auto* slot : {&Slot01, &Slot02, &Slot03, &Slot04, &Slot05})
    if (UI_CharacterDrawer_Slot* s = slot->get()) s->ChangeTab(tabNumber);
}

void UI_CharacterDrawer_Tab::ShowPanel() { UpdateSlots(); }

void UI_CharacterDrawer_Tab::AnimateTab() {}

void UI_CharacterDrawer_Tab::reflect(engine::Reflector& r) {
  r("tabNumber", tabNumber);
  r("Slot01", Slot01);
  r("Slot02", Slot02);
  r("Slot03", Slot03);
  r("Slot04", Slot04);
  r("Slot05", Slot05);
}

UI_Button_CharacterDrawer::UI_Button_CharacterDrawer() {
  publishMethod("MoveButtonUp", [this] { MoveButtonUp(); });
}

// Adds to the current position: with moveUpBy at 0.5, two calls raise the button by 1.
void UI_Button_CharacterDrawer::MoveButtonUp() {
  const engine::Vec3 p = transform().position();
  transform().setPosition({p.x, p.y + moveUpBy, p.z});
}

ENGINE_REGISTER_COMPONENT(UI_CharacterDrawer_Tab)
ENGINE_REGISTER_COMPONENT(UI_Button_CharacterDrawer)

}  // namespace pawhouse
