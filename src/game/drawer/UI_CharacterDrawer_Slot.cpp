/*
 * Switches one drawer position between its seven tab cells. ChangeTab first marks which characters
 * belong to the shown tab, then hides the stored ones, and last shows either the closed box or the
 * new tab's character. All of this reads the per-tab fields through cell, and UpdateDollOccupancy
 * writes the occupied flag the same way.
 */
#include "game/drawer/UI_CharacterDrawer_Slot.h"

#include <string>

#include "engine/world.h"
#include "game/characters/Doll_Controller.h"

namespace pawhouse {

// The result holds references to the fields, so setting isOccupied in it changes the slot itself.
// A number outside 1 to 7 would land on tab 7, which is why callers check HasTab first.
UI_CharacterDrawer_Slot::Cell UI_CharacterDrawer_Slot::cell(int tabNumber) {
  switch (tabNumber) {
    case 1: return {isOccupiedOnTab01, isLockedOnTab01, tab01Sprite, tab01Doll};
    case 2: return {isOccupiedOnTab02, isLockedOnTab02, tab02Sprite, tab02Doll};
    case 3: return {isOccupiedOnTab03, isLockedOnTab03, tab03Sprite, tab03Doll};
    case 4: return {isOccupiedOnTab04, isLockedOnTab04, tab04Sprite, tab04Doll};
    case 5: return {isOccupiedOnTab05, isLockedOnTab05, tab05Sprite, tab05Doll};
    case 6: return {isOccupiedOnTab06, isLockedOnTab06, tab06Sprite, tab06Doll};
    default: return {isOccupiedOnTab07, isLockedOnTab07, tab07Sprite, tab07Doll};
  }
}

void UI_CharacterDrawer_Slot::ChangeTab(int tabNumber) {
  UpdateActiveSlots(tabNumber);
  // This hides the shown tab's character too, and the end of this method switches it on again. For
  // a tab number of 9 the stored characters are hidden, the active flags and the box stay as they
  // were, and nothing is shown.
  ResetDollsInSlots();
  if (!HasTab(tabNumber)) {
    engine::debugLog("Error in UI_CharacterDrawer_Slot");
    return;
  }
  const Cell c = cell(tabNumber);
  engine::SpriteRenderer* box = closedBoxSpriteRenderer.get();
  if (c.isLocked) {
    if (box) box->sprite = c.sprite;
    return;
  }
  // Clears the box that a locked tab shown before may have left.
  if (box) box->sprite = {};
  if (c.isOccupied)
    if (Doll_Controller* doll = c.doll.get()) doll->gameObject().setActive(true);
}

void UI_CharacterDrawer_Slot::UpdateActiveSlots(int newTabNumber) {
  engine::debugLog("newTabNumber = " + std::to_string(newTabNumber));
  if (!HasTab(newTabNumber)) {
    engine::debugLog("ERROR INSIDE : UI_CharacterDrawer_Slot > UpdateActiveSlots()");
    return;
  }
  // For tab 3 the character of cell 3 gets true and the other six cells' characters false, whether
  // or not they are stored or locked.
  for (int t = kFirstTab; t <= kLastTab; ++t)
    if (Doll_Controller* doll = cell(t).doll.get()) doll->myCDSlotActive = t == newTabNumber;
}

void UI_CharacterDrawer_Slot::ResetDollsInSlots() {
  for (int t = kFirstTab; t <= kLastTab; ++t) {
    const Cell c = cell(t);
    if (c.isLocked || !c.isOccupied) continue;
    // One lifted out of its slot counts as stored until it is let go; it stays in the finger.
    if (Doll_Controller* doll = c.doll.get(); doll && !doll->isSelected) doll->gameObject().setActive(false);
  }
}

// Records the state without showing or hiding anything; the next ChangeTab acts on it.
void UI_CharacterDrawer_Slot::UpdateDollOccupancy(bool x, int thisDollsTabNumber) {
  if (!HasTab(thisDollsTabNumber)) {
    engine::debugLog("ERROR INSIDE : UI_CharacterDrawer_Slot > UpdateDollOccupancy()");
    return;
  }
  cell(thisDollsTabNumber).isOccupied = x;
}

void UI_CharacterDrawer_Slot::reflect(engine::Reflector& r) {
  r("closedBoxSpriteRenderer", closedBoxSpriteRenderer);
  r("isOccupiedOnTab01", isOccupiedOnTab01);
  r("isOccupiedOnTab02", isOccupiedOnTab02);
  r("isOccupiedOnTab03", isOccupiedOnTab03);
  r("isOccupiedOnTab04", isOccupiedOnTab04);
  r("isOccupiedOnTab05", isOccupiedOnTab05);
  r("isOccupiedOnTab06", isOccupiedOnTab06);
  r("isOccupiedOnTab07", isOccupiedOnTab07);
  r("isLockedOnTab01", isLockedOnTab01);
  r("isLockedOnTab02", isLockedOnTab02);
  r("isLockedOnTab03", isLockedOnTab03);
  r("isLockedOnTab04", isLockedOnTab04);
  r("isLockedOnTab05", isLockedOnTab05);
  r("isLockedOnTab06", isLockedOnTab06);
  r("isLockedOnTab07", isLockedOnTab07);
  r("tab01Sprite", tab01Sprite);
  r("tab02Sprite", tab02Sprite);
  r("tab03Sprite", tab03Sprite);
  r("tab04Sprite", tab04Sprite);
  r("tab05Sprite", tab05Sprite);
  r("tab06Sprite", tab06Sprite);
  r("tab07Sprite", tab07Sprite);
  r("tab01Doll", tab01Doll);
  r("tab02Doll", tab02Doll);
  r("tab03Doll", tab03Doll);
  r("tab04Doll", tab04Doll);
  r("tab05Doll", tab05Doll);
  r("tab06Doll", tab06Doll);
  r("tab07Doll", tab07Doll);
}

ENGINE_REGISTER_COMPONENT(UI_CharacterDrawer_Slot)

}  // namespace pawhouse
