// The pretend advertising service that the game plays with: when a video becomes available,
// what each way a video can end gives, and that outcomes come on the game loop, never inside
// the call that asked for the video.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads.h"

using platform::LocalAds;

namespace {

// Steps the pretend ad service by hand and compares what it reports with what each ending should
// give. Time moves only through run, so a test sets a mode, calls init, runs past the loading
// time, shows a video and runs on to its end. Outcomes notes the rewarded and failed callbacks in
// order. It registers under its own address and the callbacks write through it, so it must not be
// moved or copied while the service can still report. The last tests cover the mode words and the
// state without a service.
struct Outcomes {
  std::vector<std::string> seen;
  explicit Outcomes(platform::Ads& ads) {
    ads.rewarded.add(this, [this](const platform::AdPlacement&, const platform::AdInfo&) { seen.push_back("rewarded"); });
    ads.showFailed.add(this, [this](const platform::AdError&, const platform::AdInfo&) { seen.push_back("failed"); });
  }
};

// Advances in steps of a sixtieth of a second and may overshoot by up to one step: 0.2 seconds
// takes about 12. Tests therefore leave a margin of 0.1 around each limit.
void run(LocalAds& ads, double seconds) {
  for (double t = 0; t < seconds; t += 1.0 / 60) ads.advance(1.0 / 60);
}

TEST(LocalAds, AVideoIsReadyAMomentAfterStartAndNotBefore) {
  LocalAds ads(LocalAds::Mode::Ready);
  // Time before init must not count towards the loading of the first video.
  run(ads, 5);
  EXPECT_FALSE(ads.isRewardedVideoAvailable()) << "not started, no video";
  int completed = 0;
  // Subscribed before init because the completion is reported inside that call, with no step
  // needed.
  ads.initializationCompleted.add(&completed, [&] { ++completed; });
  ads.init("pawhdev01", {platform::AdUnit::RewardedVideo});
  EXPECT_EQ(completed, 1);
  run(ads, LocalAds::kReadySeconds - 0.1);
  EXPECT_FALSE(ads.isRewardedVideoAvailable());
  // Goes from 0.1 seconds before the ready time to 0.1 after it.
  run(ads, 0.2);
  EXPECT_TRUE(ads.isRewardedVideoAvailable());
}

TEST(LocalAds, EachEndOfAVideoGivesItsOwnOutcomeAndTheNextVideoLoads) {
  struct Case {
    // More than a label: the loop compares this text to decide whether to close the video early.
    const char* how;
    LocalAds::Mode mode;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"watched to the end", LocalAds::Mode::Ready, {"rewarded"}},
      {"closed early", LocalAds::Mode::Ready, {}},
      {"failing", LocalAds::Mode::Fail, {"failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    LocalAds ads(c.mode);
    Outcomes outcomes(ads);
    ads.init("pawhdev01", {platform::AdUnit::RewardedVideo});
    run(ads, LocalAds::kReadySeconds + 0.1);
    ASSERT_TRUE(ads.isRewardedVideoAvailable());
    ads.showRewardedVideo();
    EXPECT_TRUE(outcomes.seen.empty()) << "nothing is reported inside the call that asked";
    EXPECT_FALSE(ads.isRewardedVideoAvailable()) << "one video at a time";
    if (std::string(c.how) == "closed early") {
      // One second in, the video must still be playing, so that closing it is a real early end.
      run(ads, 1);
      ASSERT_NE(ads.videoInGame(), nullptr);
      ads.closeVideoInGame();
    }
    // Runs the full length even after an early close, so a reward that came late would be caught.
    run(ads, LocalAds::kVideoSeconds + 0.1);
    EXPECT_EQ(outcomes.seen, c.expected);
    EXPECT_EQ(ads.videoInGame(), nullptr);
    run(ads, LocalAds::kReloadSeconds + 0.1);
    EXPECT_TRUE(ads.isRewardedVideoAvailable()) << "the next video is ready";
  }
}

TEST(LocalAds, TheCountdownStopsWhileTheAppIsPaused) {
  LocalAds ads(LocalAds::Mode::Ready);
  Outcomes outcomes(ads);
  ads.init("pawhdev01", {platform::AdUnit::RewardedVideo});
  run(ads, LocalAds::kReadySeconds + 0.1);
  ads.showRewardedVideo();
  run(ads, 2);
  ads.onApplicationPause(true);
  run(ads, 10);
  EXPECT_TRUE(outcomes.seen.empty());
  ASSERT_NE(ads.videoInGame(), nullptr);
  // Two seconds played, ten paused: only the two are taken off. The tolerance of 0.05 equals three
  // steps.
  EXPECT_NEAR(ads.videoInGame()->secondsLeft, LocalAds::kVideoSeconds - 2, 0.05);
  ads.onApplicationPause(false);
  // Longer than the time left, so the video surely reaches its end.
  run(ads, LocalAds::kVideoSeconds);
  EXPECT_EQ(outcomes.seen, std::vector<std::string>{"rewarded"});
}

TEST(LocalAds, WithModeNoneOnlyAScriptMakesAVideo) {
  LocalAds ads(LocalAds::Mode::None);
  ads.init("pawhdev01", {platform::AdUnit::RewardedVideo});
  run(ads, 60);
  EXPECT_FALSE(ads.isRewardedVideoAvailable());
  ads.showRewardedVideo();
  EXPECT_EQ(ads.videoInGame(), nullptr) << "asked while none is available, nothing is shown";
  // Sets the flag directly, as a script does; the show call then works although the mode never
  // loads a video.
  ads.available = true;
  ads.showRewardedVideo();
  EXPECT_NE(ads.videoInGame(), nullptr);
}

TEST(AdsMode, ParsesItsThreeWordsAndNothingElse) {
  LocalAds::Mode m{};
  EXPECT_TRUE(platform::parseAdsMode("none", m));
  EXPECT_EQ(m, LocalAds::Mode::None);
  EXPECT_TRUE(platform::parseAdsMode("fail", m));
  EXPECT_EQ(m, LocalAds::Mode::Fail);
  EXPECT_TRUE(platform::parseAdsMode("ready", m));
  EXPECT_EQ(m, LocalAds::Mode::Ready);
  // The words are matched with their case.
  EXPECT_FALSE(platform::parseAdsMode("Ready", m));
  EXPECT_FALSE(platform::parseAdsMode("", m));
}

TEST(Ads, WithNoServiceInstalledThereIsNeverAVideo) {
  // With null installed, ads() still returns an object whose calls do nothing, so callers need no
  // null check.
  const platform::ScopedAds none(nullptr);
  platform::ads().init("pawhdev01", {platform::AdUnit::RewardedVideo});
  EXPECT_FALSE(platform::ads().isRewardedVideoAvailable());
  platform::ads().showRewardedVideo();
  EXPECT_EQ(platform::ads().videoInGame(), nullptr);
}

}  // namespace
