/*
 * Keeps a bag's unpacking list equal to what lies in its container, and changes the bag's look
 * when told to. Each frame update compares the container's slots with the snapshot in seen_ and
 * seenCount_. Only when they differ are extras dropped, the list rebuilt and a new snapshot taken.
 * The counting and display methods stand apart from this: the till calls them as it takes payment.
 */
#include "game/props/Shop_Bag.h"

#include "engine/object.h"
#include "game/props/Prop_Container.h"
#include "game/props/Prop_Controller.h"
#include "game/props/Prop_ShoppingBag.h"

namespace pawhouse {

void Shop_Bag::increaseContentCount() { ++itemCount; }

void Shop_Bag::BagIsFull() {
  if (engine::SpriteRenderer* r = mySpriteRenderer.get()) r->sprite = fullBag;
  if (engine::GameObject* back = BackOfBag.get()) back->setActive(false);
}

void Shop_Bag::EnableAdView() {
  if (engine::GameObject* button = myButton.get()) button->setActive(true);
}

void Shop_Bag::update() { syncWithContainer(); }

void Shop_Bag::syncWithContainer() {
  Prop_Container* container = myContainer.get();
  Prop_ShoppingBag* bag = myShoppingBag.get();
  if (!container || !bag) return;
  // seenCount_ starts at -1, so the first comparison fails even for an empty container and the
  // list gets built once.
  bool same = seenCount_ == container->slotsFilled;
  for (int n = 1; same && n <= Prop_Container::kSlots; ++n)
    same = seen_[static_cast<size_t>(n - 1)] == container->slot(n).get();
  if (same) return;

  // The bag carries five: a sixth put in falls out beside it, as if the bag were too full.
  while (container->slotsFilled > Prop_ShoppingBag::kItems) {
    engine::GameObject* top = container->slot(container->slotsFilled).get();
    Prop_Controller* prop = top ? top->getComponent<Prop_Controller>() : nullptr;
    // Without a prop controller nothing can be taken out, and going on would loop forever on the
    // same slot.
    if (!prop) break;
    prop->LeaveContainer(*container);
    prop->DropFromHere();
  }
  for (int n = 1; n <= Prop_ShoppingBag::kItems; ++n) bag->item(n) = nullptr;
  bag->itemCount = 0;
  for (int n = 1; n <= container->slotsFilled && n <= Prop_ShoppingBag::kItems; ++n)
    if (engine::GameObject* item = container->slot(n).get()) bag->AddItemToBag(item);

  // Recorded after the extras have left, so that dropping them does not count as another change
  // next frame.
  seenCount_ = container->slotsFilled;
  for (int n = 1; n <= Prop_Container::kSlots; ++n) seen_[static_cast<size_t>(n - 1)] = container->slot(n).get();
}

void Shop_Bag::reflect(engine::Reflector& r) {
  r("itemCount", itemCount);
  r("myButton", myButton);
  r("BackOfBag", BackOfBag);
  r("mySpriteRenderer", mySpriteRenderer);
  r("emptyBag", emptyBag);
  r("fullBag", fullBag);
  r("myContainer", myContainer);
  r("myShoppingBag", myShoppingBag);
}

ENGINE_REGISTER_COMPONENT(Shop_Bag)

}  // namespace pawhouse
