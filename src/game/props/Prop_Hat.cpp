/*
 * Puts a hat on a head and takes it off again. An offer stores the head and its sleeping
 * direction, then wear() parents the hat, tucks the ears and places it, and marks the head as
 * occupied. The placing and ear steps read the stored head, so it has to be set before them.
 */
#include "game/props/Prop_Hat.h"

#include "engine/render.h"
#include "engine/world.h"
#include "game/characters/Doll_Head.h"
#include "game/props/Prop_Controller.h"
#include "game/props/wearable_placement.h"

namespace pawhouse {

void Prop_Hat::CheckIfDollShouldWearHat(engine::GameObject* objectOnHead, bool overDollsHead) {
  Doll_Head* head = objectOnHead ? objectOnHead->getComponent<Doll_Head>() : nullptr;
  if (!head) return;
  thisDollsHead = head;
  hatDirection = head->directionDollIsSleeping;
  Prop_Controller* pc = getComponent<Prop_Controller>();
  if (!overDollsHead) {
    if (pc) pc->reparentToPropsRoot();
    thisDollsHead = nullptr;
    return;
  }
  // Dropped back on its own head, the hat is seated again; another head's hat keeps it.
  const bool ownHead = head->hatOnHead.get() == &gameObject();
  // While a head wears hat A, offering hat B stops here and leaves A in place; offering A again
  // goes on and places it afresh.
  if (!ownHead && head->isWearingHat) return;
  if (pc) pc->setKinematic(true);
  wear(*head);
  if (pc) pc->isChildedToDoll = true;
}

void Prop_Hat::wear(Doll_Head& head) {
  // A head with no sorting layer named leaves the hat on its current one.
  if (engine::SortingGroup* group = getComponent<engine::SortingGroup>(); group && !head.dollSortingGroup.empty())
    group->sortingLayerName = head.dollSortingGroup;
  transform().setParent(&head.transform(), true);
  if (!isHeadband) TuckDollEars(true);
  PositionHeadwear();
  head.isWearingHat = true;
  head.hatOnHead = &gameObject();
}

void Prop_Hat::PositionHeadwear() {
  Doll_Head* head = thisDollsHead.get();
  if (!head) return;
  // Scale starts from 1 each time, so seating a hat repeatedly never compounds the species scale.
  transform().setLocalScale({1, 1, 1});
  const int species = static_cast<int>(head->dollSpecies);
  if (species < 0 || species > 3) {
    // A species outside 0 to 3 gets no placement: the hat keeps its position at scale 1.
    engine::debugLog("Wear the hat");
  } else {
    const bool bunny = isBunny(head->dollSpecies);
    const engine::Vec2 o = bunny ? hatOffsetBunny : hatOffsetKitty;
    const engine::Vec3 h = head->transform().position();
    // The offset is measured from the crown, which lies 0.35 up the head.
    const engine::Vec2 p = placeOnSleeper({o.x, o.y + kCrownHeight}, head->dollIsSleeping, hatDirection);
    transform().setPosition({h.x + p.x, h.y + p.y, h.z - kWornDepth});
    const float s = hatScale(head->dollSpecies);
    transform().setLocalScale({s, s, s});
  }
  if (head->dollIsSleeping) turnWithSleeper(transform(), hatDirection, isRotated);
}

void Prop_Hat::TuckDollEars(bool tuckThem) {
  if (Doll_Head* head = thisDollsHead.get()) head->HideEars(tuckThem);
}

void Prop_Hat::reflect(engine::Reflector& r) {
  r("isHeadband", isHeadband);
  r("hatOffsetKitty", hatOffsetKitty);
  r("hatOffsetBunny", hatOffsetBunny);
  r("thisDollsHead", thisDollsHead);
  r("isRotated", isRotated);
  r("hatDirection", hatDirection);
}

}  // namespace pawhouse
