#pragma once
// The content folder the fuzzers load against: the real content of the source tree (so that
// seeds taken from real scenes and prefabs load as far as the game would), linked into a folder
// of the process's own, plus a few prefabs that only fuzzing needs (one that includes itself,
// and the file each prefab run writes its input into).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/content.h"
#include "engine/world.h"

namespace fuzzsupport {

inline std::string& contentDir() {
  static std::string dir;
  return dir;
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Builds the folder once per process and removes it at exit.
inline void makeContent() {
  namespace fs = std::filesystem;
  const fs::path real = fs::path(PAWHOUSE_SOURCE_DIR) / "content";
  const fs::path dir = fs::temp_directory_path() / ("pawhouse_fuzz_content_" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir / "prefabs");
  for (const fs::directory_entry& e : fs::directory_iterator(real))
    if (e.path().filename() != "prefabs") fs::create_directory_symlink(e.path(), dir / e.path().filename(), ec);
  for (const fs::directory_entry& e : fs::directory_iterator(real / "prefabs"))
    fs::create_symlink(e.path(), dir / "prefabs" / e.path().filename(), ec);
  writeFile(dir / "prefabs/loop.json", R"({ "children": [ { "prefab": "loop" } ] })");
  writeFile(dir / "prefabs/ui/button.json",
            R"({ "components": [ { "type": "Button", "onClickCalls": [ { "target": ".", "method": "Press" } ] } ] })");
  contentDir() = dir.string();
  std::atexit([] {
    std::error_code ec2;
    std::filesystem::remove_all(contentDir(), ec2);
  });
}

// A fresh world with every setting and asset of the content loaded.
inline void loadContent(engine::World& world) {
  world.log().toNothing();
  engine::loadContent(world, contentDir());
}

}  // namespace fuzzsupport
