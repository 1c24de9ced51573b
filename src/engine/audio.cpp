/*
 * Keeps each sound's state in game time and tells a back end about changes. A source registers
 * with its world's sound system in awake and leaves in onDestroy, so the global pause can reach it
 * in between. A source's own pause and the global one both stop the same progress clock, but only
 * the source's own changes its state.
 */
#include "engine/audio.h"

#include <algorithm>

#include "engine/world.h"

namespace engine {

namespace {
class SilentBackend final : public AudioBackend {
 public:
  void start(const AudioSource&, const AudioClip&, bool) override {}
  void setAudible(const AudioSource&, bool) override {}
  void stop(const AudioSource&) override {}
  void setVolume(const AudioSource&, float) override {}
};
}  // namespace

// ---- AudioSystem

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentBackend>()) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::setPaused(bool p) {
  if (p == paused_) return;
  paused_ = p;
  for (AudioSource* s : sources_) s->globalPause(p);
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> b) {
  backend_ = b ? std::move(b) : std::make_unique<SilentBackend>();
}

void AudioSystem::add(AudioSource& s) {
  if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}
void AudioSystem::remove(AudioSource& s) { std::erase(sources_, &s); }

void AudioSystem::record(PlayRecord r) {
  // At 10000 records the oldest 5000 go in one erase, so the shift is not paid on each play.
  if (played_.size() >= kMaxRecords) played_.erase(played_.begin(), played_.begin() + kMaxRecords / 2);
  played_.push_back(std::move(r));
}

// ---- AudioSource

void AudioSource::reflect(Reflector& r) {
  r("clip", clip);
  r("volume", volume);
  r("loop", loop);
  r("playOnAwake", playOnAwake);
}

void AudioSource::awake() { world().audio().add(*this); }

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
  stop();
  world().audio().remove(*this);
}

// Played at 10 and paused at 12, banked_ is 2; resumed at 20, the result at 21 is 2 + (21 - 20) =
// 3.
double AudioSource::progress() const { return banked_ + (running_ ? world().time() - since_ : 0.0); }

void AudioSource::run(bool on) {
  if (on == running_) return;
  if (on) since_ = world().time();
  else banked_ = progress();
  // Set last, because progress() above counts the current stretch only while running_ is still
  // true.
  running_ = on;
}

bool AudioSource::isPlaying() const {
  if (state_ != State::Playing || !current_) return false;
  return loop || current_->length <= 0 || progress() < current_->length;
}

bool AudioSource::isAudible() const { return isPlaying() && !world().audio().paused(); }

float AudioSource::time() const {
  if (state_ == State::Stopped || !current_) return 0;
  const double t = progress(), len = current_->length;
  if (len <= 0) return static_cast<float>(t);
  // With a 3 second clip and 7 seconds of progress, a loop gives 1 and a single play gives 3.
  return static_cast<float>(loop ? std::fmod(t, len) : std::min(t, len));
}

void AudioSource::play() {
  AudioSystem& a = world().audio();
  if (!clip) {
    world().log().debug("AudioSource on '" + gameObject().path() + "' has no clip to play");
    return;
  }
  if (!isActiveAndEnabled()) {
    world().log().debug("AudioSource on '" + gameObject().path() + "' is switched off and cannot play");
    return;
  }
  if (state_ != State::Stopped) a.backend().stop(*this);
  volume = clamp01(volume);
  current_ = clip.get();
  state_ = State::Playing;
  banked_ = 0;
  // Without this reset a replay would make run(true) return early and keep the old since_.
  running_ = false;
  run(!a.paused());
  a.record({current_->name, gameObject().path(), world().time(), a.paused()});
  a.backend().start(*this, *current_, !a.paused());
}

void AudioSource::pause() {
  // A sound that has run out cannot be paused, though its state_ is still Playing.
  if (!isPlaying()) return;
  run(false);
  state_ = State::Paused;
  world().audio().backend().setAudible(*this, false);
}

void AudioSource::unPause() {
  if (state_ != State::Paused) return;
  AudioSystem& a = world().audio();
  state_ = State::Playing;
  // Under the global pause the clock stays stopped; globalPause(false) starts it later.
  run(!a.paused());
  if (!a.paused()) a.backend().setAudible(*this, true);
}

void AudioSource::stop() {
  if (state_ == State::Stopped) return;
  state_ = State::Stopped;
  running_ = false;
  banked_ = 0;
  current_ = nullptr;
  world().audio().backend().stop(*this);
}

void AudioSource::globalPause(bool paused) {
  // A source paused on its own stays paused when the global pause lifts.
  if (state_ != State::Playing) return;
  run(!paused);
  world().audio().backend().setAudible(*this, !paused);
}

void AudioSource::setVolume(float v) {
  volume = clamp01(v);
  if (state_ != State::Stopped) world().audio().backend().setVolume(*this, volume);
}

}  // namespace engine
