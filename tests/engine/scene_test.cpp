// Scene loads, keep-alive objects and the singleton pattern across loads.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/world.h"

using namespace engine;

namespace {

// Shared by the components below and outliving each test's world, so a test clears it before the
// part it wants to compare.
std::vector<std::string> gCalls;

// The first instance to wake keeps itself alive across loads; a later one asks for its own
// destruction in awake. It subscribes to sceneLoaded in onEnable, which a duplicate does not
// reach, and unsubscribes in onDisable, so the event holds no callback to a component that has
// gone.
class KeptSingleton : public Behaviour {
  ENGINE_COMPONENT(KeptSingleton)
 public:
  static Ref<KeptSingleton> instance;
  void awake() override {
    gCalls.push_back(name() + ".awake");
    if (!instance) {
      instance = this;
      world().dontDestroyOnLoad(gameObject());
    } else {
      world().destroy(gameObject());
    }
  }
  void onEnable() override {
    gCalls.push_back(name() + ".enable");
    world().sceneLoaded.add(this, [this](int i) { gCalls.push_back(name() + ".loaded" + std::to_string(i)); });
  }
  void onDisable() override { world().sceneLoaded.remove(this); }
  void start() override { gCalls.push_back(name() + ".start"); }
  void onDestroy() override { gCalls.push_back(name() + ".destroy"); }
};
// Static, so it outlives a test's world. Tests set it back to null before they load, so that the
// first singleton to wake finds no earlier one.
Ref<KeptSingleton> KeptSingleton::instance;

// Carries no keep-alive logic, so it goes with its scene. Its enable and destroy are not logged,
// which is why the tests check its removal by lookup or count.
class Plain : public Behaviour {
  ENGINE_COMPONENT(Plain)
 public:
  void awake() override { gCalls.push_back(name() + ".awake"); }
  void onEnable() override {
    world().sceneLoaded.add(this, [this](int i) { gCalls.push_back(name() + ".loaded" + std::to_string(i)); });
  }
  void onDisable() override { world().sceneLoaded.remove(this); }
  void start() override { gCalls.push_back(name() + ".start"); }
};

// Asks for another scene at once from one of its calls, as a level-change button might.
enum class AskFrom { Update, SceneLoaded, Pause };

class LoadsNow : public Behaviour {
  ENGINE_COMPONENT(LoadsNow)
 public:
  AskFrom from = AskFrom::Update;
  int scene = -1;
  void onEnable() override {
    world().sceneLoaded.add(this, [this](int) { ask(AskFrom::SceneLoaded, "loaded"); });
  }
  void onDisable() override { world().sceneLoaded.remove(this); }
  void update() override { ask(AskFrom::Update, "update"); }
  void onApplicationPause(bool) override { ask(AskFrom::Pause, "pause"); }
  void onDestroy() override { gCalls.push_back(name() + ".destroy"); }

 private:
  void ask(AskFrom call, const char* text) {
    // Logged before the test for a match, so calls that do not ask for a load show up in the
    // expected lists too.
    gCalls.push_back(name() + "." + text);
    if (call != from || scene < 0) return;
    // The exchange sets scene to -1 before the load is asked for, so each component asks at most
    // once. Without it, a repeated call such as update would ask again every time.
    world().loadSceneNow(std::exchange(scene, -1));
    gCalls.push_back(name() + ".asked");  // still here: the load waits for the frame to end
  }
};

struct SceneTest : ::testing::Test {
  World w;
  void SetUp() override {
    gCalls.clear();
    KeptSingleton::instance = nullptr;
    // Scene i holds a singleton object and a plain object named after it.
    w.setSceneLoader(
        [](World& world, int index) {
          world.createObject("single" + std::to_string(index)).addComponent<KeptSingleton>();
          world.createObject("plain" + std::to_string(index)).addComponent<Plain>();
        },
        3);
  }
};

TEST_F(SceneTest, SingletonSurvivesLoadsAndItsDuplicateWakesThenGoesWithoutStarting) {
  // The objects have woken and heard of the load before this returns, while their start calls wait
  // for the tick. Each object's awake and enable come together, before the next object wakes.
  w.loadSceneNow(1);
  w.tick(1.0 / 60);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"single1.awake", "single1.enable", "plain1.awake", "single1.loaded1",
                                              "plain1.loaded1", "single1.start", "plain1.start"}));
  gCalls.clear();
  // Unlike loadSceneNow between frames, this only records the request, and scene 1 stays active
  // for one more frame.
  w.loadScene(2);
  EXPECT_EQ(w.activeSceneIndex(), 1);  // takes effect at the end of the frame
  w.tick(1.0 / 60);
  EXPECT_EQ(w.activeSceneIndex(), 2);
  w.tick(1.0 / 60);
  // The duplicate wakes and is gone at the end of its first frame: no enable, no
  // notification, no start.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"single2.awake", "plain2.awake", "single1.loaded2", "plain2.loaded2",
                                              "plain2.start", "single2.destroy"}));
  gCalls.clear();
  w.loadScene(1);
  w.tick(1.0 / 60);
  w.tick(1.0 / 60);
  // The kept object and the new duplicate are both named single1, so the name alone proves
  // nothing. The count of one shows that the duplicate went.
  EXPECT_EQ(w.findObjectsOfType<KeptSingleton>().size(), 1u);
  EXPECT_EQ(KeptSingleton::instance->name(), "single1");
  EXPECT_EQ(w.find("plain2"), nullptr);
  EXPECT_NE(w.find("plain1"), nullptr);
}

