// The monkey: seeded random play of level 1 that checks after every frame that nothing is lost.
// First what CI plays, then that each rule is really checked (a small fault made by hand must be
// reported under its name, with its object), then waiving and the command line.
#include "game/ClassWideState.h"
#include "app/runner/monkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "app/runner/runner.h"
#include "engine/data/content.h"
#include "engine/data/loader.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "game/characters/Doll_Controller.h"
#include "game/interaction/FSM.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"
#include "game/props/Prop_PizzaBox_Open.h"
#include "scratch_dir.h"

namespace {

using app::Monkey;
using app::MonkeyOptions;
namespace violation = app::violation;

const std::string kSource = PAWHOUSE_SOURCE_DIR;
constexpr int kLevel1 = 1;

// Level 1 loaded by its build index, as the game starts it.
struct Level1 {
  engine::World world;
  explicit Level1(int width = 1280, int height = 720) {
    world.setScreenSize(width, height);
    // Drawing orders (and so which toy a touch picks among overlapping ones) follow these
    // process-wide counters: start them as the game does, so a seed plays the same game
    // whatever ran before it in the process.
    pawhouse::ResetClassWideState();
    world.log().toNothing();
    engine::ContentSettings content = engine::loadContent(world, kSource + "/content");
    engine::installSceneLoader(world, content, [](const engine::DataError& e) { ADD_FAILURE() << e.what(); });
    world.loadSceneNow(kLevel1);
  }
};

std::string reportOf(const Monkey& m) {
  std::ostringstream s;
  m.report(s);
  return s.str();
}

bool found(const Monkey& m, const std::string& name, const std::string& path = {}) {
  return std::any_of(m.violations().begin(), m.violations().end(), [&](const app::MonkeyViolation& v) {
    return v.name == name && (path.empty() || v.path == path);
  });
}

// CI's short run: a minute of play on each of a few seeds, every action of the table: level
// changes both ways, map visits and the drawer among them. Nothing is waived: characters and the
// toys in their paws live across every load.
TEST(MonkeyPlay, AMinuteOfRestlessPlayOnEachOfAFewSeedsLosesNothing) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Level1 level;
    MonkeyOptions options;
    options.seed = seed;
    options.frames = 3600;
    Monkey monkey(level.world, options);
    EXPECT_TRUE(monkey.run());
    EXPECT_TRUE(monkey.violations().empty()) << reportOf(monkey);
    // It really played: touches of every kind, and the application's own events.
    const Monkey::Counts& n = monkey.counts();
    EXPECT_EQ(n.frames, 3600);
    EXPECT_GT(n.downs, 200);
    EXPECT_GT(n.ups, 200);
    EXPECT_GT(n.cancels, 0);
    EXPECT_GT(n.pauses + n.screens + n.loads, 0);
  }
}

// Seeds that once lost something, each played to just past the frame where it went:
// - let go in a frame with no physics step since the last move, a toy or a character went by
//   contacts one move old: flicked down over the open drawer (or held there as the level
//   changed) it fell below every floor (a slice of pizza, an outfit, a cat); lifted off a step
//   of the stairs it was taken along the stairs to the other level, outside its house (a rabbit);
// - an outfit swapped on a character stored in the drawer was pulled out of the drawer's drop to
//   the floor where that character had stood, and hung under the house;
// - two baskets on a trip to the other level and straight back, between two physics steps, left
//   their colliders behind: a character stood in one, and they fell through the floor;
// - a glass of milk falling past a character as the level changed still counted the character
//   when it came back, and fell through every floor (on a 20:9 screen);
// - a rabbit let go over a bed just as the level changed was put in the drawer, and its slide
//   into bed then carried it back out, switched off with its tab in the house;
// - a slice of pizza let go over the shop trolley held above the open drawer went into the
//   trolley's basket and then slid off towards the drawer's floor while still in it, far from it;
// - a kitten pushed back out of the drawer (a shop good in its paw) stood on the drawer's edge;
//   the next level change took it for one already in the drawer, kept an old place in the house
//   from the other level, and brought it back there, outside this level's house;
// - a shop bag opened at the left end of the house spread its things so far that one lay past
//   the house's end (on a 4:3 screen);
// - the blocks, flicked across the house and let go over a paw that could not take them and a
//   book, lay on the book still falling, as the paw had let them go;
// - a delivery box opened in the open drawer let its gift fall through the bottom of the house;
//   props shown again by a level load learnt only one step later that they lay in the drawer.
TEST(MonkeyPlay, SeedsThatOnceLostSomethingLoseNothing) {
  const struct {
    unsigned seed;
    long long frames;
    int width = 1280, height = 720;
  } runs[] = {{120, 1250}, {179, 1450}, {292, 1550},  {343, 3850},
              {818, 1600}, {125, 3700}, {1476, 3900}, {4246, 3000, 2400, 1080}, {62, 3650},
              {318, 3150}, {832, 3300, 1024, 768},
              {478, 1850}, {1118, 4560}, {1061, 2460}};
  for (const auto& run : runs) {
    SCOPED_TRACE("seed " + std::to_string(run.seed));
    Level1 level(run.width, run.height);
    MonkeyOptions options;
    options.seed = run.seed;
    options.frames = run.frames;
    Monkey monkey(level.world, options);
    EXPECT_TRUE(monkey.run());
    EXPECT_TRUE(monkey.violations().empty()) << reportOf(monkey);
  }
}

