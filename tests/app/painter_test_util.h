#pragma once
// Shared by the painter tests: a small world with a camera and test drawings, screenshots read
// back as pictures, and SDL set up to run without a screen or a sound card.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/painter/painter.h"
#include "engine/camera.h"
#include "engine/render.h"
#include "engine/world.h"
#include "scratch_dir.h"

namespace paintertest {

inline std::string fixtures() { return std::string(PAWHOUSE_SOURCE_DIR) + "/tests/fixtures/painter"; }

// Tests need no screen and no sound card.
inline void useDummyDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool near(Rgb o, int tolerance = 3) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
  }
};
inline std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0}, kBlack{0, 0, 0};
inline engine::Color colorOf(Rgb c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}; }

// A PNG read back; pixels from the top-left.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
    }
  }
  Picture(Picture&& o) noexcept : surface_(o.surface_) { o.surface_ = nullptr; }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }
  Rgb at(int x, int y) const {
    const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

// A world seen by a camera at the origin, 10 units high: on a 320x180 picture one unit is 18
// pixels and the origin is pixel (160, 90).
struct PaintWorld {
  static constexpr int kWidth = 320, kHeight = 180;
  engine::World world;
  engine::Camera* camera = nullptr;

  PaintWorld() {
    world.assets().contentDir = fixtures();
    world.sortingLayers().setLayers({"Default", "Back", "Mid", "Front"});
    world.setScreenSize(kWidth, kHeight);
    auto& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    camera = &cam.addComponent<engine::Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
    addDrawing("square", "square.svg", 100, 100);
    addDrawing("halves", "halves.svg", 100, 100);
  }

  const engine::Sprite* addDrawing(const std::string& name, const std::string& file, float w, float h,
                                   engine::Vec2 pivot = {0.5f, 0.5f}) {
    auto& s = world.assets().add<engine::Sprite>(name);
    s.file = file;
    s.pixelWidth = w;
    s.pixelHeight = h;
    s.pivot = pivot;
    return &s;
  }

  // A 2x2-unit square (by default) of one colour.
  engine::SpriteRenderer& sprite(const std::string& name, Rgb color, const std::string& layer = "Default", int order = 0,
                                 engine::Vec3 position = {}, engine::Transform* parent = nullptr,
                                 const std::string& drawing = "square") {
    auto& obj = world.createObject(name, parent);
    obj.transform().setPosition(position);
    obj.transform().setLocalScale({2, 2, 1});
    auto& sr = obj.addComponent<engine::SpriteRenderer>();
    sr.sprite = world.assets().find<engine::Sprite>(drawing);
    sr.color = colorOf(color);
    sr.sortingLayerName = layer;
    sr.sortingOrder = order;
    return sr;
  }

  // Pixel of a world point.
  static int px(float x) { return static_cast<int>(160 + 18 * x); }
  static int py(float y) { return static_cast<int>(90 - 18 * y); }

  Picture shoot(const std::string& name = "shot") {
    std::string path = testsupport::scratchPath("painter_" + name + ".png");
    std::string error;
    EXPECT_TRUE(app::saveScreenshot(world, path, kWidth, kHeight, &error)) << error;
    return Picture(path);
  }
};

}  // namespace paintertest
