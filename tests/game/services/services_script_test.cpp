// A long session played through the program with --analytics: the cat eats, stars are found,
// the stairs go both ways, and a sibling app's page is opened on the map through the gate.
// Every line written is one JSON object with an event of the inventory and exactly its
// parameters, of their kinds, and nothing else.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/analytics_events.h"
#include "run_pawhouse.h"
#include "scratch_dir.h"

namespace {

bool isKind(const nlohmann::json& v, platform::ParameterKind kind) {
  switch (kind) {
    case platform::ParameterKind::Text: return v.is_string();
    case platform::ParameterKind::Integer: return v.is_number_integer();
    case platform::ParameterKind::Number: return v.is_number();
  }
  return false;
}

TEST(ServicesScript, ASessionWritesOnlyInventoryEventsWithTheirParameters) {
  testsupport::ScratchDir scratch("services_script");
  const std::string settings = std::string(PAWHOUSE_SOURCE_DIR) + "/tests/scenarios/services_settings.json";
  const std::string events = scratch.path("events.jsonl");
  testsupport::playPictureScript(scratch.dir(), "services.txt",
                                 {"--scene", "1", "--settings", settings, "--analytics", events}, 2);

  std::ifstream in(events);
  std::string line;
  std::multiset<std::string> sent;
  while (std::getline(in, line)) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(j.is_object()) << line;
    ASSERT_EQ(j.size(), 2u) << line;
    ASSERT_TRUE(j.contains("event") && j["event"].is_string()) << line;
    ASSERT_TRUE(j.contains("parameters") && j["parameters"].is_object()) << line;
    const platform::AnalyticsEventSpec* spec = platform::findAnalyticsEvent(j["event"].get<std::string>());
    ASSERT_NE(spec, nullptr) << line;
    EXPECT_EQ(j["parameters"].size(), spec->parameters.size()) << line;
    for (const platform::AnalyticsParameterSpec& p : spec->parameters) {
      ASSERT_TRUE(j["parameters"].contains(p.name)) << line;
      EXPECT_TRUE(isKind(j["parameters"][p.name], p.kind)) << line;
    }
    sent.insert(j["event"].get<std::string>());
  }
  EXPECT_EQ(sent.count("Application_Version"), 1u);
  EXPECT_EQ(sent.count("FoodEaten"), 1u);
  EXPECT_EQ(sent.count("FreeStar_Collected"), 2u);
  EXPECT_EQ(sent.count("SceneChange"), 2u);
  EXPECT_EQ(sent.count("QVFrost_ButtonPressed"), 1u) << "only the press whose gate was passed";
}

}  // namespace