TEST(MonkeyPlay, TheSameSeedPlaysTheSameGame) {
  std::string first;
  for (int run = 0; run < 2; ++run) {
    Level1 level;
    MonkeyOptions options;
    options.seed = 9;
    options.frames = 900;
    Monkey monkey(level.world, options);
    monkey.run();
    const std::string report = reportOf(monkey);
    if (run == 0) first = report;
    else EXPECT_EQ(report, first);
  }
}

// ---- each rule, shown by a fault made by hand in an otherwise still house

struct Tamper {
  const char* rule;
  const std::string& violation;
  const char* path;  // the object the report must name ("" when none)
  void (*make)(engine::World&);
  int frames;  // how long it may take to be seen
};

engine::GameObject& object(engine::World& w, const char* path) {
  engine::GameObject* o = w.findByPath(path);
  if (!o) throw std::runtime_error(std::string("no ") + path + " in level 1");
  return *o;
}
pawhouse::Prop_Controller& prop(engine::World& w, const char* path) {
  return *object(w, path).getComponent<pawhouse::Prop_Controller>();
}

const Tamper kTampers[] = {
    {"a registered prop destroyed", violation::kPropDestroyed, "Props/Duck",
     [](engine::World& w) { w.destroy(object(w, "Props/Duck")); }, 2},
    {"a prop falling below every floor", violation::kPropLost, "Props/Duck",
     [](engine::World& w) {
       object(w, "Props/Duck").transform().setPosition({0, -9, -3});
       prop(w, "Props/Duck").myRigidbody2D->setKinematic(false);
     },
     200},
    {"a prop standing outside the house", violation::kPropLost, "Props/Duck",
     [](engine::World& w) { object(w, "Props/Duck").transform().setPosition({0, 30, -14}); }, 2},
    {"a prop at no number", violation::kBadPosition, "Props/Duck",
     [](engine::World& w) {
       const float nan = std::numeric_limits<float>::quiet_NaN();
       object(w, "Props/Duck").transform().setPosition({nan, 0, -14});
     },
     40},
    {"a prop drawn as picked up with no finger on it", violation::kSelectedWithoutFinger, "Props/Duck",
     [](engine::World& w) { prop(w, "Props/Duck").isSelected = true; }, 3},
    {"a character outside the house", violation::kCharacterLost, "Cat",
     [](engine::World& w) { object(w, "Cat").transform().setPosition({200, -3.6f, -14}); }, 2},
    {"a character switched off", violation::kCharacterLost, "Kitten",
     [](engine::World& w) { object(w, "Kitten").setActive(false); }, 2},
    {"the props root destroyed", violation::kNoPropsRoot, "",
     [](engine::World& w) { w.destroy(pawhouse::PERSIST_PROPS::instance->gameObject()); }, 2},
};

TEST(MonkeyRules, AStillHouseBreaksNoRule) {
  Level1 level;
  MonkeyOptions options;
  options.frames = 600;
  Monkey monkey(level.world, options);
  monkey.actions().clear();
  EXPECT_TRUE(monkey.run());
  EXPECT_TRUE(monkey.violations().empty()) << reportOf(monkey);
}

TEST(MonkeyRules, EachBrokenRuleIsReportedOnceWithItsFrameAndObject) {
  for (const Tamper& t : kTampers) {
    SCOPED_TRACE(t.rule);
    Level1 level;
    MonkeyOptions options;
    options.seed = 5;
    Monkey monkey(level.world, options);
    monkey.actions().clear();
    for (int i = 0; i < 10; ++i) monkey.frame();
    ASSERT_TRUE(monkey.violations().empty()) << reportOf(monkey);
    t.make(level.world);
    const unsigned long long madeAt = level.world.frameCount();
    for (int i = 0; i < t.frames + 60; ++i) monkey.frame();
    EXPECT_TRUE(found(monkey, t.violation, t.path)) << reportOf(monkey);
    for (const app::MonkeyViolation& v : monkey.violations()) {
      if (v.name != t.violation || v.path != t.path) continue;
      EXPECT_GT(v.frame, madeAt);
      EXPECT_LE(v.frame, madeAt + static_cast<unsigned long long>(t.frames) + 1);
    }
    EXPECT_EQ(std::count_if(monkey.violations().begin(), monkey.violations().end(),
                            [&](const app::MonkeyViolation& v) { return v.name == t.violation && v.path == t.path; }),
              1)
        << "a rule that stays broken is reported once\n"
        << reportOf(monkey);
    const std::string report = reportOf(monkey);
    EXPECT_NE(report.find("monkey: " + t.violation + " at frame "), std::string::npos) << report;
    EXPECT_NE(report.find("(seed 5)"), std::string::npos) << report;
  }
}

