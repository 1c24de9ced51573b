/*
 * Turns sprite looks that stay the same into ready-made pixels and finds them again by key.
 * beginFrame sets the frame number and drops old entries; get then answers from entries_, or notes
 * the look in seen_ and returns null, or, once the look is back in the next frame, has draw render
 * it and stores the result. Both maps are aged against frame_, so beginFrame must run before the
 * frame's calls to get. bytes_ follows the size of the stored entries and decides when they are
 * evicted early.
 */
#include "app/painter/baked_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/painter/sprite_textures.h"

namespace app {

size_t BakedSprites::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<unsigned long long>()(k.source);
  for (long long v : {static_cast<long long>(k.width), static_cast<long long>(k.height),
                      static_cast<long long>(k.quarterDegrees), static_cast<long long>(k.pivotX4),
                      static_cast<long long>(k.pivotY4), static_cast<long long>(k.tint),
                      static_cast<long long>(k.flipH * 2 + k.flipV)})
    h = h * 1000003u ^ std::hash<long long>()(v);
  return h;
}

// The renderer is borrowed and must still exist here: destroying an SDL renderer frees its
// textures too.
BakedSprites::~BakedSprites() {
  for (auto& [key, e] : entries_) release(e);
}

// Frees the pixels only. The caller takes the entry out of the map and its size off bytes_.
void BakedSprites::release(Entry& e) {
  if (e.look.texture) SDL_DestroyTexture(e.look.texture);
  e.runs.reset();
  e.look = {};
}

// `direct` affects new bakes only; entries already stored keep the form they were baked in.
void BakedSprites::beginFrame(unsigned long long frame, bool direct) {
  frame_ = frame;
  direct_ = direct;
  // A look not shown for a while has changed (a sprite turning or fading) or gone.
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Last used in frame 100, a look survives through frame 130 and goes in 131. Adding on the
    // left avoids unsigned wrap-around in the first frames.
    bool stale = it->second.lastUse + kKeepFrames < frame_;
    // Looks used in the previous frame are spared, so bytes_ can stay above the budget. Eviction
    // follows map order, not age, and stops once enough is freed.
    bool overBudget = bytes_ > kByteBudget && it->second.lastUse + 1 < frame_;
    if (stale || overBudget) {
      bytes_ -= it->second.bytes;
      release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  // In frame 100 a look last shown in 99 stays and one from 98 goes, so only consecutive frames
  // lead to a bake.
  std::erase_if(seen_, [&](const auto& e) { return e.second + 1 < frame_; });
}

const BakedLook* BakedSprites::get(const SpriteLook& look) {
  if (!look.source || !look.source->texture || look.width <= 0 || look.height <= 0) return nullptr;
  // Turns a quarter of a degree apart look the same at sprite sizes.
  const int quarterDegrees = static_cast<int>((std::lround(look.degrees * 4.0f) % 1440 + 1440) % 1440);
  // The rounded angle is the one drawn, to match the key: 359.9 gives 1440, which wraps to 0, and
  // -0.25 gives 1439, or 359.75 degrees.
  const float degrees = static_cast<float>(quarterDegrees) / 4.0f;
  const Key key{look.source->id,
                look.width,
                look.height,
                quarterDegrees,
                static_cast<int>(std::lround(look.pivotX * 4)),
                static_cast<int>(std::lround(look.pivotY * 4)),
                (Uint32{look.tint.r} << 24) | (Uint32{look.tint.g} << 16) | (Uint32{look.tint.b} << 8) | look.tint.a,
                look.flipH,
                look.flipV};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUse = frame_;
    return &it->second.look;
  }
  if (auto [it, fresh] = seen_.try_emplace(key, frame_); fresh || it->second == frame_) {
    it->second = frame_;
    return nullptr;  // first shown now (or twice in one frame): not yet known to stay
  }
  // Forgotten before the attempt, so a look that fails to bake in frame 8 counts as new in 9 and
  // is tried again in 10.
  seen_.erase(key);

  // The turned box around the pivot, in whole pixels.
  const float a = degrees * 3.14159265358979f / 180.0f, c = std::cos(a), s = std::sin(a);
  // Corners are taken relative to the pivot. A 10x4 drawing with pivot (5, 2) turned by 90 degrees
  // spans -2 to 2 and -5 to 5, giving the box {-2, -5, 4, 10}.
  const float x0 = -look.pivotX, y0 = -look.pivotY;
  const float x1 = x0 + static_cast<float>(look.width), y1 = y0 + static_cast<float>(look.height);
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
    const float rx = x * c - y * s, ry = x * s + y * c;  // clockwise on a y-down screen
    minX = std::min(minX, rx);
    maxX = std::max(maxX, rx);
    minY = std::min(minY, ry);
    maxY = std::max(maxY, ry);
  }
  // A little slack, so that a quarter turn of whole pixels stays whole pixels.
  const int left = static_cast<int>(std::floor(minX + 1e-3f)), top = static_cast<int>(std::floor(minY + 1e-3f));
  const SDL_Rect box{left, top, static_cast<int>(std::ceil(maxX - 1e-3f)) - left,
                     static_cast<int>(std::ceil(maxY - 1e-3f)) - top};
  // The largest box allowed takes 8192 * 8192 * 4 bytes, which is exactly kByteBudget.
  if (box.w <= 0 || box.h <= 0 || box.w > 8192 || box.h > 8192) return nullptr;

  SDL_Texture* baked = draw(look, degrees, box);
  if (!baked) return nullptr;
  // An opaque drawing turned by whole quarters, at whole pixels, covers its box: no blending.
  const bool wholePixels = look.pivotX == std::floor(look.pivotX) && look.pivotY == std::floor(look.pivotY);
  // The unit is quarter degrees, so 360 here is a turn of 90 degrees.
  const bool covers = look.source->opaque && look.tint.a == 255 && quarterDegrees % 360 == 0 && wholePixels;
  const SDL_BlendMode blend = covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  Entry e;
  e.look.place = box;
  e.bytes = static_cast<size_t>(box.w) * static_cast<size_t>(box.h) * 4;
  e.lastUse = frame_;
  // The texture is read back into a surface and then dropped. If any step fails it is kept, and
  // the entry serves as a texture look instead.
  if (direct_) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    const bool read = pixels && SDL_SetRenderTarget(renderer_, baked) == 0 &&
                      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    if (read) {
      if (covers) {
        // Copied whole, as the renderer would, whatever the drawing's alpha says.
        for (int y = 0; y < pixels->h; ++y) {
          auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + static_cast<ptrdiff_t>(y) * pixels->pitch);
          for (int x = 0; x < pixels->w; ++x) row[x] |= 0xFF000000u;
        }
      }
      e.runs = std::make_unique<PixelRuns>(pixelRuns(premultipliedPixels(pixels)));
      // Points at the heap object, so it stays valid when the entry is moved into the map.
      e.look.runs = e.runs.get();
      e.bytes = e.runs->bytes();
      SDL_DestroyTexture(baked);
      baked = nullptr;
    }
    if (pixels) SDL_FreeSurface(pixels);
  }
  if (baked) {
    SDL_SetTextureBlendMode(baked, blend);
    e.look.texture = baked;
  }
  bytes_ += e.bytes;
  // Map nodes do not move on a rehash, so the pointer holds until beginFrame evicts the entry.
  return &entries_.emplace(key, std::move(e)).first->second.look;
}

