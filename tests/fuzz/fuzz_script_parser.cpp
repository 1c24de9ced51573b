// Feeds bytes to the script parser. Any input may be refused with problems; none may crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/runner/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  app::Script script;
  std::vector<app::ParseProblem> problems;
  bool ok = app::parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", script, problems);
  if (ok != problems.empty()) std::abort();
  for (auto& p : problems)
    if (p.line < 1 || p.message.empty()) std::abort();
  return 0;
}
