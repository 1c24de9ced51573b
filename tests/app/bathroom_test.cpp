// The bathroom of level 1 and the kitchen-roll holder: the scenario a child plays through them,
// and the README pictures, both from their scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "engine/data/content.h"
#include "game/ClassWideState.h"
#include "run_pawhouse.h"
#include "scratch_dir.h"

namespace {

using namespace pawhouse;

const std::string kSource = PAWHOUSE_SOURCE_DIR;

using testsupport::Outcome;
using testsupport::runPawhouse;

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
  testsupport::playPictureScript(dir, "bathroom_screenshots.txt", {"--scene", "1"}, 3);
}

}  // namespace
