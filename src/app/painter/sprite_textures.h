#pragma once
// Sprite textures for one renderer. SVG art is rasterised at the pixel density it is drawn at,
// rounded to steps of √2 so that a sprite seen at many sizes still costs only a few textures.
// A sprite whose file is missing or unreadable gets a magenta/grey checker of its size instead,
// reported once in the log.
#include <SDL.h>

#include <cstddef>
#include <set>
#include <string>
#include <unordered_map>

#include "app/painter/sprite_blit.h"

namespace engine {
struct Sprite;
class Log;
}  // namespace engine

namespace app {

// A sprite's drawing rasterised at one density.
struct SpriteTexture {
  SDL_Texture* texture = nullptr;  // null when the renderer could not make it
  unsigned long long id = 0;       // never reused, so caches built on it cannot mix two drawings
  bool opaque = false;             // no pixel lets anything through
  int width = 0, height = 0;
  const PixelImage* pixels = nullptr;  // the same drawing for the CPU, when kept (see keepPixels)
};

class SpriteTextures {
 public:
  static constexpr int kMinStep = -10;  // 1/32 of the drawing's own size
  static constexpr int kMaxStep = 8;    // 16 times
  static constexpr size_t kByteBudget = size_t{384} << 20;

  // `keepPixels`: each drawing is also kept as premultiplied pixels, for blitSprite.
  explicit SpriteTextures(SDL_Renderer* renderer, bool keepPixels = false);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // The step whose scale √2^step is nearest to the wanted density (texture pixels per pixel of
  // the drawing), clamped to [kMinStep, kMaxStep].
  static int densityStep(float density);
  static float stepScale(int step);

  // Starts a frame: textures not used for a while go when the cache is over its budget.
  void beginFrame(unsigned long long frame);
  // The drawing of a sprite shown at `density`; file paths are relative to contentDir. Its
  // texture is null only when the renderer cannot make textures at all.
  const SpriteTexture& get(const engine::Sprite& sprite, float density, const std::string& contentDir,
                           engine::Log& log);

  size_t textureCount() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    SpriteTexture t;
    PixelImage pixels;
    size_t bytes = 0;
    unsigned long long lastUse = 0;
  };
  SDL_Surface* rasterise(const std::string& path, int width, int height, std::string* why) const;
  void evict();

  SDL_Renderer* renderer_;
  bool keepPixels_;
  int maxTextureSize_ = 8192;
  std::unordered_map<std::string, Entry> entries_;
  std::set<std::string> reported_;  // files whose failure is already in the log
  size_t bytes_ = 0;
  unsigned long long frame_ = 0, nextId_ = 1;
};

// A magenta/grey checker with a dark cross: what a sprite that cannot be loaded draws.
SDL_Surface* makePlaceholderSurface(int width, int height);

}  // namespace app
