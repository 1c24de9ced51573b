#pragma once
// The Christmas tree's present slots and the draw of the gift each present holds. One in the
// level with the tree; the timer button fills the slots, a first pick-up of a gift frees one.
#include <vector>

#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "game/rewards/GiftDraw.h"

namespace pawhouse {

class XMAS_PresentButton_Free;
class XMAS_Portrait;

class XMAS_Controller : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_Controller)
 public:
  // The slot scan looks at this many slots at most.
  static constexpr int kMaxSlots = 29;

  engine::Ref<XMAS_PresentButton_Free> TimerButton;
  bool allBoxesUsed = false;
  int boxCounter = 0;                                  // taken slots
  std::vector<engine::Ref<engine::GameObject>> BoxList;  // the slots, in filling order
  engine::Ref<engine::GameObject> NextAvailableBox;    // the slot chosen last
  int giftCounter = 0;                                 // kept for the data; nothing counts with it
  std::vector<engine::Ref<engine::GameObject>> PresentList;  // the gift pool (templates)
  int nextPresent = 0;                                 // pool index drawn last; -1: none
  // The portrait on the wall that each unwrapped present steps on; none leaves it out.
  engine::Ref<XMAS_Portrait> Portrait;

  // The gifts of the run, newest at key 1; it outlives the level.
  static GiftHistory LastFiveGifts;
  // Presents unwrapped in the run: the portrait's count, kept across level changes.
  static int presentsUnwrapped;
  // Slots (by their place in BoxList) holding a present still wrapped when the level went, so
  // that it is under the tree again when the child comes back.
  static std::vector<int> wrappedSlots;

  engine::GameObject* ReturnNextAvailableGiftBox();
  void CheckBoxAvailable(bool addBox);
  void SelectNextGift();
  // A present was unwrapped: one more step of the portrait.
  void PresentUnwrapped();

  void reflect(engine::Reflector& r) override;

 protected:
  void start() override;
  void onDestroy() override;
};

}  // namespace pawhouse
