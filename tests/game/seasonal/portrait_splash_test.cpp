// The portrait on the Christmas wall, stepped by hand on the real level 2, and the title picture
// the game opens with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/content.h"
#include "engine/data/loader.h"
#include "game/ClassWideState.h"
#include "game/seasonal/XMAS_Splash.h"
#include "xmas_world.h"

namespace pawhouse {
namespace {

using testsupport::ChristmasRoom;

// The fixture runs on the real level 2 and calls UpdateFrame directly, so the tests choose the
// step number instead of unwrapping presents.
class Portrait : public ::testing::Test {
 protected:
  ChristmasRoom room;

  XMAS_Portrait& portrait() { return room.portrait(); }
  // Lights are numbered from 1, while the vector starts at 0, so light n is entry n - 1.
  std::vector<bool> lights() {
    std::vector<bool> on;
    for (int n = 1; n <= XMAS_Portrait::kLights; ++n) on.push_back(portrait().light(n)->enabled());
    return on;
  }
  // The expected pattern: firstLit(3) is three lights on and the rest off. n must not exceed
  // kLights, since the index is not checked.
  static std::vector<bool> firstLit(int n) {
    std::vector<bool> on(XMAS_Portrait::kLights, false);
    for (int k = 0; k < n; ++k) on[static_cast<size_t>(k)] = true;
    return on;
  }
  const std::string& picture() { return portrait().myPortraitSpriteRenderer->sprite->name; }
  // The props standing at the place below the portrait where the figures step out.
  std::vector<engine::GameObject*> figuresOut() {
    std::vector<engine::GameObject*> out;
    // Empty references are skipped and the list's order is kept, so a figure that stepped out
    // later comes later in the result.
    for (const auto& ref : PERSIST_PROPS::instance->allProps)
      if (engine::GameObject* o = ref.get(); o && (o->name() == "Santa" || o->name() == "Elf")) out.push_back(o);
    return out;
  }
  // No frame runs between the steps or after the last one, so work that a step delays is still
  // pending when this returns.
  void steps(int from, int to) {
    for (int n = from; n <= to; ++n) portrait().UpdateFrame(n);
  }
};

TEST_F(Portrait, StepsOneToSevenLightOneMoreLightEachAndNothingGoesOut) {
  EXPECT_EQ(lights(), firstLit(0));
  EXPECT_EQ(picture(), "xmas_portrait_santa");
  for (int n = 1; n <= 7; ++n) {
    portrait().UpdateFrame(n);
    // 2.5 s is longer than the two seconds after which step 8 goes dark, so a step that wrongly
    // started that timer would be caught.
    room.run(2.5);
    EXPECT_EQ(lights(), firstLit(n)) << "step " << n;
  }
  EXPECT_TRUE(figuresOut().empty());
}

TEST_F(Portrait, StepEightLightsAllBringsSantaOutAndGoesDarkTwoSecondsLater) {
  steps(1, 8);
  EXPECT_EQ(lights(), firstLit(8));
  EXPECT_EQ(picture(), "xmas_portrait_elf");
  const std::vector<engine::GameObject*> out = figuresOut();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->name(), "Santa");
  EXPECT_EQ(out[0]->transform().position(), XMAS_Portrait::kStepOut);
  EXPECT_EQ(out[0]->transform().parent(), &PERSIST_PROPS::instance->transform());
  EXPECT_EQ(out[0]->getComponent<Prop_Controller>()->propIsOnLevel, 2);
  EXPECT_TRUE(portrait().SantaParticleSystem->isAlive());
  // The two checks close in on the two seconds: after 1.9 s the lights are still on, after 2.1 s
  // they are off.
  room.run(1.9);
  EXPECT_EQ(lights(), firstLit(8));
  room.run(0.2);
  EXPECT_EQ(lights(), firstLit(0));
}

TEST_F(Portrait, StepsNineToFifteenLightTheFrameAgainAndSixteenBringsTheElfAndTakesTheLightsDown) {
  steps(1, 8);
  // Step 8's darkening has to pass first. Otherwise it would still be pending while the steps
  // below light the frame again.
  room.run(2.1);
  for (int n = 9; n <= 15; ++n) {
    // The second round counts from 8: step 9 lights 9 - 8 = 1 light and step 15 lights 7.
    portrait().UpdateFrame(n);
    EXPECT_EQ(lights(), firstLit(n - 8)) << "step " << n;
  }
  portrait().UpdateFrame(16);
  EXPECT_FALSE(portrait().LightsObject->activeSelf());
  const std::vector<engine::GameObject*> out = figuresOut();
  // Santa from step 8 is still out, so the elf is the second figure and does not replace him.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1]->name(), "Elf");
  EXPECT_EQ(out[1]->transform().position(), XMAS_Portrait::kStepOut);
  EXPECT_EQ(picture(), "xmas_portrait_elf");
  room.run(2.1);
  EXPECT_EQ(lights(), firstLit(0));
}

TEST_F(Portrait, ZeroAndSeventeenOrMoreChangeNothing) {
  steps(1, 3);
  for (int n : {0, -1, 17, 40}) {
    SCOPED_TRACE(n);
    // The number of props is taken before the step, so a figure brought out by an invalid number
    // would show as a difference.
    const size_t props = room.propCount();
    portrait().UpdateFrame(n);
    // Waits past the two-second delay too, so that a darkening started by mistake would show.
    room.run(2.1);
    EXPECT_EQ(lights(), firstLit(3));
    EXPECT_EQ(picture(), "xmas_portrait_santa");
    EXPECT_TRUE(portrait().LightsObject->activeSelf());
    EXPECT_EQ(room.propCount(), props);
  }
}

// The portrait shown again after a level change shows the count so far, without a second Santa.
TEST_F(Portrait, ShownAgainItShowsTheCountSoFar) {
  // lit is the number of lights expected, and string tells whether the object holding the lights
  // is still active.
  struct Case {
    int count;
    int lit;
    const char* picture;
    bool string;
  };
  // The cases sit on both sides of the two turning points. A count of 8 shows the dark frame
  // rather than eight lights, 11 shows 11 - 8 = 3, and 30 looks the same as 16.
  for (const Case& c : {Case{0, 0, "xmas_portrait_santa", true}, Case{5, 5, "xmas_portrait_santa", true},
                        Case{8, 0, "xmas_portrait_elf", true}, Case{11, 3, "xmas_portrait_elf", true},
                        Case{16, 0, "xmas_portrait_elf", false}, Case{30, 0, "xmas_portrait_elf", false}}) {
    SCOPED_TRACE(c.count);
    // The count is set directly and no step is called, so what the portrait shows can come only
    // from its start on the reloaded level.
    XMAS_Controller::presentsUnwrapped = c.count;
    room.world().loadSceneNow(1);
    room.run(0.1);
    room.world().loadSceneNow(2);
    room.run(0.1);
    EXPECT_EQ(lights(), firstLit(c.lit));
    EXPECT_EQ(picture(), c.picture);
    EXPECT_EQ(portrait().LightsObject->activeSelf(), c.string);
    EXPECT_TRUE(figuresOut().empty());
  }
}

TEST(Splash, LoadsLevelOneAfterItsDuration) {
  // Class-wide values outlive a world, so whatever an earlier test left is cleared before this one
  // starts.
  ResetClassWideState();
  engine::World w;
  engine::ContentSettings content = engine::loadContent(w, std::string(PAWHOUSE_SOURCE_DIR) + "/content");
  engine::installSceneLoader(w, content, [](const engine::DataError& e) { ADD_FAILURE() << e.what(); });
  const int splash = w.sceneCount() - 1;
  w.loadSceneNow(splash);
  XMAS_Splash* s = w.findObjectOfType<XMAS_Splash>();
  ASSERT_NE(s, nullptr) << "the last scene of the build list is the title picture";
  // Copied now, because the splash belongs to the title scene and should not be read after the
  // change to level 1. The value comes from the content, so the test checks a range and then times
  // itself by it.
  const double shown = s->durationOfScene;
  EXPECT_GE(shown, 2);
  EXPECT_LE(shown, 6);
  const auto run = [&](double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) w.tick(1.0 / 60);
  };
  // The scene must still be the title 0.1 s before the duration ends and level 1 about 0.1 s after
  // it.
  run(shown - 0.1);
  EXPECT_EQ(w.activeSceneIndex(), splash);
  run(0.2);
  EXPECT_EQ(w.activeSceneIndex(), XMAS_Splash::kFirstLevel);
  EXPECT_NE(PERSIST_PROPS::instance.get(), nullptr) << "level 1 brought the house";
}

}  // namespace
}  // namespace pawhouse
