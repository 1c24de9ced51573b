// The prop scenarios over the props test scene, run as the headless program runs them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/runner/runner.h"

namespace {

const std::string kSource = PAWHOUSE_SOURCE_DIR;

class PropScenarioTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PropScenarioTest, RunsClean) {
  const std::string script = kSource + "/tests/scenarios/" + GetParam() + ".txt";
  std::vector<std::string> args{"pawhouse",     "--headless", "--content", kSource + "/content", "--scene-file",
                                kSource + "/content/scenes/test_props.json", "--log", "/dev/null",
                                "--script",     script};
  // The pointers borrow the strings in args, so args must not grow or change once this loop has
  // run.
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  // Both output streams are captured, so a failing scenario shows what the runner wrote to err
  // beside its exit code.
  const int code = app::runMain(static_cast<int>(argv.size()), argv.data(), {}, out, err);
  EXPECT_EQ(code, 0) << err.str();
}

// The lambda names each test after its script; googletest accepts just letters, digits and
// underscores there, so a script named with a hyphen would not do.
INSTANTIATE_TEST_SUITE_P(PropScenarios, PropScenarioTest, ::testing::Values("props_drop", "props_paw", "props_bin"),
                         [](const auto& info) { return info.param; });

}  // namespace
