// The data layer at sizes far past the content's: a failed load of many top-level objects
// (the roll-back), the deepest tree a file may hold, and copies of a character-sized template.
// Targets: rolling back 40,000 objects within 0.1 s; loading 100 levels within 1 ms; a copy of
// a 30-object template within 0.1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/data/error.h"
#include "engine/data/fields.h"
#include "engine/data/instantiate.h"
#include "engine/data/loader.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/world.h"

namespace {

using engine::Json;

void RollBackManyRoots(benchmark::State& state) {
  engine::registerEngineTypes();
  Json objs = Json::array();
  for (int64_t i = 0; i < state.range(0); ++i) objs.push_back(Json{{"name", "R"}});
  objs.push_back(Json{{"name", "Bad"}, {"layer", -1}});
  const Json scene{{"objects", objs}};
  engine::World w;
  for (auto _ : state) {
    try {
      engine::loadSceneJson(w, scene, "wide.json");
    } catch (const engine::DataError&) {
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RollBackManyRoots)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

void LoadDeepChain(benchmark::State& state) {
  std::string open, close;
  for (int64_t i = 0; i < state.range(0); ++i) {
    open += R"({ "name": "L", "children": [)";
    close += "] }";
  }
  const Json scene = Json::parse(R"({ "objects": [ )" + open + R"({ "name": "Leaf" })" + close + " ] }");
  engine::World w;
  for (auto _ : state) {
    auto roots = engine::loadSceneJson(w, scene, "deep.json");
    w.destroyImmediate(*roots.at(0));
  }
}
BENCHMARK(LoadDeepChain)->Arg(99)->Unit(benchmark::kMicrosecond);

void InstantiateTemplate(benchmark::State& state) {
  engine::registerEngineTypes();
  engine::World w;
  engine::GameObject& root = w.createTemplate("Cat");
  engine::Transform* parent = &root.transform();
  for (int i = 0; i < 30; ++i) {
    engine::GameObject& part = w.createTemplate("Part", i % 3 == 0 ? &root.transform() : parent);
    part.addComponent<engine::SpriteRenderer>();
    part.addComponent<engine::BoxCollider2D>();
    parent = &part.transform();
  }
  for (auto _ : state) {
    engine::GameObject& copy = engine::instantiate(w, root);
    w.destroyImmediate(copy);
  }
}
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
