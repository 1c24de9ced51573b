/*
 * Plays rewarded videos without an advertising network and holds the service that ads() returns. A
 * show request only marks a video as on show; its outcome comes later, from a script's call or
 * from advance(), which counts the video down, rewards it and then loads the next. LocalAds builds
 * on the bookkeeping of ScriptedAds, so both work on the same showing and availability flags.
 */
#include "platform/ads.h"

namespace platform {

void ScriptedAds::init(const std::string& key, const std::vector<AdUnit>& u) {
  appKey = key;
  units = u;
  ++initCalls;
}

void ScriptedAds::showRewardedVideo() {
  ++showCalls;
  // The request is counted even when it is refused, and one made during a video leaves that
  // video's countdown alone.
  if (!available || showing_) return;
  showing_ = true;
  video_ = {LocalAds::kVideoSeconds, LocalAds::kVideoSeconds};
}

bool ScriptedAds::completeShown() {
  if (!showing_) return false;
  // Cleared before the event goes out, so a handler already finds no video on show.
  showing_ = false;
  rewarded.invoke(AdPlacement{}, AdInfo{});
  return true;
}

bool ScriptedAds::failShown() {
  if (!showing_) return false;
  showing_ = false;
  showFailed.invoke(AdError{1, "the video could not be shown"}, AdInfo{});
  return true;
}

bool ScriptedAds::closeShown() {
  if (!showing_) return false;
  closeVideoInGame();
  return true;
}

void LocalAds::init(const std::string& key, const std::vector<AdUnit>& u) {
  ScriptedAds::init(key, u);
  // A repeated init is still recorded by the base class, but it neither restarts the loading wait
  // nor announces completion again.
  if (initialised_) return;
  initialised_ = true;
  untilReady_ = kReadySeconds;
  initializationCompleted.invoke();
}

void LocalAds::onApplicationPause(bool paused) {
  ScriptedAds::onApplicationPause(paused);
  paused_ = paused;
}

void LocalAds::showRewardedVideo() {
  const bool wasAvailable = available;
  ScriptedAds::showRewardedVideo();
  // showing() is also true for a video that was already running when this request was refused, so
  // availability is checked too.
  if (!wasAvailable || !showing()) return;
  available = false;  // a mediation service has one video loaded at a time
  if (mode_ == Mode::Fail) {
    closeVideoInGame();
    failPending_ = true;  // reported on the game loop, after the caller marked its request
  }
}

void LocalAds::advance(double seconds) {
  if (paused_) return;
  if (failPending_) {
    failPending_ = false;
    showFailed.invoke(AdError{1, "the video could not be shown"}, AdInfo{});
  }
  if (showing()) {
    InGameVideo& v = shownVideo();
    v.secondsLeft -= seconds;
    if (v.secondsLeft <= 0) completeShown();
    return;
  }
  if (!initialised_ || mode_ == Mode::None || available) return;
  // However the last video ended (watched, closed, failed, or told by a script), the next one
  // loads.
  if (untilReady_ < 0) untilReady_ = kReloadSeconds;
  // The wait must fall below zero, not just reach it: from 1.5 with steps of 0.5, the third step
  // leaves 0 and the fourth makes a video available. The negative rest then means nothing is
  // loading, which starts a fresh wait after the next video.
  untilReady_ -= seconds;
  if (untilReady_ < 0) available = true;
}

// On an unknown text, mode keeps the value it had.
bool parseAdsMode(const std::string& text, LocalAds::Mode& mode) {
  if (text == "ready") mode = LocalAds::Mode::Ready;
  else if (text == "none") mode = LocalAds::Mode::None;
  else if (text == "fail") mode = LocalAds::Mode::Fail;
  else return false;
  return true;
}

namespace {

// Nothing installed: never a video, and nothing to remember.
class NoAds final : public Ads {
 public:
  void setMetadata(const std::string&, const std::string&) override {}
  void init(const std::string&, const std::vector<AdUnit>&) override {}
  void onApplicationPause(bool) override {}
  bool isRewardedVideoAvailable() const override { return false; }
  void showRewardedVideo() override {}
  const InGameVideo* videoInGame() const override { return nullptr; }
  void closeVideoInGame() override {}
};

NoAds noAds;
Ads* installed = nullptr;

}  // namespace

Ads& ads() { return installed ? *installed : noAds; }

void setAds(Ads* service) { installed = service; }

// Null is installed too and means no videos for this scope. Nested scopes must end in reverse
// order to restore correctly.
ScopedAds::ScopedAds(Ads* service) : previous_(installed) { installed = service; }

ScopedAds::~ScopedAds() { installed = previous_; }

}  // namespace platform
