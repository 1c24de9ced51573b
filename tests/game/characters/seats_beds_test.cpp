// Seats and beds: sitting on a free seat, the slide into a free bed, sleeping, waking, the bed
// slots of the shared store, and a sleeper laid back into its bed after a level change.
#include <gtest/gtest.h>

#include <cmath>

#include "doll_rig.h"
#include "game/characters/ENV_Bed.h"
#include "game/characters/ENV_Seat.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/props/Prop_Accessory.h"
#include "game/props/Prop_Hat.h"

namespace pawhouse {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using namespace pawhouse::testing;

constexpr float kEps = 1e-4f;
// Standing characters have their root 0.9 above this, at -3.6, which is the height the tests below
// create them at.
constexpr float kFloorY = -4.5f;

// The seat-contact point and the blanket, as the character templates give them.
void addSeatParts(engine::World& w, DollRig& r, int dollID) {
  // Seats and beds record this child as their occupant after a drop, so tests compare dollInChair
  // and dollInBed with dollsArse and not with the root. With the root at y = -3.4 its box covers
  // -4.06 to -3.86, inside a chair area at -3.5 that covers -4.2 to -2.8.
  GameObject& butt = w.createObject("Butt", &r.root->transform());
  butt.setTag(Tag::Butt);
  butt.setLayer(Layer::IgnoreRaycast);
  butt.transform().setLocalPosition({0, -0.56f, 0});
  auto& box = butt.addComponent<engine::BoxCollider2D>();
  box.setSize({0.5f, 0.2f});
  box.setTrigger(true);
  GameObject& blanket = w.createObject("Blanket", &r.root->transform());
  blanket.addComponent<engine::SpriteRenderer>();
  blanket.setActive(false);
  r.doll->dollsArse = &butt;
  r.doll->myBlanket = &blanket;
  r.doll->redBlanket = sprite(w, "blanket_red");
  r.doll->greenBlanket = sprite(w, "blanket_green");
  r.doll->dollID = dollID;
}

// dollID is the number a bed slot of the store keeps for its sleeper. Zero marks an empty slot
// there and a bed re-links only 1 to 6, so stay within that range.
DollRig makeCharacter(engine::World& w, int dollID, Vec3 at = {0, 0, 0}) {
  DollRig r = makeDoll(w, {at});
  addSeatParts(w, r, dollID);
  return r;
}

ENV_Seat& makeSeat(engine::World& w, Vec2 at, Vec2 seatPosition) {
  GameObject& chair = makeArea(w, Tag::Chair, at, {1.2f, 1.4f});
  auto& seat = chair.addComponent<ENV_Seat>();
  seat.seatPosition = seatPosition;
  return seat;
}

// A bed at y = -3.9 lays a cat at -3.6, since bedPosition is 0.3 above the area's centre. The bed
// enters itself in the store by its number as it wakes, so a test that reads slots makes the store
// first.
ENV_Bed& makeBed(engine::World& w, int number, Vec2 at, ENV_Bed::bedDirection dir,
                 ENV_Bed::blanketColour colour = ENV_Bed::blanketColour::red, int order = 7) {
  w.beginBatch();  // set up before it wakes and registers, as a scene sets it up
  GameObject& obj = makeArea(w, Tag::Bed, at, {2.6f, 1.2f});
  auto& bed = obj.addComponent<ENV_Bed>();
  bed.bedNumber = number;
  bed.bedPosition = {at.x, at.y + 0.3f};
  bed.thisBedDirection = dir;
  bed.thisBlanketColour = colour;
  bed.OrderInBed = order;
  w.endBatch();
  return bed;
}

PERSISTENCE& makeStore(engine::World& w) {
  return w.createObject("PERSISTENCE").addComponent<PERSISTENCE>();
}

engine::GameObject& blanketOf(const DollRig& r) { return *r.doll->myBlanket.get(); }
// Zero is upright; a sleeper lies at -90 in a bed facing right and at 90 in one facing left.
float turn(const DollRig& r) { return r.root->transform().rotation().degrees(); }

// The floor reaches from x = -20 to 20, so a drop that a seat or bed refuses still has a floor to
// land on. Tests that loop over cases build a world per case, so that no occupant carries over
// from the case before.
class SeatsBedsTest : public ::testing::Test {
 protected:
  void SetUp() override { makeFloor(w, 4, {0, kFloorY}, FloorCollidesWith::Both, 40); }
  engine::World w;
};

// ---- seats

TEST_F(SeatsBedsTest, ACharacterLetGoOverAFreeSeatSitsOnItWithTheSittingLook) {
  DollRig cat = makeCharacter(w, 1, {5, -3.6f, 0});
  // The seat position differs from both the area's centre and the drop point on both axes, so the
  // checks below hold only if the character moved to seatPosition itself.
  ENV_Seat& seat = makeSeat(w, {0, -3.5f}, {0.1f, -3.2f});
  dragAndDrop(w, cat, {0.3f, -3.4f});

  EXPECT_EQ(cat.layer(), "Furniture");
  EXPECT_NEAR(cat.position().x, 0.1f, kEps);
  EXPECT_NEAR(cat.position().y, -3.2f, kEps);
  EXPECT_NEAR(cat.position().z, -10.0f, kEps);
  EXPECT_TRUE(cat.body2d->isKinematic());
  EXPECT_TRUE(seat.isOccupied);
  EXPECT_EQ(seat.dollInChair.get(), cat.doll->dollsArse.get());
  EXPECT_TRUE(cat.body->isSitting);
  EXPECT_EQ(cat.body->mySpriteRenderer->sprite->name, "outfit0_sit");
}

TEST_F(SeatsBedsTest, TheSecondCharacterOnAnOccupiedSeatKeepsItsFloorPlacement) {
  DollRig cat = makeCharacter(w, 1, {5, -3.6f, 0});
  DollRig kitten = makeCharacter(w, 2, {8, -3.6f, 0});
  ENV_Seat& seat = makeSeat(w, {0, -3.5f}, {0, -3.2f});
  dragAndDrop(w, cat, {0, -3.4f});
  dragAndDrop(w, kitten, {0.2f, -3.4f});

  EXPECT_EQ(seat.dollInChair.get(), cat.doll->dollsArse.get());
  EXPECT_EQ(kitten.layer(), "Floor04");
  // Refused by the seat, it gets the usual floor height, -4.5 + 0.9 = -3.6, and keeps the x it was
  // let go at.
  EXPECT_NEAR(kitten.position().y, kFloorY + 0.9f, kEps);
  EXPECT_NEAR(kitten.position().x, 0.2f, kEps);
  EXPECT_FALSE(kitten.body->isSitting);
}

TEST_F(SeatsBedsTest, ACharacterLetGoAgainOnItsOwnSeatSitsAgain) {
  DollRig cat = makeCharacter(w, 1, {5, -3.6f, 0});
  ENV_Seat& seat = makeSeat(w, {0, -3.5f}, {0, -3.2f});
  dragAndDrop(w, cat, {0, -3.4f});
  // The press alone ends the sitting look. The character stays over the seat's area, so the
  // release must accept a seat that may still count this same character as its occupant.
  cat.doll->OnTouchBegan();
  EXPECT_FALSE(cat.body->isSitting);
  frames(w, 2);
  cat.doll->OnTouchEnded();  // still over the seat it holds

  EXPECT_TRUE(cat.body->isSitting);
  EXPECT_EQ(cat.layer(), "Furniture");
  EXPECT_EQ(seat.dollInChair.get(), cat.doll->dollsArse.get());
}

TEST_F(SeatsBedsTest, ASeatIsFreedWhenItsSitterIsTakenAwayAndAnotherMaySit) {
  DollRig cat = makeCharacter(w, 1, {5, -3.6f, 0});
  DollRig kitten = makeCharacter(w, 2, {8, -3.6f, 0});
  ENV_Seat& seat = makeSeat(w, {0, -3.5f}, {0, -3.2f});
  dragAndDrop(w, cat, {0, -3.4f});
  // Moving from x = 0 to 4 takes the contact box out of the 1.2 wide area, which frees the seat.
  // Without that the next character would be refused.
  dragAndDrop(w, cat, {4, -3.4f});
  EXPECT_FALSE(seat.isOccupied);
  EXPECT_FALSE(seat.dollInChair);
  dragAndDrop(w, kitten, {0, -3.4f});
  EXPECT_EQ(seat.dollInChair.get(), kitten.doll->dollsArse.get());
}

TEST_F(SeatsBedsTest, LetGoOverOneOfTwoSeatsSideBySideItSitsOnTheNearerOne) {
  // The seats' areas cover -1.1 to 0.1 and -0.1 to 1.1, and the contact box is 0.5 wide. At -0.45
  // it reaches only the left area; at -0.1 it covers -0.35 to 0.15 and touches both, so there
  // distance decides: 0.4 to the left seat against 0.6 to the right.
  for (float x : {-0.45f, 0.45f, -0.1f, 0.1f}) {
    engine::World world;
    makeFloor(world, 4, {0, kFloorY}, FloorCollidesWith::Both, 40);
    DollRig cat = makeCharacter(world, 1, {5, -3.6f, 0});
    ENV_Seat& left = makeSeat(world, {-0.5f, -3.5f}, {-0.5f, -3.2f});
    ENV_Seat& right = makeSeat(world, {0.5f, -3.5f}, {0.5f, -3.2f});
    dragAndDrop(world, cat, {x, -3.4f});
    ENV_Seat& nearer = x < 0 ? left : right;
    EXPECT_EQ(nearer.dollInChair.get(), cat.doll->dollsArse.get()) << x;
    EXPECT_FALSE((x < 0 ? right : left).isOccupied) << x;
    EXPECT_NEAR(cat.position().x, nearer.seatPosition.x, kEps) << x;
  }
}

TEST_F(SeatsBedsTest, LetGoBetweenTwoBedsItSleepsInTheNearerOne) {
  // Let go at -0.2, the character is 1.3 from the left bed's centre and 1.7 from the right one's;
  // 0.2 mirrors this. No more frames run before the checks, so the bed is taken at the release,
  // before the slide is over.
  for (float x : {-0.2f, 0.2f}) {
    engine::World world;
    makeFloor(world, 4, {0, kFloorY}, FloorCollidesWith::Both, 40);
    DollRig cat = makeCharacter(world, 1, {5, -3.6f, 0});
    ENV_Bed& left = makeBed(world, 1, {-1.5f, -3.9f}, ENV_Bed::bedDirection::left);
    ENV_Bed& right = makeBed(world, 2, {1.5f, -3.9f}, ENV_Bed::bedDirection::right);
    dragAndDrop(world, cat, {x, -3.5f});
    EXPECT_TRUE((x < 0 ? left : right).isOccupied) << x;
    EXPECT_FALSE((x < 0 ? right : left).isOccupied) << x;
  }
}

TEST_F(SeatsBedsTest, EachSpeciesSitsAtItsOwnHeightOnTheSameSeat) {
  struct Case {
    Doll_Controller::species species;
    float rootAboveCatRoot;
  };
  // The seat holds one position for both species and the kitten's offset comes on top: with the
  // seat at -3.2 a cat's root stops at -3.2 and a kitten's at -3.34.
  for (const Case& c : {Case{Doll_Controller::species::cat, 0}, Case{Doll_Controller::species::kitten, -0.14f}}) {
    engine::World world;
    makeFloor(world, 4, {0, kFloorY}, FloorCollidesWith::Both, 40);
    DollRig r = makeCharacter(world, 1, {5, -3.6f, 0});
    r.doll->thisDoll = c.species;
    makeSeat(world, {0, -3.5f}, {0, -3.2f});
    dragAndDrop(world, r, {0, -3.4f});
    EXPECT_NEAR(r.position().y, -3.2f + c.rootAboveCatRoot, kEps) << static_cast<int>(c.species);
  }
}

// ---- beds

TEST_F(SeatsBedsTest, ASleeperLiesTurnedForItsBedWithTheBlanketAndEyesShut) {
  struct Case {
    ENV_Bed::bedDirection dir;
    ENV_Bed::blanketColour colour;
    float degrees;
    bool flipped;
    const char* blanket;
  };
  // Facing right goes with -90 degrees and a flipped blanket, facing left with 90 and an unflipped
  // one.
  for (const Case& c : {Case{ENV_Bed::bedDirection::right, ENV_Bed::blanketColour::green, -90, true, "blanket_green"},
                        Case{ENV_Bed::bedDirection::left, ENV_Bed::blanketColour::red, 90, false, "blanket_red"}}) {
    SCOPED_TRACE(c.blanket);
    engine::World world;
    makeFloor(world, 4, {0, kFloorY}, FloorCollidesWith::Both, 40);
    PERSISTENCE& store = makeStore(world);
    DollRig cat = makeCharacter(world, 3, {6, -3.6f, 0});
    ENV_Bed& bed = makeBed(world, 2, {0, -3.9f}, c.dir, c.colour, 7);
    EXPECT_EQ(store.transformBed02.get(), &bed.transform());
    EXPECT_FALSE(world.log().contains("Problem inside ENV_Bed > PersistMyTransfrom"));
    dragAndDrop(world, cat, {0.4f, -3.5f});
    EXPECT_FALSE(cat.doll->myCollider2D->enabled());  // sliding in
    // 20 frames are 0.33 s, enough for the 0.2 s slide to end; dollIsSleeping is set and the
    // collider is back on only then.
    frames(world, 20);

    EXPECT_NEAR(turn(cat), c.degrees, 0.01f);
    EXPECT_NEAR(cat.position().x, 0, kEps);
    EXPECT_NEAR(cat.position().y, -3.6f, kEps);
    EXPECT_NEAR(cat.position().z, -10, kEps);
    EXPECT_EQ(cat.layer(), "HiddenDoll");
    EXPECT_EQ(cat.group->sortingOrder, 7);
    EXPECT_TRUE(blanketOf(cat).activeSelf());
    auto* quilt = blanketOf(cat).getComponent<engine::SpriteRenderer>();
    EXPECT_EQ(quilt->sprite->name, c.blanket);
    EXPECT_EQ(quilt->flipY, c.flipped);
    EXPECT_FALSE(cat.body->gameObject().activeSelf());
    EXPECT_FALSE(cat.leftArm->gameObject().activeSelf());
    EXPECT_FALSE(cat.rightArm->gameObject().activeSelf());
    EXPECT_EQ(cat.head->leftEye->sprite->name, "eye_closed");
    EXPECT_EQ(cat.head->rightEye->sprite->name, "eye_closed");
    EXPECT_FALSE(cat.animator->enabled());
    EXPECT_TRUE(cat.doll->dollIsSleeping);
    EXPECT_TRUE(cat.head->dollIsSleeping);
    EXPECT_TRUE(cat.face->dollIsSleeping);
    EXPECT_EQ(cat.head->directionDollIsSleeping, c.dir);
    EXPECT_TRUE(cat.doll->myCollider2D->enabled());
    EXPECT_TRUE(bed.isOccupied);
    EXPECT_EQ(bed.dollInBed.get(), cat.doll->dollsArse.get());
    EXPECT_TRUE(store.isOccupiedBed02);
    EXPECT_EQ(store.dollInBed02, 3);
  }
}

TEST_F(SeatsBedsTest, TheSlideTakesAFifthOfASecondAndTurnsOnTheWay) {
  DollRig cat = makeCharacter(w, 1, {6, -3.6f, 0});
  makeBed(w, 1, {0, -3.9f}, ENV_Bed::bedDirection::right);
  dragAndDrop(w, cat, {1.0f, -3.5f});
  // Halfway in time the angle is only bounded to between -89 and -1, so the test does not depend
  // on how the turn is eased. Seven more frames make 13, or 0.217 s, just past the end.
  frames(w, 6);  // 0.1 s of 0.2 s
  EXPECT_GT(turn(cat), -89.0f);
  EXPECT_LT(turn(cat), -1.0f);
  EXPECT_FALSE(cat.doll->dollIsSleeping);
  frames(w, 7);
  EXPECT_TRUE(cat.doll->dollIsSleeping);
}

TEST_F(SeatsBedsTest, ASleeperKeepsItsBedOrderWhenOthersAreSetDown) {
  DollRig cat = makeCharacter(w, 1, {6, -3.6f, 0});
  DollRig kitten = makeCharacter(w, 2, {9, -3.6f, 0});
  makeBed(w, 1, {0, -3.9f}, ENV_Bed::bedDirection::left, ENV_Bed::blanketColour::red, 5);
  dragAndDrop(w, cat, {0, -3.5f});
  frames(w, 20);
  // Further drops could deal out new sorting orders. The sleeper has to keep the bed's 5 in its
  // sorting group and in the controller's own field.
  dragAndDrop(w, kitten, {9, -3.5f});
  dragAndDrop(w, kitten, {10, -3.5f});
  EXPECT_EQ(cat.group->sortingOrder, 5);
  EXPECT_EQ(cat.doll->myOrderInLayer, 5);
}

TEST_F(SeatsBedsTest, AnOccupiedBedRefusesAnotherCharacterAndItsOwnSleeperAlike) {
  PERSISTENCE& store = makeStore(w);
  DollRig cat = makeCharacter(w, 1, {6, -3.6f, 0});
  DollRig kitten = makeCharacter(w, 2, {9, -3.6f, 0});
  ENV_Bed& bed = makeBed(w, 3, {0, -3.9f}, ENV_Bed::bedDirection::left);
  dragAndDrop(w, cat, {0, -3.5f});
  frames(w, 20);
  dragAndDrop(w, kitten, {0.5f, -3.5f});
  frames(w, 20);

  EXPECT_FALSE(kitten.doll->dollIsSleeping);
  EXPECT_EQ(kitten.layer(), "Floor04");
  EXPECT_NEAR(turn(kitten), 0, 0.01f);
  EXPECT_EQ(bed.dollInBed.get(), cat.doll->dollsArse.get());
  EXPECT_EQ(store.dollInBed03, 1);

  // The bed's own sleeper checked again without being picked up: the bed still counts it.
  cat.doll->CheckIfDollIsSleeping(true, &bed.transform());
  frames(w, 20);
  EXPECT_NEAR(turn(cat), 90, 0.01f);
  EXPECT_TRUE(cat.doll->dollIsSleeping);
}

TEST_F(SeatsBedsTest, PickingUpASleeperFreesBedAndSlotAtOnceAndStandsItsWearablesUp) {
  PERSISTENCE& store = makeStore(w);
  DollRig cat = makeCharacter(w, 4, {6, -3.6f, 0});
  GameObject& hat = w.createObject("Hat", &cat.head->transform());
  auto& hatPart = hat.addComponent<Prop_Hat>();
  cat.head->isWearingHat = true;
  cat.head->hatOnHead = &hat;
  GameObject& glasses = w.createObject("Glasses", &cat.face->transform());
  auto& glassesPart = glasses.addComponent<Prop_Accessory>();
  cat.face->isWearingGlasses = true;
  cat.face->glassesOnHead = &glasses;
  ENV_Bed& bed = makeBed(w, 4, {0, -3.9f}, ENV_Bed::bedDirection::right);
  dragAndDrop(w, cat, {0, -3.5f});
  frames(w, 20);
  EXPECT_TRUE(hatPart.isRotated);
  EXPECT_EQ(hatPart.hatDirection, ENV_Bed::bedDirection::right);
  EXPECT_TRUE(glassesPart.isRotated);
  EXPECT_EQ(glassesPart.accessoryDirection, ENV_Bed::bedDirection::right);

  // No frame runs between this press and the checks, so all of it, from the freed slot to the
  // upright hat, has to happen inside OnTouchBegan.
  cat.doll->OnTouchBegan();
  EXPECT_FALSE(bed.isOccupied);
  EXPECT_FALSE(bed.dollInBed);
  EXPECT_FALSE(store.isOccupiedBed04);
  EXPECT_EQ(store.dollInBed04, 0);
  EXPECT_FALSE(cat.doll->dollIsSleeping);
  EXPECT_NEAR(turn(cat), 0, 0.01f);
  EXPECT_FALSE(blanketOf(cat).activeSelf());
  EXPECT_TRUE(cat.body->gameObject().activeSelf());
  EXPECT_TRUE(cat.leftArm->gameObject().activeSelf());
  EXPECT_TRUE(cat.rightArm->gameObject().activeSelf());
  EXPECT_TRUE(cat.animator->enabled());
  EXPECT_FALSE(cat.head->dollIsSleeping);
  EXPECT_FALSE(hatPart.isRotated);
  EXPECT_FALSE(glassesPart.isRotated);
}

TEST_F(SeatsBedsTest, PickedUpAgainWhileSlidingInItStandsUpAndTheBedIsFree) {
  PERSISTENCE& store = makeStore(w);
  DollRig cat = makeCharacter(w, 1, {6, -3.6f, 0});
  ENV_Bed& bed = makeBed(w, 1, {0, -3.9f}, ENV_Bed::bedDirection::right);
  dragAndDrop(w, cat, {1.0f, -3.5f});
  // 4 frames are 0.067 s, a third of the slide. The 20 frames after the pick-up would be enough
  // for a slide still running to finish and pull the character back to x = 0.
  frames(w, 4);
  cat.doll->OnTouchBegan();
  cat.root->transform().setPosition({8, -2, -3});
  frames(w, 20);

  EXPECT_NEAR(turn(cat), 0, 0.01f);
  EXPECT_NEAR(cat.position().x, 8, kEps);  // the finger has it, not the slide
  EXPECT_FALSE(cat.doll->dollIsSleeping);
  EXPECT_TRUE(cat.doll->myCollider2D->enabled());
  EXPECT_FALSE(blanketOf(cat).activeSelf());
  EXPECT_FALSE(bed.isOccupied);
  EXPECT_FALSE(store.isOccupiedBed01);
  EXPECT_EQ(store.dollInBed01, 0);
}

TEST_F(SeatsBedsTest, ABedNumberOutsideOneToFourLogsItsLinesAndStillSlides) {
  PERSISTENCE& store = makeStore(w);
  DollRig cat = makeCharacter(w, 2, {6, -3.6f, 0});
  // The store has slots 1 to 4 only, so the bed logs its problem as it wakes. Going to bed logs
  // two more lines, yet the slide carries on and none of the four slots is written.
  makeBed(w, 5, {0, -3.9f}, ENV_Bed::bedDirection::left);
  EXPECT_TRUE(w.log().contains("Problem inside ENV_Bed > PersistMyTransfrom"));
  dragAndDrop(w, cat, {0.5f, -3.5f});
  frames(w, 20);

  EXPECT_TRUE(w.log().contains("Problem inside Doll_Controller > PutDollToBed"));
  EXPECT_TRUE(w.log().contains("Problem inside ENV_Bed > ConnectDollWithBed"));
  EXPECT_TRUE(cat.doll->dollIsSleeping);
  EXPECT_NEAR(cat.position().x, 0, kEps);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_FALSE(store.bedSlot(n).isOccupied) << n;
    EXPECT_EQ(store.bedSlot(n).dollInBed, 0) << n;
  }
}

