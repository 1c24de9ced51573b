/*
 * Turns sprite files into renderer textures sized for the density they are drawn at, and caches
 * them under a byte budget. SpriteTextures::get rounds the density to a step, looks the sprite up
 * by folder, file, size and step, and on a miss rasterises the file or substitutes a placeholder
 * before uploading it. Each use stamps the entry with the frame number set by beginFrame, and
 * evict relies on those stamps to drop the least recently used. Since beginFrame can destroy
 * textures, it belongs before a frame's calls to get, and textures obtained earlier should be
 * asked for again.
 */
#include "app/painter/sprite_textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/assets.h"
#include "engine/data/content.h"
#include "engine/log.h"

namespace app {

namespace {

bool endsWithSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  // The parameter is unsigned char because tolower is undefined for negative values, which bytes
  // outside ASCII can have as plain char.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".svg";
}


}  // namespace

// Draws a checkerboard under a dark diagonal cross. Sizes below 1 are raised to 1; the caller owns
// the surface, and null means SDL could not create it.
SDL_Surface* makePlaceholderSurface(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  const Uint32 magenta = SDL_MapRGBA(s->format, 0xFF, 0x00, 0xFF, 0xFF);
  const Uint32 grey = SDL_MapRGBA(s->format, 0x80, 0x80, 0x80, 0xFF);
  const Uint32 dark = SDL_MapRGBA(s->format, 0x20, 0x20, 0x20, 0xFF);
  // Both measures follow the shorter side: 64 x 32 gives cells of 8 pixels and a cross measure of
  // 1.
  const int cell = std::max(2, std::min(width, height) / 4);
  const int line = std::max(1, std::min(width, height) / 24);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < width; ++x) {
      // The cross runs corner to corner whatever the aspect.
      float fx = static_cast<float>(x) / static_cast<float>(width), fy = static_cast<float>(y) / static_cast<float>(height);
      float toDiagonal = std::min(std::fabs(fx - fy), std::fabs(fx + fy - 1.0f)) * static_cast<float>(std::min(width, height));
      bool onCross = toDiagonal < static_cast<float>(line);
      row[x] = onCross ? dark : (((x / cell) + (y / cell)) % 2 == 0 ? magenta : grey);
    }
  }
  return s;
}

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, bool keepPixels) : renderer_(renderer), keepPixels_(keepPixels) {
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    // A reported maximum of 0 means that the renderer states no limit, so 8192 stands in for it.
    int m = std::min(info.max_texture_width > 0 ? info.max_texture_width : 8192,
                     info.max_texture_height > 0 ? info.max_texture_height : 8192);
    maxTextureSize_ = std::min(m, 8192);
  }
}

SpriteTextures::~SpriteTextures() {
  for (auto& [key, e] : entries_)
    if (e.t.texture) SDL_DestroyTexture(e.t.texture);
}

int SpriteTextures::densityStep(float density) {
  if (!(density > 0) || !std::isfinite(density)) return 0;
  int step = static_cast<int>(std::lround(2.0 * std::log2(static_cast<double>(density))));
  return std::clamp(step, kMinStep, kMaxStep);
}

float SpriteTextures::stepScale(int step) { return static_cast<float>(std::pow(2.0, step / 2.0)); }

void SpriteTextures::beginFrame(unsigned long long frame) {
  frame_ = frame;
  if (bytes_ > kByteBudget) evict();
}

void SpriteTextures::evict() {
  // Oldest first, keeping anything drawn in this or the previous frame.
  std::vector<std::pair<unsigned long long, std::string>> order;
  for (auto& [key, e] : entries_) order.emplace_back(e.lastUse, key);
  std::sort(order.begin(), order.end());
  for (auto& [lastUse, key] : order) {
    // Stopping at three quarters of the budget leaves room before the next eviction. The order is
    // by age, so the first entry that is too recent ends the loop: at frame 10, entries last used
    // in 9 or 10 stay. Adding 1 to lastUse avoids an unsigned underflow at frame 0.
    if (bytes_ <= kByteBudget * 3 / 4 || lastUse + 1 >= frame_) break;
    auto it = entries_.find(key);
    bytes_ -= it->second.bytes;
    if (it->second.t.texture) SDL_DestroyTexture(it->second.t.texture);
    entries_.erase(it);
  }
}

