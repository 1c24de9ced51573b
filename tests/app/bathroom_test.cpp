// The bathroom of level 1 and the kitchen-roll holder: the scenario a child plays through them,
// and the README pictures, both from their scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "engine/data/content.h"
#include "game/ClassWideState.h"
#include "scratch_dir.h"
#ifdef PAWHOUSE_HAS_PAINTER
#include "app/painter/painter.h"
#endif

namespace {

using namespace pawhouse;

const std::string kSource = PAWHOUSE_SOURCE_DIR;

struct Outcome {
  int code;
  std::string err;
};

// A run stands for a fresh process.
Outcome runPawhouse(const std::vector<std::string>& args, const app::FrontEnds& fe = {}) {
  ResetClassWideState();
  std::vector<const char*> argv{"pawhouse"};
  for (auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  int code = app::runMain(static_cast<int>(argv.size()), argv.data(), fe, out, err);
  return {code, err.str()};
}

struct BathroomScripts : ::testing::Test {
  testsupport::ScratchDir scratch{"bathroom"};
  const std::filesystem::path dir = scratch.dir();
  std::string path(const std::string& name) const { return (dir / name).string(); }
};

TEST_F(BathroomScripts, AChildPlaysThroughTheBathroomAndTheKitchenRollAndEveryCheckHolds) {
  Outcome r = runPawhouse({"--headless", "--content", kSource + "/content", "--scene", "1", "--log",
                           path("log.txt"), "--script", kSource + "/tests/scenarios/bathroom.txt"});
  EXPECT_EQ(r.code, 0) << r.err;
}

// The pictures go to a scratch folder here, so that a test run never rewrites the committed ones.
TEST_F(BathroomScripts, TheScreenshotScriptPlaysAndPaintsEachPicture) {
  std::string text;
  ASSERT_TRUE(engine::readTextFile(kSource + "/tests/scenarios/bathroom_screenshots.txt", text));
  const std::string from = "screenshot docs/";
  std::vector<std::string> pictures;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    size_t end = text.find('\n', at);
    pictures.push_back(text.substr(at + from.size(), end - at - from.size()));
    text.replace(at, from.size(), "screenshot " + dir.string() + "/");
    at = text.find('\n', at);
  }
  ASSERT_EQ(pictures.size(), 3u) << "the script writes the README's bathroom pictures to docs/";
  std::ofstream(path("shots.txt")) << text;

  app::FrontEnds fe;
#ifdef PAWHOUSE_HAS_PAINTER
  fe.screenshot = app::saveScreenshot;
#else
  fe.screenshot = [](engine::World&, const std::string& png, int, int, std::string*) {
    return static_cast<bool>(std::ofstream(png) << "png");
  };
#endif
  Outcome r = runPawhouse({"--headless", "--content", kSource + "/content", "--scene", "1", "--log",
                           path("log.txt"), "--script", path("shots.txt")},
                          fe);
  EXPECT_EQ(r.code, 0) << r.err;
  for (const std::string& p : pictures) {
    std::error_code ec;
    EXPECT_GT(std::filesystem::file_size(dir / p, ec), 0u) << p;
  }
}

}  // namespace