TEST_F(SeatsBedsTest, AnUnknownBedDirectionHidesTheCharacterWhereItWasLetGoWithoutASlide) {
  DollRig cat = makeCharacter(w, 1, {6, -3.6f, 0});
  // 7 is no known direction, so no turn or slide is chosen. What does not depend on the direction
  // still happens: the bed counts as taken and the character moves to the hidden sorting layer,
  // but it does not count as sleeping.
  ENV_Bed& bed = makeBed(w, 1, {0, -3.9f}, static_cast<ENV_Bed::bedDirection>(7));
  dragAndDrop(w, cat, {0.5f, -3.5f});
  frames(w, 20);
  EXPECT_EQ(cat.layer(), "HiddenDoll");
  EXPECT_NEAR(cat.position().x, 0.5f, kEps);
  EXPECT_NEAR(turn(cat), 0, 0.01f);
  EXPECT_FALSE(cat.doll->dollIsSleeping);
  EXPECT_TRUE(bed.isOccupied);
}

TEST_F(SeatsBedsTest, AKittenLiesLowerAndFurtherTowardsThePillow) {
  DollRig kitten = makeCharacter(w, 2, {6, -3.6f, 0});
  kitten.doll->thisDoll = Doll_Controller::species::kitten;
  makeBed(w, 1, {0, -3.9f}, ENV_Bed::bedDirection::right);
  dragAndDrop(w, kitten, {0.5f, -3.5f});
  frames(w, 20);
  // The bed's own position is x = 0, y = -3.6. A kitten is shifted 0.22 along x and 0.12 down from
  // it, ending at (0.22, -3.72).
  EXPECT_NEAR(kitten.position().x, 0.22f, kEps);
  EXPECT_NEAR(kitten.position().y, -3.6f - 0.12f, kEps);
}

