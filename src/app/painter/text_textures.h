#pragma once
// Text rendered with SDL2_ttf into textures, cached per font, size, wrap width and text.
// Texts that change (a countdown) leave their old textures behind: entries not drawn for a
// second are dropped.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

namespace engine {
class Log;
}

namespace app {

// The font used when a Text names none: the content folder's copy, then the system's.
std::string defaultFontPath(const std::string& contentDir);

class TextTextures {
 public:
  static constexpr unsigned long long kKeepFrames = 60;
  static constexpr int kMaxPointSize = 400;

  explicit TextTextures(SDL_Renderer* renderer);
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  void beginFrame(unsigned long long frame);
  // White text (tint it with the texture's colour mod), wrapped at wrapWidth pixels (0: only
  // at line breaks), lines aligned by `align` (a TTF_WRAPPED_ALIGN_ value). Null when the text
  // is empty or cannot be drawn.
  SDL_Texture* get(const std::string& fontPath, int pointSize, int wrapWidth, int align, const std::string& text,
                   engine::Log& log, int* width, int* height);

  size_t textureCount() const { return texts_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    unsigned long long lastUse = 0;
  };
  TTF_Font* font(const std::string& path, int pointSize, engine::Log& log);

  SDL_Renderer* renderer_;
  bool ttfReady_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, int, int, std::string>, Entry> texts_;
  std::set<std::string> reported_;
  unsigned long long frame_ = 0;
};

}  // namespace app
