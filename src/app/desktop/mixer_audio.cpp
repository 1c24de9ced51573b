/*
 * Plays each audio source on a mixer channel of its own. Starting a sound finds its clip's chunk,
 * claims a channel and records the source as its owner; later calls find the channel again by
 * searching for that owner. A channel runs only while its own audible flag is set and the
 * application is not paused, and both are weighed in one place. Chunks stay loaded until the
 * backend is destroyed, so the channel table can hold bare pointers to them.
 */
#include "app/desktop/mixer_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"
#include "engine/data/content.h"

namespace app {

namespace {
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;

int mixVolume(float v) {
  // The negated test also sends NaN to 0. A volume of 0.5 gives 64, half of MIX_MAX_VOLUME (128).
  if (!(v > 0)) return 0;
  return static_cast<int>(std::lround(std::min(v, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::open(std::string* why) {
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (why) *why = Mix_GetError();
    return nullptr;
  }
  std::unique_ptr<MixerBackend> b(new MixerBackend());
  // The table takes the size the mixer really allocated, so an index into it is also a mixer
  // channel number.
  b->channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kStartChannels)));
  return b;
}

MixerBackend::~MixerBackend() {
  // Playback stops before the chunks are freed, since a playing channel still reads its chunk.
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
}

int MixerBackend::channelOf(const engine::AudioSource& src) const {
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].owner.get() == &src) return static_cast<int>(i);
  return -1;
}

int MixerBackend::freeChannel() {
  for (size_t i = 0; i < channels_.size(); ++i) {
    Channel& c = channels_[i];
    // A source that went away without stopping (it always should) gives its channel back.
    if (c.owner.expired()) {
      Mix_HaltChannel(static_cast<int>(i));
      c = {};
    }
    // A finished sound leaves its owner in the table, so the mixer is asked instead. A paused
    // channel still counts as playing and is not given away.
    if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
  }
  if (static_cast<int>(channels_.size()) >= kMaxChannels) return -1;
  const size_t before = channels_.size();
  // Growth doubles the count, 32, 64, 128, 256, and the first new index is the old size.
  channels_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(before) * 2)));
  return channels_.size() > before ? static_cast<int>(before) : -1;
}

Mix_Chunk* MixerBackend::chunkFor(const engine::AudioSource& src, const engine::AudioClip& clip) {
  const std::string path = engine::joinPath(src.world().assets().contentDir, clip.file);
  auto it = chunks_.find(path);
  if (it == chunks_.end()) {
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) src.world().log().debug("Sound \"" + clip.name + "\" (" + path + "): " + Mix_GetError() + "; it stays silent");
    // A failed load is stored as null too, so a bad file is tried and logged once for its path.
    it = chunks_.emplace(path, c).first;
  }
  return it->second;
}

void MixerBackend::apply(int ch) {
  if (channels_[static_cast<size_t>(ch)].audible && !appPaused_) Mix_Resume(ch);
  else Mix_Pause(ch);
}

void MixerBackend::start(const engine::AudioSource& src, const engine::AudioClip& clip, bool audible) {
  // The old channel goes first, so a source never owns two, even if the new sound then fails to
  // start.
  stop(src);
  Mix_Chunk* chunk = chunkFor(src, clip);
  if (!chunk) return;
  const int ch = freeChannel();
  if (ch < 0) return;  // 256 sounds at once: this one is not heard
  // Silent until it is paused or not, so no sliver of a held sound slips out.
  Mix_Volume(ch, 0);
  if (Mix_PlayChannel(ch, chunk, src.loop ? -1 : 0) != ch) return;
  channels_[static_cast<size_t>(ch)] = {engine::Ref<const engine::AudioSource>(&src), chunk, audible};
  apply(ch);
  Mix_Volume(ch, mixVolume(src.volume));
}

void MixerBackend::setAudible(const engine::AudioSource& src, bool audible) {
  if (int ch = channelOf(src); ch >= 0) {
    channels_[static_cast<size_t>(ch)].audible = audible;
    apply(ch);
  }
}

void MixerBackend::stop(const engine::AudioSource& src) {
  if (int ch = channelOf(src); ch >= 0) {
    Mix_HaltChannel(ch);
    channels_[static_cast<size_t>(ch)] = {};
  }
}

void MixerBackend::setVolume(const engine::AudioSource& src, float volume) {
  if (int ch = channelOf(src); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void MixerBackend::setApplicationPaused(bool paused) {
  appPaused_ = paused;
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].owner) apply(static_cast<int>(i));
}

bool MixerBackend::sounding(const engine::AudioSource& src) const {
  const int ch = channelOf(src);
  if (ch < 0) return false;
  const Channel& c = channels_[static_cast<size_t>(ch)];
  // The mixer lets a channel go when its sound ends; it may play another source's since.
  return Mix_Playing(ch) && !Mix_Paused(ch) && Mix_GetChunk(ch) == c.chunk;
}

}  // namespace app
