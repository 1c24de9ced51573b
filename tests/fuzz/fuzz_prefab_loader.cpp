// Feeds bytes to the prefab loader as a prefab file, with every game component known and the
// real content at hand: the template is loaded, copied into the world and run for a few frames,
// the way a scene instance or a prop made at run time would be. Any input may fail with a
// DataError; none may crash, leak or leave half a template or copy behind.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/data/instantiate.h"
#include "engine/data/loader.h"
#include "engine/world.h"
#include "fuzz_content.h"

namespace {
const char* const kName = "fuzz/input";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::makeContent();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::World world;
  fuzzsupport::loadContent(world);
  fuzzsupport::writeFile(engine::prefabFile(world, kName), std::string(reinterpret_cast<const char*>(data), size));
  const size_t objects = world.objects().size(), templates = world.templates().size();
  engine::GameObject* prefab = nullptr;
  try {
    prefab = &engine::loadPrefab(world, kName);
  } catch (const engine::DataError&) {
    // A failed load must leave neither objects nor templates behind.
    if (world.objects().size() != objects || world.templates().size() != templates) std::abort();
    return 0;
  }
  engine::instantiate(world, *prefab);
  engine::instantiate(world, *prefab);  // a second copy meets the first one's singletons
  for (int i = 0; i < 3; ++i) world.tick(1.0 / 60);
  return 0;
}
