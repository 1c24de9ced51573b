// The body parts: arms and sleeves holding props, the body's looks, blinking, hats and
// accessories leaving, the feet finding floors, the mouth eating.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "doll_rig.h"
#include "game/ClassWideState.h"
#include "game/props/Prop_Drink.h"
#include "game/props/Prop_Food.h"

namespace pawhouse {
namespace {

using engine::GameObject;
using engine::Vec3;
using namespace pawhouse::testing;

// Helpers shared by the tests of all body parts. The sprite helpers turn a picture into its name,
// so a check can read outfit, bend and pose from one string such as "sleeve1_bent".
class BodyPartsTest : public ::testing::Test {
 protected:
  std::string spriteOf(const engine::SpriteRenderer* sr) const {
    // A missing renderer and an empty one both give "(none)", so a failed comparison prints a
    // readable name instead of crashing on a null pointer.
    return sr && sr->sprite ? sr->sprite->name : std::string("(none)");
  }
  std::string armSprite(const Doll_Arm* a) const { return spriteOf(a->mySpriteRenderer.get()); }
  // Goes through the arm to its sleeve and therefore needs an arm whose mySleeve is set, as it is
  // on the dolls from makeDoll.
  std::string sleeveSprite(const Doll_Arm* a) const { return spriteOf(a->mySleeve->mySpriteRenderer.get()); }
  std::string bodySprite(const DollRig& r) const { return spriteOf(r.body->mySpriteRenderer.get()); }

  // A prop on the prop layer with a still body, so that it makes contacts with the paw.
  GameObject& makeProp(const char* tag, Vec3 at) {
    GameObject& p = w.createObject(std::string("Prop_") + tag);
    p.setLayer(Layer::Prop);
    p.setTag(tag);
    p.transform().setPosition(at);
    p.addComponent<engine::Rigidbody2D>().setKinematic(true);
    auto& c = p.addComponent<engine::BoxCollider2D>();
    c.setSize({0.3f, 0.3f});
    c.setTrigger(true);
    return p;
  }

