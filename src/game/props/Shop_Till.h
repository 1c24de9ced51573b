#pragma once
// The till on the shop counter. A shop good put into the bag standing by the till is paid for:
// the till rings, the good is the child's to take home (no longer a shop good), and the bag shows
// itself full with its handle out. When a bag is carried away from the counter, a new empty one
// stands in its place.
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/reflect.h"

namespace pawhouse {

class Shop_Bag;

class Shop_Till : public engine::Behaviour {
  ENGINE_COMPONENT(Shop_Till)
 public:
  engine::Ref<Shop_Bag> bagAtTill;
  engine::Ref<engine::GameObject> bagTemplate;  // set up: a new, empty bag
  engine::Vec3 bagPlace{};                      // set up: where the bag stands, on the counter
  // A bag within this of its place is at the till; one further than bagGoneDistance has gone.
  float bagPlaceReach = 1.2f;
  float bagGoneDistance = 3.0f;
  engine::Ref<engine::AudioSource> myAudioSource;  // the ring

  void reflect(engine::Reflector& r) override;

 protected:
  void start() override;
  void update() override;

 private:
  void payForGoodsIn(Shop_Bag& bag);
  // The bag standing at the till, found among the props when the level is shown again.
  Shop_Bag* findBagAtPlace(float within) const;
  void putOutNewBag();
  // Under the props root that lives on, not going with a level's copy of it.
  static bool isKept(const Shop_Bag& bag);
};

}  // namespace pawhouse
