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

constexpr float kTol = 1e-3f;

class UserInputHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto* e : {&UserInputHandler::OnTap, &UserInputHandler::OnPanBegan, &UserInputHandler::OnPanHeld,
                    &UserInputHandler::OnPanEnded})
      e->clear();
    UserInputHandler::OnTap.add(this, [this](const engine::Touch&) { events.push_back("tap"); });
    UserInputHandler::OnPanBegan.add(this, [this](const engine::Touch&) { events.push_back("began"); });
    UserInputHandler::OnPanHeld.add(this, [this](const engine::Touch&) { events.push_back("held"); });
    UserInputHandler::OnPanEnded.add(this, [this](const engine::Touch&) { events.push_back("ended"); });
    t.w.createObject("Gestures").addComponent<UserInputHandler>();
    t.frames();
  }
  void TearDown() override {
    for (auto* e : {&UserInputHandler::OnTap, &UserInputHandler::OnPanBegan, &UserInputHandler::OnPanHeld,
                    &UserInputHandler::OnPanEnded})
      e->remove(this);
  }
  TouchWorld t;
  std::vector<std::string> events;
};

TEST_F(UserInputHandlerTest, ATouchHeldStillForMoreThanPanMinTimeEndsAsAPanNeverATap) {
  t.w.input().touchDown(0, {100, 100});
  t.frames(24);  // 23 frames after the press: not yet more than panMinTime
  EXPECT_TRUE(events.empty());
  t.frames(5);
  t.w.input().touchUp(0, {100, 100});
  t.frames();
  // Began once (no held in that frame), held every later frame, ended at the lift.
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(events.front(), "began");
  EXPECT_EQ(events.back(), "ended");
  for (size_t i = 1; i + 1 < events.size(); ++i) EXPECT_EQ(events[i], "held");
}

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
  EXPECT_EQ(events, (std::vector<std::string>{"tap"}));
}

class PointerScriptTest : public ::testing::Test {
 protected:
  TouchWorld t;
};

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
  EXPECT_NEAR(o.transform().position().x, 2, kTol);
  t.up(0, {2.2f, -20});
  const Vec3 p = o.transform().position();
  EXPECT_NEAR(p.x, 2, kTol);
  EXPECT_NEAR(p.y, -5, kTol);
  EXPECT_EQ(p.z, 0);
  EXPECT_EQ(sprite.sortingLayerName, "Default");
  EXPECT_EQ(o.transform().localScale(), (Vec3{1, 1, 0}));
}

TEST_F(PointerScriptTest, FixedTapableAlternatesActivateAndDeactivateStartingWithActivate) {
  // Off --activate--> On --deactivate--> Off: the state shows which trigger each press sent.
  auto& controller = t.w.assets().add<engine::AnimatorController>("tapable");
  controller.parameters = {{"activate", true, false}, {"deactivate", true, false}};
  controller.states = {{"Off", ""}, {"On", ""}};
  controller.defaultState = "Off";
  controller.transitions = {{"Off", "On", {{"activate", engine::ConditionMode::Trigger}}, false},
                            {"On", "Off", {{"deactivate", engine::ConditionMode::Trigger}}, false}};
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
  EXPECT_TRUE(tapable.FT_active);
}

class LerpTest : public PointerScriptTest {
 protected:
  Lerp_Behaviour& makeSlider(Vec3 at) {
    auto& o = t.w.createObject("Slider");
    o.transform().setPosition(at);
    o.addComponent<engine::BoxCollider2D>().size = {2, 1};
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

TEST_F(LerpTest, ASlideEndsBesideTheEdgeAfterTheTimeItsHeightTakes) {
  auto& slider = makeSlider({0, 9.81f, 0});
  slider.GOonSurfaceEdgeCollider = &makeEdge({5, 0}, Side::Right);
  slider.overSurfaceEdge = 1;
  slider.surfaceEdgeSide = Side::Right;
  slider.ChildPropToPaw();
  slider.OnTouchEnded();
  EXPECT_FALSE(slider.hasJustBeenChilded());
  EXPECT_NEAR(slider.timeTakenDuringLerp, 1, kTol);  // 9.81 units at 9.81 a second
  for (int i = 0; i < 25; ++i) t.w.tick(0.02);
  const Vec3 half = slider.transform().position();
  EXPECT_NEAR(half.x, 4 * 0.5f, kTol);
  EXPECT_NEAR(half.y, 9.81f * 0.5f, kTol);
  for (int i = 0; i < 26; ++i) t.w.tick(0.02);
  const Vec3 end = slider.transform().position();
  EXPECT_NEAR(end.x, 4, kTol);  // edge x minus half the collider's width
  EXPECT_NEAR(end.y, 0, kTol);
  EXPECT_NEAR(end.z, -3, kTol);
  EXPECT_FALSE(slider._isLerping);
}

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
  EXPECT_EQ(slider.transform().position(), (Vec3{1, 1, 0}));
}

}  // namespace
}  // namespace pawhouse