TEST_F(SceneTest, AnUnknownBuildIndexIsLoggedAndIgnored) {
  w.loadSceneNow(1);
  // The loader was registered with 3 scenes, so the valid indices are 0 to 2. The tick gives a
  // wrongly accepted request the chance to replace scene 1.
  w.loadScene(7);
  w.tick(1.0 / 60);
  EXPECT_EQ(w.activeSceneIndex(), 1);
  EXPECT_TRUE(w.log().contains("Scene with build index 7 is not in the build list"));
}

TEST_F(SceneTest, KeptAliveChildrenGoWithTheirRoot) {
  w.loadSceneNow(0);
  // The extra object is created under the kept root and never marked itself. The same address
  // found after the load shows that it was carried over, not made again.
  auto& extra = w.createObject("extra", &KeptSingleton::instance->transform());
  w.loadSceneNow(1);
  EXPECT_EQ(w.findByPath("single0/extra"), &extra);
}

struct LoadNowCase {
  const char* name;
  AskFrom from;
  std::vector<std::string> calls;  // from loading scene 1 to the end of the next frame
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const LoadNowCase& c, std::ostream* os) { *os << c.name; }

// Scene i holds "a<i>" and "b<i>"; in scene 1, "a1" asks for scene 2 at once.
struct LoadNowInsideTest : ::testing::TestWithParam<LoadNowCase> {
  World w;
  void SetUp() override {
    gCalls.clear();
    // Copied into a local and captured by value, because the world keeps the loader after SetUp
    // has returned.
    const AskFrom from = GetParam().from;
    w.setSceneLoader(
        [from](World& world, int i) {
          auto& a = world.createObject("a" + std::to_string(i)).addComponent<LoadsNow>();
          world.createObject("b" + std::to_string(i)).addComponent<LoadsNow>();
          // Set after addComponent, yet in time: the sceneLoaded call, the earliest to read these
          // fields, comes once the loader has returned.
          a.from = from;
          if (i == 1) a.scene = 2;
        },
        3);
  }
};

TEST_P(LoadNowInsideTest, AnImmediateLoadAskedForInsideAFrameALoadOrAPauseWaitsForTheFrameToEnd) {
  w.loadSceneNow(1);
  // The pause arrives between frames, and a load asked for inside it still waits for the end of
  // the next tick.
  if (GetParam().from == AskFrom::Pause) w.applicationPause(true);
  EXPECT_EQ(w.activeSceneIndex(), 1);
  w.tick(1.0 / 60);
  EXPECT_EQ(w.activeSceneIndex(), 2);
  EXPECT_EQ(gCalls, GetParam().calls);
  gCalls.clear();
  // A second frame with nothing but updates shows that the load ran once and that no request was
  // left over.
  w.tick(1.0 / 60);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a2.update", "b2.update"}));
}

