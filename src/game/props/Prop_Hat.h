#pragma once
// A hat or headband: let go on a character's head it is worn there, placed by species and turned
// with a sleeper; a hat tucks the ears under it, a headband leaves them out.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/reflect.h"
#include "game/props/bedDirection.h"

namespace pawhouse {

class Doll_Head;

class Prop_Hat : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Hat)
 public:
  bool isHeadband = false;
  engine::Vec2 hatOffsetKitty{};  // cats and kittens
  engine::Vec2 hatOffsetBunny{};  // adult and child rabbits
  engine::Ref<Doll_Head> thisDollsHead;  // the head last offered to
  bool isRotated = false;  // turned a quarter with a sleeping wearer
  bedDirection hatDirection = bedDirection::left;

  // The release over a head (and a head set up wearing this hat) offers it; false for
  // `overDollsHead` means the hat has left that head again.
  void CheckIfDollShouldWearHat(engine::GameObject* objectOnHead, bool overDollsHead);
  void PositionHeadwear();
  void TuckDollEars(bool tuckThem);

  void reflect(engine::Reflector& r) override;

 private:
  void wear(Doll_Head& head);
};

}  // namespace pawhouse
