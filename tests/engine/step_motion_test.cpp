// Drawing between physics steps: what moves in steps is drawn eased between its last two step
// positions, so it moves on every 60 Hz frame; the simulation itself never changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Runs a function in every physics step, or every frame.
class Mover final : public Behaviour {
  ENGINE_COMPONENT(Mover)
 public:
  // Either may stay empty; the matching call then does nothing.
  std::function<void(Transform&)> eachStep, eachFrame;
  void fixedUpdate() override {
    if (eachStep) eachStep(transform());
  }
  void update() override {
    if (eachFrame) eachFrame(transform());
  }
};

constexpr double kFrame = 1.0 / 60;

// A world with a main camera and helpers for drawable and falling objects. The order of the
// members matters, since art is made from w.
struct MotionWorld {
  World w;
  const Sprite* art = &w.assets().add<Sprite>("art");
  Camera* camera = nullptr;

  MotionWorld() {
    auto& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    camera = &cam.addComponent<Camera>();
  }
  GameObject& sprite(const std::string& name, Vec3 at, Transform* parent = nullptr) {
    GameObject& o = w.createObject(name, parent);
    // Sets the world position even under a parent: a head placed at y 4 below a cat at y 3 stands
    // one unit above it.
    o.transform().setPosition(at);
    o.addComponent<SpriteRenderer>().sprite = art;
    return o;
  }
  GameObject& fallingToy(const std::string& name, Vec3 at) {
    GameObject& o = sprite(name, at);
    o.addComponent<Rigidbody2D>();  // dynamic: falls under gravity in every step
    return o;
  }
  // Where the draw list puts an object's sprite.
  Vec3 drawn(const GameObject& o, DrawPose pose = DrawPose::BetweenSteps) {
    // Building the list for BetweenSteps is more than a query: it also begins to note the step
    // positions of what it draws. The first call gives the present place, and later ones can ease.
    for (const DrawItem& d : buildDrawList(w, pose))
      if (&d.renderer->gameObject() == &o) return d.position;
    // ADD_FAILURE marks the test as failed but does not stop it, so a value must still be
    // returned.
    ADD_FAILURE() << o.name() << " is not in the draw list";
    return {};
  }
};

TEST(StepMotion, AFallingToyIsDrawnBetweenItsLastTwoStepsAndMovesOnEveryFrame) {
  MotionWorld mw;
  GameObject& toy = mw.fallingToy("Toy", {1, 4, -2});
  mw.w.tick(kFrame);
  // This first drawing is also what makes the toy watched, which the eased positions in the loop
  // depend on.
  EXPECT_EQ(mw.drawn(toy), toy.transform().position()) << "drawn for the first time: as it stands";

  float lastDrawn = mw.drawn(toy).y;
  float beforeLastStep = toy.transform().position().y;
  int framesWithoutAStep = 0;
  for (int frame = 0; frame < 60; ++frame) {
    // A frame is shorter than a step, so a tick runs at most one step, and the position before the
    // tick is also the one before that step.
    const float before = toy.transform().position().y;
    const unsigned long long steps = mw.w.stepCount();
    mw.w.tick(kFrame);
    const Vec3 now = toy.transform().position();
    const Vec3 d = mw.drawn(toy);
    if (mw.w.stepCount() == steps) {
      ++framesWithoutAStep;
      EXPECT_EQ(now.y, before) << "the simulation stands still between steps";
    } else {
      // Left alone in frames without a step, where the drawing still runs between the same two
      // positions.
      beforeLastStep = before;
    }
    EXPECT_LT(d.y, lastDrawn) << "frame " << frame << ": the drawing moves on every frame";
    EXPECT_LE(d.y, beforeLastStep + 1e-6f) << "frame " << frame << ": between the last two steps";
    EXPECT_GE(d.y, now.y) << "frame " << frame << ": never ahead of the simulation";
    EXPECT_EQ(d.x, now.x);
    EXPECT_EQ(d.z, now.z) << "depth, and so drawing order, is the simulation's";
    lastDrawn = d.y;
  }
  // After the first tick the loop covers frames 2 to 61. With five steps in six frames, those
  // without a step are 7, 13 and so on up to 61, ten in all, which leaves one to spare for
  // rounding.
  EXPECT_GE(framesWithoutAStep, 9) << "50 steps a second under 60 frames";
}

