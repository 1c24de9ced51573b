// Headless scripts over the real level 1, through the pawhouse program itself.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/runner/runner.h"
#include "scratch_dir.h"

namespace pawhouse {
namespace {

class InteractionScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(InteractionScenarioTest, TheScriptPlaysThroughLevelOneAndEveryCheckHolds) {
  const std::string src = PAWHOUSE_SOURCE_DIR;
  testsupport::ScratchDir scratch{"interaction"};
  const std::string log = scratch.path("run.log");
  const std::string script = src + "/tests/scenarios/" + GetParam() + ".txt";
  const std::string content = src + "/content";
  const char* argv[] = {"pawhouse", "--headless", "--content", content.c_str(), "--scene", "1",
                        "--log",    log.c_str(),  "--script",  script.c_str()};
  std::ostringstream out, err;
  const int code = app::runMain(static_cast<int>(std::size(argv)), argv, {}, out, err);
  EXPECT_EQ(code, 0) << GetParam() << "\n" << err.str() << out.str();
}

// Two fingers carry two toys, the view is panned and the lamp switched; then a small child's
// play: two fingers on one toy, a near miss beside a toy, a level load with a toy held.
INSTANTIATE_TEST_SUITE_P(Scripts, InteractionScenarioTest,
                         ::testing::Values("interaction_two_finger_drag", "interaction_small_hands"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace pawhouse
