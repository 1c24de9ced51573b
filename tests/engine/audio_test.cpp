// Sound sources, the global sound pause and what a back end is told.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Writes down every call, as "start:clip:audible", "audible:0", "stop", "volume:0.5".
class RecordingBackend final : public AudioBackend {
 public:
  explicit RecordingBackend(std::vector<std::string>& log) : log_(log) {}
  void start(const AudioSource&, const AudioClip& c, bool audible) override {
    log_.push_back("start:" + c.name + ":" + (audible ? "1" : "0"));
  }
  void setAudible(const AudioSource&, bool on) override { log_.push_back(std::string("audible:") + (on ? "1" : "0")); }
  void stop(const AudioSource&) override { log_.push_back("stop"); }
  void setVolume(const AudioSource&, float v) override { log_.push_back("volume:" + std::to_string(v).substr(0, 4)); }

 private:
  std::vector<std::string>& log_;
};

class AudioTest : public ::testing::Test {
 protected:
  std::vector<std::string> calls;  // before the world: sources still talk to the back end as it goes
  World w;
  AudioClip& click = clipNamed("click", 0.5f);
  GameObject& lamp = w.createObject("lamp");
  AudioSource& src = lamp.addComponent<AudioSource>();

  void SetUp() override { src.clip = &click; }
  void recordBackend() { w.audio().setBackend(std::make_unique<RecordingBackend>(calls)); }
  AudioClip& clipNamed(const std::string& name, float length) {
    AudioClip& c = w.assets().add<AudioClip>(name);
    c.length = length;
    return c;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.tick(0.125);
  }
};

TEST_F(AudioTest, PlayIsRecordedAndPlaysToTheClipsEnd) {
  EXPECT_FALSE(src.isPlaying());
  frames(1);
  src.play();
  EXPECT_TRUE(src.isPlaying());
  EXPECT_TRUE(src.isAudible());
  ASSERT_EQ(w.audio().played().size(), 1u);
  EXPECT_EQ(w.audio().played()[0].clip, "click");
  EXPECT_EQ(w.audio().played()[0].object, "lamp");
  EXPECT_DOUBLE_EQ(w.audio().played()[0].time, 0.125);
  EXPECT_FALSE(w.audio().played()[0].startedPaused);
  frames(3);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_FLOAT_EQ(src.time(), 0.375f);
  frames(1);
  EXPECT_FALSE(src.isPlaying());  // half a second of clip is over
}

TEST_F(AudioTest, ALoopingSourcePlaysUntilStopped) {
  src.loop = true;
  src.play();
  frames(10);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_FLOAT_EQ(src.time(), 0.25f);  // 1.25 s into a half-second loop
  src.stop();
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePlaceUnPauseGoesOnAndPlayStartsOver) {
  src.play();
  frames(2);
  src.pause();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_TRUE(src.isPaused());
  frames(8);
  EXPECT_FLOAT_EQ(src.time(), 0.25f);
  src.unPause();
  EXPECT_TRUE(src.isPlaying());
  frames(1);
  EXPECT_FLOAT_EQ(src.time(), 0.375f);
  src.play();
  EXPECT_FLOAT_EQ(src.time(), 0);
  EXPECT_EQ(w.audio().played().size(), 2u);
}

TEST_F(AudioTest, CallsThatDoNotApplyChangeNothing) {
  recordBackend();
  src.unPause();  // not paused
  src.pause();    // not playing
  src.stop();     // not playing
  EXPECT_TRUE(calls.empty());
  src.play();
  frames(4);      // ran out
  src.pause();
  EXPECT_FALSE(src.isPaused());
  src.clip = nullptr;
  src.play();
  EXPECT_EQ(w.audio().played().size(), 1u);
  EXPECT_TRUE(w.log().contains("AudioSource on 'lamp' has no clip to play"));
  src.clip = &click;
  src.setEnabled(false);
  src.play();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(w.audio().played().size(), 1u);
  EXPECT_TRUE(w.log().contains("AudioSource on 'lamp' is switched off and cannot play"));
}

TEST_F(AudioTest, UnderTheGlobalPauseNothingIsHeardAndNewPlaysStartPaused) {
  recordBackend();
  auto& radio = w.createObject("radio").addComponent<AudioSource>();
  radio.clip = &clipNamed("song", 10);
  radio.play();
  frames(1);

  w.audio().setPaused(true);
  EXPECT_TRUE(radio.isPlaying());  // held, not stopped
  EXPECT_FALSE(radio.isAudible());
  src.play();
  EXPECT_FALSE(src.isAudible());
  EXPECT_TRUE(w.audio().played().back().startedPaused);
  frames(8);
  EXPECT_FLOAT_EQ(radio.time(), 0.125f);  // the pause does not use up the song
  EXPECT_FLOAT_EQ(src.time(), 0);

  w.audio().setPaused(false);
  EXPECT_TRUE(radio.isAudible());
  EXPECT_TRUE(src.isAudible());
  frames(1);
  EXPECT_FLOAT_EQ(src.time(), 0.125f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start:song:1", "audible:0", "start:click:0", "audible:1", "audible:1"}));
}

TEST_F(AudioTest, ASourcePausedByItselfStaysPausedWhenTheGlobalPauseLifts) {
  src.play();
  src.pause();
  w.audio().setPaused(true);
  w.audio().setPaused(false);
  EXPECT_TRUE(src.isPaused());
  EXPECT_FALSE(src.isAudible());
  src.unPause();
  EXPECT_TRUE(src.isAudible());
}

TEST_F(AudioTest, PlayOnAwakePlaysEachTimeTheSourceIsSwitchedOnAndSwitchingOffStops) {
  GameObject& se = w.createObject("se");
  se.setActive(false);
  auto& s = se.addComponent<AudioSource>();
  s.clip = &click;
  s.playOnAwake = true;
  s.loop = true;
  EXPECT_TRUE(w.audio().played().empty());
  se.setActive(true);
  EXPECT_TRUE(s.isPlaying());
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  s.setEnabled(true);
  EXPECT_EQ(w.audio().played().size(), 2u);
}

TEST_F(AudioTest, VolumeStaysWithinZeroAndOneAndReachesThePlayingSound) {
  recordBackend();
  src.setVolume(3);
  EXPECT_FLOAT_EQ(src.volume, 1);
  src.play();
  src.setVolume(-1);
  EXPECT_FLOAT_EQ(src.volume, 0);
  src.setVolume(0.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start:click:1", "volume:0.00", "volume:0.50"}));
}

TEST_F(AudioTest, ADestroyedSourceStopsItsSound) {
  recordBackend();
  src.loop = true;
  src.play();
  w.destroy(lamp);
  frames(1);
  EXPECT_EQ(calls.back(), "stop");
  w.audio().setPaused(true);  // the system no longer knows the source
  EXPECT_EQ(calls.back(), "stop");
}

TEST_F(AudioTest, TheRecordOfPlaysKeepsTheNewestWhenFull) {
  for (size_t i = 0; i < AudioSystem::kMaxRecords + 1; ++i) src.play();
  EXPECT_EQ(w.audio().played().size(), AudioSystem::kMaxRecords / 2 + 1);
  w.audio().clearPlayed();
  EXPECT_TRUE(w.audio().played().empty());
}

}  // namespace
