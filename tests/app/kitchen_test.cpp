// The kitchen, the laundry corner and the living room's fireplace and windows in level 1: the
// scenario a child plays through on every screen shape, the README pictures, and what a script
// cannot see: the sounds each fixture makes and the effects that rise from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "engine/animation.h"
#include "engine/data/content.h"
#include "engine/world.h"
#include "game/fixtures/ENV_Door.h"
#include "game/interaction/SceneLabels.h"
#include "game/interaction/Tap_Controller.h"
#include "level1_world.h"
#include "scratch_dir.h"

namespace {

using namespace pawhouse;
using testsupport::Level1;
using testsupport::Outcome;
using testsupport::runPawhouse;

const std::string kSource = PAWHOUSE_SOURCE_DIR;

struct KitchenScripts : ::testing::Test {
  testsupport::ScratchDir scratch{"kitchen"};
  const std::filesystem::path dir = scratch.dir();
  std::string path(const std::string& name) const { return (dir / name).string(); }
};

// The script pans by dragging the wall in world units, so the same taps land on the same
// fixtures on a 4:3 tablet, a 16:9 phone and a 20:9 phone.
TEST_F(KitchenScripts, AChildTapsEveryFixtureOnEveryScreenShape) {
  for (const char* size : {"1024x768", "1280x720", "2400x1080"}) {
    SCOPED_TRACE(size);
    Outcome r = runPawhouse({"--headless", "--content", kSource + "/content", "--scene", "1", "--size", size,
                             "--log", path("log.txt"), "--script", kSource + "/tests/scenarios/kitchen.txt"});
    EXPECT_EQ(r.code, 0) << r.err;
  }
}

// The README's pictures come from a script; a test run paints them into a scratch folder.
TEST_F(KitchenScripts, TheScreenshotScriptPlaysAndPaintsEachPicture) {
  testsupport::playPictureScript(dir, "kitchen_screenshots.txt", {"--scene", "1"}, 4);
}

// Every tappable object of the level drives a fixture: a flag set without its component (a
// renamed door, a knob moved out from under its burner) would take taps and do nothing.
TEST(KitchenLayout, EveryTappableObjectOfTheLevelFindsItsFixture) {
  Level1 level;
  level.frames(1);
  int tappables = 0;
  for (Tap_Controller* tap : level.all<Tap_Controller>()) {
    SCOPED_TRACE(tap->gameObject().path());
    ++tappables;
    EXPECT_NE(tap->target(), nullptr);
    EXPECT_EQ(tap->gameObject().layer(), Layer::Tappable);
  }
  EXPECT_GE(tappables, 20);
}

// Each fixture is heard and shows its motion when a real tap reaches it.
struct KitchenFixtures : ::testing::Test {
  Level1 level;
  void SetUp() override {
    level.frames(3);
    level.panBy(10);
    level.panBy(4.4f);
    level.world.audio().clearPlayed();
  }
  engine::GameObject& at(const std::string& path) {
    engine::GameObject* o = level.world.findByPath(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
  }
  engine::ParticleSystem& effect(const std::string& path) {
    auto* p = at(path).getComponent<engine::ParticleSystem>();
    if (!p) throw std::runtime_error("no particle effect at " + path);
    return *p;
  }
};

TEST_F(KitchenFixtures, CupboardOvenAndDishwasherDoorsSoundTheirOwnWayBothWays) {
  struct Case {
    engine::Vec2 tapOpen, tapClose;
    const char* door;
    const char* openClip;
    const char* closeClip;
  };
  const Case cases[] = {
      {{12.15f, -3.5f}, {11.35f, -3.5f}, "House/Kitchen/BaseCupboard1/Door", "cupboard_open", "cupboard_close"},
      {{15.15f, -1.1f}, {14.35f, -1.1f}, "House/Kitchen/WallCupboard2/Door", "cupboard_open", "cupboard_close"},
      {{13.65f, -3.6f}, {13.65f, -3.6f}, "House/Kitchen/Oven/Door", "oven_open", "oven_close"},
      {{15.15f, -3.5f}, {15.15f, -3.5f}, "House/Kitchen/Dishwasher/Door", "dishwasher_open", "dishwasher_close"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.door);
    const ENV_Door* door = at(c.door).getComponent<ENV_Door>();
    ASSERT_NE(door, nullptr);
    level.tap(c.tapOpen);
    EXPECT_TRUE(door->doorOpen);
    EXPECT_TRUE(level.played(c.openClip, std::string("/") + c.door));
    level.tap(c.tapClose);
    EXPECT_FALSE(door->doorOpen);
    EXPECT_TRUE(level.played(c.closeClip, std::string("/") + c.door));
  }
}

TEST_F(KitchenFixtures, TheDishwasherSteamsWhenOpenedAndTheSteamRunsOutAfterItCloses) {
  engine::ParticleSystem& steam = effect("House/Kitchen/Dishwasher/Steam");
  level.tap({15.15f, -3.5f});
  EXPECT_TRUE(steam.isPlaying());
  level.tap({15.15f, -3.5f});
  level.frames(5 * 60);
  EXPECT_FALSE(steam.isAlive());
}

TEST_F(KitchenFixtures, ALitBurnerWhooshesAndThePanOnItSteams) {
  engine::ParticleSystem& sizzle = effect("Props/FryingPan/Sizzle");
  EXPECT_FALSE(sizzle.isPlaying());
  level.tap({13.25f, -3.22f});
  level.frames(2);
  EXPECT_TRUE(level.played("burner_on", "/House/Kitchen/Oven/Hob/LeftBurner/Flame"));
  EXPECT_TRUE(sizzle.isPlaying());
  level.tap({14.05f, -3.22f});
  level.frames(2);
  EXPECT_TRUE(level.played("burner_on", "/House/Kitchen/Oven/Hob/RightBurner/Flame"));
  level.tap({13.25f, -3.22f});
  level.frames(2);
  EXPECT_FALSE(sizzle.isPlaying()) << "its own burner went out; the other one burns on";
}

TEST_F(KitchenFixtures, TheRadioPlaysItsTuneWithRisingNotesAndPausesBoth) {
  engine::ParticleSystem& notes = effect("House/Kitchen/Radio/Notes");
  level.tap({16.9f, -2.6f});
  EXPECT_TRUE(level.played("radio_tune", "/House/Kitchen/Radio"));
  EXPECT_TRUE(notes.isEmitting());
  level.frames(6 * 60);  // longer than the tune: it loops
  EXPECT_TRUE(notes.isEmitting());
  level.tap({16.9f, -2.6f});
  EXPECT_FALSE(notes.isEmitting());
}

TEST_F(KitchenFixtures, TheWashingMachineSwishesWhileItWashesAndTheWindowsSwishOpenAndShut) {
  level.tap({17.9f, -0.3f});
  EXPECT_TRUE(level.played("window_open", "/House/Window4"));
  level.tap({17.9f, -0.3f});
  EXPECT_TRUE(level.played("window_close", "/House/Window4"));

  level.panBy(10);
  level.panBy(4.6f);
  level.tap({30, -3.2f});
  level.frames(3);
  EXPECT_TRUE(level.played("washer_close", "/House/Kitchen/WashingMachine/Door"));
  EXPECT_TRUE(level.played("washer_hum", "/House/Kitchen/WashingMachine/Hum"));
  EXPECT_TRUE(effect("House/Kitchen/WashingMachine/Bubbles").isPlaying());
  level.tap({30, -3.2f});
  level.frames(3);
  EXPECT_TRUE(level.played("washer_open", "/House/Kitchen/WashingMachine/Door"));
  EXPECT_FALSE(at("House/Kitchen/WashingMachine/Hum").activeSelf());
}

}  // namespace