// In each list b1 still gets the call in which a1 asked, both old objects are destroyed before the
// new scene is announced, and a2.loaded comes last but one. The final function turns each case's
// name into the test's suffix, so the names must differ and hold only characters GoogleTest
// accepts.
INSTANTIATE_TEST_SUITE_P(
    Scene, LoadNowInsideTest,
    ::testing::Values(LoadNowCase{"FromAnUpdate",
                                  AskFrom::Update,
                                  {"a1.loaded", "b1.loaded", "a1.update", "a1.asked", "b1.update", "a1.destroy",
                                   "b1.destroy", "a2.loaded", "b2.loaded"}},
                      LoadNowCase{"FromTheSceneLoadedCall",
                                  AskFrom::SceneLoaded,
                                  {"a1.loaded", "a1.asked", "b1.loaded", "a1.update", "b1.update", "a1.destroy",
                                   "b1.destroy", "a2.loaded", "b2.loaded"}},
                      LoadNowCase{"FromAPauseCall",
                                  AskFrom::Pause,
                                  {"a1.loaded", "b1.loaded", "a1.pause", "a1.asked", "b1.pause", "a1.update",
                                   "b1.update", "a1.destroy", "b1.destroy", "a2.loaded", "b2.loaded"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A reloaded scene brings a second copy of a kept-alive rig; the copy's singleton removes it.
TEST(SceneDuplicate, WhatHangsBelowADuplicateSingletonWakesThenGoesWithItWithoutEnablingOrStarting) {
  gCalls.clear();
  KeptSingleton::instance = nullptr;
  World w;
  w.setSceneLoader(
      [](World& world, int i) {
        const std::string n = std::to_string(i);
        // Builds a chain of singleton, child and grandchild. Only the root decides to go, so the
        // test shows what its decision does to those below it.
        auto& single = world.createObject("single" + n);
        single.addComponent<KeptSingleton>();
        auto& child = world.createObject("child" + n, &single.transform());
        child.addComponent<Plain>();
        world.createObject("grandchild" + n, &child.transform()).addComponent<Plain>();
      },
      2);
  w.loadSceneNow(0);
  w.tick(1.0 / 60);
  gCalls.clear();
  // single1 asks for its destruction in awake, and child1 and grandchild1 still wake after it. The
  // three loaded1 entries come from the kept rig of scene 0 alone, as the copies were never
  // enabled and so never subscribed.
  w.loadSceneNow(1);
  w.tick(1.0 / 60);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"single1.awake", "child1.awake", "grandchild1.awake", "single0.loaded1",
                                              "child0.loaded1", "grandchild0.loaded1", "single1.destroy"}));
  EXPECT_EQ(w.findByPath("single1"), nullptr);
  EXPECT_NE(w.findByPath("single0/child0/grandchild0"), nullptr);
  // The two are child0 and grandchild0; a count of four would mean that the copies had outlived
  // their root.
  EXPECT_EQ(w.findObjectsOfType<Plain>(true).size(), 2u);
}

TEST(Event, SubscribersAddedOrRemovedDuringACallAreSafe) {
  Event<> ev;
  int a = 0, b = 0;
  // Only the addresses matter, as keys for add and remove; the values are never read.
  int ownerA, ownerB;
  ev.add(&ownerA, [&] {
    ++a;
    // The callback removes itself and then still uses its captures, so the event must keep a
    // running callback alive until it returns.
    ev.remove(&ownerA);
    ev.add(&ownerB, [&] { ++b; });
  });
  ev.invoke();
  ev.invoke();
  EXPECT_EQ(a, 1);
  // B is added during the first invoke and called only in the second. Had the first call reached
  // it too, b would be 2.
  EXPECT_EQ(b, 1);
  EXPECT_EQ(ev.count(), 1u);
}

TEST(Random, RangesFollowTheUsualMeaning) {
  Random r(42);
  for (int i = 0; i < 1000; ++i) {
    // For integers the upper bound is left out, so this gives 6 to 9; the float version may return
    // either end.
    int v = r.range(6, 10);
    EXPECT_GE(v, 6);
    EXPECT_LT(v, 10);
    float f = r.range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  // An empty integer range returns its lower bound.
  EXPECT_EQ(r.range(5, 5), 5);
  // Equal seeds must give equal sequences.
  Random a(7), b(7);
  EXPECT_EQ(a.range(0, 1000000), b.range(0, 1000000));
}

}  // namespace

namespace {
TEST(SceneLoad, ALoaderThatThrowsLeavesTheWorldRunning) {
  World w;
  w.setSceneLoader(
      [](World& world, int) {
        world.createObject("made").addComponent<Plain>();
        throw std::runtime_error("bad scene");
      },
      1);
  // The loader's exception reaches the caller of loadSceneNow and is not swallowed.
  EXPECT_THROW(w.loadSceneNow(0), std::runtime_error);
  // The batch closed: what was made has woken, and new objects wake at once again.
  gCalls.clear();
  w.createObject("later").addComponent<Plain>();
  // A batch left open would hold this awake back, and the list would be empty.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"later.awake"}));
}
}  // namespace
