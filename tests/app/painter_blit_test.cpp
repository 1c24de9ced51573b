// The CPU blits onto the software renderer's surface: exact colours where a drawing is solid or
// clear, the usual blend where it is soft, and nothing written outside the surface or its clip
// (the sanitizer build catches a stray write).
#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/painter/sprite_blit.h"
#include "painter_test_util.h"

namespace {

using app::PixelImage;

constexpr Uint32 kGrey = 0xFF404040;

struct Canvas {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 12, 32, SDL_PIXELFORMAT_ARGB8888);
  Canvas() { SDL_FillRect(s, nullptr, kGrey); }
  ~Canvas() { SDL_FreeSurface(s); }
  Uint32 at(int x, int y) const { return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; }
  int changed() const {
    int n = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) n += at(x, y) != kGrey;
    return n;
  }
};

// A 4x4 drawing: a solid red left half, a half-clear white column, then a clear one.
PixelImage drawing() {
  PixelImage img;
  img.width = 4;
  img.height = 4;
  for (int y = 0; y < 4; ++y) img.pixels.insert(img.pixels.end(), {0xFFFF0000, 0xFFFF0000, 0x80808080, 0x00000000});
  return img;
}

TEST(PainterBlit, RunsCopySolidPixelsBlendSoftOnesAndSkipClearOnes) {
  const app::PixelRuns runs = app::pixelRuns(drawing());
  ASSERT_EQ(runs.pixels.size(), 12u) << "clear pixels are not kept";
  Canvas c;
  app::blitRuns(runs, 3, 2, c.s);
  EXPECT_EQ(c.at(3, 2), 0xFFFF0000u);
  EXPECT_EQ(c.at(4, 5), 0xFFFF0000u);
  // White at half alpha over dark grey: 0x80 + 0x40 * 0x80 / 0x100.
  EXPECT_EQ(c.at(5, 3), 0xFFA0A0A0u);
  EXPECT_EQ(c.at(6, 3), kGrey) << "clear";
  EXPECT_EQ(c.changed(), 12);
}

TEST(PainterBlit, LongSoftRunsBlendLikeShortOnes) {
  // Nine soft pixels in a row (blended several at a time), each against the one-pixel rule:
  // premultiplied colour plus the destination times (256 - alpha) / 256.
  PixelImage img;
  img.width = 9;
  img.height = 1;
  for (Uint32 i = 0; i < 9; ++i) {
    const Uint32 a = 20 + i * 25, r = a * (i % 3 == 0), g = a / 2, b = a * (i % 2);
    img.pixels.push_back(a << 24 | r << 16 | g << 8 | b);
  }
  Canvas c;
  app::blitRuns(app::pixelRuns(img), 2, 1, c.s);
  for (int i = 0; i < 9; ++i) {
    const Uint32 s = img.pixels[static_cast<size_t>(i)], keep = 256 - (s >> 24);
    Uint32 want = 0;
    for (int shift : {0, 8, 16, 24}) want |= (((s >> shift) & 0xFF) + ((kGrey >> shift) & 0xFF) * keep / 256) << shift;
    EXPECT_EQ(c.at(2 + i, 1), want) << "pixel " << i;
  }
}

TEST(PainterBlit, NothingIsWrittenOutsideTheSurfaceOrItsClip) {
  const app::PixelRuns runs = app::pixelRuns(drawing());
  struct Case {
    int x, y;
    int changed;
  };
  // Over each edge and corner, and wholly outside.
  const Case cases[] = {{-2, 4, 4}, {14, 4, 8}, {6, -3, 3}, {6, 10, 6}, {-3, -3, 0}, {15, 11, 1}, {40, 40, 0}, {-40, 0, 0}};
  for (const Case& k : cases) {
    Canvas c;
    app::blitRuns(runs, k.x, k.y, c.s);
    EXPECT_EQ(c.changed(), k.changed) << k.x << "," << k.y;
  }
  Canvas clipped;
  const SDL_Rect clip{4, 0, 2, 12};
  SDL_SetClipRect(clipped.s, &clip);
  app::blitRuns(runs, 3, 2, clipped.s);
  EXPECT_EQ(clipped.changed(), 8) << "only the two columns inside the clip";
}

