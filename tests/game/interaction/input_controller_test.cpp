// The touch dispatcher: picks, multi-finger drags with their offsets, the drag clamps, the
// backdrop pan and its boundaries, taps, and the touches it must ignore.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui.h"
#include "game/fixtures/ENV_Lamp.h"
#include "touch_world.h"

namespace pawhouse {
namespace {

using engine::Vec2;
using engine::Vec3;
using testing::TouchWorld;

constexpr float kTol = 1e-3f;

void ExpectAt(const engine::GameObject& o, Vec3 want) {
  const Vec3 p = o.transform().position();
  EXPECT_NEAR(p.x, want.x, kTol) << o.name();
  EXPECT_NEAR(p.y, want.y, kTol) << o.name();
  EXPECT_NEAR(p.z, want.z, kTol) << o.name();
}

class InputControllerTest : public ::testing::Test {
 protected:
  TouchWorld t;
};

TEST_F(InputControllerTest, TwoFingersDragTwoPropsEachWithItsOwnOffsetAndLiftingOneReleasesOnlyIt) {
  auto& input = t.addDispatcher();
  auto& ball = t.prop("Ball", {-3, 0});
  auto& duck = t.prop("Duck", {3, 0});
  duck.getComponent<Prop_Controller>()->moveUpByVector = {0, -2, -11.5f};  // held two units up

  t.w.input().touchDown(0, t.screenAt({-3.2f, 0.3f}));
  t.w.input().touchDown(1, t.screenAt({2.9f, -0.2f}));
  t.frames();
  EXPECT_EQ(input.touchedObjects[0].get(), &ball);
  EXPECT_EQ(input.touchedObjects[1].get(), &duck);

  t.w.input().touchMove(0, t.screenAt({-5, 1}));
  t.w.input().touchMove(1, t.screenAt({6, 2}));
  t.frames();
  ExpectAt(ball, {-5, 2, -3});
  ExpectAt(duck, {6, 4, -3});

  t.up(0, {-5, 1});
  EXPECT_EQ(input.touchedObjects[0].get(), nullptr);
  EXPECT_EQ(input.touchedObjects[1].get(), &duck);

  // The duck still follows its finger; the ball no longer follows anything.
  const Vec3 ballAfterRelease = ball.transform().position();
  t.move(1, {7, 1});
  ExpectAt(duck, {7, 3, -3});
  EXPECT_EQ(ball.transform().position().x, ballAfterRelease.x);
}

TEST_F(InputControllerTest, APropJumpsOneUnitAboveTheFingerWhereverItWasTouched) {
  t.addDispatcher();
  auto& ball = t.prop("Ball", {0, 0});
  t.down(0, {0.4f, -0.45f});  // near a corner of the ball
  t.frames();                  // the finger rests: a stationary frame drags too
  ExpectAt(ball, {0.4f, 0.55f, -3});
}

TEST_F(InputControllerTest, ACharacterPickedAtItsFeetKeepsItsFeetUnderTheFinger) {
  auto& input = t.addDispatcher();
  auto& cat = t.doll("Cat", {2, 0});  // feet at y = -1
  t.down(0, {2.1f, -0.9f});
  EXPECT_NEAR(input.TouchOffset[0].x, 0.1f, kTol);
  EXPECT_NEAR(input.TouchOffset[0].y, -0.9f, kTol);
  t.move(0, {4.1f, 1.1f});
  ExpectAt(cat, {4, 2, -3});
}

struct ClampCase {
  const char* what;
  bool character, trolley, drawerOpen;
  float lowestY;
};

class DragClampTest : public InputControllerTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(DragClampTest, TheLowestYOfADragDependsOnTheKindTheTrolleyAndTheDrawer) {
  const ClampCase& c = GetParam();
  auto& input = t.addDispatcher();
  input.drawerOpen = c.drawerOpen;
  auto& held = c.character ? t.doll("Held", {0, 0}) : t.prop("Held", {0, 0});
  if (c.character) held.getComponent<Doll_Controller>()->isPushingTrolley = c.trolley;

