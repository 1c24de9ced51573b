// The free stars: how many each cycle shows and which, the reveal one at a time, collecting,
// the hiding place on each level, and the remote settings that steer the cycles.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/physics.h"
#include "engine/render.h"
#include "engine/world.h"
#include "game/rewards/ECON_FreeStar_Manager.h"
#include "game/rewards/ECON_StarPickup.h"
#include "game/services/QV_RemoteSettings_Controller.h"
#include "platform/analytics.h"
#include "platform/remote_settings.h"

namespace pawhouse {
namespace {

// Tests count time in ticks of this length, so a wait of one second is exactly 60 ticks.
constexpr double kFrame = 1.0 / 60;

// Scenes 1 and 2 are levels, 3 is neither. The first load brings the manager and its seven
// stars (star k hides at (k, 1) on level 1 and (k, 2) on level 2); later loads bring copies that
// go at once.
class FreeStarsTest : public ::testing::Test {
 protected:
  // Nothing is loaded here. The loader reads frequency and interval only when a scene loads, so a
  // test can still change both before its first load.
  void SetUp() override {
    w.setSceneLoader(
        [this](engine::World& world, int) {
          engine::GameObject& root = world.createObject("FreeStars");
          auto& m = root.addComponent<ECON_FreeStar_Manager>();
          for (int k = 1; k <= 7; ++k) {
            engine::GameObject& go = world.createObject("Star_0" + std::to_string(k), &root.transform());
            // Each star starts at scale zero with its renderer off, so a star that is visible
            // later must have been revealed by the manager.
            go.transform().setLocalScale({0, 0, 0});
            go.addComponent<engine::SpriteRenderer>().setEnabled(false);
            auto& box = go.addComponent<engine::BoxCollider2D>();
            auto& s = go.addComponent<ECON_StarPickup>();
            s.myCollider = &box;
            s.myFreeStarManager = &m;
            s.FirstFloorPosition = {static_cast<float>(k), 1, 0};
            s.SecondFloorPosition = {static_cast<float>(k), 2, 0};
            (k == 1 ? m.Star01 : k == 2 ? m.Star02 : k == 3 ? m.Star03 : k == 4 ? m.Star04 : k == 5 ? m.Star05
             : k == 6 ? m.Star06 : m.Star07) = &s;
          }
          // The remote settings come with the manager, as in the levels.
          if (!frequency.empty()) settings.set("FreeStarFrequency", frequency);
          // A negative interval leaves the key unset, as an empty frequency does with its own key.
          // Zero would still be stored as a real setting.
          if (interval >= 0) settings.set("FreeStarInterval", static_cast<double>(interval));
          world.createObject("RemoteSettings").addComponent<QV_RemoteSettings_Controller>().myFreeStarManager = &m;
        },
        4);
  }
  // Valid only after the first load. Later loads bring further managers, but the tests keep
  // reaching the stars through this instance.
  ECON_FreeStar_Manager& manager() { return *ECON_FreeStar_Manager::instance; }
  ECON_StarPickup& star(int k) { return *manager().star(k); }
  // Goes by the renderer and not the scale, so a star that is still growing already counts as
  // shown.
  bool onShow(int k) { return star(k).mySpriteRenderer->enabled(); }
  int shown() {
    int n = 0;
    for (int k = 1; k <= 7; ++k) n += onShow(k);
    return n;
  }
  // Adding 0.5 rounds to the nearest whole tick, so 9.9 seconds gives 594 ticks even if the
  // product falls just below that number.
  void run(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) w.tick(kFrame);
  }
  // Starts the game on level 1 and runs its first frame, where the manager plans and starts.
  void begin() {
    w.loadSceneNow(1);
    w.tick(kFrame);
  }
  // Starts the game and lets the first cycle reveal everything it planned.
  void startAndRevealAll() {
    begin();
    // With an interval of 1 this is 19 seconds, while the four stars of a Medium first cycle need
    // about four. The interval is read from the manager, so the wait stretches with the setting.
    run(manager().FreeStarInterval * 8 + 11);
  }

