// Feeds bytes to the content settings readers as one of the files the game reads at start-up:
// the build list, the sorting layers, the physics layers, the sprite manifest or an animator
// controller (which one follows from the input's length, so that every seed reaches each
// reader). The rest of the content is the real one. Any input may fail with a DataError; none
// may crash, hang or leak.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/content.h"
#include "engine/data/error.h"
#include "engine/world.h"

namespace {

namespace fs = std::filesystem;

struct Settings {
  fs::path dir;
  std::vector<fs::path> files;       // the files an input may stand in for
  std::vector<std::string> original;  // their real text, put back after every run
};

Settings& settings() {
  static Settings s;
  return s;
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// The files an input replaces are copies: writing through a link would change the source tree.
void copyIn(const fs::path& from, const fs::path& to, bool fuzzed) {
  write(to, readAll(from));
  if (fuzzed) {
    settings().files.push_back(to);
    settings().original.push_back(readAll(from));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const fs::path real = fs::path(PAWHOUSE_SOURCE_DIR) / "content";
  const fs::path dir = fs::temp_directory_path() / ("pawhouse_fuzz_settings_" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir / "art");
  fs::create_directories(dir / "anim");
  for (const char* name : {"build.json", "sorting-layers.json", "physics.json"}) copyIn(real / name, dir / name, true);
  for (const fs::directory_entry& e : fs::directory_iterator(real))
    if (e.is_directory() && e.path().filename() != "art" && e.path().filename() != "anim")
      fs::create_directory_symlink(e.path(), dir / e.path().filename(), ec);
  for (const fs::directory_entry& e : fs::directory_iterator(real / "art"))
    if (e.is_directory()) fs::create_directory_symlink(e.path(), dir / "art" / e.path().filename(), ec);
  copyIn(real / "art/sprites.json", dir / "art/sprites.json", true);
  bool first = true;
  for (const fs::directory_entry& e : fs::directory_iterator(real / "anim")) {
    copyIn(e.path(), dir / "anim" / e.path().filename(), first);
    first = false;
  }
  settings().dir = dir;
  std::atexit([] {
    std::error_code ec2;
    fs::remove_all(settings().dir, ec2);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Settings& s = settings();
  const size_t which = size % s.files.size();
  write(s.files[which], std::string(reinterpret_cast<const char*>(data), size));
  {
    engine::World world;
    world.log().toNothing();
    try {
      engine::loadContent(world, s.dir.string());
      for (int i = 0; i < 2; ++i) world.tick(1.0 / 60);
    } catch (const engine::DataError&) {
    }
  }
  write(s.files[which], s.original[which]);
  return 0;
}