  // Pick at the object's own point (for a prop the grab offset is its moveUpByVector anyway),
  // then drag far down.
  t.down(0, {0, 0});
  t.move(0, {0, -40});
  EXPECT_NEAR(held.transform().position().y, c.lowestY, kTol) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragClampTest,
    ::testing::Values(ClampCase{"prop, drawer closed", false, false, false, -6.5f},
                      ClampCase{"prop, drawer open", false, false, true, -11.7f},
                      ClampCase{"character, drawer closed", true, false, false, -6.5f},
                      ClampCase{"character, drawer open", true, false, true, -11.7f},
                      ClampCase{"character with the trolley", true, true, false, -4.5f},
                      ClampCase{"character with the trolley, drawer open", true, true, true, -9.7f}),
    [](const auto& info) { return std::string("Case") + std::to_string(info.index); });

TEST_F(InputControllerTest, ADragStaysInsideTheSceneRangeOfXAndBelowYScreenMax) {
  auto& input = t.addDispatcher();
  input.xScreenMin = -2;
  input.xScreenMax = 2;
  input.yScreenMax = 3;
  auto& ball = t.prop("Ball", {0, 0});
  t.down(0, {0, 0});
  t.move(0, {-8, 4.5f});
  ExpectAt(ball, {-2, 3, -3});
  t.move(0, {8, 0});
  ExpectAt(ball, {2, 1, -3});
}

TEST_F(InputControllerTest, AHeldObjectStaysUnderTheFingerWhenTheCameraMovesBeneathIt) {
  t.addDispatcher();
  auto& ball = t.prop("Ball", {0, 0});
  t.down(0, {0, 0});
  t.camera->transform().setPosition({1, 0, -50});  // as edge panning does, between frames
  t.frames();                                      // the finger has not moved on the screen
  ExpectAt(ball, {1, 1, -3});
}

// ---- the backdrop pan

struct AspectCase {
  const char* screen;
  int width, height;
  float inset;
};

class PanBoundaryTest : public ::testing::TestWithParam<AspectCase> {
 protected:
};

TEST_P(PanBoundaryTest, DraggingTheSceneryStopsTheCameraAtTheBoundaryOfThisScreen) {
  const AspectCase& c = GetParam();
  TouchWorld t(c.width, c.height);
  t.w.beginBatch();
  auto& input = t.addDispatcher();
  input.LeftEdgeBoundary4x3 = -15.4f;
  input.RightEdgeBoundary4x3 = 66.6f;
  t.w.endBatch();
  t.backdrop();
  EXPECT_FLOAT_EQ(input.LeftEdgeBoundary, -15.4f + c.inset) << c.screen;
  EXPECT_FLOAT_EQ(input.RightEdgeBoundary, 66.6f - c.inset) << c.screen;

  // Scenery dragged to the right pulls the camera to the left, step by step, past the end.
  t.down(0, {-4, 0});
  for (int i = 0; i < 12; ++i) t.move(0, {4, 0});
  EXPECT_FLOAT_EQ(t.camera->transform().position().x, input.LeftEdgeBoundary) << c.screen;
  t.up(0, {4, 0});

  for (int i = 0; i < 12; ++i) {
    t.down(0, {4, 0});
    t.move(0, {-4, 0});
    t.up(0, {-4, 0});
  }
  EXPECT_FLOAT_EQ(t.camera->transform().position().x, input.RightEdgeBoundary) << c.screen;
}

INSTANTIATE_TEST_SUITE_P(Screens, PanBoundaryTest,
                         ::testing::Values(AspectCase{"4:3", 1024, 768, 0}, AspectCase{"exactly 1.4", 1400, 1000, 0},
                                           AspectCase{"16:10", 1280, 800, 2}, AspectCase{"16:9", 1280, 720, 3},
                                           AspectCase{"exactly 1.8", 1260, 700, 3}, AspectCase{"18:9", 1440, 720, 5},
                                           AspectCase{"20:9", 2400, 1080, 5}),
                         [](const auto& info) { return std::string("Aspect") + std::to_string(info.index); });

TEST_F(InputControllerTest, APanKeepsTheSceneryPointUnderTheFingerAndDropsTheCameraWhileTheDrawerIsOpen) {
  auto& input = t.addDispatcher();
  input.LeftEdgeBoundary4x3 = -50;
  input.RightEdgeBoundary4x3 = 50;
  input.CalculateEdgeBoundaries();
  t.backdrop();
  t.down(0, {2, 0});
  EXPECT_NEAR(input.Origin.x, 2, kTol);
  EXPECT_EQ(input.Origin.y, 0);
  t.move(0, {5, 1});
  ExpectAt(*t.camera, {-3, 0, -50});

  input.drawerOpen = true;
  t.frames();  // stationary finger
  ExpectAt(*t.camera, {-3, -5.2f, -50});
}

// ---- picks

TEST_F(InputControllerTest, AFirstHitOnAnotherLayerPicksNothingEvenWithACharacterUnderIt) {
  auto& input = t.addDispatcher();
  auto& cat = t.doll("Cat", {0, 0}, 0);
  auto& floor = t.w.createObject("Floor");
  floor.setLayer(Layer::FloorSurface);
  floor.addComponent<engine::BoxCollider2D>().setSize({10, 1});
  t.drawn(floor, 5);  // drawn in front of the cat

  t.down(0, {0, 0});
  t.move(0, {3, 3});
  EXPECT_EQ(input.touchedObjects[0].get(), nullptr);
  ExpectAt(cat, {0, 0, -11.5f});
}

TEST_F(InputControllerTest, AColliderOnTheIgnoreLayerIsNeverPickedAndWhatLiesBehindItIs) {
  auto& input = t.addDispatcher();
  auto& ball = t.prop("Ball", {0, 0}, 0);
  auto& glass = t.w.createObject("Glass");
  glass.setLayer(Layer::IgnoreRaycast);
  glass.addComponent<engine::BoxCollider2D>().setSize({4, 4});
  t.drawn(glass, 9);

  t.down(0, {0, 0});
  EXPECT_EQ(input.touchedObjects[0].get(), &ball);
}

// Built as the cat prefab is: the arm's collider sits on the paw layer on an object that draws
// nothing, inside the root's box; its fur draws from a child on the ignore layer.
TEST_F(InputControllerTest, ATouchOnAnArmPicksTheCharacterThatOwnsTheBody) {
  auto& input = t.addDispatcher();
  auto& cat = t.doll("Cat", {0, 0});
  auto& arm = t.w.createObject("Arm", &cat.transform());
  arm.setLayer(Layer::Paw);
  arm.transform().setLocalPosition({0.3f, 0, 0});
  arm.addComponent<engine::BoxCollider2D>().setSize({0.4f, 0.6f});
  auto& fur = t.w.createObject("Fur", &arm.transform());
  fur.setLayer(Layer::IgnoreRaycast);
  t.drawn(fur, 3);

  t.down(0, {0.35f, 0});
  EXPECT_EQ(input.touchedObjects[0].get(), &cat);
}

// A child of a prop is picked by its own layer, not by the layer of the prop that owns the
// body: a tappable child (a shopping bag's handle) is tapped, a drawn child on a layer that
// picks nothing picks nothing.
struct ChildPickCase {
  const char* what;
  int childLayer;
  bool childHeld, lampSwitched;
};

class PropChildPickTest : public InputControllerTest, public ::testing::WithParamInterface<ChildPickCase> {};

TEST_P(PropChildPickTest, ATouchOnAChildOfAPropActsOnTheChildsOwnLayer) {
  const ChildPickCase& c = GetParam();
  auto& input = t.addDispatcher();
  auto& bag = t.prop("Bag", {0, 0}, 0);
  t.w.beginBatch();  // the tap dispatcher resolves its flag on creation
  auto& handle = t.w.createObject("Handle", &bag.transform());
  handle.setLayer(c.childLayer);
  handle.transform().setLocalPosition({0, 0.2f, -0.1f});
  handle.addComponent<engine::BoxCollider2D>().setSize({0.5f, 0.3f});
  t.drawn(handle, 5);  // in front of the bag
  auto& lamp = handle.addComponent<ENV_Lamp>();
  handle.addComponent<Tap_Controller>().triggerLamp = true;
  t.w.endBatch();

  t.down(0, {0, 0.2f});
  EXPECT_EQ(input.touchedObjects[0].get(), c.childHeld ? &handle : nullptr) << c.what;
  EXPECT_FALSE(bag.getComponent<Prop_Controller>()->isSelected) << c.what;
  t.move(0, {3, 2});
  EXPECT_NEAR(bag.transform().position().x, 0, kTol) << c.what << ": the bag was dragged";
  t.up(0, {3, 2});
  EXPECT_EQ(lamp.lampOn, c.lampSwitched) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PropChildPickTest,
                         ::testing::Values(ChildPickCase{"tappable child", Layer::Tappable, true, true},
                                           ChildPickCase{"drawn child on layer 0", 0, false, false},
                                           ChildPickCase{"drawn child on the floor layer", Layer::FloorSurface, false,
                                                         false}),
                         [](const auto& info) { return std::string("Case") + std::to_string(info.index); });

TEST_F(InputControllerTest, APickThatFindsNothingLeavesTheSlotAsItWas) {
  auto& input = t.addDispatcher();
  auto& ball = t.prop("Ball", {0, 0});
  engine::Touch began{0, engine::TouchPhase::Began, t.screenAt({0, 0}), {}};
  input.HandleTouch(began);
  // A second began without an end (as after a lost touch) on empty space.
  began.position = t.screenAt({20, 20});
  input.HandleTouch(began);
  EXPECT_EQ(input.touchedObjects[0].get(), &ball);
}

TEST_F(InputControllerTest, FingerIdsOutsideTheTenSlotsAreIgnoredInEveryPhase) {
  auto& input = t.addDispatcher();
  auto& ball = t.prop("Ball", {0, 0});
  for (int finger : {10, 11, -1})
    for (auto phase : {engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Ended}) {
      input.HandleTouch({finger, phase, t.screenAt({0, 0}), {}});
    }
  for (const auto& slot : input.touchedObjects) EXPECT_EQ(slot.get(), nullptr);
  ExpectAt(ball, {0, 0, -11.5f});
}

TEST_F(InputControllerTest, AnObjectDestroyedWhileHeldCountsAsEmpty) {
  auto& input = t.addDispatcher();
  auto& ball = t.prop("Ball", {0, 0});
  t.down(0, {0, 0});
  t.w.destroy(ball);
  t.frames();
  EXPECT_EQ(input.touchedObjects[0].get(), nullptr);
  t.move(0, {2, 2});
  t.up(0, {2, 2});

  // The finger works again at once.
  auto& duck = t.prop("Duck", {5, 0});
  t.down(0, {5, 0});
  EXPECT_EQ(input.touchedObjects[0].get(), &duck);
}

class OverInterfaceTest : public InputControllerTest, public ::testing::WithParamInterface<int> {};

TEST_P(OverInterfaceTest, ATouchOverTheInterfacePicksNothingWhileOtherFingersStillWork) {
  const int overUi = GetParam();
  const int other = overUi == 0 ? 1 : 0;
  auto& input = t.addDispatcher();
  auto& canvas = t.w.createObject("Canvas");
  canvas.addComponent<engine::Canvas>();
  auto& panel = t.w.createObject("Panel", &canvas.transform());
  auto& rect = panel.addComponent<engine::UIRect>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.sizeDelta = {300, 300};  // the bottom-left corner of the screen
  panel.addComponent<engine::Image>();
  auto& underPanel = t.prop("UnderPanel", t.cam->screenToWorldPoint({100, 100, 0}).xy());
  auto& free = t.prop("Free", {3, 0});

  t.w.input().touchDown(overUi, {100, 100});
  t.w.input().touchDown(other, t.screenAt({3, 0}));
  t.frames();
  EXPECT_EQ(input.touchedObjects[static_cast<size_t>(overUi)].get(), nullptr) << "finger " << overUi;
  EXPECT_EQ(input.touchedObjects[static_cast<size_t>(other)].get(), &free);
  EXPECT_FALSE(underPanel.getComponent<Prop_Controller>()->isSelected) << "finger " << overUi;
}

INSTANTIATE_TEST_SUITE_P(Fingers, OverInterfaceTest, ::testing::Values(0, 1, 9));

// A finger that begins again on a full slot (its end was lost) takes the new object without
// letting go of the old one: the release belongs to an ended touch alone.
TEST_F(InputControllerTest, ABeganTouchOnAFullSlotTakesTheNewObjectWithoutAReleaseCall) {
  auto& input = t.addDispatcher();
  auto& ball = t.prop("Ball", {0, 0});
  auto& duck = t.prop("Duck", {5, 0});
  input.HandleTouch({0, engine::TouchPhase::Began, t.screenAt({0, 0}), {}});
  ASSERT_TRUE(ball.getComponent<Prop_Controller>()->isSelected);
  input.HandleTouch({0, engine::TouchPhase::Began, t.screenAt({5, 0}), {}});
  EXPECT_EQ(input.touchedObjects[0].get(), &duck);
  EXPECT_TRUE(duck.getComponent<Prop_Controller>()->isSelected);
  EXPECT_TRUE(ball.getComponent<Prop_Controller>()->isSelected) << "the ball was released";
}

// ---- taps and releases

engine::GameObject& MakeLamp(TouchWorld& t, Vec2 at) {
  t.w.beginBatch();  // flags are set before the tap dispatcher resolves them
  auto& lamp = t.w.createObject("Lamp");
  lamp.setLayer(Layer::Tappable);
  lamp.transform().setPosition({at.x, at.y, -1});
  lamp.addComponent<engine::BoxCollider2D>();
  t.drawn(lamp, 0);
  lamp.addComponent<ENV_Lamp>();
  lamp.addComponent<Tap_Controller>().triggerLamp = true;
  t.w.endBatch();
  return lamp;
}

TEST_F(InputControllerTest, AFingerThatTouchedALampSlidOffAndLiftedElsewhereStillSwitchesIt) {
  t.addDispatcher();
  auto& lamp = *MakeLamp(t, {0, 0}).getComponent<ENV_Lamp>();
  t.down(0, {0, 0});
  t.move(0, {6, 3});
  t.frames(90);  // held for a second and a half
  EXPECT_FALSE(lamp.lampOn);
  t.up(0, {6, 3});
  EXPECT_TRUE(lamp.lampOn);
}

// A child puts two fingers on one toy, or on the lamp: lifting the first lets go of nothing.
TEST_F(InputControllerTest, TwoFingersOnOneThingLetItGoAndTapItOnlyWhenTheLastLifts) {
  auto& input = t.addDispatcher();
  auto& lamp = *MakeLamp(t, {5, 0}).getComponent<ENV_Lamp>();
  auto& ball = t.prop("Ball", {0, 0});
  auto& ballProp = *ball.getComponent<Prop_Controller>();
  t.w.input().touchDown(0, t.screenAt({0, 0}));
  t.w.input().touchDown(1, t.screenAt({0.2f, 0.1f}));
  t.w.input().touchDown(2, t.screenAt({5, 0}));
  t.w.input().touchDown(3, t.screenAt({5.1f, 0}));
  t.frames();
  ASSERT_EQ(input.touchedObjects[1].get(), &ball);
  ASSERT_TRUE(ballProp.isSelected);

  t.w.input().touchUp(0, t.screenAt({0, 0}));
  t.w.input().touchUp(2, t.screenAt({5, 0}));
  t.frames();
  EXPECT_TRUE(ballProp.isSelected);
  EXPECT_TRUE(ballProp.myRigidbody2D->isKinematic()) << "the ball falls while a finger holds it";
  EXPECT_FALSE(lamp.lampOn);
  t.move(1, {3, 2});
  ExpectAt(ball, {3, 3, -3});

  t.w.input().touchUp(1, t.screenAt({3, 2}));
  t.w.input().touchUp(3, t.screenAt({5, 0}));
  t.frames();
  EXPECT_FALSE(ballProp.isSelected);
  EXPECT_TRUE(lamp.lampOn);
}

TEST_F(InputControllerTest, ACancelledTouchLetsGoOfWhatItHeldButIsNoTap) {
  auto& input = t.addDispatcher();
  auto& lamp = *MakeLamp(t, {5, 0}).getComponent<ENV_Lamp>();
  auto& ball = t.prop("Ball", {0, 0});
  t.w.input().touchDown(0, t.screenAt({0, 0}));
  t.w.input().touchDown(1, t.screenAt({5, 0}));
  t.frames();
  input.HandleTouch({0, engine::TouchPhase::Canceled, t.screenAt({0, 0}), {}});
  input.HandleTouch({1, engine::TouchPhase::Canceled, t.screenAt({5, 0}), {}});
  EXPECT_EQ(input.touchedObjects[0].get(), nullptr);
  EXPECT_EQ(input.touchedObjects[1].get(), nullptr);
  EXPECT_FALSE(lamp.lampOn);
  (void)ball;
}

TEST_F(InputControllerTest, TheDispatcherRegistersItselfWithTheCameraOnCreation) {
  auto& cc = t.camera->addComponent<Camera_Controller>();
  auto& input = t.addDispatcher();
  EXPECT_EQ(cc.UIManager.get(), &input);
}

}  // namespace
}  // namespace pawhouse
