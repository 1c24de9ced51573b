// The character scenarios: headless scripts over the character test scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "engine/data/content.h"
#ifdef PAWHOUSE_HAS_PAINTER
#include "app/painter/painter.h"
#endif
#include "doll_rig.h"
#include "game/ClassWideState.h"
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
  std::string text;
  ASSERT_TRUE(engine::readTextFile(kSource + "/tests/scenarios/characters_newcomers.txt", text));
  const std::string from = "screenshot docs/";
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << "the script paints the picture of all six for docs/";
  const size_t end = text.find('\n', at);
  const std::string picture = text.substr(at + from.size(), end - at - from.size());
  text.replace(at, from.size(), "screenshot " + scratch.dir().string() + "/");
  const std::string script = scratch.path("newcomers.txt");
  std::ofstream(script) << text;

  app::FrontEnds fe;
#ifdef PAWHOUSE_HAS_PAINTER
  fe.screenshot = app::saveScreenshot;
#else
  fe.screenshot = [](engine::World&, const std::string& png, int, int, std::string*) {
    return static_cast<bool>(std::ofstream(png) << "png");
  };
#endif
  std::string output;
  EXPECT_EQ(runScript({"--scene", "1"}, script, output, fe), 0) << output;
  std::error_code ec;
  EXPECT_GT(std::filesystem::file_size(scratch.dir() / picture, ec), 0u) << picture;
}

}  // namespace
