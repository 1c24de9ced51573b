/*
 * Keeps the count of taken present slots, hands out the next free one, and carries still-wrapped
 * presents and the unwrapped count over a level change. Those two live in static members:
 * onDestroy writes the wrapped slots down by index, and the next start puts them back, counts them
 * as taken and empties the list. Every change of the count goes through CheckBoxAvailable, which
 * also refreshes the timer button.
 */
#include "game/seasonal/XMAS_Controller.h"

#include <algorithm>

#include "engine/world.h"
#include "game/seasonal/XMAS_Portrait.h"
#include "game/seasonal/XMAS_Present.h"
#include "game/seasonal/XMAS_PresentButton_Free.h"

namespace pawhouse {

GiftHistory XMAS_Controller::LastFiveGifts = EmptyGiftHistory();
int XMAS_Controller::presentsUnwrapped = 0;
std::vector<int> XMAS_Controller::wrappedSlots;

namespace {
XMAS_Present* presentOf(const engine::Ref<engine::GameObject>& slot) {
  engine::GameObject* o = slot.get();
  return o ? o->getComponent<XMAS_Present>() : nullptr;
}
}  // namespace

// Slots are scene data at start; presents still wrapped when the level last went come back,
// and the portrait shows the count so far.
void XMAS_Controller::start() {
  // The indexes come from an earlier instance, so each is checked against this BoxList, and a slot
  // no longer free is passed over rather than counted twice.
  for (int index : wrappedSlots)
    if (index >= 0 && index < static_cast<int>(BoxList.size()))
      if (XMAS_Present* p = presentOf(BoxList[static_cast<size_t>(index)]); p && p->isAvailable) {
        p->RestoreWrapped();
        CheckBoxAvailable(true);
      }
  wrappedSlots.clear();
  if (XMAS_Portrait* portrait = Portrait.get()) portrait->ShowSteps(presentsUnwrapped);
  if (XMAS_PresentButton_Free* button = TimerButton.get()) button->UpdateScreen();
}

void XMAS_Controller::onDestroy() {
  // Emptied first so that the list holds this level's slots alone, each index once.
  wrappedSlots.clear();
  for (size_t i = 0; i < BoxList.size(); ++i)
    if (XMAS_Present* p = presentOf(BoxList[i]); p && p->holdsWrappedPresent())
      wrappedSlots.push_back(static_cast<int>(i));
}

// Finding a slot also takes it: the count goes up here, before the caller has put anything in it,
// so a caller must not count it again.
engine::GameObject* XMAS_Controller::ReturnNextAvailableGiftBox() {
  if (allBoxesUsed) return nullptr;
  const size_t scan = std::min(BoxList.size(), static_cast<size_t>(kMaxSlots));
  for (size_t i = 0; i < scan; ++i) {
    XMAS_Present* p = presentOf(BoxList[i]);
    if (!p || !p->isAvailable) continue;
    NextAvailableBox = BoxList[i];
    CheckBoxAvailable(true);
    return NextAvailableBox.get();
  }
  return NextAvailableBox.get();
}

// With 5 slots and boxCounter at 4, adding one gives 5 and sets allBoxesUsed; freeing one gives 4
// and clears it. The flag is set before the button is told, so its screen can rely on it.
void XMAS_Controller::CheckBoxAvailable(bool addBox) {
  boxCounter += addBox ? 1 : -1;
  allBoxesUsed = boxCounter >= static_cast<int>(BoxList.size());
  if (XMAS_PresentButton_Free* button = TimerButton.get()) button->UpdateScreen();
}

void XMAS_Controller::SelectNextGift() {
  nextPresent = DrawGift(world().random(), LastFiveGifts, static_cast<int>(PresentList.size()));
}

void XMAS_Controller::PresentUnwrapped() {
  // Raised before the portrait is told, so the first present of a run passes 1.
  ++presentsUnwrapped;
  if (XMAS_Portrait* portrait = Portrait.get()) portrait->UpdateFrame(presentsUnwrapped);
}

void XMAS_Controller::reflect(engine::Reflector& r) {
  r("TimerButton", TimerButton);
  r("allBoxesUsed", allBoxesUsed);
  r("boxCounter", boxCounter);
  r("BoxList", BoxList);
  r("NextAvailableBox", NextAvailableBox);
  r("giftCounter", giftCounter);
  r("PresentList", PresentList);
  r("nextPresent", nextPresent);
  r("Portrait", Portrait);
}

ENGINE_REGISTER_COMPONENT(XMAS_Controller)

}  // namespace pawhouse
