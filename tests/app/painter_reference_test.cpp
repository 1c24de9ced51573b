// A whole small scene against a committed picture: catches what pixel probes miss (soft edges,
// outlines, text, scaled and turned art). After an intended change of the look, write a new
// reference with PAWHOUSE_UPDATE_REFERENCE=1 and look at it before committing it.
#ifdef PAWHOUSE_HAS_PAINTER
#include <cstdio>
#include <cstdlib>

#include "engine/animation.h"
#include "engine/ui.h"
#include "painter_test_util.h"

namespace {

using namespace paintertest;

const char* const kReference = "reference_scene.png";

// The scene: a backdrop, toys in front of each other, turned, flipped, scaled and tinted, a
// still cloud of particles, and a UI corner with a half-filled radial meter, a dimmed button
// and a label.
void buildScene(PaintWorld& pw) {
  engine::World& w = pw.world;
  w.sortingLayers().setLayers({"Default", "Backdrop", "Furniture", "Floor01", "Props", "Selected"});
  pw.camera->backgroundColor = {0.72f, 0.52f, 0.33f, 1};
  pw.addDrawing("backdrop", "backdrop.svg", 400, 200, {0.5f, 0.0f});
  pw.addDrawing("toy", "toy.svg", 80, 80);
  pw.addDrawing("block", "block.svg", 120, 90, {0.5f, 0.0f});

  auto place = [&](const char* name, const char* drawing, const char* layer, int order, engine::Vec3 at,
                   float scale = 1) -> engine::SpriteRenderer& {
    auto& sr = pw.sprite(name, {255, 255, 255}, layer, order, at, nullptr, drawing);
    sr.transform().setLocalScale({scale, scale, 1});
    return sr;
  };
  place("Backdrop", "backdrop", "Backdrop", 0, {0, -5, 0}, 2.5f);
  place("Block", "block", "Furniture", 0, {-4, -3.2f, -10}, 1.5f);
  auto& ball = place("Ball", "toy", "Floor01", 1, {-3.2f, -2.6f, -11}, 1.4f);
  ball.color = {0.7f, 0.85f, 1.0f, 1};
  auto& turned = place("Turned", "block", "Floor01", 0, {1, -3, -11}, 1.2f);
  turned.transform().setLocalRotation(engine::Quat::fromDegrees(20));
  auto& flipped = place("Flipped", "block", "Floor01", 2, {2.2f, -3, -11}, 1.0f);
  flipped.flipX = true;
  flipped.color = {1, 0.8f, 0.8f, 0.8f};
  auto& held = place("Held", "toy", "Selected", 0, {1.6f, -1.8f, -3}, 2.0f);
  held.transform().setLocalScale({2.4f, 1.8f, 1});

  auto& fx = w.createObject("Sparkles");
  fx.transform().setPosition({-1, 1, -12});
  auto& ps = fx.addComponent<engine::ParticleSystem>();
  ps.sortingLayerName = "Props";
  ps.burst = 12;
  ps.rate = 0;
  ps.loop = false;
  ps.speed = 0;
  ps.radius = 1.2f;
  ps.lifetime = 1000;
  ps.size = ps.endSize = 0.35f;
  ps.startColor = {1, 0.85f, 0.3f, 1};
  ps.sprite = w.assets().find<engine::Sprite>("toy");
  ps.play();

  auto& canvas = w.createObject("Canvas");
  canvas.addComponent<engine::Canvas>().referenceResolution = {640, 360};
  auto box = [&](const char* name, engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size, engine::GameObject* parent = nullptr)
      -> engine::GameObject& {
    auto& go = w.createObject(name, parent ? &parent->transform() : &canvas.transform());
    auto& r = go.addComponent<engine::UIRect>();
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.anchoredPosition = at;
    r.sizeDelta = size;
    return go;
  };
  auto& meter = box("Meter", {1, 1}, {-12, -12}, {70, 70}).addComponent<engine::Image>();
  meter.sprite = w.assets().find<engine::Sprite>("toy");
  meter.fillMethod = engine::FillMethod::Radial360;
  meter.fillAmount = 0.6f;
  auto& button = box("Button", {0, 1}, {12, -12}, {90, 40});
  button.addComponent<engine::Image>().color = {0.55f, 0.84f, 0.75f, 1};
  button.addComponent<engine::Button>().interactable = false;
  auto& label = box("Label", {0.5f, 0}, {0, 10}, {300, 40}).addComponent<engine::Text>();
  label.text = "Pawhouse 123";
  label.fontSize = 28;
  label.color = {0.29f, 0.22f, 0.25f, 1};

  for (int i = 0; i < 2; ++i) w.tick(1.0 / 60);
}

struct Difference {
  double meanPerChannel = 0;  // average absolute difference, 0..255
  double farFraction = 0;     // pixels more than 48 off in a channel from all nine nearest in the other
};

// Tolerates edges a pixel apart (another rounding), not things in another place.
Difference compare(const Picture& a, const Picture& b) {
  Difference d;
  long long sum = 0, far = 0;
  auto off = [](Rgb p, Rgb q) { return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}); };
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      Rgb p = a.at(x, y), q = b.at(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      int nearest = off(p, q);
      for (int dy = -1; dy <= 1 && nearest > 48; ++dy)
        for (int dx = -1; dx <= 1 && nearest > 48; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < b.width() && ny < b.height()) nearest = std::min(nearest, off(p, b.at(nx, ny)));
        }
      if (nearest > 48) ++far;
    }
  const double n = static_cast<double>(a.width()) * a.height();
  d.meanPerChannel = static_cast<double>(sum) / (3 * n);
  d.farFraction = static_cast<double>(far) / n;
  return d;
}

