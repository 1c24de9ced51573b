#pragma once
// One slot position of the character drawer, shared by all seven tabs: per tab (a cell) it
// knows its character, whether that character is stored here now, and whether the cell is
// locked (then it shows a closed box instead). Showing a tab hides the stored characters of
// the other tabs and shows this tab's.
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class Doll_Controller;

class UI_CharacterDrawer_Slot : public engine::Behaviour {
  ENGINE_COMPONENT(UI_CharacterDrawer_Slot)
 public:
  static constexpr int kFirstTab = 1;
  static constexpr int kLastTab = 7;

  engine::Ref<engine::SpriteRenderer> closedBoxSpriteRenderer;
  bool isOccupiedOnTab01 = false, isOccupiedOnTab02 = false, isOccupiedOnTab03 = false,
       isOccupiedOnTab04 = false, isOccupiedOnTab05 = false, isOccupiedOnTab06 = false,
       isOccupiedOnTab07 = false;
  // Scene values: no code changes them.
  bool isLockedOnTab01 = false, isLockedOnTab02 = false, isLockedOnTab03 = false, isLockedOnTab04 = false,
       isLockedOnTab05 = false, isLockedOnTab06 = false, isLockedOnTab07 = false;
  engine::AssetRef<engine::Sprite> tab01Sprite, tab02Sprite, tab03Sprite, tab04Sprite, tab05Sprite, tab06Sprite,
      tab07Sprite;
  engine::Ref<Doll_Controller> tab01Doll, tab02Doll, tab03Doll, tab04Doll, tab05Doll, tab06Doll, tab07Doll;

  // The fields of one cell, so that callers need no switch over the tab number.
  struct Cell {
    bool& isOccupied;
    const bool& isLocked;
    const engine::AssetRef<engine::Sprite>& sprite;
    const engine::Ref<Doll_Controller>& doll;
  };
  static bool HasTab(int tabNumber) { return tabNumber >= kFirstTab && tabNumber <= kLastTab; }
  // Only for numbers that HasTab accepts.
  Cell cell(int tabNumber);

  // Shows the given tab in this slot.
  void ChangeTab(int tabNumber);
  // Tells each cell's character whether its cell is on the tab now shown.
  void UpdateActiveSlots(int newTabNumber);
  // Hides every stored character of this slot (locked cells excepted).
  void ResetDollsInSlots();
  // Whether the cell of the given tab (1 to 7) holds its character.
  void UpdateDollOccupancy(bool x, int thisDollsTabNumber);

  void reflect(engine::Reflector& r) override;
};

}  // namespace pawhouse
