#pragma once
// A shop bag's shop side: it counts what is paid into it, shows itself full, and shows the handle
// that opens it at home. It keeps the bag's unpacking list (Prop_ShoppingBag) the same as what
// lies in it (its container), so that nothing put in is lost when the bag is opened.
#include <array>

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class Prop_Container;
class Prop_ShoppingBag;

class Shop_Bag : public engine::Behaviour {
  ENGINE_COMPONENT(Shop_Bag)
 public:
  int itemCount = 0;                         // things paid into the bag
  engine::Ref<engine::GameObject> myButton;  // set up: shown once something is paid for
  engine::Ref<engine::GameObject> BackOfBag;  // set up: the back half of the open bag
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
  engine::AssetRef<engine::Sprite> emptyBag;  // not used by code
  engine::AssetRef<engine::Sprite> fullBag;
  // Set up: where things put in lie, and the list the bag unpacks.
  engine::Ref<Prop_Container> myContainer;
  engine::Ref<Prop_ShoppingBag> myShoppingBag;

  void increaseContentCount();
  void BagIsFull();
  void EnableAdView();

  void reflect(engine::Reflector& r) override;

 protected:
  void update() override;

 private:
  // Brings the unpacking list up to date with the container; what the list has no room for
  // drops out of the bag.
  void syncWithContainer();
  std::array<const engine::GameObject*, 10> seen_{};
  int seenCount_ = -1;
};

}  // namespace pawhouse
