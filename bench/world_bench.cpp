// Ending many objects at once: the world's own destruction (closing the game) and a scene
// unload (a level change), each over N top-level objects with a behaviour and a trigger box.
// Both should grow linearly with N: at 40,000 objects well under a second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/physics.h"
#include "engine/world.h"

namespace {

class Idle : public engine::Behaviour {
  ENGINE_COMPONENT(Idle)
};

void fill(engine::World& w, int n) {
  for (int i = 0; i < n; ++i) {
    engine::GameObject& o = w.createObject("o" + std::to_string(i));
    o.transform().setPosition({static_cast<float>(i % 200), static_cast<float>(i / 200), 0});
    o.addComponent<Idle>();
    o.addComponent<engine::BoxCollider2D>().setTrigger(true);
  }
}

void BM_DestroyWorld(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<engine::World>();
    fill(*w, n);
    w->tick(1.0 / 60);
    state.ResumeTiming();
    w.reset();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_DestroyWorld)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

// Scene 0 holds the N objects, scene 1 nothing: loading 1 unloads them all.
void BM_UnloadScene(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::unique_ptr<engine::World> w;
  for (auto _ : state) {
    state.PauseTiming();
    w = std::make_unique<engine::World>();
    w->setSceneLoader(
        [n](engine::World& world, int index) {
          if (index == 0) fill(world, n);
        },
        2);
    w->loadSceneNow(0);
    w->tick(1.0 / 60);
    state.ResumeTiming();
    w->loadSceneNow(1);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
