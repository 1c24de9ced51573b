// Where a released prop goes: paws, the bin, the toilet, the character drawer, and the contact
// bookkeeping (characters, masks, cupboard doors) that decides it.
#include <gtest/gtest.h>

#include <string>

#include "game/characters/Doll_Arm.h"
#include "game/characters/Doll_Controller.h"
#include "game/fixtures/ENV_Door.h"
#include "game/fixtures/ENV_DoubleDoor.h"
#include "game/props/Prop_Controller.h"
#include "game/props/Prop_Costume.h"
#include "game/props/MACHINE_Container.h"
#include "prop_test_world.h"

using namespace pawhouse;
using namespace pawhouse::testing;
using engine::Vec3;

namespace {

// Each test gets a world of its own. A typical test places a target, moves a free prop onto it
// with dragTo, which leaves the prop held, or with dropAt, which also lets it go, and then reads
// the flags and the result of the release.
class PropDropTest : public ::testing::Test {
 protected:
  PropWorld pw;

  // A prop well away from everything, ready to be picked up.
  Prop_Controller& freeProp(const std::string& tag = "Untagged") {
    // The distance matters: a prop created over a target could already be in contact with it
    // before the drag starts. The two frames let the new prop start up before a test picks it up.
    Prop_Controller& p = pw.prop("Toy", {-30, 5, -11}, tag);
    pw.frames(2);
    return p;
  }
  // This matches part of the object name. The props made by freeProp are called "Toy", so their
  // own pick-up sound is not mistaken for that of a bin or a toilet.
  bool played(const std::string& object) {
    for (auto& r : pw.w.audio().played())
      if (r.object.find(object) != std::string::npos) return true;
    return false;
  }
};

// ---- paws

TEST_F(PropDropTest, APropOverBothPawsOfAFreeCharacterGoesIntoTheLeftPaw) {
  // Both paws are empty and both are touched, so the left one winning is a matter of order, not of
  // distance. The 4 is the character number that must turn up in the saved state.
  auto cat = pw.character("Cat", {0, 0}, 4);
  Prop_Controller& p = freeProp();
  pw.dragTo(p, {0, 0});
  ASSERT_TRUE(p.overLeftPaw && p.overRightPaw);
  p.OnTouchEnded();

  EXPECT_EQ(p.transform().parent(), &cat.left->transform());
  EXPECT_EQ(p.transform().localPosition(), p.heldPropOffsetVector);
  EXPECT_TRUE(p.isChildedToDoll);
  // The flag of the paw that was not used is cleared as well, although the prop may still lie over
  // it; otherwise the next release could act on an old contact.
  EXPECT_FALSE(p.overRightPaw);
  EXPECT_TRUE(p.propSavedState.isBeingHeld);
  EXPECT_EQ(p.propSavedState.dollBeingHeldBy, 4);
  EXPECT_EQ(layerOf(p), "Characters");
  EXPECT_TRUE(p.myRigidbody2D->isKinematic());
  EXPECT_TRUE(cat.left->currentlyHoldingProp);
  EXPECT_TRUE(cat.left->armIsBent);
  EXPECT_EQ(cat.left->itemBeingHeld.get(), &p.gameObject());
  EXPECT_TRUE(cat.doll->holdingPropInLeftPaw);
  EXPECT_FALSE(cat.right->currentlyHoldingProp);
  EXPECT_EQ(p.myOrderInLayer, 0) << "the floor rule does nothing in a paw";

  // The contacts go on while the prop is held, and none of them may start another release or
  // settle the prop on a floor.
  pw.frames(10);
  EXPECT_EQ(p.transform().parent(), &cat.left->transform()) << "stays held";
  EXPECT_TRUE(cat.left->currentlyHoldingProp);
}

TEST_F(PropDropTest, APawThatAlreadyHoldsSomethingRefusesAndThePropFalls) {
  auto cat = pw.character("Cat", {0, 0});
  Prop_Controller& first = freeProp();
  pw.dropAt(first, {-0.3f, 0});
  ASSERT_EQ(first.transform().parent(), &cat.left->transform());
  // The second prop is over the left paw only.
  Prop_Controller& second = pw.prop("Second", {-30, 8, -11});
  pw.frames(2);
  // At x = -0.75 the prop reaches the left paw but not the right one, so there is no second paw to
  // fall back on and the refusal itself can be seen.
  pw.dragTo(second, {-0.75f, 0});
  ASSERT_TRUE(second.overLeftPaw);
  ASSERT_FALSE(second.overRightPaw);
  second.OnTouchEnded();

  EXPECT_EQ(second.transform().parent(), &pw.root->transform());
  EXPECT_FALSE(second.isChildedToDoll);
  // A refused prop must become dynamic again. The pick-up made it kinematic, and without the
  // change back it would hang in the air beside the paw.
  EXPECT_FALSE(second.myRigidbody2D->isKinematic());
  EXPECT_EQ(layerOf(second), "Floor20");
  EXPECT_EQ(cat.left->itemBeingHeld.get(), &first.gameObject());
}

TEST_F(PropDropTest, APropHeldByADraggedCharacterDrawsWithItOnSelected) {
  auto cat = pw.character("Cat", {0, 0});
  // The held prop takes over the sorting layer its character has at that moment. With a fixed
  // "Characters" layer it would be drawn apart from a character that is being dragged.
  cat.group->sortingLayerName = "Selected";
  Prop_Controller& p = freeProp();
  pw.dropAt(p, {0, 0});
  EXPECT_EQ(layerOf(p), "Selected");
}

TEST_F(PropDropTest, APropGivenToACharacterInTheDrawerIsShownSmaller) {
  auto cat = pw.character("Cat", {0, 0});
  cat.doll->isInCD = true;
  Prop_Controller& p = freeProp();
  pw.dropAt(p, {0, 0});
  // The 0.8 replaces the 1.1 from the pick-up and applies to z too, unlike the pick-up scale,
  // which leaves z at 1.
  EXPECT_EQ(p.transform().localScale(), Vec3(0.8f, 0.8f, 0.8f));
  EXPECT_TRUE(pw.logged("Scaling for CD"));
}

// The name becomes the test's suffix, so it must be unique and free of spaces. The stackedCostume
// value has an effect just for the tag "Costume", since no other case gets a Prop_Costume.
struct HeldCase {
  std::string name;
  std::string tag;
  bool stackedCostume;
  bool held;
};

class PawKindTest : public PropDropTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(PawKindTest, WhichPropsAPawHolds) {
  const HeldCase& c = GetParam();
  auto cat = pw.character("Cat", {0, 0});
  Prop_Controller& p = freeProp(c.tag);
  if (c.tag == "Costume") p.gameObject().addComponent<Prop_Costume>().isStacked = c.stackedCostume;
  pw.dropAt(p, {0, 0});
  EXPECT_EQ(p.isChildedToDoll, c.held);
  // Both paws are checked, so a refused prop cannot slip through by landing in the right one.
  EXPECT_EQ(cat.left->currentlyHoldingProp || cat.right->currentlyHoldingProp, c.held);
  if (!c.held) {
    EXPECT_EQ(p.transform().parent(), &pw.root->transform());
  }
}

// A costume can be held just while it is stacked, and a trolley not at all. The hat shows that the
// tag alone does not bar a prop: with no hat component it is held like a toy.
INSTANTIATE_TEST_SUITE_P(PropPawKinds, PawKindTest,
                         ::testing::Values(HeldCase{"Toy", "Untagged", false, true},
                                           HeldCase{"StackedOutfit", "Costume", true, true},
                                           HeldCase{"LooseOutfit", "Costume", false, false},
                                           HeldCase{"Trolley", "Trolley", false, false},
                                           HeldCase{"HatWithoutHatPart", "Hat", false, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PropDropTest, AShopGoodInAPawMarksThePawUnpurchased) {
  auto cat = pw.character("Cat", {0, 0});
  Prop_Controller& p = freeProp("Unpurchased");
  pw.dropAt(p, {0, 0});
  // The mark is kept twice, on the paw and on the character, and both have to be set by the same
  // release.
  EXPECT_TRUE(cat.left->isPropUnpurchased);
  EXPECT_TRUE(cat.doll->unpurchasedPropInLeftPaw);
}

TEST_F(PropDropTest, ChildPropToPawIgnoresAnObjectOffThePawLayer) {
  engine::GameObject& notAPaw = pw.w.createObject("Shelf");
  Prop_Controller& p = freeProp();
  // The pick-up first puts the prop in a known state: kinematic and under the root. A refusal by a
  // real paw would make it fall, so a body that is still kinematic shows that the calls returned
  // without doing anything.
  p.OnTouchBegan();
  p.ChildPropToPaw(&notAPaw);
  p.ChildPropToPaw(nullptr);
  EXPECT_EQ(p.transform().parent(), &pw.root->transform());
  EXPECT_TRUE(p.myRigidbody2D->isKinematic()) << "nothing happens";
}

// Picking up has to undo both sides of the hold. If the paw or the character kept its flag, that
// paw would refuse the next prop although it is empty.
TEST_F(PropDropTest, TakingAPropOutOfAPawFreesThePaw) {
  auto cat = pw.character("Cat", {0, 0});
  Prop_Controller& p = freeProp();
  pw.dropAt(p, {0, 0});
  ASSERT_TRUE(cat.left->currentlyHoldingProp);
  p.OnTouchBegan();
  EXPECT_FALSE(cat.left->currentlyHoldingProp);
  EXPECT_FALSE(cat.doll->holdingPropInLeftPaw);
  EXPECT_EQ(p.transform().parent(), &pw.root->transform());
  EXPECT_FALSE(p.isChildedToDoll);
}

TEST_F(PropDropTest, PawContactsCountOnlyWhileThePropIsDragged) {
  pw.character("Cat", {0, 0});
  Prop_Controller& p = pw.prop("Toy", {0, 0, -11});  // lies over the paws from the start
  pw.frames(3);
  EXPECT_FALSE(p.overLeftPaw);
  EXPECT_FALSE(p.overRightPaw);
}

// ---- the release rules

TEST_F(PropDropTest, APropOverTheWashingMachineIsOfferedToNoPaw) {
  pw.character("Cat", {0, 0});
  // The drum covers both paws, so the prop touches all three at the moment of release. The machine
  // contact is what keeps it from the paws.
  engine::GameObject& drum = pw.target("Drum", "Machine", {0, 0}, {3, 3});
  drum.addComponent<MACHINE_Container>();
  Prop_Controller& p = freeProp();
  pw.dropAt(p, {0, 0});
  EXPECT_TRUE(p.overMachine);
  EXPECT_FALSE(p.isChildedToDoll);
}

TEST_F(PropDropTest, APropOverAContainerIsAlsoOfferedToAPaw) {
  auto cat = pw.character("Cat", {0, 0});
  // This is the same layout as with the washing machine, but a container does not bar the paws:
  // its flag stays set and the left paw still takes the prop.
  pw.target("Basket", "Container", {0, 0}, {3, 3});
  Prop_Controller& p = freeProp();
  pw.dropAt(p, {0, 0});
  EXPECT_TRUE(p.overContainer);
  EXPECT_EQ(p.transform().parent(), &cat.left->transform());
}

TEST_F(PropDropTest, APropOverAnOpenBinIsThrownAwayWithTheBinsSoundAndEffect) {
  engine::GameObject& bin = pw.target("BinOpening", "Bin", {5, 0});
  Prop_Controller& p = freeProp();
  pw.dropAt(p, {5, 0});
  // The prop is switched off, not destroyed, so references to it stay usable after it has been
  // thrown away.
  EXPECT_FALSE(p.gameObject().activeSelf());
  EXPECT_TRUE(played("BinOpening"));
  EXPECT_TRUE(bin.getComponent<engine::ParticleSystem>()->isPlaying());
}

TEST_F(PropDropTest, OverAClosedBinThePropFalls) {
  engine::GameObject& bin = pw.target("BinOpening", "Bin", {5, 0});
  // The contact needs an enabled collider, so a shut bin is simply one that the prop cannot touch;
  // no separate open flag is set here.
  bin.getComponent<engine::BoxCollider2D>()->setEnabled(false);  // the lid is shut
  Prop_Controller& p = freeProp();
  pw.dropAt(p, {5, 0});
  EXPECT_TRUE(p.gameObject().activeSelf());
  EXPECT_FALSE(p.myRigidbody2D->isKinematic());
  EXPECT_FALSE(played("BinOpening"));
}

TEST_F(PropDropTest, APropThrownInTheBinNextToACharacterIsNotAlsoHeld) {
  auto cat = pw.character("Cat", {0, 0});
  // The opening lies over both paws, so each could take the prop. The bin has to be handled first
  // and end the release, or a paw would be left holding an inactive object.
  pw.target("BinOpening", "Bin", {0, 0}, {2, 2});
  Prop_Controller& p = freeProp();
  pw.dropAt(p, {0, 0});
  EXPECT_FALSE(p.gameObject().activeSelf());
  EXPECT_FALSE(cat.left->currentlyHoldingProp);
  EXPECT_FALSE(cat.right->currentlyHoldingProp);
  EXPECT_EQ(p.transform().parent(), &pw.root->transform());
}

// The flushed value drives all the expectations: the active state, the saved state, the sound and
// the effect must agree.
struct ToiletCase {
  std::string tag;
  bool flushed;
};

class ToiletTest : public PropDropTest, public ::testing::WithParamInterface<ToiletCase> {};

TEST_P(ToiletTest, OnlyToiletPaperGoesDownTheToilet) {
  const ToiletCase& c = GetParam();
  engine::GameObject& toilet = pw.target("Toilet", "Toilet", {5, 0});
  Prop_Controller& p = freeProp(c.tag);
  pw.dropAt(p, {5, 0});
  EXPECT_EQ(p.gameObject().activeSelf(), !c.flushed);
  // The saved state has to carry the disabled mark too, or the saved data would disagree with the
  // prop that has gone.
  EXPECT_EQ(p.propSavedState.isDisabled, c.flushed);
  EXPECT_EQ(played("Toilet"), c.flushed);
  EXPECT_EQ(toilet.getComponent<engine::ParticleSystem>()->isPlaying(), c.flushed);
  if (!c.flushed) {
    EXPECT_FALSE(p.myRigidbody2D->isKinematic());
  }
}

// "ToiletRoll" is the near miss: its tag starts like that of the paper, so comparing just the
// beginning would flush it.
INSTANTIATE_TEST_SUITE_P(PropToilet, ToiletTest,
                         ::testing::Values(ToiletCase{"ToiletPaper", true}, ToiletCase{"ToiletRoll", false},
                                           ToiletCase{"Food", false}, ToiletCase{"Untagged", false}),
                         [](const auto& info) { return info.param.tag; });

TEST_F(PropDropTest, APropDroppedOnTheDrawerSlidesDownAndStaysKinematic) {
  pw.target("Drawer", "CharacterDrawer", {5, -3}, {6, 4});
  Prop_Controller& p = freeProp();
  // The slide goes from y = -2 to y = -7, while the drawer area, 4 high around -3, ends at -5. The
  // prop therefore leaves the area on its way and must stay kinematic even so.
  pw.dropAt(p, {5, -2});
  EXPECT_TRUE(p.overCD);
  EXPECT_TRUE(p.myRigidbody2D->isKinematic());
  pw.seconds(0.1);
  EXPECT_GT(p.transform().position().y, -7);
  EXPECT_LT(p.transform().position().y, -2);
  // Together with the first wait this makes 0.22 seconds, by which the slide must be over; the
  // first check at 0.1 seconds must still find it under way.
  pw.seconds(0.12);
  EXPECT_EQ(p.transform().position(), Vec3(5, -7, 0));
  EXPECT_TRUE(p.myRigidbody2D->isKinematic());
  pw.seconds(0.5);
  EXPECT_EQ(p.transform().position(), Vec3(5, -7, 0));
}

TEST_F(PropDropTest, AHeldPropDoesNotSlideIntoTheDrawer) {
  // The character stands inside the drawer area, so paw and drawer both apply. The paw has to win,
  // since a slide would pull the prop out of the hand that holds it.
  auto cat = pw.character("Cat", {5, -2});
  pw.target("Drawer", "CharacterDrawer", {5, -3}, {6, 4});
  Prop_Controller& p = freeProp();
  pw.dropAt(p, {5, -2});
  ASSERT_TRUE(p.isChildedToDoll);
  const Vec3 held = p.transform().position();
  pw.seconds(0.3);
  EXPECT_EQ(p.transform().position(), held);
  EXPECT_EQ(p.transform().parent(), &cat.left->transform());
}

// ---- what keeps a prop from settling

struct OverCase {
  std::string name;
  std::string tag;
  bool seated;
  bool overDoll;
};

class OverCharacterTest : public PropDropTest, public ::testing::WithParamInterface<OverCase> {};

TEST_P(OverCharacterTest, APropOverAStandingCharacterOrAMaskDoesNotSettleWhileThatLasts) {
  const OverCase& c = GetParam();
  pw.floor("Floor", -2, 4);
  // The character itself is far away, so its paws cannot catch the prop. Its body part alone is
  // placed over the floor, and the chair state is found through the parent.
  auto cat = pw.character("Cat", {30, 30});
  cat.doll->OnChair = c.seated;
  engine::GameObject& body = pw.target("Body", c.tag, {0, -1.5f}, {1, 1});
  // The true keeps the world position, so the body stays at (0, -1.5) instead of moving along with
  // its new parent.
  body.transform().setParent(&cat.doll->transform(), true);
  Prop_Controller& p = freeProp();
  pw.dropAt(p, {0, -1.7f});
  EXPECT_EQ(p.overDoll, c.overDoll);
  EXPECT_EQ(p.myRigidbody2D->isKinematic(), !c.overDoll);
  EXPECT_EQ(layerOf(p), c.overDoll ? "Floor20" : "Floor04");
  if (c.tag == "Doll") {
    // A seated character must not be stored either, as the prop is treated as if nobody were
    // there.
    EXPECT_EQ(p.dollObject.get(), c.overDoll ? &body : nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(PropOverCharacter, OverCharacterTest,
                         ::testing::Values(OverCase{"StandingCharacter", "Doll", false, true},
                                           OverCase{"SeatedCharacter", "Doll", true, false},
                                           OverCase{"PropMask", "PropMask", true, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PropDropTest, APropDroppedOnACharacterLandsOnTheFloorOnceClearOfIt) {
  // A floor whose area reaches well below its line, as the room floors do.
  engine::GameObject& floor = pw.floor("Floor", -2, 4);
  // The box is 3.4 high around a centre 1.4 below the object, so it reaches from 0.3 above to 3.1
  // below. The foot is therefore still inside it when the prop has fallen clear of the character.
  floor.getComponent<engine::BoxCollider2D>()->setSize({8, 3.4f});
  floor.getComponent<engine::BoxCollider2D>()->setOffset({0, -1.4f});
  pw.target("Body", "Doll", {0, -1}, {1, 2});  // a character standing on that floor
  Prop_Controller& p = freeProp();
  pw.dropAt(p, {0, -0.5f});
  EXPECT_FALSE(p.myRigidbody2D->isKinematic());
  // The body ends at y = -2. The prop, 0.6 high, is clear of it once its root is below -2.3, and
  // settling then lifts it back to -1.7.
  pw.seconds(1);
  EXPECT_TRUE(p.myRigidbody2D->isKinematic());  // at the character's feet
  EXPECT_EQ(layerOf(p), "Floor04");
  EXPECT_FLOAT_EQ(p.transform().position().y, -2 + 0.3f);
}

// The character under the prop is dragged low, along with it: the prop falls out of the floor's
// area before it is clear. It still lands on that floor rather than falling out of the house.
TEST_F(PropDropTest, APropStillOverACharacterBelowItsFloorLandsOnThatFloorOnceClear) {
  pw.floor("Floor", -2, 4);
  // The body is 16 high around -4, so it spans 4 to -12. The prop stays inside it during the whole
  // fall and passes the thin floor without being able to settle.
  engine::GameObject& body = pw.target("Body", "Doll", {0, -4}, {1, 16});
  Prop_Controller& p = freeProp();
  pw.dropAt(p, {0, -0.5f});
  pw.seconds(1.5);
  ASSERT_FALSE(p.collidingWithFloor);
  ASSERT_LT(p.transform().position().y, -3) << "the prop should have fallen past the floor";
  EXPECT_FALSE(p.myRigidbody2D->isKinematic());

  // Removing the body ends the contact. The foot touches no floor by now, so the prop has to
  // return to the floor it passed while it was blocked.
  body.transform().setPosition({30, -4, 0});
  pw.frames(3);
  EXPECT_TRUE(p.myRigidbody2D->isKinematic());
  pw.seconds(0.3);  // the landing bounce
  EXPECT_EQ(layerOf(p), "Floor04");
  EXPECT_FLOAT_EQ(p.transform().position().y, -2 + 0.3f);

  // A floor only characters stand on is no place to land, blocked or not.
  Prop_Controller& q = pw.prop("Other", {-30, 5, -11});
  // This floor lies around x = 8, away from the first one, so the second prop passes no floor that
  // carries props and has none to return to.
  pw.floor("DollFloor", -2, 5, FloorCollidesWith::Doll, 8);
  body.transform().setPosition({8, -4, 0});
  pw.frames(2);
  pw.dropAt(q, {8, 1.5f});
  pw.seconds(1.5);
  body.transform().setPosition({30, -4, 0});
  pw.frames(3);
  EXPECT_FALSE(q.myRigidbody2D->isKinematic());
}

// A cupboard on the wall: a hidden shelf (floor -2) inside, the room floor (floor 4) well below,
// and in front of the shelf something the prop is let go over. Only a character keeps the shelf
// as the prop's landing place once the prop is clear of it; behind a closed door, or over a prop
// mask alone, the prop falls past the shelf to the floor below.
struct ShelfBlockerCase {
  std::string name;
  std::string tag;
  bool closedDoor;  // an ENV_Door or ENV_DoubleDoor on the blocker, closed
  std::string landsOn;
  float restY;
};

// GoogleTest finds this function through the type's namespace and uses it in failure messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const ShelfBlockerCase& c, std::ostream* os) { *os << c.name; }

class ShelfBlockerTest : public PropDropTest, public ::testing::WithParamInterface<ShelfBlockerCase> {};

TEST_P(ShelfBlockerTest, APropLetGoInFrontOfAShelfLandsWhereItBelongs) {
  const ShelfBlockerCase& c = GetParam();
  // The two surfaces are three units apart, so the resting heights -0.7 and -3.7 tell clearly
  // which one the prop landed on.
  pw.floor("Shelf", -1, -2, FloorCollidesWith::Both, 0, 2);
  pw.floor("RoomFloor", -4, 4, FloorCollidesWith::Both, 0, 20);
  engine::GameObject& blocker = pw.target("Front", c.tag, {0, -1}, {2, 2});
  if (c.tag == Tag::CupboardDoor) blocker.addComponent<ENV_Door>().doorOpen = false;
  if (c.tag == Tag::ClosetDoor) blocker.addComponent<ENV_DoubleDoor>().doorOpen = false;
  Prop_Controller& p = freeProp();
  pw.dropAt(p, {0, -0.7f});  // its foot on the shelf, behind what is in front of it
  // The door is counted, while the mask and the character are not; those two hold the prop back
  // through a flag of their own.
  EXPECT_EQ(p.cupboardCount, c.closedDoor ? 1 : 0);
  EXPECT_FALSE(p.myRigidbody2D->isKinematic()) << "it does not settle on the shelf";
  pw.seconds(2);
  EXPECT_TRUE(p.myRigidbody2D->isKinematic());
  EXPECT_EQ(layerOf(p), c.landsOn);
  EXPECT_FLOAT_EQ(p.transform().position().y, c.restY);
}

// All four cases refuse the shelf at first. The character case ends at -0.7, above the point where
// the prop gets clear, because the front reaches down to -2 and the prop is then lifted back.
INSTANTIATE_TEST_SUITE_P(
    PropShelfBlockers, ShelfBlockerTest,
    ::testing::Values(ShelfBlockerCase{"ClosedCupboardDoor", "CupboardDoor", true, "Floor04", -4 + 0.3f},
                      ShelfBlockerCase{"ClosedClosetDoor", "ClosetDoor", true, "Floor04", -4 + 0.3f},
                      ShelfBlockerCase{"PropMask", "PropMask", false, "Floor04", -4 + 0.3f},
                      ShelfBlockerCase{"Character", "Doll", false, "HiddenShelves02", -1 + 0.3f}),
    [](const auto& info) { return info.param.name; });

TEST_F(PropDropTest, AClosedCupboardDoorCountsOnceAndLeavingItNeverTakesTheCountBelowZero) {
  pw.floor("Shelf", -2, -2);
  engine::GameObject& door = pw.target("Door", "CupboardDoor", {0, -1.7f}, {2, 2});
  // The door is left as created, which counts as closed. That is why the prop's arrival raises the
  // count without doorOpen being set.
  door.addComponent<ENV_Door>();
  Prop_Controller& p = freeProp();
  pw.dropAt(p, {0, -1.7f});  // root and foot both behind the door, foot on the shelf
  // Two colliders of the prop enter the door but the count is 1. Counting both would make the
  // balance depend on which of them leaves.
  EXPECT_EQ(p.cupboardCount, 1);
  EXPECT_FALSE(p.myRigidbody2D->isKinematic()) << "behind a closed door it does not settle";
  EXPECT_EQ(layerOf(p), "Floor20");

  pw.dragTo(p, {6, 3});
  EXPECT_EQ(p.cupboardCount, 0);

  pw.dragTo(p, {0, -1.7f});
  ASSERT_EQ(p.cupboardCount, 1);
  // Leaving must stop at zero. At -1, the next closed door would bring the count just to 0, and
  // the prop would settle behind it.
  p.cupboardCount = 0;  // as for a door that was open when the prop came in
  pw.dragTo(p, {6, 3});
  EXPECT_EQ(p.cupboardCount, 0);
}

// Both door types offer a doorOpen member, so one body serves for both. The count is decided on
// entry: a door that closes later does not raise it, and leaving through that closed door must not
// lower it.
template <class Door>
void doorClosingWhileThePropIsInside(PropWorld& pw, const char* tag) {
  engine::GameObject& door = pw.target("Door", tag, {0, 0}, {2, 2});
  auto& d = door.addComponent<Door>();
  d.doorOpen = true;
  Prop_Controller& p = pw.prop("Toy", {-30, 5, -11});
  pw.frames(2);
  pw.dropAt(p, {0, 0});
  EXPECT_EQ(p.cupboardCount, 0);
  d.doorOpen = false;
  // The contact goes on during these frames, so a count updated on each step, and not just on
  // entry, would show here.
  pw.frames(3);
  EXPECT_EQ(p.cupboardCount, 0);
  pw.dragTo(p, {6, 3});
  EXPECT_EQ(p.cupboardCount, 0);
}

TEST_F(PropDropTest, ACupboardDoorThatClosesWhileThePropIsInsideDoesNotCount) {
  doorClosingWhileThePropIsInside<ENV_Door>(pw, Tag::CupboardDoor);
}

TEST_F(PropDropTest, AClosetDoorThatClosesWhileThePropIsInsideDoesNotCount) {
  doorClosingWhileThePropIsInside<ENV_DoubleDoor>(pw, Tag::ClosetDoor);
}

// The closed state again comes from the component's initial value. The count is shared by both
// door types, so settling needs to look at one number.
TEST_F(PropDropTest, AClosedClosetDoorCountsLikeACupboardDoor) {
  engine::GameObject& closet = pw.target("Closet", "ClosetDoor", {0, 0}, {2, 2});
  closet.addComponent<ENV_DoubleDoor>();
  Prop_Controller& p = freeProp();
  pw.dropAt(p, {0, 0});
  EXPECT_EQ(p.cupboardCount, 1);
}

TEST_F(PropDropTest, AContactOfTheFootAloneIsNotAContactOfTheProp) {
  // The door is 0.04 high around -0.37, so it spans -0.39 to -0.35. The root collider ends at -0.3
  // and misses it, which leaves the foot as the one part that can touch.
  engine::GameObject& door = pw.target("Door", "CupboardDoor", {0, -0.37f}, {2, 0.04f});
  door.addComponent<ENV_Door>();
  Prop_Controller& p = freeProp();
  pw.dropAt(p, {0, 0});  // the foot, 0.3 below the root, touches the thin door; the root does not
  EXPECT_EQ(p.cupboardCount, 0);
}

TEST_F(PropDropTest, FlagsSetDuringADragStayUntilTheirContactEnds) {
  pw.target("BinOpening", "Bin", {5, 0});
  Prop_Controller& p = freeProp();
  pw.dragTo(p, {5, 0});
  EXPECT_TRUE(p.overOpenBin);
  // The prop is moved away while still held, so the flag is cleared by the end of the contact and
  // not by the release.
  p.transform().setPosition({-5, 0, -3});
  pw.frames(3);
  EXPECT_FALSE(p.overOpenBin);
  // The reference outlives the contact, so it cannot serve as proof that the prop is over a bin.
  // The release has to go by the flag, or this prop would vanish far from any bin.
  EXPECT_TRUE(p.binObject) << "the reference stays";
  p.OnTouchEnded();
  EXPECT_TRUE(p.gameObject().activeSelf());
}

TEST_F(PropDropTest, AHatTakenOffItsHeadForgetsTheHead) {
  engine::GameObject& head = pw.target("Head", "DollHead", {5, 0});
  Prop_Controller& hat = freeProp("Hat");
  pw.dragTo(hat, {5, 0});
  EXPECT_TRUE(hat.overDollHead);
  EXPECT_EQ(hat.dollHeadObject.get(), &head);
  hat.transform().setPosition({-5, 0, -3});
  pw.frames(3);
  EXPECT_FALSE(hat.overDollHead);
  // Unlike the bin reference, this one is cleared together with its flag, so a hat let go
  // elsewhere has no head left to be put on.
  EXPECT_EQ(hat.dollHeadObject.get(), nullptr);
}

}  // namespace
