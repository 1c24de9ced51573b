#pragma once
// Sound sources over a back end. The sources keep the state (what plays, since when, paused or
// not) in game time, so headless runs and the desktop agree; a back end only makes it heard.
// The default back end is silent. Every play is recorded for tests and scripts (played()).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace engine {

class AudioSource;

// What a real back end implements; the sound system tells it exactly when a source is heard.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts the clip from its beginning on this source (replacing what the source played),
  // at the source's volume and loop flag; held silent until setAudible(true) when not audible.
  virtual void start(const AudioSource& src, const AudioClip& clip, bool audible) = 0;
  virtual void setAudible(const AudioSource& src, bool audible) = 0;
  virtual void stop(const AudioSource& src) = 0;
  virtual void setVolume(const AudioSource& src, float volume) = 0;
};

struct PlayRecord {
  std::string clip;
  std::string object;  // path of the source's object
  double time = 0;     // game time of the play
  bool startedPaused = false;  // under the global sound pause: not heard until it lifts
};

class AudioSystem {
 public:
  static constexpr size_t kMaxRecords = 10000;  // the oldest half goes when full

  AudioSystem();
  ~AudioSystem();
  // The global sound pause: while set nothing is heard and new plays start paused; playing
  // sources hold their place and go on when it lifts.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  // A null back end puts the silent one back.
  void setBackend(std::unique_ptr<AudioBackend> b);
  AudioBackend& backend() { return *backend_; }
  // The plays since the world began (or the last clearPlayed), oldest first.
  const std::vector<PlayRecord>& played() const { return played_; }
  void clearPlayed() { played_.clear(); }

  // Called by sources.
  void add(AudioSource& s);
  void remove(AudioSource& s);
  void record(PlayRecord r);

 private:
  bool paused_ = false;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<PlayRecord> played_;
  std::vector<AudioSource*> sources_;
};

class AudioSource final : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  AssetRef<AudioClip> clip;
  float volume = 1;  // 0..1
  bool loop = false;
  bool playOnAwake = false;  // plays each time it is enabled

  // Plays the clip from its start (also when it was playing or paused); nothing while the
  // source is switched off.
  void play();
  // Holds a playing sound where it is; unPause goes on from there. Play starts over instead.
  void pause();
  void unPause();
  void stop();
  // Playing and not run out (a clip of unknown length, 0, never runs out); true also while the
  // global pause holds it.
  bool isPlaying() const;
  bool isPaused() const { return state_ == State::Paused; }
  // Heard right now: playing, and the global pause is off.
  bool isAudible() const;
  // Seconds into the clip.
  float time() const;
  void setVolume(float v);
  void reflect(Reflector& r) override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };
  double progress() const;  // seconds heard since the play
  void run(bool on);        // starts or stops the clock of the sound's progress
  void globalPause(bool paused);

  State state_ = State::Stopped;
  const AudioClip* current_ = nullptr;  // the clip that was started
  double banked_ = 0, since_ = 0;
  bool running_ = false;
};

}  // namespace engine
