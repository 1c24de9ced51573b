// content_check [CONTENT_DIR]: loads every scene and prefab and lists each problem, one a line.
// Exit 0 when the content is clean, 1 when it has problems, 2 on a bad command line.
#include <iostream>
#include <string>

#include "engine/data/content_check.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
    std::cerr << "usage: content_check [CONTENT_DIR]   (default: the source tree's content/)\n";
    return argc > 2 ? 2 : 0;
  }
  std::string dir = argc == 2 ? argv[1] : std::string(PAWHOUSE_SOURCE_DIR) + "/content";
  auto problems = engine::checkContent(dir);
  for (auto& p : problems) std::cout << p.what() << "\n";
  if (problems.empty()) {
    std::cout << "content check: " << dir << " is clean\n";
    return 0;
  }
  std::cout << "content check: " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in " << dir << "\n";
  return 1;
}