TEST_F(SeatsBedsTest, NotOverItsBedAnyMoreTheBedLetsGoButTheSlotStays) {
  PERSISTENCE& store = makeStore(w);
  DollRig cat = makeCharacter(w, 1, {6, -3.6f, 0});
  ENV_Bed& bed = makeBed(w, 2, {0, -3.9f}, ENV_Bed::bedDirection::left);
  dragAndDrop(w, cat, {0, -3.5f});
  frames(w, 20);
  // With false, the bed gives up its own occupant but the store's slot is left as it was; picking
  // a sleeper up is what clears both.
  cat.doll->CheckIfDollIsSleeping(false, &bed.transform());
  EXPECT_FALSE(bed.isOccupied);
  EXPECT_FALSE(bed.dollInBed);
  EXPECT_TRUE(store.isOccupiedBed02);
  EXPECT_EQ(store.dollInBed02, 1);
}

TEST_F(SeatsBedsTest, DroppedWhileItsBedIsGoneTheSlotIsFreed) {
  PERSISTENCE& store = makeStore(w);
  DollRig cat = makeCharacter(w, 2, {6, -3.6f, 0});
  ENV_Bed& bed = makeBed(w, 3, {0, -3.9f}, ENV_Bed::bedDirection::left);
  dragAndDrop(w, cat, {0, -3.5f});
  frames(w, 20);
  // After this the bed reference must not be used. The slot lives in the store and outlasts the
  // bed, so it still names the sleeper.
  w.destroy(bed.gameObject());
  frames(w, 1);
  cat.doll->OnTouchBegan();  // the bed is gone: nothing to wake it through
  EXPECT_TRUE(store.isOccupiedBed03);
  cat.doll->OnBed = true;  // contact reporting may leave the flag as it was
  cat.doll->OnTouchEnded();
  EXPECT_FALSE(store.isOccupiedBed03);
  EXPECT_EQ(store.dollInBed03, 0);
}

