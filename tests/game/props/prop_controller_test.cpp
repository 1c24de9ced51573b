// The prop's own life: creation, pick-up, the landing sensor and floor rule, the order shift,
// the landing bounce, timed moves, edge panning and the level change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/props/Prop_Controller.h"
#include "prop_test_world.h"

using namespace pawhouse;
using namespace pawhouse::testing;
using engine::Vec3;

namespace {

// GoogleTest builds a new fixture object for each test, so every TEST_F here starts with a
// PropWorld of its own. The expected orders further down rely on that: they are worked out from
// FSM::propCount, which has to count just the props the test itself creates.
class PropControllerTest : public ::testing::Test {
 protected:
  PropWorld pw;
};

// Depth fraction of a prop's z inside its floor band (0 .. -0.99).
float bandFraction(float z) { return z - std::ceil(z); }

// The props are created at (1, 2, -11.25), and both derived vectors carry the z but neither the x
// nor the y. -11.25 has an exact binary form, so rounding cannot disturb these equality checks.
TEST_F(PropControllerTest, CreationTakesItsOffsetsFromTheTemplateAndCountsTheProp) {
  pw.prop("A", {1, 2, -11.25f});
  Prop_Controller& b = pw.prop("B", {1, 2, -11.25f});
  EXPECT_EQ(FSM::propCount, 2);
  EXPECT_EQ(b.moveUpByVector, Vec3(0, -1, -11.25f));
  EXPECT_EQ(b.heldPropOffsetVector, Vec3(-0.5f, 0, -11.25f));
  EXPECT_EQ(b.OriginalScale, Vec3(1, 1, 1));
  EXPECT_EQ(b.originalSize, engine::Vec2(0.6f, 0.6f));
  ASSERT_TRUE(b.myFoot);
  EXPECT_EQ(b.myFoot->name(), "Foot");
  EXPECT_TRUE(b.myAudioSource);
  EXPECT_TRUE(b.mySortingGroup);
}

// The setup gives the prop what a pick-up has to undo: a foreign parent, a dynamic body with speed
// and a collider grown to 2 x 2. No frame runs after OnTouchBegan, so all of the changes have to
// happen inside that call.
TEST_F(PropControllerTest, PickUpLiftsTheProp) {
  engine::GameObject& shelf = pw.w.createObject("Shelf");
  Prop_Controller& p = pw.prop("Ball", {0, 3, -11});
  p.transform().setParent(&shelf.transform());
  p.myRigidbody2D->setKinematic(false);
  p.myRigidbody2D->setVelocity({1, -4});
  p.myBoxCollider2D->setSize({2, 2});
  pw.frames(1);

  p.OnTouchBegan();
  EXPECT_TRUE(p.isSelected);
  EXPECT_EQ(layerOf(p), "Selected");
  EXPECT_TRUE(pw.logged("Sorting group being enabled"));
  EXPECT_EQ(p.transform().localScale(), Vec3(1.1f, 1.1f, 1));
  EXPECT_TRUE(p.myRigidbody2D->isKinematic());
  EXPECT_EQ(p.myRigidbody2D->velocity(), engine::Vec2(0, 0));
  EXPECT_EQ(p.transform().parent(), &pw.root->transform());
  EXPECT_EQ(p.transform().position(), Vec3(0, 3, -11));  // the world position stays
  // The collider goes back to the size recorded at creation, whatever size it had when the finger
  // came down.
  EXPECT_EQ(p.myBoxCollider2D->size(), engine::Vec2(0.6f, 0.6f));
  EXPECT_EQ(pw.w.audio().played().size(), 1u);
}

// The loader builds nothing, so loadSceneNow(2) changes just the current level. The stale 1 set by
// hand must give way to the level that is current at the moment of the pick-up.
TEST_F(PropControllerTest, PickUpRecordsTheLevelItWasPickedUpOn) {
  pw.w.setSceneLoader([](engine::World&, int) {}, 3);
  pw.w.loadSceneNow(2);
  Prop_Controller& p = pw.prop("Ball", {0, 3, 0});
  p.propIsOnLevel = 1;
  p.OnTouchBegan();
  EXPECT_EQ(p.propIsOnLevel, 2);
}

// ---- the floor rule

struct SettleCase {
  int floorNumber;
  std::string layer;  // "" for a floor number without a layer
};

class FloorNumberTest : public PropControllerTest, public ::testing::WithParamInterface<SettleCase> {};

// No frame runs between OnTouchEnded and the expectations, so settling has to be complete when the
// release returns. The foot hangs 0.35 below the root here, which puts it at -2.05 when the root
// is held at -1.7.
TEST_P(FloorNumberTest, ReleasedOverAFloorTheProp_SettlesAtOnceOrLogsTheBadNumber) {
  const SettleCase& c = GetParam();
  pw.floor("Floor", -2, c.floorNumber);
  Prop_Controller& p = pw.prop("Ball", {0, 3, -11}, "Untagged", 0.35f);
  pw.frames(2);
  pw.dragTo(p, {0.7f, -1.7f});  // the foot is on the floor strip
  ASSERT_TRUE(p.collidingWithFloor);
  EXPECT_EQ(p.myOrderInLayer, 0) << "nothing settles while held";

  p.OnTouchEnded();
  EXPECT_TRUE(p.myRigidbody2D->isKinematic());
  EXPECT_EQ(p.myRigidbody2D->velocity(), engine::Vec2(0, 0));
  // The order and the kinematic body are expected for a bad floor number too. Such a prop comes to
  // rest exactly where it was let go and keeps its Floor20 layer; it is neither moved to the floor
  // line nor given a depth band.
  EXPECT_EQ(p.myOrderInLayer, FSM::propCount);
  EXPECT_EQ(p.mySortingGroup->sortingOrder, FSM::propCount);
  const Vec3 at = p.transform().position();
  if (c.layer.empty()) {
    EXPECT_TRUE(pw.logged("Prop_Controller Switch error !!"));
    EXPECT_EQ(layerOf(p), "Floor20");
    EXPECT_FLOAT_EQ(at.x, 0.7f);
    EXPECT_FLOAT_EQ(at.y, -1.7f);
  } else {
    EXPECT_FALSE(pw.logged("Prop_Controller Switch error !!"));
    EXPECT_EQ(layerOf(p), c.layer);
    EXPECT_FLOAT_EQ(at.x, 0.7f);
    EXPECT_FLOAT_EQ(at.y, -2 + 0.35f);
    // The band starts at -10 minus the floor number, so floor 7 gives -17.01 and hidden shelf -3
    // gives -7.01. A higher floor number therefore means a lower z.
    EXPECT_NEAR(at.z, -c.floorNumber - 10 - 0.01f, 1e-4);  // one prop: order 1, fraction -0.01
  }
  // The saved position must be written after the snap to the floor line, or a restored prop would
  // come back at the height where the finger let go.
  EXPECT_EQ(p.propSavedState.position, at);
  // Settling at once also clears the release marks, so no later contact can take this release for
  // one that is still waiting to land.
  EXPECT_FALSE(p.hasBeenReleased);
  EXPECT_EQ(p.timeWhenReleased, 0);
}

// -3 and 25 are the outermost numbers expected to have a layer, and -4 and 26 are their direct
// neighbours without one. A new floor layer at either end needs both the inside and the outside
// value changed.
INSTANTIATE_TEST_SUITE_P(
    PropFloors, FloorNumberTest,
    ::testing::Values(SettleCase{-3, "HiddenShelves03"}, SettleCase{-2, "HiddenShelves02"}, SettleCase{-1, "Shelves00"},
                      SettleCase{0, "Shelves"}, SettleCase{1, "Floor01"}, SettleCase{7, "Floor07"},
                      SettleCase{25, "Floor25"}, SettleCase{-4, ""}, SettleCase{26, ""}, SettleCase{51, ""},
                      SettleCase{30, ""}),
    [](const ::testing::TestParamInfo<SettleCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so -3 becomes
      // "minus3". Without the word, a bare minus sign would make the name invalid.
      return (info.param.floorNumber < 0 ? "minus" + std::to_string(-info.param.floorNumber)
                                         : std::to_string(info.param.floorNumber));
    });

// The rest height is read straight after the drop, before a frame can advance the bounce. With the
// foot 0.3 below the root, that rest is -2 + 0.3 = -1.7.
TEST_F(PropControllerTest, TheLandingBounceRisesOneTenthAndIsBackAfterTwoTenthsOfASecond) {
  pw.floor("Floor", -2, 4);
  Prop_Controller& p = pw.prop("Ball", {0, 3, -11});
  pw.frames(2);
  pw.dropAt(p, {0, -1.7f});
  const float rest = p.transform().position().y;
  ASSERT_FLOAT_EQ(rest, -2 + 0.3f);
  const Vec3 restAt = p.transform().position();

  float highest = rest;
  const double released = pw.w.time();
  // The small margin absorbs rounding in the summed frame times. Without it, a clock standing a
  // hair below 0.2 would run one more frame inside the loop.
  while (pw.w.time() < released + 0.2 - 1e-9) {
    pw.frames(1);
    highest = std::max(highest, p.transform().position().y);
    EXPECT_FLOAT_EQ(p.transform().position().x, restAt.x);
  }
  EXPECT_NEAR(highest, rest + 0.1f, 1e-4);
  pw.frames(1);
  // The comparison is exact on purpose: the bounce has to end by putting the rest position back,
  // since any leftover would add up over many landings.
  EXPECT_EQ(p.transform().position(), restAt);
  pw.seconds(0.5);
  EXPECT_EQ(p.transform().position(), restAt) << "it bounces once";
}

// On a surface whose collider ends at its line (a shelf, a sill), the bounce lifts the foot off
// it and sets it back: that is still the one landing, not a second one.
TEST_F(PropControllerTest, TheBounceOffAThinSurfaceIsOneLanding) {
  engine::GameObject& shelf = pw.floor("Shelf", -2, 0, FloorCollidesWith::Prop);
  // With the box lowered, a rise of 0.1 takes the foot out of the contact and the way down brings
  // it back in, which is the second entry that must not count as a landing.
  shelf.getComponent<engine::BoxCollider2D>()->setOffset({0, -0.1f});
  Prop_Controller& bystander = pw.prop("Bystander", {2, -1.7f, -10});
  Prop_Controller& p = pw.prop("Ball", {0, 3, -11});
  pw.frames(2);
  // The bystander was created with its foot on the shelf and has settled without being dropped,
  // taking order 2 of 2. The next landing should bring it to 1; a landing counted twice would
  // bring it to 0.
  ASSERT_EQ(bystander.myOrderInLayer, 2);
  pw.dropAt(p, {0, -1.7f});
  const Vec3 restAt = p.transform().position();
  ASSERT_FLOAT_EQ(restAt.y, -2 + 0.3f);

  float previous = restAt.y;
  bool falling = false;
  const double released = pw.w.time();
  while (pw.w.time() < released + 0.3) {
    pw.frames(1);
    const float y = p.transform().position().y;
    EXPECT_GE(y, restAt.y - 1e-5f) << "never below its rest";
    // Once one frame is lower than the frame before, the flag stays set for the rest of the loop,
    // so any later rise shows up as a second bounce.
    if (y < previous) falling = true;
    if (falling) {
      EXPECT_LE(y, previous + 1e-6f) << "the way down is one smooth move";
    }
    previous = y;
  }
  EXPECT_EQ(p.transform().position(), restAt);
  EXPECT_EQ(bystander.myOrderInLayer, 1) << "one landing steps the others back once";
  EXPECT_EQ(p.myOrderInLayer, 2);
}

// The prop starts with its foot on the floor and settles through the contact alone. The bounce
// belongs to a release, so a prop that a scene places on a floor must stay still.
TEST_F(PropControllerTest, ASettledPropDoesNotBounceWhenItIsSetDownWithoutARelease) {
  pw.floor("Floor", -2, 4);
  Prop_Controller& p = pw.prop("Ball", {0, -1.7f, -11});
  pw.frames(2);
  EXPECT_EQ(layerOf(p), "Floor04");
  const Vec3 at = p.transform().position();
  pw.seconds(0.3);
  EXPECT_EQ(p.transform().position(), at);
}

TEST_F(PropControllerTest, PickingUpDuringTheBounceStopsIt) {
  pw.floor("Floor", -2, 4);
  Prop_Controller& p = pw.prop("Ball", {0, 3, -11});
  pw.frames(2);
  pw.dropAt(p, {0, -1.7f});
  // Two frames leave the bounce under way. The wait of 0.3 seconds further down is longer than the
  // whole bounce, so a routine that was still running would have overwritten the position by then.
  pw.frames(2);
  p.OnTouchBegan();
  p.transform().setPosition({3, 1, -3});  // the finger has it
  pw.seconds(0.3);
  EXPECT_EQ(p.transform().position(), Vec3(3, 1, -3));
}

// Both floors are touched by the same foot, and what differs is whom they carry. The refused floor
// must leave layer, order and body alone, because the prop still needs them unsettled to land
// three units further down.
TEST_F(PropControllerTest, AFloorForCharactersOnlyDoesNotTakeAProp) {
  pw.floor("DollsOnly", -1, 5, FloorCollidesWith::Doll);
  pw.floor("Below", -4, 3, FloorCollidesWith::Prop);
  Prop_Controller& p = pw.prop("Ball", {0, 3, -11});
  pw.frames(2);
  pw.dropAt(p, {0, -0.7f});
  EXPECT_FALSE(p.myRigidbody2D->isKinematic());
  EXPECT_EQ(layerOf(p), "Floor20");
  EXPECT_EQ(p.myOrderInLayer, 0);

  pw.seconds(1.5);  // falls through, onto the floor below, which carries props
  EXPECT_TRUE(p.myRigidbody2D->isKinematic());
  EXPECT_EQ(layerOf(p), "Floor03");
  EXPECT_FLOAT_EQ(p.transform().position().y, -4 + 0.3f);
}

// Both props are let go at the same height over the same counter, so the tag alone decides. The
// refused one keeps falling, as it would with no floor there.
TEST_F(PropControllerTest, OnlyShopGoodsStandOnTheShopCounter) {
  engine::GameObject& counter = pw.floor("Counter", -1, 6);
  counter.setTag("ShopCounter");
  Prop_Controller& ball = pw.prop("Ball", {0, 3, -11});
  Prop_Controller& good = pw.prop("Good", {2, 3, -11}, "Unpurchased");
  pw.frames(2);
  pw.dropAt(ball, {0, -0.7f});
  pw.dropAt(good, {2, -0.7f});
  EXPECT_FALSE(ball.myRigidbody2D->isKinematic());
  EXPECT_EQ(layerOf(ball), "Floor20");
  EXPECT_TRUE(good.myRigidbody2D->isKinematic());
  EXPECT_EQ(layerOf(good), "Floor06");
}

// The wall has a usable floor number and accepts both kinds, so its object layer is the sole
// reason for the refusal.
TEST_F(PropControllerTest, AFootOnALayerThatIsNoSurfaceIsNotAFloor) {
  pw.floor("Wall", -1, 6, FloorCollidesWith::Both, 0, 8, 0);
  Prop_Controller& p = pw.prop("Ball", {0, 3, -11});
  pw.frames(2);
  pw.dropAt(p, {0, -0.7f});
  EXPECT_FALSE(p.collidingWithFloor);
  EXPECT_FALSE(p.myRigidbody2D->isKinematic());
}

// The strip is put together by hand because pw.floor takes a floor number. Here ENV_FloorCollider
// keeps its initial values, which must accept props and stand for floor 1.
TEST_F(PropControllerTest, AFloorLeftAtItsDefaultsGivesFloorOne) {
  engine::GameObject& strip = pw.w.createObject("Strip");
  strip.setLayer(Layer::FloorSurface);
  strip.transform().setPosition({0, -1, 0});
  auto& box = strip.addComponent<engine::BoxCollider2D>();
  box.setSize({8, 0.2f});
  box.setTrigger(true);
  strip.addComponent<ENV_FloorCollider>();
  Prop_Controller& p = pw.prop("Ball", {0, 3, -11});
  pw.frames(2);
  pw.dropAt(p, {0, -0.7f});
  EXPECT_EQ(layerOf(p), "Floor01");
}

TEST_F(PropControllerTest, LeavingOneOfTwoFloorsKeepsThePropOnTheOther) {
  pw.floor("Strip", -2, 3);
  // The stair is 2 wide around x = 4.5, so it spans 3.5 to 5.5. That is why x = 3.5 touches both
  // surfaces and x = 4.8 just the stair.
  pw.floor("Stair", -2.05f, 9, FloorCollidesWith::Both, 4.5f, 2);  // overlaps the strip's right end
  Prop_Controller& p = pw.prop("Ball", {0, 3, -11});
  pw.frames(2);
  p.OnTouchBegan();
  p.transform().setPosition({3.5f, -1.7f, -3});  // on both
  pw.frames(3);
  EXPECT_EQ(p.FloorLayer, 9);  // the one entered last
  p.transform().setPosition({4.8f, -1.7f, -3});  // off the strip, still on the stair
  pw.frames(3);
  // Leaving the strip must not clear the contact as a whole. If it did, the release that follows
  // would let the prop fall although its foot is on the stair.
  EXPECT_TRUE(p.collidingWithFloor);
  EXPECT_EQ(p.FloorLayer, 9);
  p.OnTouchEnded();
  EXPECT_TRUE(p.myRigidbody2D->isKinematic());
  EXPECT_EQ(layerOf(p), "Floor09");

  p.OnTouchBegan();
  p.transform().setPosition({8, 0, -3});  // off everything
  pw.frames(3);
  EXPECT_FALSE(p.collidingWithFloor);
  // Floor number 0 is a real one, with the layer "Shelves", so having no floor needs a marker of
  // its own.
  EXPECT_EQ(p.myFoot->getComponent<Prop_Foot>()->level, Prop_Foot::kNoFloor);
}

// ---- the order shift

TEST_F(PropControllerTest, ThePropSetDownLastTakesTheTopOrderAndTheOthersStepBack) {
  pw.floor("Floor", -2, 1);
  std::vector<Prop_Controller*> props;
  // The props wait a unit apart from x = 20 on, far from the floor, so none of them settles before
  // it is dropped on purpose.
  for (int i = 0; i < 150; ++i) props.push_back(&pw.prop("P" + std::to_string(i), {20.0f + i, 5, 0}));
  ASSERT_EQ(FSM::propCount, 150);
  pw.frames(2);
  Prop_Controller& first = *props[0];
  Prop_Controller& last = *props[149];
  Prop_Controller& untouched = *props[70];

  pw.dropAt(first, {0, -1.7f});
  // The new prop takes the current count as its order: 150. Its fraction is 150 % 100 = 50
  // hundredths, so floor 1 gives z = -11 - 0.5 = -11.5.
  EXPECT_EQ(first.myOrderInLayer, 150);
  EXPECT_NEAR(bandFraction(first.transform().position().z), -0.5f, 1e-4);
  EXPECT_NEAR(first.transform().position().z, -11.5f, 1e-4);

  pw.dropAt(last, {1, -1.7f});
  // The top order stays at 150 instead of growing to 151. Room is made by moving the others down
  // one step, which keeps orders within the number of props.
  EXPECT_EQ(last.myOrderInLayer, 150);
  EXPECT_EQ(last.mySortingGroup->sortingOrder, 150);
  EXPECT_NEAR(bandFraction(last.transform().position().z), -0.5f, 1e-4);
  EXPECT_EQ(first.myOrderInLayer, 149);
  EXPECT_EQ(first.mySortingGroup->sortingOrder, 149);
  EXPECT_NEAR(first.transform().position().z, -11.49f, 1e-4);  // a hundredth back
  EXPECT_EQ(untouched.myOrderInLayer, 0);  // never below 0
  EXPECT_EQ(untouched.transform().position().z, 0);  // no fraction, no move
}

// 119 waiting props and this one make order 120. The fraction keeps 120 % 100 = 20 hundredths, and
// floor 2 gives -12 - 0.2. Without the wrap, -1.2 would push the prop into the band of floor 3.
TEST_F(PropControllerTest, TheOrderFractionWrapsAtAHundred) {
  pw.floor("Floor", -2, 2);
  for (int i = 0; i < 119; ++i) pw.prop("P" + std::to_string(i), {20.0f + i, 5, 0});
  Prop_Controller& p = pw.prop("Last", {0, 3, 0});
  pw.frames(2);
  pw.dropAt(p, {0, -1.7f});
  EXPECT_EQ(p.myOrderInLayer, 120);
  EXPECT_NEAR(p.transform().position().z, -12.2f, 1e-4);
}

// Whatever the counter stood at when a prop settled, stepping back order after order keeps it in
// its floor's depth band (top - 1, top]: a hundredth per step until its fraction is used up, then
// it stays at the top of the band.
TEST(PropDepthBandTest, SteppingBackKeepsAPropInItsFloorsDepthBandFromAnyCounterValue) {
  for (const int floorNumber : {-1, 4}) {
    SCOPED_TRACE("floor " + std::to_string(floorNumber));
    PropWorld w;
    w.floor("Floor", -2, floorNumber);
    Prop_Controller& settled = w.prop("Settled", {-30, 5, -11});
    Prop_Controller& other = w.prop("Other", {-29, 5, -11});
    w.frames(2);
    w.dropAt(settled, {0, -1.7f});
    w.dropAt(other, {1, -1.7f});
    w.seconds(0.3);  // the landing bounces
    const float top = static_cast<float>(-10 - floorNumber);
    int outside = 0;
    // The range covers four full wraps. The telling values are those such as 100: after one step
    // the order is 99, and a fraction worked out afresh would jump to 0.99, while the prop should
    // stay at the top of its band.
    for (int start = 0; start <= 400; ++start) {
      // Writing the counter directly stands in for having that many props. SetFloorLayer then
      // gives the settled prop this value as its order, and each later call for the other prop
      // moves it back by one.
      FSM::propCount = start;
      settled.SetFloorLayer(FloorCollidesWith::Both);
      ASSERT_EQ(settled.myOrderInLayer, start);
      const int fraction = start % 100;
      // Two steps beyond the fraction check that the prop stays at the top once its hundredths are
      // used up.
      for (int step = 1; step <= fraction + 2; ++step) {
        other.SetFloorLayer(FloorCollidesWith::Both);  // the other prop takes the top order
        const float z = settled.transform().position().z;
        // For floor 4 and a counter of 250, the fraction is 50: the first step expects -14.49, the
        // fiftieth expects -14, and so do the two after it.
        const float expected = top - static_cast<float>(std::max(fraction - step, 0)) / 100.0f;
        if (!(z <= top && z > top - 1) || std::fabs(z - expected) > 1e-5f) {
          ++outside;
          ADD_FAILURE() << "counter " << start << ", step " << step << ": z " << z << ", expected " << expected;
          // Leaving the loop reports one failure per counter value, so outside counts starting
          // values and not single steps.
          break;
        }
      }
    }
    EXPECT_EQ(outside, 0);
  }
}

// Disabling a prop does not lower the count, so B still gets order 2. A keeps its own 2 as well,
// since the shift passes over it, and the two share an order while A is inactive.
TEST_F(PropControllerTest, ADisabledPropTakesNoPartInTheOrderShift) {
  pw.floor("Floor", -2, 1);
  Prop_Controller& a = pw.prop("A", {0, 3, 0});
  Prop_Controller& b = pw.prop("B", {2, 3, 0});
  pw.frames(2);
  pw.dropAt(a, {0, -1.7f});
  a.gameObject().setActive(false);
  pw.dropAt(b, {2, -1.7f});
  EXPECT_EQ(a.myOrderInLayer, 2);
  EXPECT_EQ(b.myOrderInLayer, 2);
}

// ---- edge panning

TEST_F(PropControllerTest, AHeldPropAtTheRightEdgePansOncePerPhysicsStep) {
  engine::GameObject& edge = pw.target("RightEdge", "RightEdge", {5, 0}, {1, 10});
  (void)edge;
  int right = 0, left = 0;
  // These events are static and the callbacks capture local counters by reference. The address
  // serves as the key for removal, and both have to be removed before the test ends, or a later
  // pan would write to dead variables.
  Prop_Controller::MoveCameraRight.add(&right, [&] { ++right; });
  Prop_Controller::MoveCameraLeft.add(&left, [&] { ++left; });
  Prop_Controller& p = pw.prop("Ball", {5, 0, 0});  // root and foot both touch the edge
  pw.frames(3);
  EXPECT_EQ(right, 0) << "only while dragged";

  p.OnTouchBegan();
  const auto steps = pw.w.stepCount();
  pw.frames(30);
  // The number of physics steps in 30 frames is not fixed, so the count is compared with the steps
  // that really ran. Root and foot touching together must still give one call per step.
  EXPECT_EQ(right, static_cast<int>(pw.w.stepCount() - steps));
  EXPECT_EQ(left, 0);

  p.OnTouchEnded();
  const int afterRelease = right;
  // A kinematic prop stays at the edge instead of falling away from it, so the release alone
  // accounts for the panning stopping.
  p.myRigidbody2D->setKinematic(true);
  pw.frames(10);
  EXPECT_EQ(right, afterRelease);
  Prop_Controller::MoveCameraRight.remove(&right);
  Prop_Controller::MoveCameraLeft.remove(&left);
}

// ---- timed moves

TEST_F(PropControllerTest, MovePropGoesInAStraightLineAndEndsOnTheTarget) {
  Prop_Controller& p = pw.prop("Ball", {0, 0, 0});
  p.startRoutine(p.MoveProp({0, 0, 0}, {6, -3, -1}, 0.5f, false, 0));
  pw.seconds(0.25);
  const Vec3 mid = p.transform().position();
  // The move covers 6 units in 0.5 seconds, or 12 a second, so x should be 3 at half time. The
  // tolerance of 0.11 leaves about 9 milliseconds for the frame grid.
  EXPECT_NEAR(mid.x, 3, 0.11f);
  EXPECT_NEAR(mid.y / mid.x, -0.5f, 1e-4);  // on the line
  pw.seconds(0.3);
  EXPECT_EQ(p.transform().position(), Vec3(6, -3, -1));
  EXPECT_EQ(p.transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(PropControllerTest, MovePropScalesWhenAskedAndKeepsTheLastScale) {
  Prop_Controller& p = pw.prop("Ball", {0, 0, 0});
  p.startRoutine(p.MoveProp({0, 0, 0}, {1, 0, 0}, 0.1f, true, 0.5f));
  // The message is there before any frame has run, because startRoutine carries the routine to its
  // first wait at once.
  EXPECT_TRUE(pw.logged("003 - Scale to (1.0, 1.0, 1.0)"));
  pw.seconds(0.2);
  const Vec3 s = p.transform().localScale();
  // The position is set to its target at the end but the scale is not, so the scale stops a little
  // short of 0.5. Code that needs an exact size has to set it afterwards.
  EXPECT_GE(s.x, 0.5f);  // the last frame before the time was up
  EXPECT_LT(s.x, 1.0f);
  EXPECT_EQ(p.transform().position(), Vec3(1, 0, 0));
}

// No frame runs after startRoutine, so a duration of zero must reach the target within that call,
// without dividing by the duration.
TEST_F(PropControllerTest, AMoveOverNoTimeJumpsToItsTarget) {
  Prop_Controller& p = pw.prop("Ball", {0, 0, 0});
  p.startRoutine(p.MoveProp({0, 0, 0}, {2, 2, 0}, 0, false, 0));
  EXPECT_EQ(p.transform().position(), Vec3(2, 2, 0));
}

// ---- the level change

TEST_F(PropControllerTest, TheLevelChangeHidesThePropsOfTheOtherLevelAndShowsItsOwn) {
  Prop_Controller* one = nullptr;
  Prop_Controller* two = nullptr;
  Prop_Controller* held = nullptr;
  pw.w.setSceneLoader([](engine::World&, int) {}, 3);
  one = &pw.prop("One", {0, 3, 0});
  two = &pw.prop("Two", {2, 3, 0});
  held = &pw.prop("Held", {4, 3, 0});
  one->propIsOnLevel = 1;
  two->propIsOnLevel = 2;
  held->propIsOnLevel = 1;
  held->isChildedToDoll = true;
  pw.w.loadSceneNow(1);
  // none
  pw.frames(2);

  pw.w.loadSceneNow(2);
  // Hiding means scale zero, collider off and simulation off, while the object itself stays
  // active. It can therefore still react to the next level change and show itself again.
  EXPECT_EQ(one->transform().localScale(), Vec3(0, 0, 0));
  EXPECT_FALSE(one->myBoxCollider2D->enabled());
  EXPECT_FALSE(one->myRigidbody2D->simulated());
  EXPECT_EQ(two->transform().localScale(), Vec3(1, 1, 1));
  EXPECT_TRUE(two->myBoxCollider2D->enabled());
  EXPECT_EQ(held->transform().localScale(), Vec3(1, 1, 1)) << "travels with its character";
  pw.frames(2);
  EXPECT_EQ(pw.w.physics().pick({0, 3}), nullptr) << "a hidden prop cannot be touched";

  two->cupboardCount = 2;
  pw.w.loadSceneNow(1);
  EXPECT_EQ(one->transform().localScale(), Vec3(1, 1, 1));
  EXPECT_TRUE(one->myBoxCollider2D->enabled());
  EXPECT_TRUE(one->myRigidbody2D->simulated());
  EXPECT_EQ(two->transform().localScale(), Vec3(0, 0, 0));
  EXPECT_EQ(two->cupboardCount, 2) << "only a shown prop forgets its doors";

  pw.w.loadSceneNow(2);
  EXPECT_EQ(two->cupboardCount, 0);
}

TEST_F(PropControllerTest, AShownPropInTheWashingMachineFindsTheDrumOfLevelOne) {
  pw.w.setSceneLoader([](engine::World&, int) {}, 3);
  engine::GameObject& store = pw.w.createObject("PERSISTENCE");
  store.addComponent<PERSISTENCE>();
  engine::GameObject& drum = pw.w.createObject("Drum");
  // The instance is usable as soon as the component has been added, so the store must be created
  // before this line. The drum is later kept across the load, or the stored reference would point
  // to a destroyed object.
  PERSISTENCE::instance->WashingMachine = &drum;
  Prop_Controller& p = pw.prop("Sock", {0, 3, 0});
  p.propIsOnLevel = 1;
  p.inMachine = true;
  pw.w.dontDestroyOnLoad(drum);
  pw.w.loadSceneNow(1);
  EXPECT_EQ(p.machineObject.get(), &drum);
}

TEST_F(PropControllerTest, OtherScenesAndOtherLevelNumbersLeaveThePropAsItIs) {
  pw.w.setSceneLoader([](engine::World&, int) {}, 4);
  Prop_Controller& map = pw.prop("OnMap", {0, 3, 0});
  map.propIsOnLevel = 0;
  // A scale other than the original (1, 1, 1) exposes both mistakes: hiding would make it zero,
  // and showing would reset it to one.
  map.transform().setLocalScale({2, 2, 1});
  pw.w.loadSceneNow(1);
  EXPECT_EQ(map.transform().localScale(), Vec3(2, 2, 1));
  map.propIsOnLevel = 2;
  pw.w.loadSceneNow(3);
  pw.w.loadSceneNow(0);
  EXPECT_EQ(map.transform().localScale(), Vec3(2, 2, 1));
}

}  // namespace
