// The character scenarios: headless scripts over the character test scene.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "doll_rig.h"
#include "game/ClassWideState.h"
#include "scratch_dir.h"

namespace {

const std::string kSource = PAWHOUSE_SOURCE_DIR;

// Runs a headless script over a scene; the scene arguments pick it.
int runScript(const std::vector<std::string>& scene, const std::string& script, std::string& output) {
  // The scripts count orders from a fresh program's counters.
  pawhouse::ResetClassWideState();
  testsupport::ScratchDir scratch{"characters"};
  std::vector<std::string> args = {"pawhouse", "--headless", "--content", kSource + "/content"};
  args.insert(args.end(), scene.begin(), scene.end());
  for (const std::string& a : {std::string("--script"), kSource + "/tests/scenarios/" + script, std::string("--log"),
                               scratch.path("run.log")})
    args.push_back(a);
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int code = app::runMain(static_cast<int>(argv.size()), argv.data(), {}, out, err);
  output = out.str() + err.str();
  return code;
}

TEST(CharacterScenarios, TheCatIsSetDownOnFloorsAndStairsByTouch) {
  std::string output;
  EXPECT_EQ(runScript({"--scene-file", kSource + "/content/scenes/test_characters.json"}, "characters_floors.txt", output),
            0)
      << output;
}

// Level 1 as a child plays it: a toy into each paw of both characters, a near miss beside a
// paw, the cat carried off the table, and both edges of the table top and the sofa seat.
TEST(CharacterScenarios, BothPawsAndBothEdgesInTheLivingRoom) {
  std::string output;
  EXPECT_EQ(runScript({"--scene", "1"}, "characters_living_room.txt", output), 0) << output;
}

}  // namespace
