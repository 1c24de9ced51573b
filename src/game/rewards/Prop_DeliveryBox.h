#pragma once
// The delivery box the postman brings: opened, it leaves one gift from its pool.
#include <map>
#include <vector>

#include "game/rewards/DeliveryContainer.h"
#include "game/rewards/GiftDraw.h"

namespace pawhouse {

class Prop_DeliveryBox : public DeliveryContainer {
  ENGINE_COMPONENT(Prop_DeliveryBox)
 public:
  engine::Ref<engine::GameObject> newGift;  // the gift made at the last opening
  int giftCounter = 0;                      // kept for the data; nothing counts with it
  std::vector<engine::Ref<engine::GameObject>> PresentList;  // the gift pool (templates)
  int nextPresent = 0;                      // index of the gift drawn last
  engine::Vec3 DeliveryBoxPosition{};       // kept for the data; the door places the box
  // The gifts of every delivery box of the run, newest at key 1.
  static GiftHistory LastFiveGifts;

  void SelectNextGift();

  void reflect(engine::Reflector& r) override;

 protected:
  const char* kindName() const override { return "DeliveryBox"; }
  void releaseContents() override;
};

}  // namespace pawhouse
