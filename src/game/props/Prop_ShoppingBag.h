#pragma once
// A shopping bag: holds up to five items, and a tap on its open-bag target empties it, each item
// a new prop where the bag was; the bag itself is gone.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/reflect.h"

namespace pawhouse {

class Prop_ShoppingBag : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_ShoppingBag)
 public:
  static constexpr int kItems = 5;

  int itemCount = 0;  // set up initially: items in the bag, 0 ... 5
  // Set up or added: the items, templates or props.
  engine::Ref<engine::GameObject> item01;
  engine::Ref<engine::GameObject> item02;
  engine::Ref<engine::GameObject> item03;
  engine::Ref<engine::GameObject> item04;
  engine::Ref<engine::GameObject> item05;

  // Puts an item into the next free place; a sixth is refused with a debug line.
  void AddItemToBag(engine::GameObject* newProp);
  // Called by the tap dispatcher on the bag's open-bag target.
  void RemoveItemsFromBag();

  // Item 1 ... kItems.
  engine::Ref<engine::GameObject>& item(int n);

  void reflect(engine::Reflector& r) override;

 private:
  void takeOut(engine::GameObject& prop, engine::Vec3 at, int level);
};

}  // namespace pawhouse