TEST(PainterReference, SceneMatchesTheCommittedPicture) {
  useDummyDrivers();
  PaintWorld pw;
  buildScene(pw);
  const std::string reference = fixtures() + "/" + kReference;
  const std::string shot = testsupport::scratchPath("painter_reference.png");
  std::string error;
  ASSERT_TRUE(app::saveScreenshot(pw.world, shot, 640, 360, &error)) << error;

  if (const char* update = std::getenv("PAWHOUSE_UPDATE_REFERENCE"); update && *update == '1') {
    ASSERT_TRUE(app::saveScreenshot(pw.world, reference, 640, 360, &error)) << error;
    GTEST_SKIP() << "wrote " << reference;
  }
  Picture want(reference), got(shot);
  ASSERT_TRUE(want.ok()) << "no reference picture at " << reference;
  ASSERT_TRUE(got.ok());
  ASSERT_EQ(got.width(), want.width());
  ASSERT_EQ(got.height(), want.height());
  // Loose enough for another FreeType or a rounding change in the blitter; tight enough that a
  // sprite in the wrong place, order, size or colour fails.
  Difference d = compare(got, want);
  EXPECT_LT(d.meanPerChannel, 1.5) << "compare " << shot << " with " << reference;
  EXPECT_LT(d.farFraction, 0.001) << "compare " << shot << " with " << reference;
}

TEST(PainterReference, ComparisonNoticesAMovedToy) {
  useDummyDrivers();
  PaintWorld pw;
  buildScene(pw);
  std::string error;
  const std::string before = testsupport::scratchPath("painter_reference_before.png");
  const std::string after = testsupport::scratchPath("painter_reference_after.png");
  ASSERT_TRUE(app::saveScreenshot(pw.world, before, 640, 360, &error)) << error;
  pw.world.find("Ball")->transform().setPosition({-1.2f, -2.6f, -11});
  ASSERT_TRUE(app::saveScreenshot(pw.world, after, 640, 360, &error)) << error;
  Difference d = compare(Picture(before), Picture(after));
  EXPECT_GT(d.farFraction, 0.001) << "the tolerance must not hide a toy moved by two units";
}

// Paints `frames` frames with one painter and keeps the last as a picture. `direct`: the painter
// may blit onto the renderer's surface.
Picture paintFrames(engine::World& w, app::Painter::Baking baking, int frames, const std::string& name,
                    size_t* baked = nullptr, bool direct = false) {
  const int width = 640, height = 360;
  engine::World* world = &w;
  world->setScreenSize(width, height);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    app::Painter painter(renderer, baking);
    for (int i = 0; i < frames; ++i) painter.paint(*world, direct ? target : nullptr);
    SDL_RenderFlush(renderer);
    if (baked) *baked = painter.bakedSprites().textureCount();
  }
  const std::string path = testsupport::scratchPath("painter_" + name + ".png");
  EXPECT_EQ(IMG_SavePNG(target, path.c_str()), 0) << IMG_GetError();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  return Picture(path);
}

TEST(PainterReference, BakedLooksMatchDirectDrawing) {
  useDummyDrivers();
  PaintWorld pw;
  buildScene(pw);
  size_t baked = 0;
  Picture direct = paintFrames(pw.world, app::Painter::Baking::Off, 1, "direct");
  Picture firstFrame = paintFrames(pw.world, app::Painter::Baking::On, 1, "baked_first", &baked);
  EXPECT_EQ(baked, 0u) << "a look is baked only when it shows again";
  Picture later = paintFrames(pw.world, app::Painter::Baking::On, 3, "baked", &baked);
  EXPECT_GE(baked, 6u) << "the still sprites are baked by the second frame";
  // Baked sprites turn with their own smoothing: a little softer here and there, never moved.
  Difference d = compare(later, firstFrame);
  EXPECT_LT(d.meanPerChannel, 0.5);
  EXPECT_LT(d.farFraction, 0.0005);
  // Drawing on whole pixels (as the software renderer does anyway) moves edges by a pixel at most.
  Difference whole = compare(firstFrame, direct);
  EXPECT_LT(whole.meanPerChannel, 1.5);
  EXPECT_LT(whole.farFraction, 0.0005);

  // Blitted straight onto the renderer's surface, between things the renderer draws itself (the
  // backdrop under them, the UI over them): the same picture.
  Picture blitted = paintFrames(pw.world, app::Painter::Baking::On, 3, "baked_blitted", &baked, true);
  EXPECT_GE(baked, 6u);
  Difference same = compare(blitted, later);
  EXPECT_LT(same.meanPerChannel, 0.5);
  EXPECT_LT(same.farFraction, 0.0005);
}

// A look new in a frame (every look of a toy that turns all the time) is drawn by the CPU
// straight onto the surface: turned, flipped, scaled and tinted as the renderer would.
TEST(PainterReference, LooksDrawnByTheCpuMatchTheRenderer) {
  useDummyDrivers();
  PaintWorld pw;
  buildScene(pw);
  Picture renderer = paintFrames(pw.world, app::Painter::Baking::On, 1, "new_by_renderer");
  Picture cpu = paintFrames(pw.world, app::Painter::Baking::On, 1, "new_by_cpu", nullptr, true);
  Difference d = compare(cpu, renderer);
  EXPECT_LT(d.meanPerChannel, 1.0);
  EXPECT_LT(d.farFraction, 0.0005);

  // And one that moves is drawn where it moved to.
  pw.world.find("Turned")->transform().setPosition({-1, 0, -11});
  Picture moved = paintFrames(pw.world, app::Painter::Baking::On, 1, "new_by_cpu_moved", nullptr, true);
  EXPECT_GT(compare(moved, cpu).farFraction, 0.001);
}

}  // namespace

#endif  // PAWHOUSE_HAS_PAINTER
