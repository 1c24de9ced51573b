/*
 * Turns strings into white textures and keeps them for reuse, together with the fonts that drew
 * them. beginFrame has to run before a frame's get calls, since it sets the frame number that get
 * stamps on each entry and drops entries whose stamp is too old. Fonts stay open until the
 * destructor. Failures are cached like successes, so a bad font costs one attempt per size.
 */
#include "app/painter/text_textures.h"

#include <algorithm>

#include "engine/log.h"

namespace app {

namespace {
bool fileExists(const std::string& path) {
  if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
    SDL_RWclose(rw);
    return true;
  }
  return false;
}
}  // namespace

std::string defaultFontPath(const std::string& contentDir) {
  const std::string candidates[] = {
      contentDir + "/fonts/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
      "/usr/local/share/fonts/DejaVuSans.ttf",
      "/Library/Fonts/Arial.ttf",
      "C:/Windows/Fonts/arial.ttf",
  };
  for (const auto& p : candidates)
    if (fileExists(p)) return p;
  return candidates[1];  // names the expected place in the log line when nothing is found
}

TextTextures::TextTextures(SDL_Renderer* renderer) : renderer_(renderer) {
  // TTF_Init counts its callers, so every painter may init and quit on its own.
  ttfReady_ = TTF_Init() == 0;
}

// The renderer must still be alive here, as the textures belong to it, and the fonts must be
// closed before TTF_Quit.
TextTextures::~TextTextures() {
  for (auto& [key, e] : texts_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

void TextTextures::beginFrame(unsigned long long frame) {
  frame_ = frame;
  for (auto it = texts_.begin(); it != texts_.end();) {
    // An entry last used in frame 100 survives beginFrame(160) and goes at 161.
    if (it->second.lastUse + kKeepFrames < frame_) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

TTF_Font* TextTextures::font(const std::string& path, int pointSize, engine::Log& log) {
  auto key = std::make_pair(path, pointSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = ttfReady_ ? TTF_OpenFont(path.c_str(), pointSize) : nullptr;
  // reported_ holds paths without sizes, so a file that fails at three sizes is logged once.
  if (!f && reported_.insert(path).second)
    log.debug("Font " + path + ": " + (ttfReady_ ? TTF_GetError() : "SDL_ttf did not start") + "; text is not drawn");
  fonts_[key] = f;
  return f;
}

SDL_Texture* TextTextures::get(const std::string& fontPath, int pointSize, int wrapWidth, int align,
                               const std::string& text, engine::Log& log, int* width, int* height) {
  // This return leaves *width and *height untouched, so the caller has to look at the result
  // first.
  if (text.empty() || pointSize <= 0) return nullptr;
  pointSize = std::min(pointSize, kMaxPointSize);
  // A negative width would become a huge one in the cast to Uint32 below.
  wrapWidth = std::max(wrapWidth, 0);
  auto key = std::make_tuple(fontPath, pointSize, wrapWidth, align, text);
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    Entry e;
    if (TTF_Font* f = font(fontPath, pointSize, log)) {
      // Alignment is a setting of the shared font, so it is set again before every rendering.
      TTF_SetFontWrappedAlign(f, align);
      SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                      static_cast<Uint32>(wrapWidth));
      if (s) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, s);
        e.w = s->w;
        e.h = s->h;
        SDL_FreeSurface(s);
        if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      }
    }
    it = texts_.emplace(std::move(key), e).first;
  }
  it->second.lastUse = frame_;
  *width = it->second.w;
  *height = it->second.h;
  return it->second.texture;
}

}  // namespace app