// Returns a surface the caller must free, or null with the reason in *why, which must not be null.
// Only SVG drawings follow width and height; other images come back at their own size.
SDL_Surface* SpriteTextures::rasterise(const std::string& path, int width, int height, std::string* why) const {
  std::string bytes;
  if (!engine::readTextFile(path, bytes)) {
    *why = "file not found";
    return nullptr;
  }
  // The limit also keeps the size within the int that SDL_RWFromConstMem takes.
  if (bytes.size() > (size_t{1} << 28)) {
    *why = "file too big for a drawing";
    return nullptr;
  }
  SDL_Surface* s = nullptr;
  if (endsWithSvg(path)) {
    // SDL_image keeps what it parsed of a drawing without a size, so such files stop here.
    float w = 0, h = 0;
    if (!engine::svgPixelSize(bytes, w, h)) {
      *why = "not an SVG drawing with a width and height or a viewBox";
      return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    s = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    // The sized SVG loader leaves the stream open, so it is closed here; IMG_Load_RW below closes
    // its own because of the argument 1.
    if (rw) SDL_RWclose(rw);
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  }
  if (!s) {
    *why = IMG_GetError();
    if (why->empty()) *why = "not a readable image";
  } else if (s->w <= 0 || s->h <= 0) {
    SDL_FreeSurface(s);
    s = nullptr;
    *why = "the image is empty";
  }
  return s;
}

namespace {
// Stops at the first pixel whose alpha is not full. A surface that cannot be locked counts as not
// opaque, so it is never wrongly treated as covering what lies behind.
bool everyPixelOpaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w && opaque; ++x) {
      Uint32 p = 0;
      SDL_memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
      opaque = (p & s->format->Amask) == s->format->Amask;
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}
}  // namespace

const SpriteTexture& SpriteTextures::get(const engine::Sprite& sprite, float density, const std::string& contentDir,
                                         engine::Log& log) {
  const int step = densityStep(density);
  const float scale = stepScale(step);
  const int pw = std::max(1, static_cast<int>(std::lround(sprite.pixelWidth))),
            ph = std::max(1, static_cast<int>(std::lround(sprite.pixelHeight)));
  // Asked for by every sprite in every frame: the key is plain text, the path is joined on a miss.
  std::string key;
  key.reserve(contentDir.size() + sprite.file.size() + 24);
  key.append(contentDir).append(1, '\n').append(sprite.file).append(1, '|');
  key.append(std::to_string(pw)).append(1, 'x').append(std::to_string(ph)).append(1, '@').append(std::to_string(step));
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUse = frame_;
    return it->second.t;
  }
  const std::string path = engine::joinPath(contentDir, sprite.file);

  // Never larger than the renderer takes; the drawing is then scaled up a little when shown.
  float fit = std::min(1.0f, static_cast<float>(maxTextureSize_) / static_cast<float>(std::max(pw, ph)) / scale);
  // Both sides share one fit factor, which keeps the aspect: 4096 x 2048 at scale 4 with a limit
  // of 8192 has fit 0.5 and becomes 8192 x 4096.
  int tw = std::clamp(static_cast<int>(std::lround(static_cast<float>(pw) * scale * fit)), 1, maxTextureSize_);
  int th = std::clamp(static_cast<int>(std::lround(static_cast<float>(ph) * scale * fit)), 1, maxTextureSize_);

  std::string why;
  SDL_Surface* surface = sprite.file.empty() ? nullptr : rasterise(path, tw, th, &why);
  if (sprite.file.empty()) why = "no file";
  if (!surface) {
    // Remembered by path, so a file that fails at several sizes is logged once.
    if (reported_.insert(path).second)
      log.debug("Sprite \"" + sprite.name + "\" (" + path + "): " + why + "; drawing a placeholder");
    // The placeholder is cached like a real drawing, so a bad file is not read again until its
    // entry is evicted.
    surface = makePlaceholderSurface(tw, th);
  }
  Entry e;
  e.t.texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  // Ids count upwards, so a texture made again after eviction gets a different id.
  e.t.id = nextId_++;
  if (e.t.texture) {
    SDL_SetTextureBlendMode(e.t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.t.texture, SDL_ScaleModeLinear);
    e.t.opaque = everyPixelOpaque(surface);
    e.t.width = surface->w;
    e.t.height = surface->h;
    e.bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
  } else if (reported_.insert(key).second) {
    log.debug("Sprite \"" + sprite.name + "\": the renderer cannot make a texture: " + SDL_GetError());
  }
  if (e.t.texture && keepPixels_) {
    e.pixels = premultipliedPixels(surface);
    e.bytes += e.pixels.pixels.size() * sizeof(Uint32);
  }
  if (surface) SDL_FreeSurface(surface);
  // The entry is stored even when no texture could be made, which saves retrying every frame;
  // callers can therefore receive a null texture.
  e.lastUse = frame_;
  bytes_ += e.bytes;
  Entry& kept = entries_.emplace(std::move(key), std::move(e)).first->second;
  // Set only after the move into the map, because the pointer must refer to the stored entry's
  // pixels and not to the local e.
  if (!kept.pixels.pixels.empty()) kept.t.pixels = &kept.pixels;
  return kept.t;
}

}  // namespace app
