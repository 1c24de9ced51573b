#pragma once
// Paints a world through an SDL_Renderer: the main camera's background, the engine's draw list
// (sprites and particle effects, back to front), then its UI draw list. The desktop window and
// headless screenshots use the same painter.
#include <SDL.h>

#include <string>

#include "app/painter/baked_sprites.h"
#include "app/painter/sprite_textures.h"
#include "app/painter/text_textures.h"
#include "engine/render.h"

namespace engine {
class World;
class ParticleSystem;
struct UIDrawItem;
}  // namespace engine

namespace app {

class Painter {
 public:
  // Whether sprites are drawn from baked looks (see baked_sprites.h): by default for software
  // renderers only.
  enum class Baking { Auto, On, Off };
  // The renderer must outlive the painter, which owns textures made with it.
  explicit Painter(SDL_Renderer* renderer, Baking baking = Baking::Auto);
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Draws one frame over the whole output (no present). The world's screen size is the
  // coordinate space of its camera and UI; it is stretched to the renderer's output size.
  // `target`, when given, is the surface a software renderer draws into (valid for this frame):
  // baked looks are then blitted straight onto it, about twice as fast as through the renderer.
  // `pose`: a window that paints every frame draws between physics steps, so nothing judders;
  // a screenshot draws the simulation as it stands.
  void paint(engine::World& world, SDL_Surface* target = nullptr,
             engine::DrawPose pose = engine::DrawPose::Simulated);

  const SpriteTextures& spriteTextures() const { return sprites_; }
  const TextTextures& textTextures() const { return texts_; }
  const BakedSprites& bakedSprites() const { return baked_; }
  bool baking() const { return bake_; }

 private:
  struct View;
  void drawSprite(const View& v, const engine::SpriteRenderer& sr, engine::Vec3 position);
  void drawParticles(const View& v, const engine::ParticleSystem& ps);
  void drawImage(const View& v, const engine::UIDrawItem& item);
  void drawText(const View& v, const engine::UIDrawItem& item);
  // The background is filled just before the first thing is drawn, and not at all when that
  // first thing is solid and covers the whole output (a room's wall): filling a frame the CPU
  // then paints over costs a pass over every pixel and pushes the picture out of the caches.
  void clearIfPending();

  SDL_Renderer* renderer_;
  SpriteTextures sprites_;
  TextTextures texts_;
  BakedSprites baked_;
  bool bake_ = false;
  SDL_Surface* target_ = nullptr;  // this frame's
  bool clearPending_ = false;
  SDL_Color background_{};
  unsigned long long frame_ = 0;
};

// Paints the world once at width x height through the software renderer and writes a PNG.
// The world's screen size is width x height while it paints and is restored afterwards.
// On failure returns false with the reason in *error (when given). The file appears whole or
// not at all.
bool saveScreenshot(engine::World& world, const std::string& pngPath, int width, int height, std::string* error);

}  // namespace app
