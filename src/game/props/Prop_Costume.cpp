/*
 * Draws a garment folded, unfolded or crumpled and swaps outfits with the character it is let go
 * on. The trigger contact records the body and the outfit it wears; a release then puts this
 * garment's outfit on the body and turns the prop into the one taken off, crumpled and tinted.
 * isFolded decides which look a release elsewhere returns to: a swap clears it, washing sets it.
 */
#include "game/props/Prop_Costume.h"

#include "game/characters/Doll_Body.h"
#include "game/characters/outfit_list.h"
#include "game/interaction/SceneLabels.h"
#include "game/props/Prop_Controller.h"
#include "game/props/Prop_Stackable.h"

namespace pawhouse {

namespace {

// How far below the wearer's floor line a swapped-off garment lands: at its feet, in front.
constexpr float kDropBelowFloorLine = 1.0f;

}  // namespace

void Prop_Costume::start() { show(foldedOutfitList); }

// When outfitEntry returns false, the sprite already shown stays.
void Prop_Costume::show(const std::vector<engine::AssetRef<engine::Sprite>>& list) {
  engine::SpriteRenderer* sr = mySpriteRenderer.get();
  if (!sr) return;
  engine::AssetRef<engine::Sprite> look;
  if (outfitEntry(list, costumeOutfitIndex, gameObject(), look)) sr->sprite = look;
}

void Prop_Costume::showCrumpled() {
  if (engine::SpriteRenderer* sr = mySpriteRenderer.get()) {
    sr->sprite = crumpledOutfitSprite;
    sr->color = crumpledOutfitColor;
  }
}

void Prop_Costume::OnTouchBegan() {
  // A garment with another prop lying on it stays as it is.
  if (const Prop_Stackable* stack = myPropStack.get(); stack && stack->hasStackedProp) return;
  show(unfoldedOutfitList);
  if (engine::SpriteRenderer* sr = mySpriteRenderer.get()) sr->color = engine::Color::white();
}

void Prop_Costume::OnTouchEnded() {
  // Leaving a body clears only touchingADoll and keeps colliderOnDoll, so both are tested here.
  Doll_Body* body = touchingADoll && colliderOnDoll ? colliderOnDoll->gameObject().getComponent<Doll_Body>() : nullptr;
  if (body) {
    // The body must get costumeOutfitIndex before ChangeCostumeProp overwrites it. With garment 4
    // let go on a body recorded as wearing 2, the body changes to 4 and the prop becomes a
    // crumpled 2.
    body->ChangeBodyOutfit(costumeOutfitIndex);
    dollIsStanding = body->isStandingOnFloor;
    dollFloorY = body->floorYposition;
    ChangeCostumeProp(dollOutfitIndex);
  } else if (isFolded) {
    show(foldedOutfitList);
  } else {
    showCrumpled();
  }
}

// An index outside crumpledOutfitColors keeps the white tint: with three colours, index 3 is
// logged and drawn white; an empty list logs nothing.
void Prop_Costume::ChangeCostumeProp(int indexOfCostumeToSwitchTo) {
  isFolded = false;
  costumeOutfitIndex = indexOfCostumeToSwitchTo;
  engine::Color tint = engine::Color::white();
  if (indexOfCostumeToSwitchTo >= 0 && static_cast<size_t>(indexOfCostumeToSwitchTo) < crumpledOutfitColors.size())
    tint = crumpledOutfitColors[static_cast<size_t>(indexOfCostumeToSwitchTo)];
  else if (!crumpledOutfitColors.empty())
    engine::debugLog(gameObject().path() + ": no crumpled colour for outfit " + std::to_string(indexOfCostumeToSwitchTo));
  // Forces full opacity, so a listed colour with zero alpha cannot make the garment invisible.
  tint.a = 1;
  crumpledOutfitColor = tint;
  showCrumpled();
  DropCostumeProp();
}

void Prop_Costume::DropCostumeProp() {
  if (!dollIsStanding) return;
  // Swapped over the drawer (on a character stored there), the outfit taken off goes down into
  // the drawer with the drop already under way, not to the floor where that character once stood.
  if (const Prop_Controller* prop = myPropController.get(); prop && prop->overCD) return;
  // Only y changes: a floor line of -2 puts the garment at y -3, at the x where it was let go.
  engine::Vec3 p = transform().position();
  p.y = dollFloorY - kDropBelowFloorLine;
  transform().setPosition(p);
}

// The index is kept, so a garment that became outfit 2 in a swap folds as outfit 2.
void Prop_Costume::WashCostume() {
  show(foldedOutfitList);
  isFolded = true;
}

void Prop_Costume::onTriggerEnter2D(engine::Collider2D& other) {
  if (!other.compareTag(Tag::DollBody)) return;
  touchingADoll = true;
  colliderOnDoll = &other;
  if (const Doll_Body* body = other.gameObject().getComponent<Doll_Body>()) dollOutfitIndex = body->currentOutfitIndex;
}

void Prop_Costume::onTriggerExit2D(engine::Collider2D& other) {
  if (other.compareTag(Tag::DollBody)) touchingADoll = false;
}

void Prop_Costume::reflect(engine::Reflector& r) {
  r("costumeOutfitIndex", costumeOutfitIndex);
  r("touchingADoll", touchingADoll);
  r("isStacked", isStacked);
  r("isFolded", isFolded);
  r("mySpriteRenderer", mySpriteRenderer);
  r("myRigidbody2D", myRigidbody2D);
  r("myPropController", myPropController);
  r("myPropStack", myPropStack);
  r("dollOutfitIndex", dollOutfitIndex);
  r("dollIsStanding", dollIsStanding);
  r("dollFloorY", dollFloorY);
  r("colliderOnDoll", colliderOnDoll);
  r("foldedOutfitList", foldedOutfitList);
  r("unfoldedOutfitList", unfoldedOutfitList);
  r("crumpledOutfitColors", crumpledOutfitColors);
  r("crumpledOutfitSprite", crumpledOutfitSprite);
  r("crumpledOutfitColor", crumpledOutfitColor);
}

}  // namespace pawhouse
