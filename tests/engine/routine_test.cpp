// Timed routines: when they run, resume and stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"

using namespace engine;

namespace {

// Routines that wait for time, frames, physics steps or another routine, and note their progress
// in log or ticks. They are member coroutines and use the component after a wait, so none may
// resume once the component is gone.
class Timed : public Behaviour {
  ENGINE_COMPONENT(Timed)
 public:
  std::vector<std::string> log;
  Timed() {
    // Registers a factory under the name, so a start by name can make a fresh coroutine. It
    // happens in the constructor, before a test can ask for the name.
    publishRoutine("Blink", [this] { return Blink(); });
  }
  Routine WaitHalf() {
    log.push_back("before@" + std::to_string(world().frameCount()));
    co_await seconds(0.5);
    log.push_back("after@" + std::to_string(world().frameCount()));
  }
  Routine Frames() {
    for (int i = 0; i < 3; ++i) {
      log.push_back("f" + std::to_string(world().frameCount()));
      co_await nextFrame();
    }
  }
  Routine Steps() {
    co_await nextStep();
    log.push_back("step" + std::to_string(world().stepCount()));
  }
  Routine Inner() {
    log.push_back("inner.begin");
    co_await nextFrame();
    log.push_back("inner.end");
  }
  Routine Outer() {
    log.push_back("outer.begin");
    co_await Inner();
    log.push_back("outer.end@" + std::to_string(world().frameCount()));
  }
  Routine Blink() {
    for (;;) {
      log.push_back("blink");
      co_await seconds(1);
    }
  }
  Routine Forever() {
    for (;;) {
      ++ticks;
      co_await nextFrame();
    }
  }
  int ticks = 0;
};

// Stops its own routines while one of them is running. The counter shows whether the loop ever
// came round again after the wait.
class SelfStop : public Behaviour {
  ENGINE_COMPONENT(SelfStop)
 public:
  int n = 0;
  Routine Run() {
    for (;;) {
      ++n;
      stopAllRoutines();
      co_await nextFrame();
    }
  }
};

struct RoutineTest : ::testing::Test {
  World w;
  // Created from w, so w has to be declared before it.
  Timed& t = w.createObject("t").addComponent<Timed>();
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.tick(1.0 / 60);
  }
};

TEST_F(RoutineTest, FirstStepRunsAtOnce) {
  // The log is filled before any tick: startRoutine itself runs the body up to its first wait,
  // here in frame 0.
  t.startRoutine(t.WaitHalf());
  EXPECT_EQ(t.log, (std::vector<std::string>{"before@0"}));
}

TEST_F(RoutineTest, HalfSecondWaitResumesOnTheFirstFrameAtOrAfterIt) {
  t.startRoutine(t.WaitHalf());
  // 29 frames make about 0.483 s, still short of the half second.
  frames(29);
  EXPECT_EQ(t.log.size(), 1u);
  frames(1);  // frame 30: time 0.5 exactly
  EXPECT_EQ(t.log.back(), "after@30");
}

TEST_F(RoutineTest, FrameWaitsResumeOncePerFrame) {
  frames(1);
  t.startRoutine(t.Frames());
  // The start itself logs f1, and two of these frames log f2 and f3. The last one only resumes the
  // third wait and lets the loop end.
  frames(3);
  EXPECT_EQ(t.log, (std::vector<std::string>{"f1", "f2", "f3"}));
}

