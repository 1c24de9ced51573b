// The dressing-up, eating and drinking script played on level 1: it passes its own checks, paints
// its pictures, and sends each analytics event once for each thing eaten and each bottle emptied.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run_pawhouse.h"
#include "scratch_dir.h"

namespace {

TEST(DressFeedDrinkScript, TheCatIsFedGivenDrinksAndDressedWithOneEventForEachMeal) {
  testsupport::ScratchDir scratch("dress_feed_drink");
  const std::filesystem::path dir = scratch.dir();
  const std::string events = (dir / "events.jsonl").string();
  testsupport::playPictureScript(dir, "dress_feed_drink.txt", {"--scene", "1", "--analytics", events}, 2);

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