TEST(StepMotion, ACameraMovedInStepsIsDrawnBetweenStepsAndSoIsWhatItSees) {
  MotionWorld mw;
  GameObject& shelf = mw.sprite("Shelf", {2, 1, 0});
  mw.camera->gameObject().addComponent<Mover>().eachStep = [](Transform& t) {
    t.setPosition(t.position() + Vec3{0.1f, 0, 0});  // edge panning creeps 0.1 a step
  };
  mw.w.tick(kFrame);
  (void)mw.drawn(shelf);
  // Asking for the drawn position starts the noting for the camera, as drawing the shelf does for
  // the shelf.
  float lastCamera = mw.camera->drawnPosition(DrawPose::BetweenSteps).x;
  // Larger than any screen position here, so the first comparison holds.
  float lastOnScreen = 1e9f;
  for (int frame = 0; frame < 30; ++frame) {
    mw.w.tick(kFrame);
    const Vec3 cameraAt = mw.camera->drawnPosition(DrawPose::BetweenSteps);
    // Shelf and camera are both taken between steps. Mixing an eased position with a simulated one
    // would make the still shelf jitter on screen.
    const float onScreen = mw.camera->worldToScreenPoint(mw.drawn(shelf), cameraAt).x;
    EXPECT_GT(cameraAt.x, lastCamera) << "frame " << frame;
    EXPECT_LE(cameraAt.x, mw.camera->transform().position().x);
    // The camera moves 0.1 in a step, so the drawing can trail the simulation by that much at
    // most; the small extra covers float rounding.
    EXPECT_GE(cameraAt.x, mw.camera->transform().position().x - 0.1f - 1e-5f);
    EXPECT_LT(onScreen, lastOnScreen) << "frame " << frame << ": the still shelf slides across the screen smoothly";
    // The Simulated pose skips the easing and gives the transform's position as it is.
    EXPECT_EQ(mw.camera->drawnPosition(DrawPose::Simulated), mw.camera->transform().position());
    lastCamera = cameraAt.x;
    lastOnScreen = onScreen;
  }
}

TEST(StepMotion, NothingIsDrawnAwayFromTheSimulationUnlessItMovedInTheLastStep) {
  struct Case {
    const char* what;
    std::function<void(MotionWorld&, GameObject&)> setUp;
  };
  // The last two cases do move in the steps, but a frame call then puts the toy elsewhere. Easing
  // from the old step position would smear that jump over the screen, so the toy is drawn where it
  // stands.
  const Case cases[] = {
      {"a toy standing still", [](MotionWorld&, GameObject&) {}},
      {"a toy dragged in frame calls",
       [](MotionWorld&, GameObject& toy) {
         toy.addComponent<Mover>().eachFrame = [](Transform& t) { t.setPosition(t.position() + Vec3{0.05f, 0.03f, 0}); };
       }},
      {"a falling toy picked up by a finger every frame",
       [](MotionWorld&, GameObject& toy) {
         toy.addComponent<Rigidbody2D>();
         toy.addComponent<Mover>().eachFrame = [](Transform& t) { t.setPosition({-1, 2, -2}); };
       }},
      {"a falling toy teleported after the step",
       [](MotionWorld&, GameObject& toy) {
         toy.addComponent<Rigidbody2D>();
         toy.addComponent<Mover>().eachFrame = [](Transform& t) { t.setPosition(t.position() + Vec3{3, 0, 0}); };
       }},
  };
  for (const Case& c : cases) {
    // A new world for each case, so no noted positions or movers carry over.
    MotionWorld mw;
    GameObject& toy = mw.sprite("Toy", {0, 3, -2});
    c.setUp(mw, toy);
    for (int frame = 0; frame < 20; ++frame) {
      mw.w.tick(kFrame);
      EXPECT_EQ(mw.drawn(toy), toy.transform().position()) << c.what << ", frame " << frame;
    }
  }
}

