/*
 * Fills four slots with templates drawn one after another from the pool, then releases a copy of
 * each at its own offset from the bag. The history is shared by all grocery bags, so one bag's
 * draws also limit the next one's.
 */
#include "game/rewards/Prop_GroceryBag.h"

#include "engine/reflect.h"

#include "engine/world.h"
#include "game/persistence/PERSIST_PROPS.h"

namespace pawhouse {

GiftHistory Prop_GroceryBag::LastFiveGifts = EmptyGiftHistory();

// Assigns the offsets anew, so values they held before this call are lost.
void Prop_GroceryBag::awake() {
  DeliveryContainer::awake();
  Offset1 = {-0.5f, 0, 0};
  Offset2 = {-0.2f, 0, 0};
  Offset3 = {0.2f, 0, 0};
  Offset4 = {0.5f, 0, 0};
}

void Prop_GroceryBag::SelectContentsOfBag() {
  // Four places whatever the template gave: a shorter list would leave a grocery without a slot.
  contentsOfBag.resize(kGroceries);
  // Each draw enters the history before the next, which keeps the four apart when the pool is long
  // enough: with seven templates, indices 0 to 5 can be drawn and at most five are barred.
  for (int slot = 0; slot < kGroceries; ++slot) {
    const int drawn = DrawGift(world().random(), LastFiveGifts, static_cast<int>(GroceryList.size()));
    if (drawn < 0) {
      contentsOfBag[static_cast<size_t>(slot)] = nullptr;
      continue;
    }
    nextPresent = drawn;
    contentsOfBag[static_cast<size_t>(slot)] = GroceryList[static_cast<size_t>(drawn)];
  }
}

void Prop_GroceryBag::releaseContents() {
  if (GroceryList.empty()) engine::debugLog(gameObject().name() + ": Prop_GroceryBag GroceryList is empty, no groceries");
  SelectContentsOfBag();
  const engine::Vec3 at = transform().position();
  const engine::Vec3 offsets[kGroceries] = {Offset1, Offset2, Offset3, Offset4};
  // Pointers to the four fields let the loop below fill them by slot.
  engine::Ref<engine::GameObject>* made[kGroceries] = {&newGift01, &newGift02, &newGift03, &newGift04};
  for (int i = 0; i < kGroceries; ++i) {
    // For a bag at x = 3 the groceries appear at 2.5, 2.8, 3.2 and 3.5, with z at -2 whatever the
    // bag's own z.
    const engine::Vec3 o = offsets[i];
    const engine::GameObject* original = contentsOfBag[static_cast<size_t>(i)].get();
    *made[i] = original ? releaseProp(original, {at.x + o.x, at.y + o.y, o.z - 2}) : nullptr;
  }
}

void Prop_GroceryBag::reflect(engine::Reflector& r) {
  reflectShared(r);
  r("contentsOfBag", contentsOfBag);
  r("GroceryList", GroceryList);
  r("nextPresent", nextPresent);
  r("giftCounter", giftCounter);
  r("DeliveryBoxPosition", DeliveryBoxPosition);
  r("Offset1", Offset1);
  r("Offset2", Offset2);
  r("Offset3", Offset3);
  r("Offset4", Offset4);
  r("newGift01", newGift01);
  r("newGift02", newGift02);
  r("newGift03", newGift03);
  r("newGift04", newGift04);
}

ENGINE_REGISTER_COMPONENT(Prop_GroceryBag)

}  // namespace pawhouse