  std::string frequency = "Medium";
  float interval = 1;
  platform::MemoryRemoteSettings settings;
  // Declared after settings, which it points to, and before the world. Members are destroyed in
  // reverse order, so the world goes first, while the settings are still installed.
  platform::ScopedRemoteSettings useSettings{&settings};
  engine::World w;
};

TEST(FreeStarTargets, TheTargetFollowsTheFrequencyAndTheFillCount) {
  struct Case {
    const char* frequency;
    int counts[5];  // fills 0, 1, 2, 3 and 7
  };
  // The rows for an empty, a wrongly cased and an unknown frequency all repeat the Medium row. The
  // counts stop falling at three fills: High gives 3 after both three and seven.
  const Case cases[] = {
      {"Low", {2, 2, 2, 2, 2}},    {"Medium", {4, 3, 3, 2, 2}}, {"High", {5, 4, 4, 3, 3}},
      {"", {4, 3, 3, 2, 2}},       {"high", {4, 3, 3, 2, 2}},   {"Lots", {4, 3, 3, 2, 2}},
  };
  // Runs parallel to the counts in each row, so a fill value added here needs a new column there
  // and a higher loop bound.
  const int fills[] = {0, 1, 2, 3, 7};
  for (const Case& c : cases)
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(ECON_FreeStar_Manager::TargetStars(c.frequency, fills[i]), c.counts[i])
          << '"' << c.frequency << "\" after " << fills[i] << " fills";
}

TEST_F(FreeStarsTest, TheFirstCycleRevealsItsStarsOneAtATime) {
  begin();
  EXPECT_EQ(manager().numberOfFreeStarsToDisplay, 4);
  EXPECT_EQ(shown(), 0);
  run(1.0);
  EXPECT_EQ(shown(), 1);
  run(1.0);
  EXPECT_EQ(shown(), 2);
  run(2.0);
  EXPECT_EQ(shown(), 4);
  EXPECT_EQ(manager().numberOfFreeStarsOnScreen, 4);
  // Five more intervals pass with stars still free, which shows that the cycle stops at its
  // planned four.
  run(5.0);
  EXPECT_EQ(shown(), 4);
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(manager().StarAvailability[k], !onShow(k)) << k;
  // A revealed star has grown to its full size within a second.
  for (int k = 1; k <= 7; ++k)
    if (onShow(k)) {
      EXPECT_EQ(star(k).transform().localScale(), (engine::Vec3{1, 1, 1})) << k;
    }
}

TEST_F(FreeStarsTest, ThreeStarsStillOnShowAtTheSecondCycleGiveNoNewStar) {
  frequency = "Medium";
  startAndRevealAll();
  // Collect one of the four: three stay on show.
  for (int k = 1; k <= 7; ++k)
    if (onShow(k)) {
      star(k).SendInfo();
      break;
    }
  ASSERT_EQ(manager().numberOfFreeStarsOnScreen, 3);
  manager().UpdateFreeStarManager();  // the meter filled: counter 1 targets three
  // The target is the total wanted on show, not the number to add: three wanted less three showing
  // leaves none to reveal.
  EXPECT_EQ(manager().numberOfFreeStarsToDisplay, 0);
  run(30);
  EXPECT_EQ(shown(), 3);
}

TEST_F(FreeStarsTest, MissingSettingsActAsMediumWithAZeroFirstWaitThenTenSeconds) {
  frequency.clear();
  interval = -1;  // neither key is set
  begin();
  EXPECT_EQ(manager().FreeStarFrequency, "");
  EXPECT_EQ(manager().numberOfFreeStarsToDisplay, 4);
  EXPECT_EQ(manager().FreeStarInterval, 10);
  EXPECT_EQ(shown(), 1) << "the zero wait was over when the frame's routines ran";
  // This tick and the 594 after it make 595 since the first star, short of the 600 in ten seconds.
  // The last 12 ticks bring the total to 607, past the second reveal.
  w.tick(kFrame);
  EXPECT_EQ(shown(), 1);
  run(9.9);
  EXPECT_EQ(shown(), 1);
  run(0.2);
  EXPECT_EQ(shown(), 2);
}

TEST_F(FreeStarsTest, TheRemoteSettingsAreReadBeforeTheFirstPlan) {
  frequency = "High";
  interval = 2.5f;
  // There is no tick between this load and the two checks, so the settings must reach the manager
  // during the load itself. The plan is made only in the first frame.
  w.loadSceneNow(1);
  EXPECT_EQ(manager().FreeStarFrequency, "High");
  EXPECT_EQ(manager().FreeStarInterval, 2.5f);
  w.tick(kFrame);
  EXPECT_EQ(manager().numberOfFreeStarsToDisplay, 5);
  run(2.5);
  EXPECT_EQ(shown(), 1);
}

TEST_F(FreeStarsTest, WithSevenFreeAndFourToRevealStarSevenNeverComes) {
  w.loadSceneNow(1);
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    // Each seed gives a different draw, and the world is never ticked, so no star is revealed
    // between plans and all seven stay free for every draw.
    w.random().seed(seed);
    manager().numberOfFreeStarsToDisplay = 4;
    manager().DetermineWhichFreeStarsToActivate();
    const std::vector<int>& plan = manager().StarsToActicate;
    ASSERT_EQ(plan.size(), 7u);
    EXPECT_EQ(std::set<int>(plan.begin(), plan.begin() + 4).size(), 4u) << "four different stars, seed " << seed;
    for (int i = 0; i < 4; ++i) seen.insert(plan[static_cast<size_t>(i)]);
    // Star numbers start at 1, so 0 marks an unused slot in a plan that keeps its seven entries.
    for (int i = 4; i < 7; ++i) EXPECT_EQ(plan[static_cast<size_t>(i)], 0);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(FreeStarsTest, WithOneStarFreeThatStarIsTheOneChosen) {
  w.loadSceneNow(1);
  // Only star 7 is left free, the one that the draw from seven never picks, so the plan must still
  // be able to reach it.
  for (int k = 1; k <= 7; ++k) manager().StarAvailability[k] = k == 7;
  manager().numberOfFreeStarsToDisplay = 1;
  manager().DetermineWhichFreeStarsToActivate();
  EXPECT_EQ(manager().StarsToActicate[0], 7);
}

TEST_F(FreeStarsTest, ACollectedStarIsFreeAgainAtOnceAndMayComeInTheNextCycle) {
  frequency = "Low";
  startAndRevealAll();
  platform::RecordingAnalytics events;
  // Recording starts after the reveals, so the single event counted below comes from the
  // collection.
  platform::ScopedAnalytics useEvents(&events);
  int collected = 0;
  for (int k = 1; k <= 7 && !collected; ++k)
    if (onShow(k)) collected = k;
  ASSERT_NE(collected, 0);
  star(collected).SendInfo();
  EXPECT_TRUE(manager().StarAvailability[collected]);
  EXPECT_EQ(manager().numberOfFreeStarsOnScreen, 1);
  EXPECT_FALSE(onShow(collected));
  EXPECT_EQ(star(collected).transform().localScale(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(events.count("FreeStar_Collected"), 1u);
  // The next cycle may choose it: it is among the stars a plan draws from.
  bool chosen = false;
  for (uint32_t seed = 1; seed <= 50 && !chosen; ++seed) {
    w.random().seed(seed);
    manager().numberOfFreeStarsToDisplay = 1;
    manager().DetermineWhichFreeStarsToActivate();
    chosen = manager().StarsToActicate[0] == collected;
  }
  // Star 7 is excused because a draw with other stars free may never pick it.
  EXPECT_TRUE(chosen || collected == 7);
}

TEST_F(FreeStarsTest, AStarTappedWhileGrowingStaysCollected) {
  begin();
  run(1.0);  // the first star appears and starts to grow
  int growing = 0;
  for (int k = 1; k <= 7; ++k)
    if (onShow(k)) growing = k;
  ASSERT_NE(growing, 0);
  run(0.3);
  ASSERT_GT(star(growing).transform().localScale().x, 0);
  ASSERT_LT(star(growing).transform().localScale().x, 1);
  star(growing).SendInfo();
  // Together with the 0.3 seconds before the tap this outlasts the one second of growth, so growth
  // that was still running would have brought the scale back up.
  run(1.0);
  EXPECT_EQ(star(growing).transform().localScale(), (engine::Vec3{0, 0, 0})) << "no invisible star left to tap again";
  EXPECT_TRUE(manager().StarAvailability[growing]);
}

TEST_F(FreeStarsTest, ANewCycleTakesOverFromOneStillRevealing) {
  frequency = "High";
  interval = 1;
  begin();
  run(2.0);  // two of five on show
  ASSERT_EQ(shown(), 2);
  manager().UpdateFreeStarManager();  // counter 1 targets four: two more
  // Four wanted less two showing. Had the first cycle also gone on with its remaining three, seven
  // stars would end up on show instead of four.
  EXPECT_EQ(manager().numberOfFreeStarsToDisplay, 2);
  run(20);
  EXPECT_EQ(shown(), 4);
  EXPECT_EQ(manager().numberOfFreeStarsOnScreen, 4) << "the count matches the stars on show";
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(manager().StarAvailability[k], !onShow(k)) << k;
}

TEST_F(FreeStarsTest, AnyOtherNameFreesNoStar) {
  startAndRevealAll();
  // A copy of the map, so a change made by either call would show in the comparison. The two names
  // are near misses: one number too high, and one in the wrong case.
  const std::map<int, bool> before = manager().StarAvailability;
  manager().ReturnStarToStarMeter("Star_08");
  manager().ReturnStarToStarMeter("star_01");
  EXPECT_EQ(manager().StarAvailability, before);
}

TEST_F(FreeStarsTest, EachLevelLoadMovesEveryStarToItsHidingPlaceThere) {
  startAndRevealAll();
  w.loadSceneNow(2);
  w.tick(kFrame);
  EXPECT_EQ(w.findObjectsOfType<ECON_FreeStar_Manager>().size(), 1u);
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(star(k).transform().position(), (engine::Vec3{float(k), 2, 0})) << k;
  // Scene 3 is not a level, so the stars keep their places from level 2. The checks here and after
  // the next load run without a tick, so the move has to happen within the load.
  w.loadSceneNow(3);
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(star(k).transform().position(), (engine::Vec3{float(k), 2, 0})) << k;
  w.loadSceneNow(1);
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(star(k).transform().position(), (engine::Vec3{float(k), 1, 0})) << k;
  EXPECT_EQ(shown(), 4) << "stars on show stay on show across the loads";
}

TEST_F(FreeStarsTest, AllCollidersGoOffAndOnTogether) {
  w.loadSceneNow(1);
  // Every star is hidden at this point, so the colliders are switched whether or not a star is on
  // show.
  manager().DeactivateAllStars();
  for (int k = 1; k <= 7; ++k) EXPECT_FALSE(star(k).myCollider->enabled()) << k;
  manager().ActivateAllStars();
  for (int k = 1; k <= 7; ++k) EXPECT_TRUE(star(k).myCollider->enabled()) << k;
}

}  // namespace
}  // namespace pawhouse
