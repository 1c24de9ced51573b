// The camera controller: edge-panning limits by level and screen, the creep of a held object
// at an edge, the drawer slide and its immediate close, the edge colliders, the singleton.
#include <gtest/gtest.h>

#include <string>

#include "../interaction/touch_world.h"
#include "engine/log.h"

namespace pawhouse {
namespace {

using engine::Vec3;
using testing::TouchWorld;

// Positions come out of repeated float additions, so they are compared with a margin. One edge
// step is 0.1, a hundred times this tolerance, so a missing or an extra step still fails.
constexpr float kTol = 1e-3f;

// Borrowed pointers into the world of one TouchWorld. They are null until MakeRig fills them, and
// the Rig must not be used once that TouchWorld is gone.
struct Rig {
  Camera_Controller* cc = nullptr;
  engine::BoxCollider2D* left = nullptr;
  engine::BoxCollider2D* right = nullptr;
  engine::GameObject* drawer = nullptr;
};

// The box is a child of the camera, so it travels with the view while the camera pans. At 12 units
// it is taller than the view, whose half height of 5 is the factor in the expected half widths
// further down.
engine::BoxCollider2D& EdgeCollider(TouchWorld& t, const char* tag) {
  auto& o = t.w.createObject(tag, &t.camera->transform());
  o.setTag(tag);
  auto& box = o.addComponent<engine::BoxCollider2D>();
  box.setSize({1, 12});
  box.setTrigger(true);
  return box;
}

// Builds the set most tests start from: two edge boxes, a drawer and the controller on the test
// world's own camera. The controller gets its references while the batch is open, so closing the
// batch must stay the last step before the return.
Rig MakeRig(TouchWorld& t) {
  Rig rig;
  t.w.beginBatch();  // every reference is in place before the controller wakes
  rig.left = &EdgeCollider(t, Tag::LeftEdge);
  rig.right = &EdgeCollider(t, Tag::RightEdge);
  rig.drawer = &t.w.createObject("CharacterDrawer");
  rig.cc = &t.camera->addComponent<Camera_Controller>();
  rig.cc->leftScreenCollider = rig.left;
  rig.cc->rightScreenCollider = rig.right;
  rig.cc->CharacterDrawer = rig.drawer;
  t.w.endBatch();
  return rig;
}

// Stands for a held prop or character touching a screen edge: it raises the class-wide event
// every physics step, as their contact handlers do.
class EdgeHolder : public engine::Behaviour {
  ENGINE_COMPONENT(EdgeHolder)
 public:
  // Points at one of the class-wide events and does not own it. While it is null the holder stays
  // silent, which is its state between addComponent and the assignment in a test.
  engine::Event<>* event = nullptr;
  void fixedUpdate() override {
    if (event) event->invoke();
  }
};

// Deliberately empty: each test makes its own TouchWorld, because the screen size and the moment
// at which objects wake differ from test to test. The parameterised suites below derive from it.
class CameraControllerTest : public ::testing::Test {
 protected:
};

// Registers three scene indices, 0 to 2, with a loader that creates nothing. A load then changes
// only the level number the controller sees; 0 serves as the map, 1 and 2 as levels.
void UseLevels(TouchWorld& t) {
  t.w.setSceneLoader([](engine::World&, int) {}, 3);
}

struct LimitCase {
  const char* what;
  int width, height, level;
  bool right;
  // Expected camera x at which panning to the chosen side stops, with the inset for the screen
  // shape already included.
  float limit;
};

class EdgePanLimitTest : public CameraControllerTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(EdgePanLimitTest, EdgePanningStopsOnceTheCameraHasPassedTheLimitOfTheLevelAndScreen) {
  const LimitCase& c = GetParam();
  TouchWorld t(c.width, c.height);
  Rig rig = MakeRig(t);
  UseLevels(t);
  t.w.loadSceneNow(c.level);
  ASSERT_NEAR(c.right ? rig.cc->rightScreenLimit : rig.cc->leftScreenLimit, c.limit, kTol) << c.what;

