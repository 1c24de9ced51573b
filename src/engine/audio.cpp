#include "engine/audio.h"

#include <set>

#include "engine/world.h"

namespace engine {

namespace {
// Plays nothing; knows what is playing so that game code can ask.
class SilentBackend final : public AudioBackend {
 public:
  void play(AudioSource& s) override { playing_.insert(&s); }
  void pause(AudioSource& s) override { playing_.erase(&s); }
  void resume(AudioSource& s) override { playing_.insert(&s); }
  void stop(AudioSource& s) override { playing_.erase(&s); }
  void setVolume(AudioSource&, float) override {}
  void pauseAll(bool) override {}
  bool isPlaying(const AudioSource& s) const override { return playing_.count(&s) != 0; }

 private:
  std::set<const AudioSource*> playing_;
};
}  // namespace

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentBackend>()) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::setPaused(bool p) {
  paused_ = p;
  backend_->pauseAll(p);
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> b) {
  backend_ = b ? std::move(b) : std::make_unique<SilentBackend>();
  backend_->pauseAll(paused_);
}

void AudioSource::reflect(Reflector& r) {
  r("clip", clip);
  r("volume", volume);
  r("loop", loop);
  r("playOnAwake", playOnAwake);
}

void AudioSource::awake() {
  if (playOnAwake && enabled()) play();
}

void AudioSource::onDisable() { world().audio().backend().stop(*this); }

void AudioSource::play() {
  if (!clip) return;
  AudioSystem& a = world().audio();
  a.record({clip->name, gameObject().path(), world().time()});
  a.backend().stop(*this);
  a.backend().play(*this);
}

void AudioSource::playOneShot(const AudioClip* c) {
  if (!c) return;
  AssetRef<AudioClip> keep = clip;
  clip = c;
  play();
  clip = keep;
}

void AudioSource::pause() { world().audio().backend().pause(*this); }
void AudioSource::unPause() { world().audio().backend().resume(*this); }
void AudioSource::stop() { world().audio().backend().stop(*this); }
bool AudioSource::isPlaying() const { return world().audio().backend().isPlaying(*this); }
void AudioSource::setVolume(float v) {
  volume = v;
  world().audio().backend().setVolume(*this, v);
}

}  // namespace engine