// ---- a level change with a sleeper

// Level 1 brings the store and bed 2; level 2 brings nothing. The character is kept alive the
// way its character store keeps it, and is laid back the way that store does on the return.
class SleeperAcrossLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.setSceneLoader(
        [this](engine::World& world, int index) {
          if (index != 1) return;
          // Loading level 1 a second time creates another PERSISTENCE object, but the slots filled
          // before must still be the ones read through PERSISTENCE::instance. The store comes
          // before the bed because the bed looks up its slot as it wakes.
          world.createObject("PERSISTENCE").addComponent<PERSISTENCE>();
          makeFloor(world, 4, {0, kFloorY}, FloorCollidesWith::Both, 40);
          makeBed(world, 2, {0, -3.9f}, ENV_Bed::bedDirection::right, ENV_Bed::blanketColour::green, 9);
        },
        3);
    w.loadSceneNow(1);
    // Made outside the loader and kept across loads, so one and the same character lives through
    // the level changes while floor and bed are built anew.
    cat = makeCharacter(w, 5, {6, -3.6f, 0});
    w.dontDestroyOnLoad(*cat.root);
  }
  // Looked up on each call because a load of level 1 builds a new bed; a pointer kept from before
  // the change would be stale.
  ENV_Bed* bed() const { return w.findObjectOfType<ENV_Bed>(); }

  engine::World w;
  DollRig cat;
};

