// Feeds bytes to the scene loader as a scene file, with every game component known and the real
// content's prefabs and assets at hand, then runs a few frames of what loaded. Any input may fail
// with a DataError; none may crash, leak or leave half a scene behind.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/data/loader.h"
#include "engine/world.h"
#include "fuzz_content.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::makeContent();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::World world;
  fuzzsupport::loadContent(world);
  const size_t before = world.objects().size();
  try {
    engine::loadSceneText(world, std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const engine::DataError&) {
    if (world.objects().size() != before) std::abort();  // a failed load must leave nothing
    return 0;
  }
  // Enough frames for start, a physics step and the routines that wait one.
  for (int i = 0; i < 3; ++i) world.tick(1.0 / 60);
  return 0;
}
