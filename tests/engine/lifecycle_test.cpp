// The order of calls in a frame, activation, deferred destroy and weak handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/physics.h"
#include "engine/world.h"

using namespace engine;

namespace {

std::vector<std::string> gCalls;

class Recorder : public Behaviour {
  ENGINE_COMPONENT(Recorder)
 public:
  std::string id = "r";
  bool destroySelfOnAwake = false;
  void awake() override {
    gCalls.push_back(id + ".awake");
    if (destroySelfOnAwake) world().destroy(gameObject());
  }
  void onEnable() override { gCalls.push_back(id + ".enable"); }
  void onDisable() override { gCalls.push_back(id + ".disable"); }
  void start() override { gCalls.push_back(id + ".start"); }
  void update() override { gCalls.push_back(id + ".update"); }
  void fixedUpdate() override { gCalls.push_back(id + ".step"); }
  void onDestroy() override { gCalls.push_back(id + ".destroy"); }
};

class Spawner : public Behaviour {
  ENGINE_COMPONENT(Spawner)
 public:
  void update() override {
    if (spawned) return;
    spawned = true;
    world().createObject("child").addComponent<Recorder>();
  }
  bool spawned = false;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  World w;
};

TEST_F(LifecycleTest, AddingToAnActiveObjectWakesAndEnablesAtOnceAndStartsNextFrame) {
  auto& o = w.createObject("a");
  o.addComponent<Recorder>();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.awake", "r.enable"}));
  gCalls.clear();
  w.tick(1.0 / 60);
  // 1/60 s is less than one physics step, so no step call yet.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.start", "r.update"}));
  gCalls.clear();
  w.tick(1.0 / 60);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.step", "r.update"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAndStartsPrecedeAllUpdates) {
  for (const char* id : {"a", "b", "c"}) w.createObject(id).addComponent<Recorder>().id = id;
  gCalls.clear();
  w.tick(1.0 / 60);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.start", "b.start", "c.start", "a.update", "b.update", "c.update"}));
}

TEST_F(LifecycleTest, ObjectsMadeDuringAFrameStartInTheNext) {
  w.createObject("spawner").addComponent<Spawner>();
  w.tick(1.0 / 60);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.awake", "r.enable"}));
  gCalls.clear();
  w.tick(1.0 / 60);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.start", "r.update"}));
}

TEST_F(LifecycleTest, PhysicsStepsRunWhileDue) {
  w.createObject("a").addComponent<Recorder>();
  w.tick(1.0 / 60);
  gCalls.clear();
  w.tick(0.05);  // two and a half steps: 0.0167 carried + 0.05 = 3 steps
  int steps = 0;
  for (auto& c : gCalls) steps += c == "r.step";
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(w.stepCount(), 3u);
}

TEST_F(LifecycleTest, DeactivatingAnAncestorDisablesAndReactivatingEnables) {
  auto& parent = w.createObject("p");
  auto& child = w.createObject("c", &parent.transform());
  child.addComponent<Recorder>();
  gCalls.clear();
  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.disable"}));
  w.tick(1.0 / 60);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.disable"}));  // no start, no update while inactive
  parent.setActive(true);
  EXPECT_EQ(gCalls.back(), "r.enable");
}

TEST_F(LifecycleTest, AComponentOnAnInactiveObjectWakesWhenFirstActivated) {
  auto& o = w.createObject("a");
  o.setActive(false);
  o.addComponent<Recorder>();
  EXPECT_TRUE(gCalls.empty());
  o.setActive(true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.awake", "r.enable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadNull) {
  auto& o = w.createObject("a");
  auto& r = o.addComponent<Recorder>();
  w.tick(1.0 / 60);
  Ref<GameObject> objRef(&o);
  Ref<Recorder> compRef(&r);
  Ref<Transform> trRef(&o.transform());
  gCalls.clear();
  w.destroy(o);
  EXPECT_TRUE(objRef);  // still there until the frame ends
  EXPECT_TRUE(gCalls.empty());
  w.tick(1.0 / 60);
  // From the call on, no more frame calls; at the end of the frame disable, then destroy.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.disable", "r.destroy"}));
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(trRef);
  EXPECT_TRUE(objRef.expired());
  EXPECT_EQ(objRef.get(), nullptr);
  EXPECT_EQ(w.find("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
  auto& p = w.createObject("p");
  auto& c = w.createObject("c", &p.transform());
  Ref<GameObject> childRef(&c);
  w.destroy(p);
  w.tick(1.0 / 60);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(w.objects().empty());
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
  auto& o = w.createObject("a");
  auto& r = o.addComponent<Recorder>();
  Ref<Recorder> ref(&r);
  w.destroy(r);
  EXPECT_EQ(o.getComponent<Recorder>(), nullptr);  // pending destroy: no longer found
  w.tick(1.0 / 60);
  EXPECT_FALSE(ref);
  EXPECT_EQ(w.find("a"), &o);
}

TEST_F(LifecycleTest, AnObjectDestroyedBeforeItsFirstFrameNeverStarts) {
  auto& o = w.createObject("a");
  o.addComponent<Recorder>();
  w.destroy(o);
  w.tick(1.0 / 60);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.awake", "r.enable", "r.disable", "r.destroy"}));
}

TEST_F(LifecycleTest, ABatchWakesItsObjectsOnlyWhenItCloses) {
  w.beginBatch();
  auto& a = w.createObject("a");
  a.addComponent<Recorder>().id = "a";
  auto& b = w.createObject("b", &a.transform());
  b.addComponent<Recorder>().id = "b";
  EXPECT_TRUE(gCalls.empty());
  w.endBatch();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
}

TEST_F(LifecycleTest, OlderObjectsChangedDuringABatchCatchUpWhenItCloses) {
  auto& old = w.createObject("old");
  auto& other = w.createObject("other");
  other.addComponent<Recorder>().id = "o";
  gCalls.clear();
  w.beginBatch();
  old.addComponent<Recorder>().id = "r";
  other.setActive(false);
  EXPECT_TRUE(gCalls.empty());
  w.endBatch();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.awake", "r.enable", "o.disable"}));
}

TEST_F(LifecycleTest, TemplatesNeverRun) {
  auto& t = w.createTemplate("tpl");
  t.addComponent<Recorder>();
  w.tick(1.0 / 60);
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(w.find("tpl"), nullptr);
  EXPECT_EQ(w.findObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, DestroyingTheWorldDisablesAndDestroysEverything) {
  {
    World inner;
    inner.createObject("a").addComponent<Recorder>();
    gCalls.clear();
  }
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.disable", "r.destroy"}));
}

TEST_F(LifecycleTest, LookupsOnSelfChildrenAndParents) {
  auto& root = w.createObject("root");
  auto& mid = w.createObject("mid", &root.transform());
  auto& leafA = w.createObject("leafA", &mid.transform());
  auto& leafB = w.createObject("leafB", &root.transform());
  auto& ra = leafA.addComponent<Recorder>();
  auto& rb = leafB.addComponent<Recorder>();
  EXPECT_EQ(root.getComponentInChildren<Recorder>(), &ra);  // depth first
  EXPECT_EQ(root.getComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&ra, &rb}));
  EXPECT_EQ(leafA.getComponentInParent<Recorder>(), &ra);  // self first
  EXPECT_EQ(mid.getComponentInParent<Recorder>(), nullptr);
  leafA.setActive(false);
  EXPECT_EQ(root.getComponentInChildren<Recorder>(), &rb);
  EXPECT_EQ(root.getComponentInChildren<Recorder>(true), &ra);
  EXPECT_EQ(w.findByPath("root/mid/leafA"), &leafA);
  EXPECT_EQ(leafA.path(), "root/mid/leafA");
  EXPECT_EQ(w.findObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(w.findObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, HandleToAComponentTypeReadsThroughAndNullsOnDestroy) {
  auto& o = w.createObject("a");
  Ref<Recorder> r(&o.addComponent<Recorder>());
  Ref<Behaviour> asBase = r;
  EXPECT_EQ(asBase.get(), r.get());
  w.destroyImmediate(o);
  EXPECT_EQ(asBase.get(), nullptr);
  EXPECT_EQ(r.get(), nullptr);
}

// Makes one more object when it goes, as a component that leaves something behind might.
class LeavesOneBehind : public Behaviour {
  ENGINE_COMPONENT(LeavesOneBehind)
 protected:
  void onDestroy() override {
    gCalls.push_back("leaves.destroy");
    world().createObject("late").addComponent<Recorder>().id = "late";
  }
};

// Hangs a new object below its own when it goes.
class AddsAChildWhenItGoes : public Behaviour {
  ENGINE_COMPONENT(AddsAChildWhenItGoes)
 protected:
  void onDestroy() override {
    world().createObject("late", &transform()).addComponent<Recorder>();
  }
};

TEST_F(LifecycleTest, AnObjectMadeBelowOneThatGoesWhileItGoesGoesWithIt) {
  auto& parent = w.createObject("parent");
  w.createObject("child", &parent.transform()).addComponent<AddsAChildWhenItGoes>();
  w.tick(1.0 / 60);
  gCalls.clear();
  w.destroy(parent);
  w.tick(1.0 / 60);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.awake", "r.enable", "r.disable", "r.destroy"}));
  EXPECT_TRUE(w.objects().empty());
}

TEST_F(LifecycleTest, AnEndingWorldTakesEveryRootNewestFirstAndWhatTheirCallsMake) {
  {
    World inner;
    inner.createObject("first").addComponent<LeavesOneBehind>();
    for (const char* id : {"a", "b"}) {
      auto& root = inner.createObject(id);
      root.addComponent<Recorder>().id = id;
      inner.createObject(std::string(id) + "child", &root.transform()).addComponent<Recorder>().id =
          std::string(id) + "child";
    }
    gCalls.clear();
  }
  EXPECT_EQ(gCalls, (std::vector<std::string>{"b.disable", "b.destroy", "bchild.disable", "bchild.destroy",
                                              "a.disable", "a.destroy", "achild.disable", "achild.destroy",
                                              "leaves.destroy", "r.awake", "r.enable",  // named after it woke
                                              "late.disable", "late.destroy"}));
}

// A handle carries the constness of what it was made from.
static_assert(!std::is_constructible_v<Ref<Recorder>, const Recorder*>);
static_assert(!std::is_constructible_v<Ref<Recorder>, const Recorder&>);
static_assert(!std::is_convertible_v<Ref<const Recorder>, Ref<Recorder>>);
static_assert(std::is_same_v<decltype(std::declval<const Ref<const Recorder>&>().get()), const Recorder*>);
static_assert(std::is_convertible_v<Ref<Recorder>, Ref<const Behaviour>>);

TEST_F(LifecycleTest, AConstHandleReadsThroughAndNullsOnDestroy) {
  auto& o = w.createObject("a");
  const Recorder& r = o.addComponent<Recorder>();
  Ref<const Recorder> ref(&r);
  Ref<const Behaviour> asBase = ref;
  EXPECT_EQ(ref.get(), &r);
  EXPECT_EQ(asBase.get(), &r);
  w.destroyImmediate(o);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(asBase.get(), nullptr);
}

// ---- the current world

// Reaches its world through the shorthands game code uses, so it shows which world was current.
class WhereAmI : public Behaviour {
  ENGINE_COMPONENT(WhereAmI)
 public:
  World* seen = nullptr;
  void update() override { seen = &engine::world(); }

 protected:
  void onDestroy() override { debugLog("farewell from " + name()); }
};

TEST(CurrentWorld, AWorldMadeOverAnOldOneIsCurrentOnceTheOldOneIsGone) {
  auto w = std::make_unique<World>();
  w = std::make_unique<World>();  // the new one is made before the old one ends
  ASSERT_TRUE(World::hasCurrent());
  EXPECT_EQ(&World::current(), w.get());
  EXPECT_EQ(&world(), w.get());
  w.reset();
  EXPECT_FALSE(World::hasCurrent());
}

TEST(CurrentWorld, WorldsEndingInAnyOrderLeaveTheNewestLiveOneCurrent) {
  std::array<int, 3> order{0, 1, 2};
  do {
    SCOPED_TRACE("ending order " + std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
    std::array<std::unique_ptr<World>, 3> worlds;
    for (auto& w : worlds) w = std::make_unique<World>();
    for (int end : order) {
      worlds[static_cast<size_t>(end)].reset();
      World* newest = nullptr;
      for (auto& w : worlds)
        if (w) newest = w.get();
      ASSERT_EQ(World::hasCurrent(), newest != nullptr);
      if (newest) {
        EXPECT_EQ(&World::current(), newest);
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(CurrentWorld, AnOlderWorldsTeardownAndFramesRunInThatWorld) {
  auto older = std::make_unique<World>();
  auto& probe = older->createObject("old").addComponent<WhereAmI>();
  World newer;
  older->tick(1.0 / 60);
  EXPECT_EQ(probe.seen, older.get());
  EXPECT_EQ(&World::current(), &newer);
  older.reset();
  EXPECT_FALSE(newer.log().contains("farewell from old"));
  EXPECT_EQ(&World::current(), &newer);
}

TEST(CurrentWorld, WithNoWorldADebugLineGoesToStderr) {
  ASSERT_FALSE(World::hasCurrent());
  ::testing::internal::CaptureStderr();
  debugLog("no world to hear this");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "no world to hear this\n");
}

}  // namespace
