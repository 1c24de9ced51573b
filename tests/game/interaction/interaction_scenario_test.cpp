// The headless two-finger drag over the real level 1, through the pawhouse program itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/runner/runner.h"

namespace pawhouse {
namespace {

TEST(InteractionScenarioTest, TwoFingersCarryTwoToysPanTheViewAndSwitchTheLampInLevelOne) {
  const std::string src = PAWHOUSE_SOURCE_DIR;
  const std::string log =
      (std::filesystem::temp_directory_path() / ("pawhouse_interaction_" + std::to_string(::getpid()) + ".log")).string();
  const std::string script = src + "/tests/scenarios/interaction_two_finger_drag.txt";
  const std::string content = src + "/content";
  const char* argv[] = {"pawhouse", "--headless", "--content", content.c_str(), "--scene", "1",
                        "--log",    log.c_str(),  "--script",  script.c_str()};
  std::ostringstream out, err;
  const int code = app::runMain(static_cast<int>(std::size(argv)), argv, {}, out, err);
  EXPECT_EQ(code, 0) << err.str() << out.str();
  std::filesystem::remove(log);
}

}  // namespace
}  // namespace pawhouse
