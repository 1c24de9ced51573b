// The stars script played on level 1 with settings that bring five stars a second apart: the
// child collects them until the meter is full, the celebration adds one delivery, and a tap on
// the reward meter takes the view to the front door. Its pictures are the README's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_pawhouse.h"
#include "scratch_dir.h"

namespace {

TEST(StarsScript, StarsFoundFillTheMeterWhichCelebratesAndLeavesOneDeliveryWaiting) {
  testsupport::ScratchDir scratch("stars_script");
  const std::string settings = std::string(PAWHOUSE_SOURCE_DIR) + "/tests/scenarios/stars_settings.json";
  testsupport::playPictureScript(scratch.dir(), "stars.txt", {"--scene", "1", "--settings", settings}, 4);
}

}  // namespace
