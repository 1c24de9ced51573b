#pragma once
// A character's arm and paw: bends to hold a prop, tells the character what its paw holds,
// and straightens when the held prop leaves it. Its object is tagged "DollArm" on the paw layer.
#include <vector>

#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class Doll_Controller;
class Doll_Sleeve;

class Doll_Arm : public engine::Behaviour {
  ENGINE_COMPONENT(Doll_Arm)
 public:
  enum class side : int { right = 0, left = 1 };

  engine::Ref<engine::SortingGroup> mySortingGroup;
  side thisArm = side::right;
  bool armIsBent = false;
  bool currentlyHoldingProp = false;
  bool isPropUnpurchased = false;
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
  engine::Ref<Doll_Sleeve> mySleeve;
  engine::Ref<Doll_Controller> myDollController;
  engine::Ref<engine::ParticleSystem> PE_Unpurchased;
  engine::AssetRef<engine::Sprite> straightArmFur;
  engine::AssetRef<engine::Sprite> bentArmFur;
  int currentOutfitIndex = 0;
  engine::Ref<engine::GameObject> itemBeingHeld;

  void BendArm(bool hasBeenBent);
  void UpdateHoldingStatus(bool isHoldingProp);
  // Plain fur for the arm; the sleeve is left as it is.
  void RemoveArmOutfit();

  void reflect(engine::Reflector& r) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void awake() override;
  void onEnable() override;

 private:
  void placeHeldItem();
};

ENGINE_ENUM_NAMES(Doll_Arm::side, {"right", 0}, {"left", 1})

// The outfit sleeve drawn over an arm, in its straight or bent look.
class Doll_Sleeve : public engine::Behaviour {
  ENGINE_COMPONENT(Doll_Sleeve)
 public:
  engine::Ref<Doll_Arm> myArm;
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
  // Indexed by outfit index, like the body's outfit lists.
  std::vector<engine::AssetRef<engine::Sprite>> OutfitListForStraightArm;
  std::vector<engine::AssetRef<engine::Sprite>> OutfitListForBentArm;

  void ChangeArmOutfit(int toCostumeIndex);

  void reflect(engine::Reflector& r) override;
};

}  // namespace pawhouse
