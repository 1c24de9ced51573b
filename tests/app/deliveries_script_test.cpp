// The deliveries script: a visitor of each kind at the front door, each container collected and
// opened, and what came still there after a trip upstairs; it paints the README's pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/data/content.h"
#include "run_pawhouse.h"
#include "scratch_dir.h"

namespace {

TEST(DeliveriesScript, EachVisitorBringsAContainerThatOpensAndTheGiftsStay) {
  testsupport::ScratchDir scratch{"deliveries"};
  // No videos: a lively TV's sparkles would draw from the seeded random ahead of the gift draw
  // whose result the script names.
  testsupport::playPictureScript(scratch.dir(), "deliveries.txt", {"--scene", "1", "--ads", "none"}, 9);
}

// The same play on a 4:3 tablet and a 20:9 phone: the meter hangs at the top, 250 reference
// pixels right of the middle and 80 below the top, scaled with the screen's height; the door and
// the containers are found in world units wherever the screen's edges are.
TEST(DeliveriesScript, TheDeliveriesPlayOnEveryScreenShape) {
  testsupport::ScratchDir scratch{"deliveries_shapes"};
  const std::string source = PAWHOUSE_SOURCE_DIR;
  std::string text;
  ASSERT_TRUE(engine::readTextFile(source + "/tests/scenarios/deliveries.txt", text));
  struct Shape {
    const char* size;
    const char* meterTap;
  };
  for (const Shape& shape : {Shape{"1024x768", "tap 779 683 screen"}, Shape{"2400x1080", "tap 1575 960 screen"}}) {
    SCOPED_TRACE(shape.size);
    std::string played;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("screenshot ", 0) == 0) continue;
      played += (line == "tap 890 640 screen" ? std::string(shape.meterTap) : line) + "\n";
    }
    const std::string script = (scratch.dir() / "deliveries.txt").string();
    std::ofstream(script) << played;
    testsupport::Outcome r = testsupport::runPawhouse({"--headless", "--content", source + "/content", "--scene", "1",
                                                       "--ads", "none", "--size", shape.size, "--log", (scratch.dir() / "log.txt").string(),
                                                       "--script", script});
    EXPECT_EQ(r.code, 0) << r.err;
  }
}

// The script's command for a waiting delivery: its words are checked when the script is read,
// and a scene without the reward meter (the map) makes it fail rather than pass unseen.
TEST(DeliveriesScript, TheRewardCommandChecksItsWordsAndNeedsTheMeter) {
  testsupport::ScratchDir scratch{"reward_command"};
  const std::string source = PAWHOUSE_SOURCE_DIR;
  struct Case {
    const char* scene;
    const char* line;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"1", "reward add", 0, ""},
      {"1", "reward", 2, "wrong number of arguments"},
      {"1", "reward take", 2, "reward takes \"add\""},
      {"0", "reward add", 1, "no reward meter in play"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string script = (scratch.dir() / "reward.txt").string();
    std::ofstream(script) << "frames 2\n" << c.line << "\nexpect \"/PERSISTENCE/HUD/RewardMeter:UI_Reward_Meter.rewardCounter\" == 1\n";
    testsupport::Outcome r = testsupport::runPawhouse({"--headless", "--content", source + "/content", "--scene", c.scene,
                                                       "--log", (scratch.dir() / "log.txt").string(), "--script", script});
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace
