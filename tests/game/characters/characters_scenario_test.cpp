// The character scenarios: headless scripts over the character test scene.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "doll_rig.h"
#include "scratch_dir.h"

namespace {

const std::string kSource = PAWHOUSE_SOURCE_DIR;

TEST(CharacterScenarios, TheCatIsSetDownOnFloorsAndStairsByTouch) {
  testsupport::ScratchDir scratch{"characters"};
  const std::vector<std::string> args = {"pawhouse",
                                         "--headless",
                                         "--content",
                                         kSource + "/content",
                                         "--scene-file",
                                         kSource + "/content/scenes/test_characters.json",
                                         "--script",
                                         kSource + "/tests/scenarios/characters_floors.txt",
                                         "--log",
                                         scratch.path("run.log")};
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int code = app::runMain(static_cast<int>(argv.size()), argv.data(), {}, out, err);
  EXPECT_EQ(code, 0) << out.str() << err.str();
}

}  // namespace
