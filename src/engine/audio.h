#pragma once
// Sound sources over a back end. The default back end is silent and records what played, so
// tests can ask; the desktop front end installs a real one.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace engine {

class AudioSource;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void play(AudioSource& src) = 0;
  virtual void pause(AudioSource& src) = 0;
  virtual void resume(AudioSource& src) = 0;
  virtual void stop(AudioSource& src) = 0;
  virtual void setVolume(AudioSource& src, float volume) = 0;
  virtual void pauseAll(bool paused) = 0;
  virtual bool isPlaying(const AudioSource& src) const = 0;
};

struct PlayRecord {
  std::string clip;
  std::string object;
  double time;
};

class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();
  // The global sound pause: while set nothing is heard and new plays start paused.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  void setBackend(std::unique_ptr<AudioBackend> b);
  AudioBackend& backend() { return *backend_; }
  // Everything started since the world began (silent and real back ends alike).
  const std::vector<PlayRecord>& played() const { return played_; }
  void record(PlayRecord r) { played_.push_back(std::move(r)); }

 private:
  bool paused_ = false;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<PlayRecord> played_;
};

class AudioSource final : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  AssetRef<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;

  void play();
  void playOneShot(const AudioClip* c);
  void pause();
  void unPause();
  void stop();
  bool isPlaying() const;
  void setVolume(float v);
  void reflect(Reflector& r) override;

 protected:
  void awake() override;
  void onDisable() override;
};

}  // namespace engine
