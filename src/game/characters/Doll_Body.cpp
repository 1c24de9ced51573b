/*
 * Keeps a character's body sprite in step with two choices, sitting or standing and outfit or
 * plain fur, and passes the outfit index on to the sleeves of both arms. The starting pose comes
 * from the parent Doll_Controller, and later pose changes arrive through DollHasBeenSeated. Both
 * routes end in showLook, which redraws from the stored flags and index. Outfit changes draw
 * directly for the current pose, and trigger contacts only set flags.
 */
#include "game/characters/Doll_Body.h"

#include "engine/physics.h"
#include "game/characters/Doll_Arm.h"
#include "game/characters/Doll_Controller.h"
#include "game/characters/Doll_Head.h"
#include "game/characters/outfit_list.h"
#include "game/interaction/SceneLabels.h"

namespace pawhouse {

namespace {

// Visits the left arm, then the right. An empty reference or an object without a Doll_Arm is
// skipped, so callers need no null checks.
template <class F> void forEachArm(const Doll_Body& body, F&& f) {
  for (engine::GameObject* armObject : {body.myLeftArm.get(), body.myRightArm.get()})
    if (armObject)
      if (Doll_Arm* arm = armObject->getComponent<Doll_Arm>()) f(*arm);
}

}  // namespace

void Doll_Body::start() {
  const Doll_Controller* doll = getComponentInParent<Doll_Controller>();
  // Without a Doll_Controller above it, the body starts standing.
  isSitting = doll && doll->OnChair;
  // Only a body set up with an outfit draws one; a plain one keeps its fur however it starts.
  if (isWearingCostume) oneCheckBool = false;
  showLook();
}

// The floor flag stays false until Doll_Controller::SetFloorLayer sets the character down and
// raises it again.
void Doll_Body::DollHasBeenSeated(bool hasBeenSeated) {
  isSitting = hasBeenSeated;
  isStandingOnFloor = false;
  showLook();
}

void Doll_Body::showLook() {
  if (isWearingCostume) {
    engine::AssetRef<engine::Sprite> look;
    // Both poses share one index: with index 2, sitting down moves from entry 2 of the standing
    // list to entry 2 of the sitting list. If outfitEntry returns false, the previous sprite
    // stays.
    if (outfitEntry(isSitting ? OutfitListForSittingOutfit : OutfitListForStandingOutfit, currentOutfitIndex,
                    gameObject(), look))
      setBodySprite(look);
    forEachArm(*this, [this](Doll_Arm& arm) {
      if (Doll_Sleeve* sleeve = arm.mySleeve.get()) sleeve->ChangeArmOutfit(currentOutfitIndex);
    });
  } else {
    setBodySprite(isSitting ? bodyFurSitting : bodyFurStanding);
    forEachArm(*this, [](Doll_Arm& arm) { arm.RemoveArmOutfit(); });
  }
}

void Doll_Body::ChangeBodyOutfit(int toCostumeIndex) {
  if (engine::ParticleSystem* ps = myParticleSystem.get()) ps->play();
  if (engine::AudioSource* a = myAudioSource.get()) a->play();
  if (engine::GameObject* head = myHead.get())
    if (Doll_Head* h = head->getComponent<Doll_Head>()) h->JustEaten();
  engine::AssetRef<engine::Sprite> look;
  if (outfitEntry(isSitting ? OutfitListForSittingOutfit : OutfitListForStandingOutfit, toCostumeIndex, gameObject(),
                  look))
    setBodySprite(look);
  // Stored before the arms are visited, because the lambda below reads the member, not the
  // parameter; the other way round, the sleeves would get the old index.
  currentOutfitIndex = toCostumeIndex;
  forEachArm(*this, [this](Doll_Arm& arm) {
    if (Doll_Sleeve* sleeve = arm.mySleeve.get()) sleeve->ChangeArmOutfit(currentOutfitIndex);
  });
}

void Doll_Body::RemoveBodyOutfit() {
  if (engine::ParticleSystem* ps = myParticleSystem.get()) ps->play();
  setBodySprite(isSitting ? bodyFurSitting : bodyFurStanding);
  forEachArm(*this, [](Doll_Arm& arm) { arm.RemoveArmOutfit(); });
}

// Without a renderer this does nothing, while the callers still update the arms.
void Doll_Body::setBodySprite(const engine::AssetRef<engine::Sprite>& s) {
  if (engine::SpriteRenderer* sr = mySpriteRenderer.get()) sr->sprite = s;
}

void Doll_Body::onTriggerEnter2D(engine::Collider2D& other) {
  if (other.compareTag(Tag::Costume)) overBody = true;
  else if (other.compareTag(Tag::Trolley)) trolleyCollision = true;
}

void Doll_Body::onTriggerExit2D(engine::Collider2D& other) {
  if (other.compareTag(Tag::Costume)) overBody = false;
  else if (other.compareTag(Tag::Trolley)) trolleyCollision = false;
}

void Doll_Body::reflect(engine::Reflector& r) {
  r("isStandingOnFloor", isStandingOnFloor);
  r("floorYposition", floorYposition);
  r("oneCheckBool", oneCheckBool);
  r("isSitting", isSitting);
  r("isWearingCostume", isWearingCostume);
  r("overBody", overBody);
  r("trolleyCollision", trolleyCollision);
  r("mySpriteRenderer", mySpriteRenderer);
  r("myParticleSystem", myParticleSystem);
  r("myAudioSource", myAudioSource);
  r("myDollController", myDollController);
  r("myLeftArm", myLeftArm);
  r("myRightArm", myRightArm);
  r("myHead", myHead);
  r("bodyFurStanding", bodyFurStanding);
  r("bodyFurSitting", bodyFurSitting);
  r("OutfitListForStandingOutfit", OutfitListForStandingOutfit);
  r("OutfitListForSittingOutfit", OutfitListForSittingOutfit);
  r("currentOutfitIndex", currentOutfitIndex);
}

ENGINE_REGISTER_COMPONENT(Doll_Body)

}  // namespace pawhouse