// A toy in a paw at a level load travels with its character; while characters are not kept
// alive across loads it is destroyed with them, and that has a name of its own so that it can be
// waived apart from any other loss.
TEST(MonkeyRules, AToyLostFromAPawByALoadIsReportedUnderItsOwnName) {
  Level1 level;
  Monkey monkey(level.world, {});
  monkey.actions().clear();
  for (int i = 0; i < 10; ++i) monkey.frame();
  engine::GameObject& duck = object(level.world, "Props/Duck");
  prop(level.world, "Props/Duck").ChildPropToPaw(&object(level.world, "Cat/LeftArm"));
  ASSERT_EQ(duck.transform().parent(), &object(level.world, "Cat/LeftArm").transform());
  const engine::Ref<engine::GameObject> held(duck);
  for (int i = 0; i < 5; ++i) monkey.frame();
  ASSERT_TRUE(monkey.violations().empty()) << reportOf(monkey);

  monkey.changeLevel();
  for (int i = 0; i < 5; ++i) monkey.frame();
  if (held.get()) {
    EXPECT_TRUE(monkey.violations().empty()) << reportOf(monkey);
  } else {
    EXPECT_TRUE(found(monkey, violation::kLostInPawAtLoad, "Cat/LeftArm/Duck")) << reportOf(monkey);
    EXPECT_FALSE(found(monkey, violation::kPropDestroyed)) << reportOf(monkey);
  }
}

// The last slice out of the open pizza box takes the box off the props list in the frame that
// adds the slice, so the list keeps its length while its entries move up one; an entry that went
// dead long before (a toy lost with its holder) must not be blamed on whatever stood there.
TEST(MonkeyRules, ThePizzaBoxGoingWithItsLastSliceBlamesNoOtherProp) {
  Level1 level;
  Monkey monkey(level.world, {});
  monkey.actions().clear();
  for (int i = 0; i < 10; ++i) monkey.frame();
  auto& all = pawhouse::PERSIST_PROPS::instance->allProps;
  {
    engine::GameObject& gone = level.world.createObject("LostToy");
    gone.addComponent<pawhouse::Prop_Controller>();
    all.emplace_back(gone);  // after the box; dead from the next frame on
    monkey.frame();
    level.world.destroy(gone);
  }
  for (int i = 0; i < 5; ++i) monkey.frame();
  const auto destroyed = [&] {
    return std::count_if(monkey.violations().begin(), monkey.violations().end(),
                         [](const app::MonkeyViolation& v) { return v.name == violation::kPropDestroyed; });
  };
  ASSERT_EQ(destroyed(), 1) << reportOf(monkey);  // the lost toy itself
  auto* box = object(level.world, "Props/PizzaBoxOpen").getComponent<pawhouse::Prop_PizzaBox_Open>();
  ASSERT_NE(box, nullptr);
  box->numberOfServings = 1;
  for (engine::Transform* child : box->transform().children())
    if (auto* slice = child->gameObject().getComponent<pawhouse::Prop_Controller>(); slice && slice->isSliceOfPizza) {
      slice->OnTouchBegan();
      slice->OnTouchEnded();
      break;
    }
  for (int i = 0; i < 5; ++i) monkey.frame();
  EXPECT_FALSE(object(level.world, "Props").transform().children().empty());
  EXPECT_EQ(destroyed(), 1) << reportOf(monkey);
}

// A character asleep in bed has its arms switched off; the toy in its paw is hidden with them,
// still in that paw, not gone.
TEST(MonkeyRules, AToyInASleepersPawIsStillInThePaw) {
  Level1 level;
  Monkey monkey(level.world, {});
  monkey.actions().clear();
  for (int i = 0; i < 10; ++i) monkey.frame();
  prop(level.world, "Props/Duck").ChildPropToPaw(&object(level.world, "Cat/LeftArm"));
  object(level.world, "Cat/LeftArm").setActive(false);
  const engine::Ref<engine::GameObject> held(object(level.world, "Cat/LeftArm/Duck"));
  for (int i = 0; i < 5; ++i) monkey.frame();
  monkey.changeLevel();
  for (int i = 0; i < 5; ++i) monkey.frame();
  if (!held.get()) {
    EXPECT_TRUE(found(monkey, violation::kLostInPawAtLoad, "Cat/LeftArm/Duck")) << reportOf(monkey);
  }
  EXPECT_FALSE(found(monkey, violation::kPropDestroyed)) << reportOf(monkey);
}

