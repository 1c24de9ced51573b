#pragma once
// Sound through SDL2_mixer: each sounding source holds one mixer channel. The engine keeps what
// plays and whether it is heard; this makes it heard. While the application is in the
// background nothing sounds, and everything goes on where it was when it comes back.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace app {

class MixerBackend final : public engine::AudioBackend {
 public:
  // Opens the default audio device; null with the reason when there is none.
  static std::unique_ptr<MixerBackend> open(std::string* why);
  ~MixerBackend() override;
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  void start(const engine::AudioSource& src, const engine::AudioClip& clip, bool audible) override;
  void setAudible(const engine::AudioSource& src, bool audible) override;
  void stop(const engine::AudioSource& src) override;
  void setVolume(const engine::AudioSource& src, float volume) override;

  void setApplicationPaused(bool paused);
  // Whether the source's sound is coming out of the speakers now.
  bool sounding(const engine::AudioSource& src) const;

 private:
  MixerBackend() = default;
  struct Channel {
    engine::Ref<const engine::AudioSource> owner;
    Mix_Chunk* chunk = nullptr;
    bool audible = false;
  };
  int channelOf(const engine::AudioSource& src) const;
  int freeChannel();
  Mix_Chunk* chunkFor(const engine::AudioSource& src, const engine::AudioClip& clip);
  void apply(int channel);

  std::vector<Channel> channels_;
  std::map<std::string, Mix_Chunk*> chunks_;  // by file path; null when it failed to load
  bool appPaused_ = false;
};

}  // namespace app
