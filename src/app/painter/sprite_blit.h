#pragma once
// Sprites drawn by the CPU straight onto a 32-bit surface: scaled, flipped, turned and tinted
// in one pass, sampling the drawing bilinearly. SDL's software renderer does the same through
// temporary surfaces it allocates, fills and frees for every sprite, several times slower; this
// is what a sprite whose look changes every frame (a turning or fading toy) costs instead.
#include <SDL.h>

#include <vector>

namespace app {

// A drawing's pixels, 0xAARRGGBB with the colour premultiplied by alpha.
struct PixelImage {
  std::vector<Uint32> pixels;
  int width = 0, height = 0;
};

// The drawing's pixels as a PixelImage; empty when the surface cannot be read.
PixelImage premultipliedPixels(SDL_Surface* surface);

// Whether blitSprite can draw onto this surface (32-bit xRGB or ARGB).
bool canBlitOnto(const SDL_Surface* target);

// Where and how to draw: the drawing fills a width x height box whose pivot (pivotX, pivotY
// from its top-left, after flips) sits at (x, y) on the target, turned `degrees` clockwise
// about it, as SDL turns on a y-down screen.
struct SpritePlacement {
  float x = 0, y = 0;
  float width = 0, height = 0;
  float pivotX = 0, pivotY = 0;
  float degrees = 0;
  bool flipH = false, flipV = false;
  SDL_Color tint{255, 255, 255, 255};
};

// Blends the drawing onto the target (which must pass canBlitOnto), within its clip rectangle.
void blitSprite(const PixelImage& image, const SpritePlacement& at, SDL_Surface* target);

}  // namespace app
