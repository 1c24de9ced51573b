// The painter through SDL's software renderer at 1280x720: 1,000 overlapping props, turned and
// tinted, over the room's wall. Targets, on one core: at least 120 frames a second, and 200 toys
// that all turn every frame at 60 or more. The props are
// the game's toys at the game's scale (0.5 to 0.7 units at 72 pixels a unit, scaled 0.9 to 1.2:
// 40 to 60 pixels across), spread over the whole screen.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "app/painter/painter.h"
#include "engine/camera.h"
#include "engine/render.h"
#include "engine/world.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Art {
  const char* name;
  const char* file;
  float w, h;
};
// The toys as the art manifest has them (100 pixels to the unit).
constexpr Art kToys[] = {{"ball", "art/props/ball.svg", 56, 56},
                         {"teddy", "art/props/teddy.svg", 60, 68},
                         {"duck", "art/props/duck.svg", 70, 50},
                         {"blocks", "art/props/blocks.svg", 66, 64}};

struct Scene {
  engine::World world;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;

  Scene(int count, bool turned, bool wall) {
    world.assets().contentDir = std::string(PAWHOUSE_SOURCE_DIR) + "/content";
    world.setScreenSize(kWidth, kHeight);
    world.log().toNothing();
    auto& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -50});
    cam.addComponent<engine::Camera>();
    for (const Art& a : kToys) {
      auto& s = world.assets().add<engine::Sprite>(a.name);
      s.file = a.file;
      s.pixelWidth = a.w;
      s.pixelHeight = a.h;
    }
    if (wall) {
      auto& s = world.assets().add<engine::Sprite>("wall");
      s.file = "art/room/wall.svg";
      s.pixelWidth = 3000;
      s.pixelHeight = 1200;
      s.pivot = {0.5f, 0};
      auto& go = world.createObject("Wall");
      go.transform().setPosition({0, -5, 0});
      auto& sr = go.addComponent<engine::SpriteRenderer>();
      sr.sprite = &s;
    }
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-8.5f, 8.5f), y(-4.6f, 4.6f), turn(0, 360), tint(0.6f, 1), scale(0.9f, 1.2f);
    for (int i = 0; i < count; ++i) {
      auto& go = world.createObject("Toy" + std::to_string(i));
      go.transform().setPosition({x(rng), y(rng), -11.0f - 0.001f * static_cast<float>(i)});
      const float s = scale(rng);
      go.transform().setLocalScale({s, s, 1});
      if (turned) go.transform().setLocalRotation(engine::Quat::fromDegrees(turn(rng)));
      auto& sr = go.addComponent<engine::SpriteRenderer>();
      sr.sprite = world.assets().find<engine::Sprite>(kToys[i % 4].name);
      sr.color = {tint(rng), tint(rng), tint(rng), i % 3 == 0 ? 0.8f : 1.0f};
      sr.sortingLayerName = "Default";
      sr.sortingOrder = i % 7;
    }
    target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(target);
  }
  ~Scene() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
};

// `spin`: every prop turns a little every frame, so no look repeats (the worst case).
// `direct`: baked looks blitted straight onto the renderer's surface, as screenshots do.
void paintFrames(benchmark::State& state, bool turned, bool wall, bool spin = false, bool direct = true) {
  Scene scene(static_cast<int>(state.range(0)), turned, wall);
  if (!scene.renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  app::Painter painter(scene.renderer);
  SDL_Surface* target = direct ? scene.target : nullptr;
  // Steady play is measured: the first frame rasterises the art, the second bakes the looks
  // shown again (a one-off that would otherwise weigh on every run's figure).
  for (int warmUp = 0; warmUp < 2; ++warmUp) {
    painter.paint(scene.world, target);
    SDL_RenderFlush(scene.renderer);
  }
  std::vector<engine::Transform*> toys;
  for (engine::GameObject* go : scene.world.objects())
    if (go->name().rfind("Toy", 0) == 0) toys.push_back(&go->transform());
  for (auto _ : state) {
    if (spin)
      for (engine::Transform* t : toys) t->setLocalRotation(t->localRotation() * engine::Quat::fromDegrees(1));
    painter.paint(scene.world, target);
    SDL_RenderFlush(scene.renderer);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PaintTurnedTintedToys(benchmark::State& state) { paintFrames(state, true, true); }
void BM_PaintUprightTintedToys(benchmark::State& state) { paintFrames(state, false, true); }
void BM_PaintSpinningTintedToys(benchmark::State& state) { paintFrames(state, true, true, true); }
void BM_PaintTurnedTintedToysThroughTheRenderer(benchmark::State& state) { paintFrames(state, true, true, false, false); }
BENCHMARK(BM_PaintTurnedTintedToys)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PaintUprightTintedToys)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
// Target: 200 toys all turning every frame at 60 frames a second or more.
BENCHMARK(BM_PaintSpinningTintedToys)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PaintTurnedTintedToysThroughTheRenderer)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first frame of a scene: every drawing rasterised from its SVG.
void BM_RasteriseArt(benchmark::State& state) {
  for (auto _ : state) {
    Scene scene(4, false, true);
    app::Painter painter(scene.renderer);
    painter.paint(scene.world);
    SDL_RenderFlush(scene.renderer);
  }
}
BENCHMARK(BM_RasteriseArt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
