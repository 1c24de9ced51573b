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

// A still look, ready to be blitted many times: its premultiplied pixels cut into runs along
// each row. Clear pixels are skipped, solid ones copied, and only the soft ones in between are
// blended, four at a time.
// Only the pixels that show are kept, one after another, so a blit reads one stream of memory.
struct PixelRuns {
  struct Run {
    int x = 0, length = 0;
    bool solid = false;
    size_t first = 0;  // its pixels start at pixels[first]
  };
  int width = 0, height = 0;
  bool opaque = false;  // every pixel of the box solid
  std::vector<Uint32> pixels;
  std::vector<Run> runs;
  std::vector<size_t> rowStart;  // row y's runs are runs[rowStart[y]] to runs[rowStart[y + 1]]
  size_t bytes() const { return pixels.size() * sizeof(Uint32) + runs.size() * sizeof(Run); }
};
PixelRuns pixelRuns(const PixelImage& image);
// Blends the look onto the target (which must pass canBlitOnto) with its top-left at (x, y),
// within the target's clip rectangle.
void blitRuns(const PixelRuns& look, int x, int y, SDL_Surface* target);

}  // namespace app