  // googletest builds a new fixture for each test, so each one gets its own world. The references
  // returned by makeProp and the pointers in a DollRig point into it and are good for that test
  // only.
  engine::World w;
};

// ---- arms and sleeves

TEST_F(BodyPartsTest, AnArmBendsToHoldAPropAndTellsTheCharacter) {
  DollRig cat = makeDoll(w);
  Doll_Arm* paw = cat.leftArm;
  // Set before UpdateHoldingStatus, which passes it on to the character together with the holding
  // flag for this paw.
  paw->isPropUnpurchased = true;
  paw->UpdateHoldingStatus(true);
  paw->BendArm(true);
  EXPECT_TRUE(paw->armIsBent);
  EXPECT_TRUE(paw->currentlyHoldingProp);
  EXPECT_EQ(armSprite(paw), "arm_bent");
  EXPECT_EQ(sleeveSprite(paw), "sleeve0_bent");
  EXPECT_TRUE(cat.doll->holdingPropInLeftPaw);
  EXPECT_TRUE(cat.doll->unpurchasedPropInLeftPaw);
  EXPECT_FALSE(cat.doll->holdingPropInRightPaw);

  // Letting go clears both flags on the character, but it does not touch the bend. Holding and
  // bending are separate states with separate calls.
  paw->UpdateHoldingStatus(false);
  EXPECT_FALSE(cat.doll->holdingPropInLeftPaw);
  EXPECT_FALSE(cat.doll->unpurchasedPropInLeftPaw);
  EXPECT_TRUE(paw->armIsBent);  // until the prop has left the paw
}

TEST_F(BodyPartsTest, APropTakenFromThePawLeavesTheArmBentUntilItIsOutOfThePaw) {
  DollRig cat = makeDoll(w);
  Doll_Arm* paw = cat.rightArm;
  GameObject& ball = makeProp("Untagged", paw->transform().position());
  // The state of a held prop is put together by hand: child of the paw, named in itemBeingHeld,
  // holding flag set, arm bent. The frames that follow let the physics register the contact whose
  // end is needed later.
  ball.transform().setParent(&paw->transform());
  paw->itemBeingHeld = &ball;
  paw->UpdateHoldingStatus(true);
  paw->BendArm(true);
  frames(w, 3);

  // Picked out of the paw and carried off.
  ball.transform().setParent(nullptr);
  // The character is told at once that the paw is empty. The prop still overlaps the paw, though,
  // so there has been no end of contact and the arm has to stay bent.
  paw->UpdateHoldingStatus(false);
  frames(w, 3);
  EXPECT_TRUE(paw->armIsBent);
  // Moving the prop away ends the contact. That event, and not the release before it, straightens
  // arm and sleeve and clears itemBeingHeld.
  ball.transform().setPosition({5, 5, 0});
  frames(w, 3);
  EXPECT_FALSE(paw->armIsBent);
  EXPECT_FALSE(paw->currentlyHoldingProp);
  EXPECT_EQ(paw->itemBeingHeld.get(), nullptr);
  EXPECT_EQ(armSprite(paw), "arm_straight");
  EXPECT_EQ(sleeveSprite(paw), "sleeve0_straight");
}

TEST_F(BodyPartsTest, OtherThingsPassingAHoldingPawDoNotStraightenIt) {
  DollRig cat = makeDoll(w);
  Doll_Arm* paw = cat.leftArm;
  GameObject& held = makeProp("Untagged", paw->transform().position());
  held.transform().setParent(&paw->transform());
  paw->itemBeingHeld = &held;
  paw->UpdateHoldingStatus(true);
  paw->BendArm(true);
  // Each passer enters and leaves the paw while another prop is held. The end of its contact must
  // not be taken for the held prop leaving, whatever its tag is.
  for (const char* tag : {"Untagged", "Costume", "Trolley"}) {
    GameObject& passer = makeProp(tag, paw->transform().position());
    frames(w, 3);
    passer.transform().setPosition({5, 5, 0});
    frames(w, 3);
    EXPECT_TRUE(paw->armIsBent) << tag;
    EXPECT_EQ(paw->itemBeingHeld.get(), &held) << tag;
  }
}

TEST_F(BodyPartsTest, AnEmptyPawStraightensWhenAnythingButAnOutfitOrTrolleyLeavesIt) {
  DollRig cat = makeDoll(w);
  Doll_Arm* paw = cat.leftArm;
  // The arm is bent without any holding status or held item, so the paw counts as empty and the
  // tag of whatever leaves decides.
  paw->BendArm(true);
  GameObject& outfit = makeProp("Costume", paw->transform().position());
  frames(w, 3);
  outfit.transform().setPosition({5, 5, 0});
  frames(w, 3);
  // An outfit passes over the paws while a character is being dressed, so its leaving is no sign
  // that a held thing has gone.
  EXPECT_TRUE(paw->armIsBent);
  GameObject& toy = makeProp("Untagged", paw->transform().position());
  frames(w, 3);
  toy.transform().setPosition({5, 5, 0});
  frames(w, 3);
  EXPECT_FALSE(paw->armIsBent);
}

TEST_F(BodyPartsTest, ArmsSwitchedOnAgainBendToWhatThePawsStillHold) {
  DollRig cat = makeDoll(w);
  // Only the character's flag is set; the arm itself knows of no prop. When the arms are switched
  // on again they have to read the bend from the character, each from the flag for its own side.
  cat.doll->holdingPropInRightPaw = true;
  cat.leftArm->gameObject().setActive(false);
  cat.rightArm->gameObject().setActive(false);
  cat.leftArm->gameObject().setActive(true);
  cat.rightArm->gameObject().setActive(true);
  EXPECT_TRUE(cat.rightArm->armIsBent);
  EXPECT_FALSE(cat.leftArm->armIsBent);
  EXPECT_EQ(armSprite(cat.rightArm), "arm_bent");
}

TEST_F(BodyPartsTest, ASleeveShowsTheOutfitForTheBendOfItsArm) {
  DollRig cat = makeDoll(w);
  Doll_Sleeve* sleeve = cat.leftArm->mySleeve.get();
  sleeve->ChangeArmOutfit(1);
  EXPECT_EQ(sleeveSprite(cat.leftArm), "sleeve1_straight");
  // The sleeve writes the outfit number back to its arm. The bend that follows needs it to choose
  // the bent picture of outfit 1 and not of outfit 0.
  EXPECT_EQ(cat.leftArm->currentOutfitIndex, 1);
  cat.leftArm->BendArm(true);
  EXPECT_EQ(sleeveSprite(cat.leftArm), "sleeve1_bent");
  // A plain arm changes its fur; the sleeve stays as it was.
  cat.leftArm->RemoveArmOutfit();
  // The fur picture follows the current bend too: the arm is bent, so taking the outfit off shows
  // "arm_bent".
  EXPECT_EQ(armSprite(cat.leftArm), "arm_bent");
  EXPECT_EQ(sleeveSprite(cat.leftArm), "sleeve1_bent");
}

TEST_F(BodyPartsTest, AnOutfitIndexTheListsDoNotHoldChangesNoSpriteAndIsTold) {
  DollRig cat = makeDoll(w);
  // One frame lets the body put on its starting outfit, so "outfit0_stand" is in place before the
  // bad numbers arrive.
  frames(w, 1);
  // The lists hold two outfits, so 0 and 1 are valid. The values are one below the range, the
  // first one past its end and one far outside.
  for (int bad : {-1, 2, 99}) {
    cat.leftArm->mySleeve->ChangeArmOutfit(bad);
    EXPECT_EQ(sleeveSprite(cat.leftArm), "sleeve0_straight") << bad;
    cat.body->ChangeBodyOutfit(bad);
    EXPECT_EQ(bodySprite(cat), "outfit0_stand") << bad;
  }
  // The message carries the full object path, the number asked for and the length of the list,
  // which is enough to find the character whose lists are too short.
  EXPECT_TRUE(w.log().contains("Cat/LeftArm/Sleeve: no outfit 2 in a list of 2"));
}

// ---- body looks

TEST_F(BodyPartsTest, BeforeTheFirstFrameTheBodyWearsTheCharactersCostume) {
  DollRig cat = makeDoll(w);
  // Set after the doll is built but before its first frame. The body reads the costume only then
  // and hands it on to both sleeves.
  cat.doll->currentCostume = 1;
  frames(w, 1);
  EXPECT_EQ(cat.body->currentOutfitIndex, 1);
  EXPECT_EQ(bodySprite(cat), "outfit1_stand");
  EXPECT_EQ(sleeveSprite(cat.leftArm), "sleeve1_straight");
  EXPECT_EQ(sleeveSprite(cat.rightArm), "sleeve1_straight");
}

TEST_F(BodyPartsTest, ACharacterStartingOnAChairSitsInItsOutfit) {
  DollRig cat = makeDoll(w);
  // The chair flag is also read on the first frame, so the body comes up in the sitting list
  // without a call to DollHasBeenSeated.
  cat.doll->OnChair = true;
  frames(w, 1);
  EXPECT_TRUE(cat.body->isSitting);
  EXPECT_EQ(bodySprite(cat), "outfit0_sit");
}

TEST_F(BodyPartsTest, APlainBodyStaysInFurWhateverItDoes) {
  // With wearingCostume off the body picks from the fur pictures. The pose still matters there:
  // sitting and standing have one each.
  DollRig cat = makeDoll(w, {.wearingCostume = false});
  cat.doll->OnChair = true;
  frames(w, 1);
  EXPECT_FALSE(cat.body->isWearingCostume);
  EXPECT_EQ(bodySprite(cat), "fur_sit");
  EXPECT_EQ(armSprite(cat.leftArm), "arm_straight");
  cat.body->DollHasBeenSeated(false);
  EXPECT_EQ(bodySprite(cat), "fur_stand");
}

TEST_F(BodyPartsTest, StandingUpKeepsTheOutfitAndSwapsToTheStandingList) {
  DollRig cat = makeDoll(w);
  frames(w, 1);
  cat.body->DollHasBeenSeated(true);
  // The outfit is chosen while seated. The number 1 has to survive standing up, because the
  // standing list is indexed with the same number as the sitting one.
  cat.body->ChangeBodyOutfit(1);  // dropped on the seated character
  EXPECT_EQ(bodySprite(cat), "outfit1_sit");
  cat.body->isStandingOnFloor = true;
  // Picking the character up is what makes it stand. The touch switches the body to the standing
  // list and clears both isSitting and isStandingOnFloor, which was set by hand just before so
  // that its clearing can be seen.
  cat.doll->OnTouchBegan();
  EXPECT_EQ(bodySprite(cat), "outfit1_stand");
  EXPECT_FALSE(cat.body->isSitting);
  EXPECT_FALSE(cat.body->isStandingOnFloor);
  EXPECT_EQ(sleeveSprite(cat.leftArm), "sleeve1_straight");
}

TEST_F(BodyPartsTest, ANewOutfitSparklesSoundsAndMakesTheCharacterHappy) {
  DollRig cat = makeDoll(w);
  frames(w, 1);
  // One arm is bent beforehand so that the two sleeves must differ afterwards: each takes the new
  // outfit in the bend of its own arm.
  cat.rightArm->BendArm(true);
  cat.body->ChangeBodyOutfit(1);
  EXPECT_TRUE(cat.body->myParticleSystem->isPlaying());
  EXPECT_TRUE(cat.animator->getTrigger("Yummy"));
  EXPECT_EQ(cat.body->currentOutfitIndex, 1);
  EXPECT_EQ(bodySprite(cat), "outfit1_stand");
  EXPECT_EQ(sleeveSprite(cat.leftArm), "sleeve1_straight");
  EXPECT_EQ(sleeveSprite(cat.rightArm), "sleeve1_bent");
  EXPECT_TRUE(cat.body->isWearingCostume);
}

TEST_F(BodyPartsTest, TakingTheOutfitOffShowsFurOnBodyAndArms) {
  DollRig cat = makeDoll(w);
  frames(w, 1);
  // Seated first, so that taking the outfit off has to choose the sitting fur and not fall back to
  // the standing one.
  cat.body->DollHasBeenSeated(true);
  cat.body->RemoveBodyOutfit();
  EXPECT_EQ(bodySprite(cat), "fur_sit");
  EXPECT_EQ(armSprite(cat.leftArm), "arm_straight");
  EXPECT_TRUE(cat.body->myParticleSystem->isPlaying());
}

TEST_F(BodyPartsTest, TheBodyNoticesOutfitsAndTheTrolley) {
  DollRig cat = makeDoll(w);
  GameObject& outfit = makeProp("Costume", {0, 0, 0});
  frames(w, 3);
  EXPECT_TRUE(cat.body->overBody);
  GameObject& trolley = makeProp("Trolley", {0, 0, 0});
  frames(w, 3);
  // The outfit and the trolley overlap the body at the same time and are told apart by tag, each
  // with a flag of its own that falls when its contact ends.
  EXPECT_TRUE(cat.body->trolleyCollision);
  outfit.transform().setPosition({9, 9, 0});
  trolley.transform().setPosition({9, 9, 0});
  frames(w, 3);
  EXPECT_FALSE(cat.body->overBody);
  EXPECT_FALSE(cat.body->trolleyCollision);
}

// ---- head

// Game times at which the head blinked, over `seconds` of play.
std::vector<double> blinkTimes(engine::World& w, engine::Animator& a, double seconds) {
  std::vector<double> times;
  // Rounding keeps the frame count exact where a product such as 0.1 * 60 might land slightly
  // beside a whole number and lose a frame when cut off.
  const long n = std::lround(seconds * 60);
  for (long i = 0; i < n; ++i) {
    w.tick(1.0 / 60);
    if (a.getTrigger("Blink")) {
      times.push_back(w.time());
      // The trigger stays set until someone clears it. Without this reset one blink would be
      // counted again on each later frame.
      a.resetTrigger("Blink");
    }
  }
  return times;
}

TEST_F(BodyPartsTest, AHeadBlinksEverySixToNineWholeSecondsWithAFreshWaitEachTime) {
  DollRig cat = makeDoll(w);
  // The first blink comes as the head is switched on.
  EXPECT_TRUE(cat.animator->getTrigger("Blink"));
  // Clears the blink that came with switching on. It happened at time 0, which is why the first
  // wait below is measured from 0.
  cat.animator->resetTrigger("Blink");
  const std::vector<double> times = blinkTimes(w, *cat.animator, 300);
  // Even if each wait took the full nine seconds, 300 seconds would hold 33 blinks, so 30 is a
  // floor that does not depend on the random draws.
  ASSERT_GE(times.size(), 30u);
  std::set<long> waits;
  double last = 0;
  for (double t : times) {
    const double wait = t - last;
    const long whole = std::lround(wait);
    // A wait ends on a frame, so it can exceed the whole number of seconds by up to one frame of
    // 1/60 s. The tiny extra absorbs rounding in the summed clock.
    EXPECT_NEAR(wait, static_cast<double>(whole), 1.0 / 60 + 1e-6);
    EXPECT_GE(whole, 6);
    EXPECT_LE(whole, 9);
    waits.insert(whole);
    last = t;
  }
  // Equality asks for more than the range: each of the four lengths has to turn up, both ends
  // included. This is what the long run is for, as a short one could easily miss a value.
  EXPECT_EQ(waits, (std::set<long>{6, 7, 8, 9}));
}

TEST_F(BodyPartsTest, ADisabledHeadStopsBlinkingAndStartsAgainWhenEnabled) {
  DollRig cat = makeDoll(w);
  cat.animator->resetTrigger("Blink");
  cat.head->setEnabled(false);
  // Thirty seconds are more than three of the longest waits, so a blink loop that was still alive
  // would show itself.
  EXPECT_TRUE(blinkTimes(w, *cat.animator, 30).empty());
  cat.head->setEnabled(true);
  EXPECT_TRUE(cat.animator->getTrigger("Blink"));
  cat.animator->resetTrigger("Blink");
  EXPECT_FALSE(blinkTimes(w, *cat.animator, 10).empty());
}

TEST_F(BodyPartsTest, AZeroDelayStillWaitsAFrameBetweenBlinks) {
  DollRig cat = makeDoll(w);
  cat.head->minimumDelay = 0;
  cat.head->maximumDelay = 0;
  // The loop started by makeDoll already chose its wait from the old delays. Switching the head
  // off and on starts a new loop that uses the zeros.
  cat.head->setEnabled(false);
  cat.head->setEnabled(true);
  cat.animator->resetTrigger("Blink");
  // Six frames give six blinks, one for each. If the loop did not give up the frame on a zero
  // delay, it would spin for ever inside the first tick.
  EXPECT_EQ(blinkTimes(w, *cat.animator, 0.1).size(), 6u);
}

TEST_F(BodyPartsTest, TheHeadTucksItsEarsLathersAndSmiles) {
  DollRig cat = makeDoll(w);
  cat.head->HideEars(true);
  EXPECT_EQ(spriteOf(cat.head->mySpriteRenderer.get()), "head_noears");
  cat.head->HideEars(false);
  EXPECT_EQ(spriteOf(cat.head->mySpriteRenderer.get()), "head_ears");
  cat.head->WashHair();
  EXPECT_TRUE(cat.head->shampooPE->isPlaying());
  cat.head->JustEaten();
  EXPECT_TRUE(cat.animator->getTrigger("Yummy"));
}

TEST_F(BodyPartsTest, HeadAndFaceTakeTheSpeciesOfTheirCharacter) {
  ResetClassWideState();  // a second game in the same test, with counters of its own
  engine::World w2;
  // The batch holds back waking until the whole tree stands. Head and face look up the character
  // above them for its species, so thisDoll must be set by then; the face reaches it through the
  // head, two levels up.
  w2.beginBatch();
  GameObject& root = w2.createObject("Kitten");
  root.addComponent<Doll_Controller>().thisDoll = Doll_Controller::species::kitten;
  GameObject& headObj = w2.createObject("Head", &root.transform());
  auto& head = headObj.addComponent<Doll_Head>();
  auto& face = w2.createObject("Face", &headObj.transform()).addComponent<Doll_Face>();
  w2.endBatch();
  EXPECT_EQ(head.dollSpecies, Doll_Controller::species::kitten);
  EXPECT_EQ(face.dollSpecies, Doll_Controller::species::kitten);
}

TEST_F(BodyPartsTest, ClosedEyesStopTheAnimatorAndOpenOnesStartIt) {
  DollRig cat = makeDoll(w);
  cat.head->CloseEyes(true);
  EXPECT_FALSE(cat.animator->enabled());
  EXPECT_EQ(spriteOf(cat.head->leftEye.get()), "eye_closed");
  EXPECT_EQ(spriteOf(cat.head->rightEye.get()), "eye_closed");
  cat.head->CloseEyes(false);
  EXPECT_TRUE(cat.animator->enabled());
}

TEST_F(BodyPartsTest, AHatLeavingTheHeadIsNoLongerWorn) {
  DollRig cat = makeDoll(w);
  GameObject& hat = makeProp("Hat", cat.head->transform().position());
  // Two hats with the same tag lie on the head, but only the first is the worn one. The head must
  // compare the leaving object with hatOnHead, as the tag cannot tell them apart.
  GameObject& other = makeProp("Hat", cat.head->transform().position());
  cat.head->isWearingHat = true;
  cat.head->hatOnHead = &hat;
  frames(w, 3);
  other.transform().setPosition({9, 9, 0});
  frames(w, 3);
  EXPECT_TRUE(cat.head->isWearingHat);
  hat.transform().setPosition({9, 9, 0});
  frames(w, 3);
  EXPECT_FALSE(cat.head->isWearingHat);
  EXPECT_EQ(cat.head->hatOnHead.get(), nullptr);
}

// ---- face

TEST_F(BodyPartsTest, GlassesOrABeardLeavingTheFaceAreNoLongerWorn) {
  DollRig cat = makeDoll(w);
  const Vec3 at = cat.face->transform().position();
  GameObject& glasses = makeProp("Accessory", at);
  GameObject& beard = makeProp("Accessory", at);
  // Glasses and beard carry the same tag, so the face decides by reference which of them has left.
  // Each one clears its own flag and reference and leaves the other pair as it was.
  cat.face->isWearingGlasses = cat.face->isWearingBeard = true;
  cat.face->glassesOnHead = &glasses;
  cat.face->beardOnHead = &beard;
  frames(w, 3);
  beard.transform().setPosition({9, 9, 0});
  frames(w, 3);
  EXPECT_FALSE(cat.face->isWearingBeard);
  EXPECT_EQ(cat.face->beardOnHead.get(), nullptr);
  EXPECT_TRUE(cat.face->isWearingGlasses);
  glasses.transform().setPosition({9, 9, 0});
  frames(w, 3);
  EXPECT_FALSE(cat.face->isWearingGlasses);
  EXPECT_EQ(cat.face->glassesOnHead.get(), nullptr);
}

TEST_F(BodyPartsTest, AnUntaggedThingLeavingTheFaceIsIgnored) {
  DollRig cat = makeDoll(w);
  // This thing is the very object recorded in glassesOnHead and still does not count, because the
  // face looks at the tag before it looks at the reference.
  GameObject& glasses = makeProp("Untagged", cat.face->transform().position());
  cat.face->isWearingGlasses = true;
  cat.face->glassesOnHead = &glasses;
  frames(w, 3);
  glasses.transform().setPosition({9, 9, 0});
  frames(w, 3);
  EXPECT_TRUE(cat.face->isWearingGlasses);
}

// ---- feet

TEST_F(BodyPartsTest, TheFeetReportTheFloorTheyLandOn) {
  DollRig cat = makeDoll(w, {{0, 5, 0}});
  GameObject& stairs = makeFloor(w, 55, {0, 0}, FloorCollidesWith::Doll);
  stairs.setTag(Tag::Staircase);
  // The doll is first built high above the floor and then lowered, so the feet meet the floor as a
  // new contact. At a root height of 0.9 they touch the floor lying at 0.
  cat.root->transform().setPosition({0, 0.9f, 0});
  frames(w, 3);
  EXPECT_EQ(cat.feet->level, 55);
  EXPECT_EQ(cat.feet->x, FloorCollidesWith::Doll);
  EXPECT_EQ(cat.feet->floorColliderVector, stairs.transform().position());
  EXPECT_TRUE(cat.doll->collidingWithFloor);
  // The floor's tag adds the staircase flag on top of the ordinary floor flag; a floor without
  // that tag would raise only the first.
  EXPECT_TRUE(cat.doll->collidingWithStaircase);
  EXPECT_EQ(cat.doll->FloorLayer, 55);
  EXPECT_EQ(cat.doll->FloorCollisionEnum, FloorCollidesWith::Doll);
  EXPECT_EQ(cat.layer(), "Staircase02");  // and it set itself down there

  cat.root->transform().setPosition({0, 5, 0});
  frames(w, 3);
  EXPECT_EQ(cat.feet->level, 0);
  EXPECT_FALSE(cat.doll->collidingWithFloor);
  EXPECT_FALSE(cat.doll->collidingWithStaircase);
  // Lifting the character resets the feet's own level and both contact flags, but the character
  // remembers the last floor it touched. Code that reads FloorLayer must check collidingWithFloor
  // to know whether it still stands there.
  EXPECT_EQ(cat.doll->FloorLayer, 55);
}

TEST_F(BodyPartsTest, FeetIgnoreEverythingButTheFloorLayer) {
  DollRig cat = makeDoll(w, {{0, 0.9f, 0}});
  GameObject& shelf = makeFloor(w, 4, {0, 0});
  // Everything about this object is a proper floor, marker included, except its layer. The layer
  // alone therefore makes the feet pass it over.
  shelf.setLayer(Layer::PropSurface);
  frames(w, 3);
  EXPECT_FALSE(cat.doll->collidingWithFloor);
  EXPECT_EQ(cat.doll->FloorLayer, 0);
}

TEST_F(BodyPartsTest, AFloorObjectWithoutAMarkerReusesTheLastLevelAndKindSeen) {
  DollRig cat = makeDoll(w, {{0, 0.9f, 0}});
  cat.doll->OnTouchBegan();  // held: the feet record, nothing is set down
  makeFloor(w, 6, {0, 0}, FloorCollidesWith::Doll);
  frames(w, 3);
  GameObject& bare = w.createObject("Bare");
  bare.setLayer(Layer::FloorSurface);
  bare.transform().setPosition({0, -0.2f, 0});  // the held character is larger: feet lower
  auto& c = bare.addComponent<engine::BoxCollider2D>();
  c.setSize({4, 0.2f});
  c.setTrigger(true);
  frames(w, 3);
  EXPECT_EQ(cat.feet->level, 6);
  EXPECT_EQ(cat.feet->x, FloorCollidesWith::Doll);
  // Level and kind are left over from the marked floor, while the position is taken from the new
  // object. That is why the bare floor lies at -0.2 and not at 0 like the first one.
  EXPECT_EQ(cat.doll->floorVector, (Vec3{0, -0.2f, 0}));
}

// ---- mouth

// Food and drink props carry their component two levels below the tagged root, as the
// prefabs do.
template <class Part>
Part& partOf(engine::World& w, GameObject& prop) {
  GameObject& middle = w.createObject("Art", &prop.transform());
  return w.createObject("Part", &middle.transform()).addComponent<Part>();
}

TEST_F(BodyPartsTest, FoodOverTheMouthIsToldWithTheMouthUntilItLeavesUnlessEaten) {
  DollRig cat = makeDoll(w, {{0, 0, 0}});
  const Vec3 mouthAt = cat.mouth->transform().position();
  // The food starts far from the mouth, so moving it there creates a real beginning of contact.
  GameObject& apple = makeProp(Tag::Food, {5, 5, 0});
  Prop_Food& food = partOf<Prop_Food>(w, apple);
  frames(w, 2);
  apple.transform().setPosition(mouthAt);
  frames(w, 2);
  EXPECT_TRUE(food.isOverMouth);
  EXPECT_EQ(food.dollReference.get(), &cat.mouth->gameObject());
  apple.transform().setPosition({5, 5, 0});
  frames(w, 2);
  EXPECT_FALSE(food.isOverMouth);

  // Eaten (switched off) over the mouth: the mouth does not tell it that it left.
  apple.transform().setPosition(mouthAt);
  frames(w, 2);
  // Switching the object off also takes it out of the mouth, yet this must not count as carrying
  // the food away: isOverMouth keeps its value.
  apple.setActive(false);
  frames(w, 2);
  EXPECT_TRUE(food.isOverMouth);
}

struct DrinkCase {
  const char* name;
  bool full;
  bool dragged;
  // The expected outcome: the glass is emptied and the character reacts.
  bool drunk;
};

class DrinkTest : public BodyPartsTest, public ::testing::WithParamInterface<DrinkCase> {};

TEST_P(DrinkTest, AFullGlassDraggedToTheMouthIsDrunkAtOnce) {
  const DrinkCase& c = GetParam();
  DollRig cat = makeDoll(w, {{0, 0, 0}});
  GameObject& cup = makeProp(Tag::Drink, {5, 5, 0});
  auto& group = cup.addComponent<engine::SortingGroup>();
  // The mouth learns from the sorting layer whether the glass is in someone's hand: "Selected"
  // means dragged, while "Floor04" is that of a glass standing in the house.
  group.sortingLayerName = c.dragged ? "Selected" : "Floor04";
  Prop_Drink& drink = partOf<Prop_Drink>(w, cup);
  drink.mySortingGroup = &group;
  drink.glassIsFull = c.full;
  frames(w, 2);
  // Cleared first, so a set trigger after the move can only come from the drinking.
  cat.animator->resetTrigger("Yummy");
  cup.transform().setPosition(cat.mouth->transform().position());
  frames(w, 2);
  // The drink is told about the mouth in all three cases, also when nothing is drunk.
  EXPECT_EQ(drink.dollReference.get(), &cat.mouth->gameObject());
  // Only a drunk glass changes. Full and dragged gives true && !true, so it is empty; full but
  // standing gives true && !false and stays full; an empty one stays empty.
  EXPECT_EQ(drink.glassIsFull, c.full && !c.drunk);
  EXPECT_EQ(cat.animator->getTrigger("Yummy"), c.drunk);
}

// One case meets both conditions and each of the others lacks exactly one, so neither a full glass
// nor dragging is enough by itself.
INSTANTIATE_TEST_SUITE_P(Mouth, DrinkTest,
                         ::testing::Values(DrinkCase{"FullAndDragged", true, true, true},
                                           DrinkCase{"FullButStanding", true, false, false},
                                           DrinkCase{"EmptyAndDragged", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyPartsTest, EatingSparklesAndSounds) {
  DollRig cat = makeDoll(w);
  cat.mouth->EatSomething();
  EXPECT_TRUE(cat.mouth->myParticleSystem->isPlaying());
  // An assertion that ends the test, because back() on an empty list is undefined.
  ASSERT_FALSE(w.audio().played().empty());
  EXPECT_EQ(w.audio().played().back().clip, "pop");
  EXPECT_EQ(w.audio().played().back().object, "Cat/Head/Mouth");
}

}  // namespace
}  // namespace pawhouse