TEST(PainterBlit, ATurnedScaledTintedSpriteStaysWithinItsBoxAndTheSurface) {
  PixelImage img;
  img.width = img.height = 8;
  img.pixels.assign(64, 0xFFFFFFFF);
  struct Case {
    float x, y, degrees;
  };
  const Case cases[] = {{8, 6, 0}, {8, 6, 45}, {0, 0, 30}, {16, 12, 200}, {-5, 6, 90}, {100, 100, 10}};
  for (const Case& k : cases) {
    Canvas c;
    app::SpritePlacement at;
    at.x = k.x;
    at.y = k.y;
    at.width = at.height = 6;
    at.pivotX = at.pivotY = 3;
    at.degrees = k.degrees;
    at.tint = {255, 0, 0, 255};
    app::blitSprite(img, at, c.s);
    for (int y = 0; y < c.s->h; ++y)
      for (int x = 0; x < c.s->w; ++x) {
        if (c.at(x, y) == kGrey) continue;
        const float dx = static_cast<float>(x) + 0.5f - k.x, dy = static_cast<float>(y) + 0.5f - k.y;
        // Half the box's diagonal, and the soft edge of a sample.
        EXPECT_LE(dx * dx + dy * dy, 33.0f) << "outside the turned box at " << x << "," << y;
        const Uint32 p = c.at(x, y), r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        EXPECT_TRUE(g == b && g < 0x40 && r > 0x40) << std::hex << p << ": red blended over grey";
      }
    if (k.x == 8 && k.degrees == 0) {
      EXPECT_EQ(c.at(8, 6), 0xFFFF0000u) << "solid inside";
      EXPECT_EQ(c.changed(), 36) << "a 6x6 box on whole pixels";
    }
  }
}

// One painter painting frames straight onto its software renderer's surface, as the window does.
struct DirectPainting {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, paintertest::PaintWorld::kWidth,
                                                       paintertest::PaintWorld::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  std::unique_ptr<app::Painter> painter = std::make_unique<app::Painter>(renderer);
  ~DirectPainting() {
    painter.reset();  // its textures go before their renderer
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
  void frames(engine::World& w, int n) {
    for (int i = 0; i < n; ++i) painter->paint(w, target);
    SDL_RenderFlush(renderer);
  }
  paintertest::Rgb at(int x, int y) const {
    const Uint32 p = static_cast<const Uint32*>(target->pixels)[y * (target->pitch / 4) + x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
  }
};

TEST(PainterBlit, TheBackgroundIsFilledUnlessASolidSpriteCoversTheWholeScreen) {
  using namespace paintertest;
  useDummyDrivers();
  PaintWorld pw;
  auto& wall = pw.sprite("Wall", kGreen, "Back");
  wall.transform().setLocalScale({20, 20, 1});  // 40 units: past every edge
  pw.sprite("Toy", kRed, "Front");
  DirectPainting dp;
  dp.frames(pw.world, 3);  // baked by now
  EXPECT_TRUE(dp.at(0, 0).near(kGreen)) << dp.at(0, 0);
  EXPECT_TRUE(dp.at(319, 179).near(kGreen)) << dp.at(319, 179);
  EXPECT_TRUE(dp.at(160, 90).near(kRed)) << dp.at(160, 90);

  // The wall no longer reaches the corners: the camera's black shows there again, and what
  // was drawn there in earlier frames is gone.
  wall.transform().setLocalScale({4, 4, 1});
  auto& toy = *pw.world.find("Toy");
  toy.transform().setPosition({-8, 4.5f, 0});  // over the top-left corner
  dp.frames(pw.world, 3);
  EXPECT_TRUE(dp.at(1, 1).near(kRed)) << dp.at(1, 1);
  toy.transform().setPosition({0, 0, 0});
  dp.frames(pw.world, 3);
  EXPECT_TRUE(dp.at(1, 1).near(kBlack)) << dp.at(1, 1);
  EXPECT_TRUE(dp.at(319, 179).near(kBlack)) << dp.at(319, 179);
  EXPECT_TRUE(dp.at(160, 60).near(kGreen)) << dp.at(160, 60);
}

}  // namespace
