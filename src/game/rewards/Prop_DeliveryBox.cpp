/*
 * Draws one template index through DrawGift, with a history all delivery boxes share, and releases
 * a copy of that template where the box stands.
 */
#include "game/rewards/Prop_DeliveryBox.h"

#include "engine/reflect.h"

#include "engine/world.h"

namespace pawhouse {

GiftHistory Prop_DeliveryBox::LastFiveGifts = EmptyGiftHistory();

void Prop_DeliveryBox::SelectNextGift() {
  nextPresent = DrawGift(world().random(), LastFiveGifts, static_cast<int>(PresentList.size()));
}

void Prop_DeliveryBox::releaseContents() {
  SelectNextGift();
  newGift = nullptr;
  // An empty pool yields -1, which must be caught before the cast below turns it into a huge
  // index.
  if (nextPresent < 0) {
    engine::debugLog(gameObject().name() + ": Prop_DeliveryBox PresentList is empty, no gift");
    return;
  }
  // Only x and y follow the box; z is fixed at -2.
  const engine::Vec3 at = transform().position();
  newGift = releaseProp(PresentList[static_cast<size_t>(nextPresent)].get(), {at.x, at.y, -2});
}

void Prop_DeliveryBox::reflect(engine::Reflector& r) {
  reflectShared(r);
  r("newGift", newGift);
  r("giftCounter", giftCounter);
  r("PresentList", PresentList);
  r("nextPresent", nextPresent);
  r("DeliveryBoxPosition", DeliveryBoxPosition);
}

ENGINE_REGISTER_COMPONENT(Prop_DeliveryBox)

}  // namespace pawhouse
