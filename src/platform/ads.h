#pragma once
// Rewarded videos: the advertising service's operations that the game uses, and nothing more.
// The game talks to `ads()`. The front end installs the service in use: for play, `LocalAds`,
// a stand-in for a mediation service that plays a pretend video inside the game's own screen;
// for tests and scripts, `ScriptedAds`, whose every outcome the caller decides. With none
// installed there is never a video.
//
// Events reach the game on the game loop, between frames, never from inside the call that asked
// for a video: a view marks its request after asking and must still recognise the outcome.
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"

namespace platform {

enum class AdUnit { RewardedVideo };

// What the service hands to the event handlers; the game reads neither.
struct AdPlacement {
  std::string name = "DefaultRewardedVideo";
};
struct AdInfo {
  std::string network;
};
struct AdError {
  int code = 0;
  std::string message;
};

// A video the service plays inside the game's screen, for the game to draw.
struct InGameVideo {
  double length = 0;       // seconds
  double secondsLeft = 0;  // counts down while the app is not paused
};

class Ads {
 public:
  virtual ~Ads() = default;
  virtual void setMetadata(const std::string& key, const std::string& value) = 0;
  virtual void init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
  virtual void onApplicationPause(bool paused) = 0;
  virtual bool isRewardedVideoAvailable() const = 0;
  // Later one of `rewarded` and `showFailed`, or neither when the viewer closes the video early.
  virtual void showRewardedVideo() = 0;
  // The video on show inside the game's screen, or null (none on show, or the service draws
  // its own screen).
  virtual const InGameVideo* videoInGame() const = 0;
  // The viewer closes the in-game video before its end: nothing is earned.
  virtual void closeVideoInGame() = 0;

  engine::Event<> initializationCompleted;
  engine::Event<const AdPlacement&, const AdInfo&> rewarded;
  engine::Event<const AdError&, const AdInfo&> showFailed;
};

// Every outcome decided by its caller: tests, and the script commands of the headless runner.
// It records what the game asked of it.
class ScriptedAds : public Ads {
 public:
  std::vector<std::pair<std::string, std::string>> metadata;
  std::string appKey;
  std::vector<AdUnit> units;
  int initCalls = 0;
  std::vector<bool> pauses;
  int showCalls = 0;
  bool available = false;

  void setMetadata(const std::string& key, const std::string& value) override { metadata.emplace_back(key, value); }
  void init(const std::string& key, const std::vector<AdUnit>& u) override;
  void onApplicationPause(bool paused) override { pauses.push_back(paused); }
  bool isRewardedVideoAvailable() const override { return available; }
  // Asked while none is available, nothing is shown (and nothing follows).
  void showRewardedVideo() override;
  const InGameVideo* videoInGame() const override { return showing_ ? &video_ : nullptr; }
  void closeVideoInGame() override { showing_ = false; }

  bool showing() const { return showing_; }
  // The outcomes of the video on show; each returns false when none is on show.
  bool completeShown();
  bool failShown();
  bool closeShown();
  // Announces the end of initialisation.
  void completeInitialization() { initializationCompleted.invoke(); }

 protected:
  InGameVideo& shownVideo() { return video_; }

 private:
  bool showing_ = false;
  InGameVideo video_{};
};

// A pretend mediation service: ready a moment after `init`, a video of a few seconds with a
// countdown, shown inside the game. Watched to the end it rewards; closed early it gives
// nothing; in `Mode::Fail` every show fails; in `Mode::None` no video ever becomes available
// unless a script makes one. Its clock is `advance`, which the front end calls once a frame;
// events fire there.
class LocalAds final : public ScriptedAds {
 public:
  enum class Mode { Ready, None, Fail };
  static constexpr double kReadySeconds = 1.5;   // from init to the first video
  static constexpr double kVideoSeconds = 5;     // a video's length
  static constexpr double kReloadSeconds = 2;    // from one video's end to the next one ready

  explicit LocalAds(Mode mode) : mode_(mode) {}
  Mode mode() const { return mode_; }

  void init(const std::string& key, const std::vector<AdUnit>& u) override;
  void onApplicationPause(bool paused) override;
  void showRewardedVideo() override;
  void advance(double seconds);

 private:
  Mode mode_;
  bool initialised_ = false;
  bool paused_ = false;
  bool failPending_ = false;
  double untilReady_ = -1;  // seconds until a video is ready; < 0: none loading
};

// "ready", "none" or "fail"; false for anything else.
bool parseAdsMode(const std::string& text, LocalAds::Mode& mode);

// The service the game talks to; never null.
Ads& ads();
// Installs a service (null: none, never a video). The caller keeps it alive while installed.
void setAds(Ads* service);

class ScopedAds {
 public:
  explicit ScopedAds(Ads* service);
  ~ScopedAds();
  ScopedAds(const ScopedAds&) = delete;
  ScopedAds& operator=(const ScopedAds&) = delete;

 private:
  Ads* previous_;
};

}  // namespace platform
