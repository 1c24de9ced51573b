// The gesture recogniser and the legacy pointer scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation.h"
#include "game/interaction/ENV_SurfaceEdge.h"
#include "game/interaction/FixedTapable.h"
#include "game/interaction/Lerp_Behaviour.h"
#include "game/interaction/Selectable.h"
#include "game/interaction/UserInputHandler.h"
#include "touch_world.h"

namespace pawhouse {
namespace {

using engine::Vec2;
using engine::Vec3;
using testing::TouchWorld;

// Positions checked with this tolerance have gone from world units to screen pixels and back, or
// through a stepped slide, so they carry float rounding. Values that a script assigns outright,
// such as a depth of 0 or a scale, are compared exactly instead.
constexpr float kTol = 1e-3f;

class UserInputHandlerTest : public ::testing::Test {
 protected:
  // The four gesture events are static and outlive any one test, so they are emptied before this
  // fixture adds its own listeners. The recogniser is created last, when all four listeners are
  // already in place.
  void SetUp() override {
    for (auto* e : {&UserInputHandler::OnTap, &UserInputHandler::OnPanBegan, &UserInputHandler::OnPanHeld,
                    &UserInputHandler::OnPanEnded})
      e->clear();
    // Builds a listener that appends to three vectors in step, so index i in events, eventFrames
    // and eventFingers describes the same event. The tests rely on the three staying the same
    // length.
    auto record = [this](const char* name) {
      return [this, name](const engine::Touch& touch) {
        events.push_back(name);
        eventFrames.push_back(t.w.frameCount());
        eventFingers.push_back(touch.fingerId);
      };
    };
    UserInputHandler::OnTap.add(this, record("tap"));
    UserInputHandler::OnPanBegan.add(this, record("began"));
    UserInputHandler::OnPanHeld.add(this, record("held"));
    UserInputHandler::OnPanEnded.add(this, record("ended"));
    t.w.createObject("Gestures").addComponent<UserInputHandler>();
    t.frames();
  }
  // The listeners capture this fixture, while the static events live on. Removing them here keeps
  // a later test from calling into a destroyed object.
  void TearDown() override {
    for (auto* e : {&UserInputHandler::OnTap, &UserInputHandler::OnPanBegan, &UserInputHandler::OnPanHeld,
                    &UserInputHandler::OnPanEnded})
      e->remove(this);
  }
  TouchWorld t;
  std::vector<std::string> events;
  std::vector<int64_t> eventFrames;  // the frame each event was raised in
  std::vector<int> eventFingers;     // the finger of the touch it passed
};

// Brackets panMinTime from both sides. At 60 frames a second, 23 frames are about 0.38 s and raise
// nothing; five more bring the hold to about 0.47 s, by which time the pan has to have begun and
// been held.
TEST_F(UserInputHandlerTest, ATouchHeldStillForMoreThanPanMinTimeEndsAsAPanNeverATap) {
  t.w.input().touchDown(0, {100, 100});
  t.frames(24);  // 23 frames after the press: not yet more than panMinTime
  EXPECT_TRUE(events.empty());
  t.frames(5);
  t.w.input().touchUp(0, {100, 100});
  t.frames();
  // Began once, held in every later frame but not in the frame of the beginning, ended at the
  // lift.
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(events.front(), "began");
  EXPECT_EQ(events.back(), "ended");
  // Skips the first and last entries, which are the beginning and the end. With "began" in frame
  // 50, events[1] must fall in frame 51 and events[2] in frame 52, so a doubled or skipped "held"
  // shows up as a wrong frame.
  for (size_t i = 1; i + 1 < events.size(); ++i) {
    EXPECT_EQ(events[i], "held");
    EXPECT_EQ(eventFrames[i], eventFrames[0] + static_cast<int64_t>(i)) << "one held a frame, from the next one";
  }
  // The end comes exactly one frame after the last "held", so the frame of the lift raises no
  // "held" of its own.
  EXPECT_EQ(eventFrames.back(), eventFrames[events.size() - 2] + 1);
}

// With two fingers down the recogniser follows the first touch the platform lists.
TEST_F(UserInputHandlerTest, TwoFingersDownTheGestureIsTheFirstTouchsAlone) {
  t.w.input().touchDown(0, {100, 100});
  t.frames();
  // By the time this finger lifts, the first has been down for about 30 frames, longer than the
  // hold in the test above, so a pan is already running when the second one ends.
  t.w.input().touchDown(1, {600, 300});
  t.frames(29);
  t.w.input().touchUp(1, {600, 300});  // a quick second finger lifts first: no tap of its own
  t.frames(2);
  t.w.input().touchUp(0, {100, 100});
  t.frames();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "began");
  EXPECT_EQ(events.back(), "ended");
  for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(eventFingers[i], 0) << events[i] << " #" << i;
}

// The finger covers 60 pixels in six steps of ten and lifts after roughly 0.12 s. That is too soon
// for a pan and too far for a tap, so no event is due. Together with the next test, where 30
// pixels still count as a tap, this pins the allowed movement between the two distances.
TEST_F(UserInputHandlerTest, ATouchThatMovesSixtyPixelsQuicklyAndLiftsRaisesNothing) {
  t.w.input().touchDown(0, {100, 100});
  t.frames();
  for (int i = 1; i <= 6; ++i) {
    t.w.input().touchMove(0, {100.0f + 10.0f * static_cast<float>(i), 100});
    t.frames();
  }
  t.w.input().touchUp(0, {160, 100});
  t.frames();
  EXPECT_TRUE(events.empty());
}

TEST_F(UserInputHandlerTest, AShortTouchThatBarelyMovesIsATap) {
  t.w.input().touchDown(0, {100, 100});
  t.frames();
  t.w.input().touchMove(0, {130, 100});
  t.frames();
  t.w.input().touchUp(0, {130, 100});
  t.frames();
  // Comparing the whole list also rules out any pan event beside the tap.
  EXPECT_EQ(events, (std::vector<std::string>{"tap"}));
}

class PointerScriptTest : public ::testing::Test {
 protected:
  TouchWorld t;
};

// Follows one toy through press, drag and release. The press lifts it to the "Selected" layer,
// enlarges it and sets its depth to -1; the release has to undo the layer and size and bring the
// toy back on screen.
TEST_F(PointerScriptTest, ASelectableDroppedBelowTheScreenComesBackToTheBottomEdgeAtDepthZero) {
  auto& o = t.w.createObject("Toy");
  o.transform().setPosition({0, 0, -2});
  o.addComponent<engine::BoxCollider2D>();
  auto& sprite = o.addComponent<engine::SpriteRenderer>();
  auto& toy = o.addComponent<Selectable>();
  toy.mySpriteRenderer = &sprite;
  t.frames();

  t.down(0, {0.2f, 0.1f});
  EXPECT_EQ(sprite.sortingLayerName, "Selected");
  EXPECT_EQ(o.transform().localScale(), (Vec3{1.3f, 1.3f, 0}));
  EXPECT_NEAR(o.transform().position().z, -1, kTol);
  t.move(0, {2.2f, -20});  // far below the bottom edge (y = -5)
  // The grab point is kept: the finger took the toy 0.2 to the right of its centre, so a finger at
  // 2.2 puts the centre at 2.
  EXPECT_NEAR(o.transform().position().x, 2, kTol);
  t.up(0, {2.2f, -20});
  const Vec3 p = o.transform().position();
  // Only y is corrected on release. An x of 2 is already inside the screen and must come through
  // unchanged.
  EXPECT_NEAR(p.x, 2, kTol);
  EXPECT_NEAR(p.y, -5, kTol);
  EXPECT_EQ(p.z, 0);
  EXPECT_EQ(sprite.sortingLayerName, "Default");
  EXPECT_EQ(o.transform().localScale(), (Vec3{1, 1, 0}));
}

// A draggable sprite as a scene would set it up: a kinematic body (so that its contacts are
// reported) without gravity until it is first pressed.
class SelectableTest : public PointerScriptTest {
 protected:
  // Gravity starts at 0 so that a test can see the press switch it to 1. The frame run at the end
  // lets the script start before the caller touches the toy.
  Selectable& makeToy(Vec3 at) {
    auto& o = t.w.createObject("Toy");
    o.transform().setPosition(at);
    o.addComponent<engine::BoxCollider2D>().setTrigger(true);
    auto& body = o.addComponent<engine::Rigidbody2D>();
    body.setKinematic(true);
    body.setGravityScale(0);
    auto& sprite = o.addComponent<engine::SpriteRenderer>();
    auto& toy = o.addComponent<Selectable>();
    toy.mySpriteRenderer = &sprite;
    t.frames();
    return toy;
  }
  // The tag decides how a Selectable reacts to the contact, and it doubles as the object's name.
  // The box is a trigger, so it reports an overlap without pushing the toy away.
  engine::GameObject& makeTrigger(const char* tag, Vec2 at, Vec2 size) {
    auto& o = t.w.createObject(tag);
    o.setTag(tag);
    o.setLayer(Layer::IgnoreRaycast);  // never under the pointer's pick
    o.transform().setPosition({at.x, at.y, 0.5f});
    auto& box = o.addComponent<engine::BoxCollider2D>();
    box.setSize(size);
    box.setTrigger(true);
    return o;
  }
};

TEST_F(SelectableTest, APressTurnsOnGravityAndAReleaseStaysBelowYmaxInsideThePaddedScreen) {
  auto& toy = makeToy({0, 0, 0});
  toy.ymax = 2;
  toy.padding = 1.5f;
  t.down(0, {0, 0});
  EXPECT_EQ(toy.getComponent<engine::Rigidbody2D>()->gravityScale(), 1);
  t.move(0, {20, 20});  // far above and right of the screen (x up to 8.89, y up to 5)
  t.up(0, {20, 20});
  const Vec3 p = toy.transform().position();
  // Half the screen's width is 5 * 1280 / 720 = 8.8889 units, and the padding takes 1.5 off that,
  // leaving 7.3889.
  EXPECT_NEAR(p.x, 8.8889f - 1.5f, kTol);
  // Here ymax decides: the padded top would be 5 - 1.5 = 3.5, which is higher than 2.
  EXPECT_NEAR(p.y, 2, kTol);
}

TEST_F(SelectableTest, ReleasedOverAChairItJumpsOntoTheChairAndOffItItStaysWhereItWasLetGo) {
  auto& toy = makeToy({-4, 0, 0});
  auto& chair = makeTrigger(Tag::Chair, {3, -2}, {1.5f, 1.5f});
  t.down(0, {-4, 0});
  t.move(0, {3.2f, -1.8f});
  // Two frames last about 0.033 s, longer than one physics step of 0.02 s, so at least one step
  // runs and the contact is noticed before the release reads OnChair.
  t.frames(2);  // a physics step sees the toy over the chair
  EXPECT_TRUE(toy.OnChair);
  t.up(0, {3.2f, -1.8f});
  // The comparison is exact and includes depth: the toy takes over the chair's z of 0.5 and does
  // not keep the 0.2 by which the finger missed the chair's centre.
  EXPECT_EQ(toy.transform().position(), chair.transform().position());

  // The toy now sits at the chair's position, so that is where the second press has to land.
  // Dragging it out of the 1.5 unit box must clear OnChair, or the release would send it back to
  // the chair.
  t.down(0, {3, -2});
  t.move(0, {-2, 1});
  t.frames(2);
  EXPECT_FALSE(toy.OnChair);
  t.up(0, {-2, 1});
  const Vec3 p = toy.transform().position();
  EXPECT_NEAR(p.x, -2, kTol);
  EXPECT_NEAR(p.y, 1, kTol);
}

struct SelectableEdgeCase {
  const char* edge;
  // When false, the toy is pressed and let go before the contact is counted, which shows that
  // touching an edge is not enough by itself.
  bool held;
  int rights, lefts;  // events raised per physics step
};

class SelectableEdgeTest : public SelectableTest, public ::testing::WithParamInterface<SelectableEdgeCase> {};

TEST_P(SelectableEdgeTest, HeldAgainstAScreenEdgeItRaisesThatEdgesEventEveryStep) {
  const SelectableEdgeCase& c = GetParam();
  int rights = 0, lefts = 0;
  Selectable::MoveCameraRight.add(this, [&] { ++rights; });
  Selectable::MoveCameraLeft.add(this, [&] { ++lefts; });
  auto& toy = makeToy({0, 0, 0});
  makeTrigger(c.edge, {0, 0}, {3, 3});
  t.down(0, {0, 0});
  if (!c.held) t.up(0, {0, 0});
  t.frames(2);  // the contact begins
  // The settling frames may already have raised events, and how many depends on how frames and
  // physics steps line up. Counting starts from zero here, after which each 0.02 s tick adds
  // exactly one step.
  rights = lefts = 0;
  for (int i = 0; i < 5; ++i) t.w.tick(0.02);  // five physics steps
  // The listeners hold references to this function's local counters, so they must leave the static
  // events before it returns.
  Selectable::MoveCameraRight.remove(this);
  Selectable::MoveCameraLeft.remove(this);
  EXPECT_EQ(rights, 5 * c.rights) << c.edge << (c.held ? ", held" : ", let go");
  EXPECT_EQ(lefts, 5 * c.lefts) << c.edge << (c.held ? ", held" : ", let go");
  (void)toy;
}

// The chair row shows that a held toy in contact with some other tag raises neither event.
INSTANTIATE_TEST_SUITE_P(Cases, SelectableEdgeTest,
                         ::testing::Values(SelectableEdgeCase{Tag::RightEdge, true, 1, 0},
                                           SelectableEdgeCase{Tag::LeftEdge, true, 0, 1},
                                           SelectableEdgeCase{Tag::RightEdge, false, 0, 0},
                                           SelectableEdgeCase{Tag::Chair, true, 0, 0}),
                         [](const auto& info) { return std::string("Case") + std::to_string(info.index); });

TEST_F(PointerScriptTest, FixedTapableAlternatesActivateAndDeactivateStartingWithActivate) {
  // Off --activate--> On --deactivate--> Off: the state shows which trigger each press sent.
  auto& controller = t.w.assets().add<engine::AnimatorController>("tapable");
  controller.parameters = {{"activate", true, false}, {"deactivate", true, false}};
  controller.states = {{"Off", ""}, {"On", ""}};
  controller.defaultState = "Off";
  // Each trigger leads out of one state only, so a wrong trigger would leave the animator where it
  // was and the expected state would not appear.
  controller.transitions = {{"Off", "On", {{"activate", engine::ConditionMode::Trigger}}, false},
                            {"On", "Off", {{"deactivate", engine::ConditionMode::Trigger}}, false}};
  // Inside the batch the components are not yet brought to life, so the controller and myAnimator
  // are both set before either script first runs.
  t.w.beginBatch();
  auto& o = t.w.createObject("Tapable");
  o.addComponent<engine::BoxCollider2D>();
  auto& animator = o.addComponent<engine::Animator>();
  animator.controller = &controller;
  auto& tapable = o.addComponent<FixedTapable>();
  tapable.myAnimator = &animator;
  t.w.endBatch();
  t.frames();

  for (const char* expected : {"On", "Off", "On"}) {
    t.down(0, {0, 0});  // the press and the animator's step come in the same frame
    EXPECT_EQ(animator.currentState(), expected);
    t.up(0, {0, 0});
  }
  // Three presses, an odd number, leave the flag on, in agreement with the animator's last state.
  EXPECT_TRUE(tapable.FT_active);
}

class LerpTest : public PointerScriptTest {
 protected:
  // The collider is two units wide, so its half width of 1 is the distance that the end positions
  // below keep from the edge.
  Lerp_Behaviour& makeSlider(Vec3 at) {
    auto& o = t.w.createObject("Slider");
    o.transform().setPosition(at);
    o.addComponent<engine::BoxCollider2D>().setSize({2, 1});
    return o.addComponent<Lerp_Behaviour>();
  }
  engine::GameObject& makeEdge(Vec2 edge, Side side) {
    auto& o = t.w.createObject("Edge");
    auto& e = o.addComponent<ENV_SurfaceEdge>();
    e.edgePosition = edge;
    e.thisSide = side;
    return o;
  }
};

// The slide's duration is the drop divided by 9.81, here 9.81 / 9.81 = 1 s. The edge is assigned
// after the component is created because its awake clears that field.
TEST_F(LerpTest, ASlideEndsBesideTheEdgeAfterTheTimeItsHeightTakes) {
  auto& slider = makeSlider({0, 9.81f, 0});
  slider.GOonSurfaceEdgeCollider = &makeEdge({5, 0}, Side::Right);
  slider.overSurfaceEdge = 1;
  slider.surfaceEdgeSide = Side::Right;
  slider.ChildPropToPaw();
  slider.OnTouchEnded();
  EXPECT_FALSE(slider.hasJustBeenChilded());
  EXPECT_NEAR(slider.timeTakenDuringLerp, 1, kTol);  // 9.81 units at 9.81 a second
  // 25 ticks of 0.02 s make 0.5 s, half of the slide, so x is halfway from 0 to 4 and y halfway
  // from 9.81 to 0.
  for (int i = 0; i < 25; ++i) t.w.tick(0.02);
  const Vec3 half = slider.transform().position();
  EXPECT_NEAR(half.x, 4 * 0.5f, kTol);
  EXPECT_NEAR(half.y, 9.81f * 0.5f, kTol);
  // This makes 51 ticks, or 1.02 s. The one beyond the full second keeps rounding in the summed
  // time from leaving the slide just short of its end.
  for (int i = 0; i < 26; ++i) t.w.tick(0.02);
  const Vec3 end = slider.transform().position();
  EXPECT_NEAR(end.x, 4, kTol);  // edge x minus half the collider's width
  EXPECT_NEAR(end.y, 0, kTol);
  EXPECT_NEAR(end.z, -3, kTol);
  EXPECT_FALSE(slider._isLerping);
}

// With no height to drop, the duration is 0 and elapsed time over duration has no usable value.
// The slider has to land at once: on a left edge the half width is added, so -5 + 1 = -4.
TEST_F(LerpTest, AnEdgeAtTheSameHeightIsReachedInOneStepInsteadOfADivisionByZero) {
  auto& slider = makeSlider({0, 2, 0});
  t.frames();  // started: physics steps reach it from now on
  slider.GOonSurfaceEdgeCollider = &makeEdge({-5, 2}, Side::Left);
  slider.overSurfaceEdge = 1;
  slider.surfaceEdgeSide = Side::Left;
  slider.OnTouchEnded();
  t.w.tick(0.02);
  const Vec3 p = slider.transform().position();
  EXPECT_NEAR(p.x, -4, kTol);
  EXPECT_NEAR(p.y, 2, kTol);
  EXPECT_FALSE(slider._isLerping);
}

TEST_F(LerpTest, WithoutAnEdgeUnderItNothingMoves) {
  auto& slider = makeSlider({1, 1, 0});
  t.frames();  // awake cleared the edge: nothing is under it
  slider.overSurfaceEdge = 1;
  slider.OnTouchEnded();
  for (int i = 0; i < 10; ++i) t.w.tick(0.02);
  // An exact match also covers depth: z stays 0 and does not go to the -3 at which a real slide
  // ends.
  EXPECT_EQ(slider.transform().position(), (Vec3{1, 1, 0}));
}

}  // namespace
}  // namespace pawhouse