TEST(MonkeyRules, AnErrorOutOfAFrameIsACrashAndEndsTheRun) {
  Level1 level;
  MonkeyOptions options;
  options.frames = 100;
  Monkey monkey(level.world, options);
  monkey.actions() = {{"throw", 1.0, [](Monkey&) { throw std::runtime_error("the floor gave way"); }}};
  EXPECT_FALSE(monkey.run());
  ASSERT_EQ(monkey.violations().size(), 1u);
  EXPECT_EQ(monkey.violations()[0].name, violation::kCrash);
  EXPECT_EQ(monkey.violations()[0].detail, "the floor gave way");
  EXPECT_EQ(monkey.counts().frames, 0);
}

TEST(MonkeyRules, AWaivedRuleIsCountedNotFailed) {
  Level1 level;
  MonkeyOptions options;
  options.waived = {violation::kPropDestroyed};
  Monkey monkey(level.world, options);
  monkey.actions().clear();
  monkey.frame();
  level.world.destroy(object(level.world, "Props/Duck"));
  level.world.destroy(object(level.world, "Props/Cup"));
  for (int i = 0; i < 3; ++i) monkey.frame();
  EXPECT_TRUE(monkey.violations().empty());
  EXPECT_EQ(monkey.waivedCounts().at(violation::kPropDestroyed), 2);
  std::ostringstream out;
  EXPECT_EQ(monkey.report(out), 0);
  EXPECT_NE(out.str().find("monkey: waived 2 prop-destroyed\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("monkey: no violations\n"), std::string::npos) << out.str();
}

// Later code adds its own actions (drawer toggles, deliveries) to the table from its own file.
TEST(MonkeyRules, ActionsAddedToTheTableArePlayed) {
  int played = 0;
  app::MonkeyActions::instance().add({"test-only-counter", 1.0, [&played](Monkey&) { ++played; }});
  {
    Level1 level;
    MonkeyOptions options;
    options.frames = 30;
    Monkey monkey(level.world, options);
    monkey.run();
  }
  // The table outlives the test, and every action draws from the monkey's random numbers.
  app::MonkeyActions::instance().remove("test-only-counter");
  EXPECT_EQ(played, 30);
}

// ---- the command line

struct MonkeyCommandLine : ::testing::Test {
  testsupport::ScratchDir scratch{"monkey"};
  struct Outcome {
    int code;
    std::string err;
  };
  Outcome run(std::vector<std::string> args) {
    std::vector<const char*> argv{"pawhouse"};
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    int code = app::runMain(static_cast<int>(argv.size()), argv.data(), {}, out, err);
    return {code, err.str()};
  }
};

TEST_F(MonkeyCommandLine, PlaysTheLevelAndTheExitCodeFollowsTheReport) {
  Outcome r = run({"--headless", "--content", kSource + "/content", "--log", scratch.path("log.txt"), "--monkey", "3",
                   "--frames", "120"});
  EXPECT_NE(r.err.find("monkey: seed 3, 120 frames, "), std::string::npos) << r.err;
  const bool clean = r.err.find("monkey: no violations\n") != std::string::npos;
  EXPECT_EQ(r.code, clean ? 0 : 1) << r.err;
}

// The map has no props root and no level to lose toys from; the monkey plays it all the same
// (and its buttons may take it into a level).
TEST_F(MonkeyCommandLine, PlaysASceneWithoutAPropsRoot) {
  Outcome r = run({"--headless", "--content", kSource + "/content", "--log", scratch.path("log.txt"), "--scene", "0",
                   "--monkey", "1", "--frames", "600"});
  EXPECT_EQ(r.err.find("no-props-root"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("monkey: seed 1, 600 frames, "), std::string::npos) << r.err;
}

TEST_F(MonkeyCommandLine, BadMonkeyOptionsPrintUsageAndExitTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--headless", "--monkey"},
      {"--headless", "--monkey", "x"},
      {"--headless", "--monkey", "-1"},
      {"--monkey", "1"},
      {"--headless", "--monkey", "1", "--script", "s.txt"},
      {"--headless", "--monkey", "1", "--monkey-waive", "bogus"},
      {"--headless", "--monkey-waive", "crash"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.back());
    Outcome r = run(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("usage: pawhouse"), std::string::npos) << r.err;
  }
  EXPECT_NE(run({"--headless", "--monkey", "1", "--monkey-waive", "bogus"}).err.find("lost-in-paw-at-load"),
            std::string::npos)
      << "the known names are listed";
}

}  // namespace
