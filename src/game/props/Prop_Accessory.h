#pragma once
// Glasses or a beard: let go on a character's face they are worn there, one of each kind per
// face, placed by species and turned with a sleeper.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/reflect.h"
#include "game/props/bedDirection.h"

namespace pawhouse {

class Doll_Face;

class Prop_Accessory : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Accessory)
 public:
  enum class kindOfAccessory : int { glasses = 0, beard = 1 };

  kindOfAccessory thisAccessoryType = kindOfAccessory::glasses;
  engine::Vec2 glassesOffset{};  // cats and kittens
  engine::Vec2 beardOffset{};
  engine::Vec2 glassesOffsetBunny{};  // adult and child rabbits
  engine::Vec2 beardOffsetBunny{};
  bool isRotated = false;  // turned a quarter with a sleeping wearer
  bedDirection accessoryDirection = bedDirection::left;
  engine::Ref<Doll_Face> thisDollsHead;  // the face last offered to

  // The release over a face offers it; false for `overDollsHead` means it has left that face.
  void CheckIfDollShouldWearAccessory(engine::GameObject* objectOnHead, bool overDollsHead);
  // Places the accessory on the face it was last offered to (or is set up on).
  void PositionAccessory();

  void reflect(engine::Reflector& r) override;

 private:
  bool knownKind() const;
};

ENGINE_ENUM_NAMES(Prop_Accessory::kindOfAccessory, {"glasses", 0}, {"beard", 1})

}  // namespace pawhouse
