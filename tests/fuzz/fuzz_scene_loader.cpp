// Feeds bytes to the scene loader as a scene file, then runs a frame of what loaded. Any input
// may fail with a DataError; none may crash, leak or leave half a scene behind.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "engine/assets.h"
#include "engine/data/loader.h"
#include "engine/render.h"
#include "engine/world.h"

namespace {
std::string gContent;

void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A few prefabs for instances and template references to find.
  auto dir = std::filesystem::temp_directory_path() / ("pawhouse_fuzz_content_" + std::to_string(::getpid()));
  gContent = dir.string();
  writeFile(dir / "prefabs/props/ball.json",
            R"({ "name": "Ball", "layer": 17, "components": [ { "type": "SpriteRenderer", "sprite": "ball" },
                 { "type": "CircleCollider2D", "radius": 0.3, "isTrigger": true } ],
                 "children": [ { "name": "Foot", "components": [ { "type": "BoxCollider2D" } ] } ] })");
  writeFile(dir / "prefabs/loop.json", R"({ "children": [ { "prefab": "loop" } ] })");
  writeFile(dir / "prefabs/ui/button.json",
            R"({ "components": [ { "type": "Button", "onClickCalls": [ { "target": ".", "method": "Press" } ] } ] })");
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(gContent, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::World world;
  world.assets().contentDir = gContent;
  world.assets().add<engine::Sprite>("ball");
  world.assets().add<engine::AudioClip>("pop");
  world.sortingLayers().setLayers({"Default", "Floor01", "Selected"});
  const size_t before = world.objects().size();
  try {
    engine::loadSceneText(world, std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const engine::DataError&) {
    if (world.objects().size() != before) std::abort();  // a failed load must leave nothing
    return 0;
  }
  world.tick(1.0 / 60);
  return 0;
}