TEST(StepMotion, ChildrenOfAFallingBodyFallWithItInTheDrawing) {
  MotionWorld mw;
  GameObject& cat = mw.fallingToy("Cat", {0, 3, -2});
  GameObject& head = mw.sprite("Head", {0, 4, -2}, &cat.transform());
  for (int frame = 0; frame < 10; ++frame) {
    mw.w.tick(kFrame);
    // How far the drawing trails the simulation. The head has no body of its own and must trail by
    // the same amount as the cat, or the two would drift apart in the picture.
    const Vec3 lag = mw.drawn(cat) - cat.transform().position();
    const Vec3 headLag = mw.drawn(head) - head.transform().position();
    EXPECT_NEAR(headLag.y, lag.y, 1e-5f) << "frame " << frame;
  }
  // Ten frames make 8.33 steps, so the drawing is a third of the way from step 7 to step 8. Had
  // the loop ended on a whole step count such as 5 frames in every 6 steps' time, this check would
  // say less about the easing.
  EXPECT_NE(mw.drawn(head).y, head.transform().position().y) << "the last frame fell between steps";
}

TEST(StepMotion, DrawingBetweenStepsLeavesTheSimulationAsItIs) {
  // Both worlds get the same objects and the same ticks, and only one is ever drawn, so a
  // difference at the end could only come from drawing.
  MotionWorld drawnEveryFrame, neverDrawn;
  for (MotionWorld* mw : {&drawnEveryFrame, &neverDrawn}) {
    mw->fallingToy("Toy", {0, 5, -2});
    mw->camera->gameObject().addComponent<Mover>().eachStep = [](Transform& t) { t.setPosition(t.position() + Vec3{0.1f, 0, 0}); };
  }
  for (int frame = 0; frame < 100; ++frame) {
    drawnEveryFrame.w.tick(kFrame);
    neverDrawn.w.tick(kFrame);
    (void)buildDrawList(drawnEveryFrame.w, DrawPose::BetweenSteps);
    (void)drawnEveryFrame.camera->drawnPosition(DrawPose::BetweenSteps);
  }
  EXPECT_GT(drawnEveryFrame.w.stepMotion().watchedCount(), 0u);
  EXPECT_EQ(neverDrawn.w.stepMotion().watchedCount(), 0u) << "nothing drawn, nothing noted";
  EXPECT_EQ(drawnEveryFrame.w.stepCount(), neverDrawn.w.stepCount());
  auto* a = drawnEveryFrame.w.find("Toy");
  auto* b = neverDrawn.w.find("Toy");
  // Compared exactly, without a tolerance: the same operations in the same order must give the
  // same floats.
  EXPECT_EQ(a->transform().position(), b->transform().position());
  EXPECT_EQ(a->getComponent<Rigidbody2D>()->velocity(), b->getComponent<Rigidbody2D>()->velocity());
  EXPECT_EQ(drawnEveryFrame.camera->transform().position(), neverDrawn.camera->transform().position());
}

TEST(StepMotion, AlphaIsTheTimeLeftInTheStepAccumulatorInSteps) {
  World w;
  EXPECT_EQ(w.stepAlpha(), 0);
  // A frame is 5/6 of a step. The first frame leaves 5/6; the second makes 10/6, runs one step and
  // leaves 4/6. The sixth comes out even at 0, and the seventh begins the cycle again.
  const double expected[] = {5.0 / 6, 4.0 / 6, 3.0 / 6, 2.0 / 6, 1.0 / 6, 0, 5.0 / 6};
  for (double a : expected) {
    w.tick(kFrame);
    EXPECT_NEAR(w.stepAlpha(), a, 1e-6) << "frame " << w.frameCount();
  }
}

TEST(StepMotion, ADestroyedToyIsForgotten) {
  MotionWorld mw;
  GameObject& toy = mw.fallingToy("Toy", {0, 3, -2});
  mw.w.tick(kFrame);
  (void)mw.drawn(toy);
  // Only the toy was drawn. The camera was not asked for its drawn position and is not counted.
  ASSERT_EQ(mw.w.stepMotion().watchedCount(), 1u);
  mw.w.destroy(toy);
  // The destroy is deferred, so the toy is still there during this tick; the second tick runs
  // without it.
  mw.w.tick(kFrame);
  mw.w.tick(kFrame);
  EXPECT_EQ(mw.w.stepMotion().watchedCount(), 0u);
}

}  // namespace
