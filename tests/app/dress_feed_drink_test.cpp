// The dressing-up, eating and drinking script played on level 1: it passes its own checks, paints
// its pictures, and sends each analytics event once for each thing eaten and each bottle emptied.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/runner.h"
#include "game/ClassWideState.h"
#include "scratch_dir.h"
#ifdef PAWHOUSE_HAS_PAINTER
#include "app/painter/painter.h"
#endif

namespace {

const std::string kSource = PAWHOUSE_SOURCE_DIR;

TEST(DressFeedDrinkScript, TheCatIsFedGivenDrinksAndDressedWithOneEventForEachMeal) {
  testsupport::ScratchDir scratch("dress_feed_drink");
  const std::filesystem::path dir = scratch.dir();
  std::ifstream in(kSource + "/tests/scenarios/dress_feed_drink.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string script = text.str();
  // The pictures go to the scratch folder instead of docs/.
  int pictures = 0;
  for (size_t at = script.find("screenshot docs/"); at != std::string::npos; at = script.find("screenshot docs/", at)) {
    script.replace(at, 16, "screenshot " + dir.string() + "/");
    ++pictures;
  }
  ASSERT_GE(pictures, 2);
  const std::string shots = (dir / "script.txt").string();
  std::ofstream(shots) << script;
  const std::string events = (dir / "events.jsonl").string();

  app::FrontEnds fe;
#ifdef PAWHOUSE_HAS_PAINTER
  fe.screenshot = app::saveScreenshot;
#else
  fe.screenshot = [](engine::World&, const std::string& png, int, int, std::string*) {
    return static_cast<bool>(std::ofstream(png) << "png");
  };
#endif
  pawhouse::ResetClassWideState();
  const std::vector<std::string> args{"pawhouse", "--headless", "--content", kSource + "/content", "--scene", "1",
                                      "--log", (dir / "log.txt").string(), "--analytics", events, "--script", shots};
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  EXPECT_EQ(app::runMain(static_cast<int>(argv.size()), argv.data(), fe, out, err), 0) << err.str();

  std::ifstream lines(events);
  std::vector<nlohmann::json> sent;
  for (std::string line; std::getline(lines, line);) sent.push_back(nlohmann::json::parse(line));
  std::vector<std::string> eaten;
  int finished = 0;
  for (const auto& e : sent) {
    if (e["event"] == "FoodEaten") eaten.push_back(e["parameters"]["food type"]);
    if (e["event"] == "DrinkFinished") ++finished;
    EXPECT_TRUE(e["parameters"].begin().value().is_string());
  }
  EXPECT_EQ(eaten, (std::vector<std::string>{"Cake", "Slice"}));
  EXPECT_EQ(finished, 0);  // the bottle still holds a glassful
}

}  // namespace
