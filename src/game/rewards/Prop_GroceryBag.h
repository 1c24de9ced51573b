#pragma once
// The grocery bag the grocer brings: opened, it leaves four different groceries side by side.
#include <vector>

#include "game/rewards/DeliveryContainer.h"
#include "game/rewards/GiftDraw.h"

namespace pawhouse {

class Prop_GroceryBag : public DeliveryContainer {
  ENGINE_COMPONENT(Prop_GroceryBag)
 public:
  static constexpr int kGroceries = 4;

  // The four groceries drawn for the opening (overwritten by each draw).
  std::vector<engine::Ref<engine::GameObject>> contentsOfBag;
  std::vector<engine::Ref<engine::GameObject>> GroceryList;  // the grocery pool (templates)
  int nextPresent = 0;                 // index of the grocery drawn last
  int giftCounter = 0;                 // kept for the data; nothing counts with it
  engine::Vec3 DeliveryBoxPosition{};  // kept for the data; the door places the bag
  // The groceries of every grocery bag of the run, newest at key 1.
  static GiftHistory LastFiveGifts;
  // Where the four groceries appear, from the bag; set on creation.
  engine::Vec3 Offset1{-0.5f, 0, 0};
  engine::Vec3 Offset2{-0.2f, 0, 0};
  engine::Vec3 Offset3{0.2f, 0, 0};
  engine::Vec3 Offset4{0.5f, 0, 0};
  engine::Ref<engine::GameObject> newGift01;
  engine::Ref<engine::GameObject> newGift02;
  engine::Ref<engine::GameObject> newGift03;
  engine::Ref<engine::GameObject> newGift04;

  void SelectContentsOfBag();

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
  const char* kindName() const override { return "GroceryBag"; }
  void releaseContents() override;
};

}  // namespace pawhouse
