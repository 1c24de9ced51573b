// The headless two-finger drag over the real level 1, through the pawhouse program itself.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/runner/runner.h"
#include "scratch_dir.h"

namespace pawhouse {
namespace {

TEST(InteractionScenarioTest, TwoFingersCarryTwoToysPanTheViewAndSwitchTheLampInLevelOne) {
  const std::string src = PAWHOUSE_SOURCE_DIR;
  testsupport::ScratchDir scratch{"interaction"};
  const std::string log = scratch.path("run.log");
  const std::string script = src + "/tests/scenarios/interaction_two_finger_drag.txt";
  const std::string content = src + "/content";
  const char* argv[] = {"pawhouse", "--headless", "--content", content.c_str(), "--scene", "1",
                        "--log",    log.c_str(),  "--script",  script.c_str()};
  std::ostringstream out, err;
  const int code = app::runMain(static_cast<int>(std::size(argv)), argv, {}, out, err);
  EXPECT_EQ(code, 0) << err.str() << out.str();
}

}  // namespace
}  // namespace pawhouse
