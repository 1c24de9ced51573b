// The TV script on level 1: a video becomes available, the child opens the TV, watches to the
// end and sends the star into the meter; a second video closed early earns nothing. Its
// pictures are the README's; the same play on a 4:3 tablet and a 20:9 phone.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/data/content.h"
#include "run_pawhouse.h"
#include "scratch_dir.h"

namespace {

TEST(TVScript, AVideoWatchedOnTheTVPutsAStarInTheMeter) {
  testsupport::ScratchDir scratch("tv_script");
  testsupport::playPictureScript(scratch.dir(), "tv.txt", {"--scene", "1", "--ads", "none"}, 4);
}

TEST(TVScript, TheTVPlaysOnEveryScreenShape) {
  testsupport::ScratchDir scratch("tv_shapes");
  const std::string source = PAWHOUSE_SOURCE_DIR;
  std::string text;
  ASSERT_TRUE(engine::readTextFile(source + "/tests/scenarios/tv.txt", text));
  std::string played;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("screenshot ", 0) != 0) played += line + "\n";
  const std::string script = (scratch.dir() / "tv.txt").string();
  std::ofstream(script) << played;
  for (const char* size : {"1024x768", "2400x1080"}) {
    SCOPED_TRACE(size);
    testsupport::Outcome r = testsupport::runPawhouse({"--headless", "--content", source + "/content", "--scene", "1", "--ads",
                                                       "none", "--size", size, "--log", (scratch.dir() / "log.txt").string(),
                                                       "--script", script});
    EXPECT_EQ(r.code, 0) << r.err;
  }
}

}  // namespace