  // Start 1.05 short of the limit: ten steps stay short, the eleventh passes it by 0.05, and
  // nothing moves after that (no clamping back).
  const float dir = c.right ? 1.0f : -1.0f;
  // With the right limit 63.6 the camera starts at 62.55. Ten steps of 0.1 bring it to 63.55,
  // still inside, and the eleventh to 63.65, where it stays. For the left side dir turns the same
  // sums around.
  t.camera->transform().setPosition({c.limit - dir * 1.05f, 0, -50});
  // Right goes through the prop event and left through the character event, so the cases also show
  // that the controller listens to both classes. Forty calls are far more than the eleven that may
  // move the camera.
  for (int i = 0; i < 40; ++i) (c.right ? Prop_Controller::MoveCameraRight : Doll_Controller::MoveCameraLeft).invoke();
  EXPECT_NEAR(t.camera->transform().position().x, c.limit + dir * 0.05f, kTol) << c.what;
}

// The limits are a base per level less an inset per shape. Level 1 runs from -15.4 to 66.6, level
// 2 from -15.7 to 52.08; the inset is 0 at 4:3, 2 at 16:10, 3 at 16:9 and 5 at 18:9. So 18:9 on
// level 2 gives 52.08 - 5 = 47.08. The two "exactly" cases pin the borders: a ratio of 1.4 still
// takes inset 0, and 1.8 still takes 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdgePanLimitTest,
    ::testing::Values(LimitCase{"16:9, level 1, left", 1280, 720, 1, false, -12.4f},
                      LimitCase{"16:9, level 1, right", 1280, 720, 1, true, 63.6f},
                      LimitCase{"18:9, level 2, right", 1440, 720, 2, true, 47.08f},
                      LimitCase{"18:9, level 2, left", 1440, 720, 2, false, -10.7f},
                      LimitCase{"4:3, level 2, left", 1024, 768, 2, false, -15.7f},
                      LimitCase{"16:10, level 1, right", 1280, 800, 1, true, 64.6f},
                      LimitCase{"exactly 1.4, level 1, left", 1400, 1000, 1, false, -15.4f},
                      LimitCase{"exactly 1.8, level 1, right", 1260, 700, 1, true, 63.6f}),
    [](const auto& info) { return std::string("Case") + std::to_string(info.index); });

// A step is taken only while the camera is inside its limit: standing exactly on it, it stays.
struct AtLimitCase {
  const char* what;
  bool right;
  float fromLimit;  // camera x minus the limit
  // Signed change of x expected from a single step: a full 0.1 or nothing, with no shortened step
  // in between.
  float moved;
};

class EdgeStepAtLimitTest : public CameraControllerTest, public ::testing::WithParamInterface<AtLimitCase> {};

TEST_P(EdgeStepAtLimitTest, AnEdgeStepMovesTheCameraOnlyWhileItIsInsideTheLimit) {
  const AtLimitCase& c = GetParam();
  TouchWorld t;
  Rig rig = MakeRig(t);
  const float limit = c.right ? rig.cc->rightScreenLimit : rig.cc->leftScreenLimit;
  // The limit is compared before the step, not after it. A camera 0.01 short of the right limit
  // still moves the full 0.1 and ends 0.09 beyond it, while one standing on the limit does not
  // move.
  t.camera->transform().setPosition({limit + c.fromLimit, 0, -50});
  const float before = t.camera->transform().position().x;
  if (c.right) rig.cc->MoveCameraRightMethod();
  else rig.cc->MoveCameraLeftMethod();
  EXPECT_NEAR(t.camera->transform().position().x - before, c.moved, kTol) << c.what;
}

// Inside means a negative distance on the right and a positive one on the left, hence the opposite
// signs in the two "just inside" rows.
INSTANTIATE_TEST_SUITE_P(Cases, EdgeStepAtLimitTest,
                         ::testing::Values(AtLimitCase{"right, exactly at the limit", true, 0, 0},
                                           AtLimitCase{"right, just inside", true, -0.01f, 0.1f},
                                           AtLimitCase{"left, exactly at the limit", false, 0, 0},
                                           AtLimitCase{"left, just inside", false, 0.01f, -0.1f}),
                         [](const auto& info) { return std::string("Case") + std::to_string(info.index); });

TEST_F(CameraControllerTest, AMapSceneKeepsTheLimitsOfTheLevelBefore) {
  TouchWorld t;
  Rig rig = MakeRig(t);
  UseLevels(t);
  t.w.loadSceneNow(2);
  // Scene 0 has no panning range of its own, so the controller must leave the level 2 values
  // alone: 52.08 less the 16:9 inset of 3, which is 49.08.
  t.w.loadSceneNow(0);
  EXPECT_NEAR(rig.cc->rightScreenLimit, 52.08f - 3, kTol);
}

// Level 2 is narrower: a view kept from the right end of level 1 is brought within level 2's
// range on arrival, with the drawer under it; within the range nothing moves.
TEST_F(CameraControllerTest, ArrivingOnANarrowerLevelTheViewComesWithinItsRangeAndTheDrawerUnderIt) {
  TouchWorld t;
  Rig rig = MakeRig(t);
  t.w.dontDestroyOnLoad(*rig.drawer);  // the drawer lives for the whole game, as in the house
  UseLevels(t);
  t.w.loadSceneNow(1);
  // At 16:9 the right limit is 63.6 on level 1 and 49.08 on level 2. So 63 is a legal view before
  // the load and has to be pulled back to 49.08 by it.
  t.camera->transform().setPosition({63, 0, -50});
  t.w.loadSceneNow(2);
  EXPECT_NEAR(t.camera->transform().position().x, rig.cc->rightScreenLimit, kTol);
  EXPECT_NEAR(rig.drawer->transform().position().x, rig.cc->rightScreenLimit, kTol);
  t.camera->transform().setPosition({10, 0, -50});
  t.w.loadSceneNow(1);
  EXPECT_NEAR(t.camera->transform().position().x, 10.0f, kTol);
  // The camera was already in range and keeps its 10, but the drawer still stood at 49.08 from the
  // load before. It is therefore placed under the view on arrival even when the view itself needs
  // no correction.
  EXPECT_NEAR(rig.drawer->transform().position().x, 10.0f, kTol);
}

TEST_F(CameraControllerTest, AHeldObjectAtAnEdgeMovesTheCameraOneStepPerPhysicsStepEach) {
  TouchWorld t;
  Rig rig = MakeRig(t);
  auto& prop = t.w.createObject("Held prop").addComponent<EdgeHolder>();
  prop.event = &Prop_Controller::MoveCameraRight;
  t.w.tick(0.02);  // the holder starts
  for (int step = 1; step <= 5; ++step) {
    t.w.tick(0.02);  // exactly one physics step
    EXPECT_NEAR(t.camera->transform().position().x, 0.1f * static_cast<float>(step), kTol);
  }
  // newCameraPosition has to agree with the transform after the five steps.
  EXPECT_NEAR(rig.cc->newCameraPosition.x, 0.5f, kTol);

  // A character at the same edge adds its own step.
  auto& cat = t.w.createObject("Held cat").addComponent<EdgeHolder>();
  cat.event = &Doll_Controller::MoveCameraRight;
  t.w.tick(0.02);  // the cat starts (its first step comes next)
  t.w.tick(0.02);
  // The camera stood at 0.5. The tick in which the cat starts adds 0.1 from the prop alone, the
  // next one adds 0.1 from each holder, which makes 0.8.
  EXPECT_NEAR(t.camera->transform().position().x, 0.5f + 0.1f + 0.2f, kTol);
}

TEST_F(CameraControllerTest, ARealPropHeldAgainstTheRightEdgeCreepsTheCameraUntilTheLimit) {
  TouchWorld t;
  Rig rig = MakeRig(t);
  // A limit close to the start keeps the creep at about ten steps. The assignment holds because no
  // level is loaded and the screen keeps its shape afterwards.
  rig.cc->rightScreenLimit = 1.0f;
  t.addDispatcher();
  t.w.beginBatch();  // the prop finds its sorting group on creation
  auto& ball = t.prop("Ball", {0, 0});
  ball.addComponent<engine::SortingGroup>();
  t.w.endBatch();
  t.w.tick(0.02);
  t.down(0, {0, 0});
  // Hold it with its right side in the edge collider (screen edge at x = 8.89).
  t.w.input().touchMove(0, t.screenAt({8.6f, -1}));
  for (int i = 0; i < 3; ++i) t.w.tick(0.02);  // the contact begins
  float x = t.camera->transform().position().x;
  // Stops here if no contact came about; otherwise the loop below would only repeat the same
  // failure for up to a hundred steps.
  ASSERT_GT(x, 0) << "the held prop raised no edge event";
  int steps = 0;
  // Uses the same condition as the controller, so the last pass is the step that reaches or
  // crosses the limit. The cap on steps ends the loop if the camera ever stops short of it.
  while (x < 1.0f && steps < 100) {
    t.w.tick(0.02);  // one physics step a frame
    const float now = t.camera->transform().position().x;
    EXPECT_NEAR(now - x, 0.1f, kTol) << "step " << steps;
    x = now;
    ++steps;
  }
  t.w.tick(0.02);
  t.w.tick(0.02);
  EXPECT_NEAR(t.camera->transform().position().x, x, kTol) << "past the limit nothing moves";
  // The last step can only begin below 1.0 and is 0.1 long, so the camera has to end below 1.1.
  EXPECT_LT(x, 1.1f);
  // The prop stayed under the finger, which did not move on the screen.
  EXPECT_NEAR(ball.transform().position().x, x + 8.6f, kTol);
}

TEST_F(CameraControllerTest, ADisabledControllerNoLongerListensToTheEdgeEvents) {
  TouchWorld t;
  Rig rig = MakeRig(t);
  rig.cc->setEnabled(false);
  Prop_Controller::MoveCameraLeft.invoke();
  Doll_Controller::MoveCameraRight.invoke();
  EXPECT_EQ(t.camera->transform().position().x, 0);
}

TEST_F(CameraControllerTest, TheDrawerOpensFromHeightZeroToMinus5Point2InHalfASecondAndClosesBack) {
  TouchWorld t;
  Rig rig = MakeRig(t);
  auto& input = t.addDispatcher();
  t.camera->transform().setPosition({7, 0, -50});
  // The drawer starts away from the camera's x of 7, so finding it at 7 later proves that opening
  // brought it under the view.
  rig.drawer->transform().setPosition({0, 0, 0});

  rig.cc->OpenCharacterDrawer();
  EXPECT_TRUE(rig.cc->drawerIsOpen);
  EXPECT_TRUE(input.drawerOpen);
  // The edge boxes take their raised offset at once, before the first tick of the slide, and go
  // back to 0 just as promptly when closing begins.
  EXPECT_NEAR(rig.right->offset().y, 0.4f, kTol);
  EXPECT_NEAR(rig.left->offset().y, 0.4f, kTol);
  for (int i = 0; i < 12; ++i) t.w.tick(0.02);
  // Twelve ticks are 0.24 s of a 0.5 s slide, a share of 0.48. Linear motion puts the camera at
  // -5.2 * 0.48 = -2.496.
  EXPECT_NEAR(t.camera->transform().position().y, -5.2f * 0.24f / 0.5f, kTol);
  // Together that is 26 ticks or 0.52 s, just beyond the duration. The camera must rest exactly at
  // -5.2 and not run on.
  for (int i = 0; i < 14; ++i) t.w.tick(0.02);
  EXPECT_NEAR(t.camera->transform().position().y, -5.2f, kTol);
  EXPECT_FALSE(rig.cc->_isLerping);
  const Vec3 cam = t.camera->transform().position();
  EXPECT_NEAR(cam.x, 7, kTol);
  EXPECT_NEAR(cam.z, -50, kTol);
  const Vec3 drawer = rig.drawer->transform().position();
  EXPECT_NEAR(drawer.x, 7, kTol);
  // Only the camera moves vertically. The drawer follows in x but keeps its height of 0 and comes
  // into view because the camera descends.
  EXPECT_NEAR(drawer.y, 0, kTol);

  // The same method opens and closes: it turns drawerIsOpen round, tells the input dispatcher and
  // starts the slide in the other direction.
  rig.cc->OpenCharacterDrawer();
  EXPECT_FALSE(rig.cc->drawerIsOpen);
  EXPECT_FALSE(input.drawerOpen);
  EXPECT_EQ(rig.right->offset().y, 0);
  EXPECT_EQ(rig.left->offset().y, 0);
  for (int i = 0; i < 26; ++i) t.w.tick(0.02);
  EXPECT_NEAR(t.camera->transform().position().y, 0, kTol);
  EXPECT_FALSE(rig.cc->_isLerping);
}

TEST_F(CameraControllerTest, PressingTheDrawerButtonDuringASlideRestartsFromTheFixedHeight) {
  TouchWorld t;
  Rig rig = MakeRig(t);
  rig.cc->OpenCharacterDrawer();
  for (int i = 0; i < 10; ++i) t.w.tick(0.02);  // halfway down
  rig.cc->OpenCharacterDrawer();                 // now closing, from -5.2
  t.w.tick(0.02);
  // Ten ticks had brought the camera only to -2.08, yet closing starts from the full -5.2. One
  // tick covers 5.2 * 0.04 = 0.208, so the camera jumps to -4.992.
  EXPECT_NEAR(t.camera->transform().position().y, -5.2f + 5.2f * 0.02f / 0.5f, kTol);
}

TEST_F(CameraControllerTest, CloseCDInOneFrameWithTheDrawerClosedStillPutsTheCameraAtHeightZero) {
  TouchWorld t;
  Rig rig = MakeRig(t);
  auto& input = t.addDispatcher();
  // Camera and drawer both start off their resting places, so the checks show which coordinates
  // are reset: the camera keeps x and z and loses only its height, while the drawer goes to the
  // origin altogether.
  t.camera->transform().setPosition({3, -2, -50});
  rig.drawer->transform().setPosition({5, 1, 0});
  rig.cc->CloseCDInOneFrame();
  const Vec3 cam = t.camera->transform().position();
  EXPECT_NEAR(cam.x, 3, kTol);
  EXPECT_NEAR(cam.y, 0, kTol);
  EXPECT_NEAR(cam.z, -50, kTol);
  EXPECT_EQ(rig.drawer->transform().position(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(rig.cc->drawerIsOpen);
  EXPECT_FALSE(input.drawerOpen);
  EXPECT_TRUE(t.w.log().contains("camera transform.position (3.00, 0.00, -50.00)"));
  EXPECT_TRUE(t.w.log().contains("CharacterDrawer.transform.position (0.00, 0.00, 0.00)"));
}

TEST_F(CameraControllerTest, CloseCDInOneFrameEndsASlideThatIsStillRunning) {
  TouchWorld t;
  Rig rig = MakeRig(t);
  rig.cc->OpenCharacterDrawer();
  for (int i = 0; i < 5; ++i) t.w.tick(0.02);
  rig.cc->CloseCDInOneFrame();
  t.camera->transform().setPosition({20, 0, -50});  // the caller shows the front door
  // Thirty ticks are 0.6 s, longer than a whole slide. A slide left running would write the
  // camera's height again in that time and spoil the position set by the caller.
  for (int i = 0; i < 30; ++i) t.w.tick(0.02);
  EXPECT_EQ(t.camera->transform().position(), (Vec3{20, 0, -50}));
  EXPECT_FALSE(rig.cc->_isLerping);
}

TEST_F(CameraControllerTest, ASlideWithoutDurationIsAJumpNotADivisionByZero) {
  TouchWorld t;
  Rig rig = MakeRig(t);
  // The share of the slide is elapsed time over this value, so zero needs a path of its own: the
  // first physics step has to go straight to the end height and finish the slide.
  rig.cc->timeTakenDuringLerp = 0;
  t.w.tick(0.02);  // the controller starts; physics steps reach it from the next frame
  rig.cc->OpenCharacterDrawer();
  t.w.tick(0.02);
  EXPECT_NEAR(t.camera->transform().position().y, -5.2f, kTol);
  EXPECT_FALSE(rig.cc->_isLerping);
}

TEST_F(CameraControllerTest, ResetCameraPositionAndTheDrawerButtonAreReachableByName) {
  TouchWorld t;
  Rig rig = MakeRig(t);
  t.camera->transform().setPosition({9, -5.2f, -50});
  // The names are matched as strings at run time, so renaming one of these methods still compiles
  // and shows up only here. The reset clears x and y and keeps the depth of -50.
  EXPECT_TRUE(rig.cc->invokeMethod("ResetCameraPosition"));
  EXPECT_EQ(t.camera->transform().position(), (Vec3{0, 0, -50}));
  EXPECT_TRUE(rig.cc->invokeMethod("OpenCharacterDrawer"));
  EXPECT_TRUE(rig.cc->drawerIsOpen);
  EXPECT_TRUE(rig.cc->invokeMethod("CloseCDInOneFrame"));
  EXPECT_FALSE(rig.cc->drawerIsOpen);
}

struct ColliderCase {
  int width, height;
  // Half the visible width in world units: the half height of 5 times width over height. For 1440
  // by 720 that is 5 * 2 = 10.
  float halfScreen;
};

class ScreenColliderTest : public CameraControllerTest, public ::testing::WithParamInterface<ColliderCase> {};

TEST_P(ScreenColliderTest, TheEdgeCollidersSitWithTheirOuterSideOnTheScreenEdge) {
  const ColliderCase& c = GetParam();
  TouchWorld t(c.width, c.height);
  Rig rig = MakeRig(t);
  // The bounds are in world space, and they equal the half width only because the camera stands at
  // x = 0. The box's outer side is measured, not its centre, so a 1 unit wide box reaches inwards
  // from the edge.
  EXPECT_NEAR(rig.right->bounds().max.x, c.halfScreen, kTol);
  EXPECT_NEAR(rig.left->bounds().min.x, -c.halfScreen, kTol);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenColliderTest,
                         ::testing::Values(ColliderCase{1024, 768, 5 * 4.0f / 3}, ColliderCase{1280, 720, 5 * 16.0f / 9},
                                           ColliderCase{1440, 720, 10}));

// The window goes fullscreen or is resized after the level started: the front end hands the
// world its real drawable size, and the limits of both panning kinds and the edge colliders
// follow it from the next physics step on.
TEST_F(CameraControllerTest, LimitsAndEdgeCollidersFollowTheScreenWhenItChangesShapeMidGame) {
  TouchWorld t(1280, 720);
  Rig rig = MakeRig(t);
  UseLevels(t);
  t.w.loadSceneNow(1);
  t.w.beginBatch();
  auto& input = t.addDispatcher();
  // These are the level 1 limits for a 4:3 screen, the base from which the dispatcher's own
  // boundaries are derived. They are set inside the batch so that it wakes with them in place.
  input.LeftEdgeBoundary4x3 = -15.4f;
  input.RightEdgeBoundary4x3 = 66.6f;
  t.w.endBatch();
  t.w.tick(0.02);

  struct Shape {
    const char* name;
    int width, height;
    // The inset is how far both limits move inwards from the 4:3 base, and halfScreen is where the
    // outer sides of the edge boxes must lie.
    float inset, halfScreen;
  };
  // The shapes follow each other in one world, so each result has to come from the base and not
  // from the previous limits. Back at 16:9 the left limit is -15.4 + 3 = -12.4, although it was
  // -10.4 at 20:9 just before.
  for (const Shape& s : {Shape{"4:3", 1024, 768, 0, 5 * 4.0f / 3}, Shape{"20:9", 2400, 1080, 5, 5 * 20.0f / 9},
                         Shape{"16:9 again", 1280, 720, 3, 5 * 16.0f / 9}}) {
    t.w.setScreenSize(s.width, s.height);
    t.w.tick(0.02);  // exactly one physics step
    EXPECT_NEAR(rig.cc->leftScreenLimit, -15.4f + s.inset, kTol) << s.name;
    EXPECT_NEAR(rig.cc->rightScreenLimit, 66.6f - s.inset, kTol) << s.name;
    EXPECT_NEAR(input.LeftEdgeBoundary, -15.4f + s.inset, kTol) << s.name;
    EXPECT_NEAR(input.RightEdgeBoundary, 66.6f - s.inset, kTol) << s.name;
    EXPECT_NEAR(rig.right->bounds().max.x, s.halfScreen, kTol) << s.name;
    EXPECT_NEAR(rig.left->bounds().min.x, -s.halfScreen, kTol) << s.name;
  }
}

TEST_F(CameraControllerTest, OneControllerLivesAcrossLevelsAndACopyInTheNextLevelDestroysItsObject) {
  TouchWorld t;
  Rig first = MakeRig(t);
  engine::GameObject* copyCamera = nullptr;
  t.w.setSceneLoader(
      [&](engine::World& w, int) {
        copyCamera = &w.createObject("Main Camera");
        copyCamera->setTag(Tag::MainCamera);
        copyCamera->addComponent<engine::Camera>();
        copyCamera->addComponent<Camera_Controller>();
      },
      3);
  t.w.loadSceneNow(1);
  // The raw pointer says nothing once its object is destroyed. The Ref is taken while the copy
  // still exists and turns false when it goes, which is what the check after the tick relies on.
  const engine::Ref<engine::GameObject> copy(copyCamera);
  t.w.tick(1.0 / 60);
  EXPECT_FALSE(copy);
  EXPECT_EQ(Camera_Controller::instance.get(), first.cc);
  ASSERT_TRUE(first.cc->alive());
  t.w.loadSceneNow(2);
  t.w.tick(1.0 / 60);
  EXPECT_EQ(Camera_Controller::instance.get(), first.cc);
  // The surviving controller still reacts to loads: its limits are now those of level 2.
  EXPECT_NEAR(first.cc->rightScreenLimit, 52.08f - 3, kTol);
  // The copy never subscribed: one step per event.
  t.camera->transform().setPosition({0, 0, -50});
  Prop_Controller::MoveCameraRight.invoke();
  // The events are class-wide, so a second listener would move the same camera twice and give 0.2.
  EXPECT_NEAR(t.camera->transform().position().x, 0.1f, kTol);
}

TEST_F(CameraControllerTest, AControllerInsideASceneGroupLeavesItsPerLevelSiblingsBehind) {
  TouchWorld t;
  auto& rigRoot = t.w.createObject("CameraRig");
  t.camera->transform().setParent(&rigRoot.transform());
  auto& inputObject = t.w.createObject("Input", &rigRoot.transform());
  // No batch is open, so the controller wakes inside this call. By the time it returns, the camera
  // has left CameraRig and is kept alive alone; keeping the whole group would have carried Input
  // into the next level as well.
  t.camera->addComponent<Camera_Controller>();
  EXPECT_EQ(t.camera->transform().parent(), nullptr);
  EXPECT_TRUE(t.camera->keptAlive());
  EXPECT_FALSE(inputObject.keptAlive());
}

TEST_F(CameraControllerTest, CameraColliderHandsItsBoxToTheKeptAliveCharactersAfterEachLoad) {
  TouchWorld t;
  auto& box = t.camera->addComponent<engine::BoxCollider2D>();
  auto& handOver = t.camera->addComponent<CameraCollider>();
  handOver.myBoxCollider = &box;
  t.w.dontDestroyOnLoad(*t.camera);
  auto& kept = t.w.createObject("Stored cat").addComponent<Doll_Controller>();
  t.w.dontDestroyOnLoad(kept.gameObject());
  Doll_Controller* local = nullptr;
  // The shop cat is created by the load itself and is not marked as kept. It stands for the
  // characters the hand-over must pass by.
  t.w.setSceneLoader([&](engine::World& w, int) { local = &w.createObject("Shop cat").addComponent<Doll_Controller>(); },
                     3);
  t.w.loadSceneNow(1);
  EXPECT_EQ(kept.CameraCollider.get(), &box);
  ASSERT_NE(local, nullptr);
  // The box goes to the stored cat only, so the hand-over depends on being kept alive and not
  // merely on being a character in the world.
  EXPECT_EQ(local->CameraCollider.get(), nullptr);
}

}  // namespace
}  // namespace pawhouse
