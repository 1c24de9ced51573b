// The character scenarios: headless scripts over the character test scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "engine/data/content.h"
#include "doll_rig.h"
#include "game/ClassWideState.h"
#include "run_pawhouse.h"
#include "scratch_dir.h"

namespace {

const std::string kSource = PAWHOUSE_SOURCE_DIR;

// Runs a headless script over a scene; the scene arguments pick it. A script given by a full
// path runs as it is, otherwise it is one of tests/scenarios/.
int runScript(const std::vector<std::string>& scene, const std::string& script, std::string& output,
              const app::FrontEnds& frontEnds = {}) {
  // The scripts count orders from a fresh program's counters.
  pawhouse::ResetClassWideState();
  testsupport::ScratchDir scratch{"characters"};
  std::vector<std::string> args = {"pawhouse", "--headless", "--content", kSource + "/content"};
  args.insert(args.end(), scene.begin(), scene.end());
  const std::string file = script.front() == '/' ? script : kSource + "/tests/scenarios/" + script;
  for (const std::string& a : {std::string("--script"), file, std::string("--log"), scratch.path("run.log")})
    args.push_back(a);
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int code = app::runMain(static_cast<int>(argv.size()), argv.data(), frontEnds, out, err);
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

// The four newcomers of level 1: a toy into each paw of each, a near miss, the sofa seat and
// the table with both edges, both ends of the room floor, three carried along the house at once,
// and the picture of all six together. The run paints that picture into a scratch folder, not
// over the one in docs/.
TEST(CharacterScenarios, TheNewcomersArePlayedAcrossLevelOne) {
  testsupport::ScratchDir scratch{"newcomers"};
  testsupport::playPictureScript(scratch.dir(), "characters_newcomers.txt", {"--scene", "1"}, 1);
}

}  // namespace
