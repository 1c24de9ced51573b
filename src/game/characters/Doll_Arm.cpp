#include "game/characters/Doll_Arm.h"

#include "engine/animation.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "game/characters/Doll_Controller.h"
#include "game/characters/outfit_list.h"
#include "game/interaction/SceneLabels.h"
#include "game/props/Prop_Controller.h"

namespace pawhouse {

// ---- Doll_Arm

void Doll_Arm::awake() { myDollController = getComponentInParent<Doll_Controller>(); }

void Doll_Arm::onEnable() {
  // Switched on again (after sleep, or out of the drawer): bend to what the paw still holds.
  const Doll_Controller* doll = myDollController.get();
  bool holding = false;
  if (doll) holding = thisArm == side::right ? doll->holdingPropInRightPaw : doll->holdingPropInLeftPaw;
  BendArm(holding);
}

void Doll_Arm::BendArm(bool hasBeenBent) {
  armIsBent = hasBeenBent;
  if (Doll_Sleeve* sleeve = mySleeve.get()) sleeve->ChangeArmOutfit(currentOutfitIndex);
  if (engine::SpriteRenderer* sr = mySpriteRenderer.get()) sr->sprite = armIsBent ? bentArmFur : straightArmFur;
  if (armIsBent) placeHeldItem();
}

// A prop gives one place in the paw, for the left paw; the right arm is the left one's mirror
// image, so it holds the prop at the mirror of that place. Placing it from the prop's own
// offset each time keeps a second bend from moving it again.
void Doll_Arm::placeHeldItem() {
  engine::GameObject* item = itemBeingHeld.get();
  if (!item || item->transform().parent() != &transform()) return;
  const Prop_Controller* prop = item->getComponent<Prop_Controller>();
  if (!prop) return;
  engine::Vec3 at = prop->heldPropOffsetVector;
  if (thisArm == side::right) at.x = -at.x;
  item->transform().setLocalPosition(at);
}

void Doll_Arm::UpdateHoldingStatus(bool isHoldingProp) {
  currentlyHoldingProp = isHoldingProp;
  Doll_Controller* doll = myDollController.get();
  if (!doll) return;
  bool& holding = thisArm == side::right ? doll->holdingPropInRightPaw : doll->holdingPropInLeftPaw;
  bool& unpurchased = thisArm == side::right ? doll->unpurchasedPropInRightPaw : doll->unpurchasedPropInLeftPaw;
  holding = isHoldingProp;
  if (!isHoldingProp) unpurchased = false;
  else if (isPropUnpurchased) unpurchased = true;
}

void Doll_Arm::RemoveArmOutfit() {
  if (engine::SpriteRenderer* sr = mySpriteRenderer.get()) sr->sprite = armIsBent ? bentArmFur : straightArmFur;
}

void Doll_Arm::onTriggerExit2D(engine::Collider2D& other) {
  const engine::GameObject& go = other.gameObject();
  // Outfits and the trolley pass over arms without ever being held by them.
  if (go.compareTag(Tag::Costume) || go.compareTag(Tag::Trolley)) return;
  if (itemBeingHeld.get() != &go && currentlyHoldingProp) return;
  BendArm(false);
  currentlyHoldingProp = false;
  isPropUnpurchased = false;
  itemBeingHeld = nullptr;
}

void Doll_Arm::reflect(engine::Reflector& r) {
  r("mySortingGroup", mySortingGroup);
  r("thisArm", thisArm);
  r("armIsBent", armIsBent);
  r("currentlyHoldingProp", currentlyHoldingProp);
  r("isPropUnpurchased", isPropUnpurchased);
  r("mySpriteRenderer", mySpriteRenderer);
  r("mySleeve", mySleeve);
  r("myDollController", myDollController);
  r("PE_Unpurchased", PE_Unpurchased);
  r("straightArmFur", straightArmFur);
  r("bentArmFur", bentArmFur);
  r("currentOutfitIndex", currentOutfitIndex);
  r("itemBeingHeld", itemBeingHeld);
}

// ---- Doll_Sleeve

void Doll_Sleeve::ChangeArmOutfit(int toCostumeIndex) {
  Doll_Arm* arm = myArm.get();
  const bool bent = arm && arm->armIsBent;
  engine::AssetRef<engine::Sprite> look;
  if (outfitEntry(bent ? OutfitListForBentArm : OutfitListForStraightArm, toCostumeIndex, gameObject(), look))
    if (engine::SpriteRenderer* sr = mySpriteRenderer.get()) sr->sprite = look;
  if (arm) arm->currentOutfitIndex = toCostumeIndex;
}

void Doll_Sleeve::reflect(engine::Reflector& r) {
  r("myArm", myArm);
  r("mySpriteRenderer", mySpriteRenderer);
  r("OutfitListForStraightArm", OutfitListForStraightArm);
  r("OutfitListForBentArm", OutfitListForBentArm);
}

ENGINE_REGISTER_COMPONENT(Doll_Arm)
ENGINE_REGISTER_COMPONENT(Doll_Sleeve)

}  // namespace pawhouse