TEST_F(RoutineTest, StepWaitResumesAfterTheNextPhysicsStep) {
  t.startRoutine(t.Steps());
  frames(1);  // 1/60 s: no step is due yet
  EXPECT_TRUE(t.log.empty());
  // Steps are 0.02 s long. One frame of about 0.0167 s is too short for one, while two add up to
  // about 0.033 s and run the first.
  frames(1);
  EXPECT_EQ(t.log, (std::vector<std::string>{"step1"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndThenContinues) {
  t.startRoutine(t.Outer());
  EXPECT_EQ(t.log, (std::vector<std::string>{"outer.begin", "inner.begin"}));
  // One frame finishes both: the outer routine goes on in the same frame in which the inner one
  // ends, without a frame lost between them.
  frames(1);
  EXPECT_EQ(t.log, (std::vector<std::string>{"outer.begin", "inner.begin", "inner.end", "outer.end@1"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsRoutinesForGood) {
  t.startRoutine(t.Forever());
  frames(2);
  // One tick comes from the start and one from each of the two frames.
  EXPECT_EQ(t.ticks, 3);
  t.gameObject().setActive(false);
  frames(2);
  // Activating the object again does not bring the routine back; the count stays at 3 and the
  // world holds no routine.
  t.gameObject().setActive(true);
  frames(2);
  EXPECT_EQ(t.ticks, 3);
  EXPECT_EQ(w.routineCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentAloneDoesNotStopThem) {
  t.startRoutine(t.Forever());
  // Unlike deactivating the object, this leaves the routine running, so ticks still reaches 3.
  t.setEnabled(false);
  frames(2);
  EXPECT_EQ(t.ticks, 3);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsThem) {
  t.startRoutine(t.Forever());
  w.destroy(t.gameObject());
  frames(3);
  EXPECT_EQ(w.routineCount(), 0u);
}

TEST_F(RoutineTest, AnUnloadStopsTheRoutinesOfWhatGoesAndNotOfWhatIsKeptAlive) {
  w.dontDestroyOnLoad(t.gameObject());
  // The loader creates nothing, so the load does no more than remove what is not kept alive.
  w.setSceneLoader([](World&, int) {}, 1);
  std::vector<Timed*> unloaded;
  for (int i = 0; i < 50; ++i) unloaded.push_back(&w.createObject("u" + std::to_string(i)).addComponent<Timed>());
  std::vector<RoutineHandle> going;
  for (Timed* u : unloaded) going.push_back(u->startRoutine(u->Forever()));
  RoutineHandle kept = t.startRoutine(t.Forever());
  // Called between frames, so the unload is over when it returns and the handles can be checked
  // without a tick.
  w.loadSceneNow(0);
  for (const RoutineHandle& h : going) EXPECT_FALSE(h.running());
  EXPECT_TRUE(kept.running());
  frames(2);
  EXPECT_EQ(t.ticks, 3);
  EXPECT_EQ(w.routineCount(), 1u);
}

TEST_F(RoutineTest, DestroyingOneObjectAtOnceLeavesTheRoutinesOfAnotherOnItsWayOut) {
  auto& other = w.createObject("other").addComponent<Timed>();
  RoutineHandle doomedLater = other.startRoutine(other.Forever());
  RoutineHandle doomedNow = t.startRoutine(t.Forever());
  w.destroy(other.gameObject());  // deferred: goes at the end of the frame
  // Removing one object at once must not also finish the deferred removal of the other, whose
  // routine runs until the frame ends.
  w.destroyImmediate(t.gameObject());
  EXPECT_FALSE(doomedNow.running());
  EXPECT_TRUE(doomedLater.running());
  frames(1);
  EXPECT_FALSE(doomedLater.running());
}

TEST_F(RoutineTest, RoutinesByNameStartAndStop) {
  RoutineHandle h = t.startRoutine("Blink");
  EXPECT_TRUE(h.running());
  // The first blink comes with the start and the second after one second, at frame 60. The 120
  // frames after the stop would otherwise add two more.
  frames(60);
  EXPECT_EQ(t.log.size(), 2u);
  t.stopRoutine("Blink");
  frames(120);
  EXPECT_EQ(t.log.size(), 2u);
  EXPECT_FALSE(h.running());
  // An unknown name yields a handle that is not running, so callers can test the result.
  EXPECT_FALSE(t.startRoutine("NoSuchRoutine").running());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
  t.gameObject().setActive(false);
  // The argument is already a coroutine when the start is refused, yet ticks stays 0: calling
  // Forever() alone runs none of its body.
  EXPECT_FALSE(t.startRoutine(t.Forever()).running());
  EXPECT_EQ(t.ticks, 0);
  EXPECT_EQ(w.log().lines().size(), 1u);
}

TEST_F(RoutineTest, AStopFromInsideTheRoutineTakesEffectAtItsNextWait) {
  auto& s = w.createObject("s").addComponent<SelfStop>();
  // The stop comes before the wait, so the routine still gets to its co_await and is not resumed
  // from there.
  s.startRoutine(s.Run());
  frames(3);
  EXPECT_EQ(s.n, 1);
}

// ---- routines and their world

TEST(RoutineWorld, WaitsCountTheTimeAndFramesOfTheOwnersWorld) {
  World older;
  Timed& t = older.createObject("t").addComponent<Timed>();
  World newer;  // now the newest world, and two seconds ahead of the older one
  for (int i = 0; i < 120; ++i) newer.tick(1.0 / 60);
  t.startRoutine(t.WaitHalf());
  t.startRoutine(t.Steps());
  for (int i = 0; i < 30; ++i) older.tick(1.0 / 60);
  // The step and frame numbers are those of the older world. Its second frame brings step 1 and
  // its thirtieth the half second, whatever the newer world's clock says.
  EXPECT_EQ(t.log, (std::vector<std::string>{"before@0", "step1", "after@30"}));
}

TEST(RoutineWorld, ARoutineInAWorldMadeOverAnOldOneWaits) {
  auto w = std::make_unique<World>();
  // The new world is constructed before the old one is destroyed. Anything the old destructor
  // reset in shared state would therefore hit the world now in use.
  w = std::make_unique<World>();
  Timed& t = w->createObject("t").addComponent<Timed>();
  t.startRoutine(t.Frames());
  for (int i = 0; i < 3; ++i) w->tick(1.0 / 60);
  EXPECT_EQ(t.log, (std::vector<std::string>{"f0", "f1", "f2"}));
}

}  // namespace
