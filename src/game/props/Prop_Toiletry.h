#pragma once
// A toiletry: a toilet roll (tagged "ToiletRoll") that goes back into an empty toilet-roll
// holder, a shampoo that lathers the heads it is rubbed on three times, or a perfume (tagged
// "Perfume") that sprays when it is picked up, twice. A used-up bottle tips over and stays so.
#include <utility>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/reflect.h"

namespace pawhouse {

class Prop_Controller;

class Prop_Toiletry final : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Toiletry)
 public:
  enum class toiletryType { ToiletPaperRoll = 0, Shampoo = 1, Perfume = 2 };
  static constexpr int kShampooUses = 3;
  static constexpr int kPerfumeUses = 2;

  toiletryType thisToiletry = toiletryType::ToiletPaperRoll;
  int numberOfUses = 0;
  bool isOverEmptyToiletRollHolder = false;
  engine::Ref<Prop_Controller> myPropController;
  engine::Ref<engine::ParticleSystem> myParticleSystem;  // the perfume's spray
  engine::Ref<engine::GameObject> rollHolderReference;   // the holder last reported
  bool isEmpty = false;                                  // used up and tipped over
  // The sound of one use (a spray, a lather), set up; played on its own source so that it does
  // not cut the prop's pick-up sound.
  engine::Ref<engine::AudioSource> useSound;

  void OverHolder(bool overHolderBool, engine::Collider2D* otherCollider, bool holderIsEmpty);
  void CheckIfRollSHouldGoInHolder();
  void SprayPerfume(bool spray);
  void reflect(engine::Reflector& r) override;

  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void awake() override;

 private:
  bool isBottle() const { return thisToiletry == toiletryType::Shampoo || thisToiletry == toiletryType::Perfume; }
  void tipOverIfUsedUp();
  void playUseSound();
  // Heads touched now, with how many of the prop's colliders touch each: the root and the
  // landing sensor both report a head, and one rub must lather once.
  std::vector<std::pair<engine::Ref<engine::Collider2D>, int>> headContacts_;
};

ENGINE_ENUM_NAMES(Prop_Toiletry::toiletryType, {"ToiletPaperRoll", 0}, {"Shampoo", 1}, {"Perfume", 2})

}  // namespace pawhouse