SDL_Texture* BakedSprites::draw(const SpriteLook& look, float degrees, const SDL_Rect& box) {
  SDL_Texture* baked = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.w, box.h);
  if (!baked) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  bool ok = SDL_SetRenderTarget(renderer_, baked) == 0;
  if (ok) {
    // A new target's contents are undefined, and a turned drawing leaves the corners of its box
    // untouched; they must be clear.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_Texture* src = look.source->texture;
    // Copied, not blended, so the baked pixels keep their own colour and alpha.
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(src, look.tint.r, look.tint.g, look.tint.b);
    SDL_SetTextureAlphaMod(src, look.tint.a);
    // Puts the pivot at (-box.x, -box.y). For the box {-2, -5, 4, 10} and pivot (5, 2), dst starts
    // at (-3, 3) and the pivot lands on (2, 5), the middle of the texture.
    const SDL_FRect dst{-static_cast<float>(box.x) - look.pivotX, -static_cast<float>(box.y) - look.pivotY,
                        static_cast<float>(look.width), static_cast<float>(look.height)};
    const SDL_FPoint centre{look.pivotX, look.pivotY};
    const int flip = (look.flipH ? SDL_FLIP_HORIZONTAL : 0) | (look.flipV ? SDL_FLIP_VERTICAL : 0);
    if (degrees == 0 && flip == 0) ok = SDL_RenderCopyF(renderer_, src, nullptr, &dst) == 0;
    else ok = SDL_RenderCopyExF(renderer_, src, nullptr, &dst, degrees, &centre, static_cast<SDL_RendererFlip>(flip)) == 0;
    // The source is shared with the painter's ordinary draws, which set the tint each time but not
    // the blend mode.
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, previous);
  }
  if (!ok) {
    SDL_DestroyTexture(baked);
    return nullptr;
  }
  return baked;
}

}  // namespace app
