#pragma once
// Sprites as they finally look on screen — size, turn, flips and tint — each drawn once into a
// texture of its own and reused while it stays the same. SDL's software renderer copies such a
// texture many times faster than it scales, turns and tints a drawing on every frame (which is
// what it would otherwise do, through temporary surfaces), and most of a scene stands still.
// A look is baked when it shows up in a second frame, so a sprite that changes every frame (a
// turning or fading one) is simply drawn. Hardware renderers do all of this for free.
// When the painter can reach the surface its software renderer draws into, a baked look is kept
// as premultiplied pixel runs (sprite_blit.h) and blitted straight onto it: clear pixels are
// skipped, solid ones copied, and only the soft edges blended.
#include <SDL.h>

#include <memory>
#include <unordered_map>

#include "app/painter/sprite_blit.h"

namespace app {

struct SpriteTexture;

// One sprite's look on screen, in whole output pixels.
struct SpriteLook {
  const SpriteTexture* source = nullptr;
  int width = 0, height = 0;  // the drawing's size before turning
  float pivotX = 0, pivotY = 0;  // from the top-left of width x height, after flips
  float degrees = 0;             // clockwise on screen, as SDL turns
  bool flipH = false, flipV = false;
  SDL_Color tint{255, 255, 255, 255};
};

// A baked look: a texture for the renderer, or pixel runs for the renderer's own surface.
struct BakedLook {
  SDL_Texture* texture = nullptr;
  const PixelRuns* runs = nullptr;
  SDL_Rect place{};  // relative to the pivot's pixel
};

class BakedSprites {
 public:
  static constexpr unsigned long long kKeepFrames = 30;
  static constexpr size_t kByteBudget = size_t{256} << 20;

  explicit BakedSprites(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~BakedSprites();
  BakedSprites(const BakedSprites&) = delete;
  BakedSprites& operator=(const BakedSprites&) = delete;

  // `direct`: whether new looks are baked as pixel runs, for blits straight onto the
  // renderer's own surface, or as textures.
  void beginFrame(unsigned long long frame, bool direct);
  // The look drawn once. Null for a look new in this frame, or one that cannot be made: the
  // caller then draws it the usual way.
  const BakedLook* get(const SpriteLook& look);

  size_t textureCount() const { return entries_.size(); }

 private:
  // A look, in the units it is baked in.
  struct Key {
    unsigned long long source = 0;
    int width = 0, height = 0, quarterDegrees = 0, pivotX4 = 0, pivotY4 = 0;
    Uint32 tint = 0;
    bool flipH = false, flipV = false;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    BakedLook look;
    std::unique_ptr<PixelRuns> runs;
    size_t bytes = 0;
    unsigned long long lastUse = 0;
  };
  void release(Entry& e);
  // The look drawn into a texture of box's size; null if the renderer refuses.
  SDL_Texture* draw(const SpriteLook& look, float degrees, const SDL_Rect& box);

  SDL_Renderer* renderer_;
  bool direct_ = false;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::unordered_map<Key, unsigned long long, KeyHash> seen_;  // looks not baked yet: frame last shown
  size_t bytes_ = 0;
  unsigned long long frame_ = 0;
};

}  // namespace app