TEST_F(SleeperAcrossLevelsTest, ComingBackFindsTheBedOccupiedAndTheSleeperAsleepInItWithTheBedsOrder) {
  dragAndDrop(w, cat, {0, -3.5f});
  frames(w, 20);
  const Vec3 inBed = cat.position();

  w.loadSceneNow(2);
  // Away on the other level the sleeper waits awake in the drawer; its slot stays reserved.
  cat.doll->WakeUp();
  ASSERT_TRUE(PERSISTENCE::instance);
  EXPECT_TRUE(PERSISTENCE::instance->isOccupiedBed02);
  EXPECT_EQ(PERSISTENCE::instance->dollInBed02, 5);

  w.loadSceneNow(1);
  cat.root->transform().setPosition(inBed);
  cat.doll->ResetDollInBed();
  frames(w, 2);

  ASSERT_NE(bed(), nullptr);
  EXPECT_TRUE(bed()->isOccupied);
  // After a re-link the occupant is the root, whereas after a drop it is dollsArse. Code that
  // compares occupants has to allow for both.
  EXPECT_EQ(bed()->dollInBed.get(), cat.root);
  EXPECT_EQ(PERSISTENCE::instance->transformBed02.get(), &bed()->transform());
  EXPECT_TRUE(cat.doll->dollIsSleeping);
  EXPECT_EQ(cat.layer(), "HiddenDoll");
  EXPECT_EQ(cat.group->sortingOrder, 9);
  EXPECT_NEAR(turn(cat), -90, 0.01f);
  EXPECT_TRUE(blanketOf(cat).activeSelf());
  EXPECT_EQ(blanketOf(cat).getComponent<engine::SpriteRenderer>()->sprite->name, "blanket_green");
  EXPECT_FALSE(cat.body->gameObject().activeSelf());

  // Not over its bed by the bed's record (the occupant is now the root): the bed stays taken.
  cat.doll->CheckIfDollIsSleeping(false, &bed()->transform());
  EXPECT_TRUE(bed()->isOccupied);
  // Picked up, it wakes through the new bed and frees bed and slot.
  cat.doll->OnTouchBegan();
  EXPECT_FALSE(cat.doll->dollIsSleeping);
  EXPECT_FALSE(bed()->isOccupied);
  EXPECT_FALSE(PERSISTENCE::instance->isOccupiedBed02);
  EXPECT_EQ(PERSISTENCE::instance->dollInBed02, 0);
}

TEST_F(SleeperAcrossLevelsTest, ABedOnlyReLinksCharactersOneToSix) {
  // Writes the slot directly, since the character here has ID 5 and could not leave a 7 in it. The
  // next load wakes a new bed that finds its slot taken but cannot link number 7, so it logs the
  // problem and stays occupied with no occupant.
  PERSISTENCE::instance->isOccupiedBed02 = true;
  PERSISTENCE::instance->dollInBed02 = 7;
  w.loadSceneNow(1);
  EXPECT_TRUE(w.log().contains("Problem inside ENV_Bed > ReconnectDollWithBed"));
  EXPECT_TRUE(bed()->isOccupied);
  EXPECT_FALSE(bed()->dollInBed);
}

}  // namespace
}  // namespace pawhouse
