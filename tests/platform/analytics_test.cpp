// Analytics: the inventory of events and their parameters, the refusal of anything else before
// it reaches the service, and the JSON lines behind --analytics.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/world.h"
#include "platform/analytics.h"
#include "platform/analytics_events.h"
#include "scratch_dir.h"

namespace {

using platform::AnalyticsParameters;

// Guards the list of events the game may send and the path each one takes. An event goes through
// platform::analytics(), is checked against the inventory by name, parameters and kinds, and then
// reaches the installed service or ends as a log line. The tests check the list itself, search the
// game's sources for names missing from it, try the refusals, and read back what a recorder and a
// JSON lines file received. A new event needs an entry in the inventory and a new total in this
// test.
TEST(AnalyticsInventory, HoldsEveryEventOnceWithItsParameters) {
  std::set<std::string> names;
  for (const platform::AnalyticsEventEntry& e : platform::analyticsInventory())
    EXPECT_TRUE(names.insert(e.name).second) << e.name << " twice";
  EXPECT_EQ(names.size(), 28u);
  struct Case {
    const char* event;
    std::vector<std::string> parameters;
  };
  const Case cases[] = {
      {"FreeStar_Collected", {}},
      {"Ad_Complete_TV", {"SceneIndex"}},
      {"Ad_Fail_TV", {"SceneIndex"}},
      {"Start_TimerButton_Oven", {}},
      {"FoodEaten", {"food type", "time eaten"}},
      {"DrinkFinished", {"drink type", "time drunk"}},
      {"SceneChange", {"SceneIndex"}},
      {"QVMeadow_ButtonPressed", {}},
      {"Application_Version", {"Version"}},
  };
  for (const Case& c : cases) {
    const platform::AnalyticsEventEntry* e = platform::findAnalyticsEvent(c.event);
    ASSERT_NE(e, nullptr) << c.event;
    std::vector<std::string> got;
    for (const auto& p : e->parameters) got.push_back(p.name);
    EXPECT_EQ(got, c.parameters) << c.event;
  }
}

// Every event name the game writes out in full is one of the inventory (names made up of parts,
// such as the delivery containers', are checked by the scripted session).
TEST(AnalyticsInventory, EveryEventTheGameNamesIsInIt) {
  // Ends in the opening quote, so only calls that start with a literal match; the name is the text
  // up to the next quote. A literal joined to another part at the call would be looked up as that
  // first part alone.
  const std::string call = "customEvent(\"";
  int found = 0;
  for (const auto& f : std::filesystem::recursive_directory_iterator(std::string(PAWHOUSE_SOURCE_DIR) + "/src/game")) {
    // Only .cpp files are searched, so a call written in a header is not checked here.
    if (f.path().extension() != ".cpp") continue;
    std::ifstream in(f.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
      const size_t begin = at + call.size(), end = text.find('"', begin);
      ASSERT_NE(end, std::string::npos) << f.path();
      const std::string name = text.substr(begin, end - begin);
      ++found;
      EXPECT_NE(platform::findAnalyticsEvent(name), nullptr) << name << " in " << f.path();
    }
  }
  // Keeps the test from passing with nothing checked, for example after the call was renamed.
  EXPECT_GT(found, 0);
}

// A number parameter takes 12 as well as 12.5, but an integer parameter refuses even 2.0. Names
// are matched with their case, a missing parameter is refused, and so is one too many.
TEST(AnalyticsInventory, RefusesWhatIsNotListedAsItIsListed) {
  struct Case {
    const char* event;
    AnalyticsParameters parameters;
    const char* refusal;  // empty: may be sent
  };
  const Case cases[] = {
      {"StarMeter_Filled", {}, ""},
      {"SceneChange", {{"SceneIndex", 2}}, ""},
      {"FoodEaten", {{"food type", std::string("Cake")}, {"time eaten", 12.5}}, ""},
      {"FoodEaten", {{"food type", std::string("Cake")}, {"time eaten", 12}}, ""},
      {"Application_Version", {{"Version", std::string("1.0")}}, ""},
      {"DeviceId", {}, "\"DeviceId\" is not an event of the inventory"},
      {"sceneChange", {{"SceneIndex", 2}}, "not an event of the inventory"},
      {"SceneChange", {}, "needs the parameter \"SceneIndex\""},
      {"SceneChange", {{"SceneIndex", 2.0}}, "parameter \"SceneIndex\" must be an integer"},
      {"FoodEaten", {{"food type", 3}, {"time eaten", 1.0}}, "parameter \"food type\" must be a text"},
      {"StarMeter_Filled", {{"player", std::string("Ann")}}, "has no parameter \"player\""},
      {"SceneChange", {{"SceneIndex", 1}, {"path", std::string("/home")}}, "has no parameter \"path\""},
  };
  for (const Case& c : cases) {
    const std::string why = platform::analyticsRefusal(c.event, c.parameters);
    // Needs its own comparison, because a search for an empty text succeeds in any message and
    // would let a refusal pass.
    if (std::string(c.refusal).empty()) {
      EXPECT_EQ(why, "") << c.event;
    } else {
      EXPECT_NE(why.find(c.refusal), std::string::npos) << c.event << ": " << why;
    }
  }
}

TEST(Analytics, AnEventOutsideTheInventoryNeverReachesTheServiceAndIsLoggedOnce) {
  // The refusals are read from this world's log, so it has to exist before the events are sent.
  engine::World w;
  platform::RecordingAnalytics recorder;
  const platform::ScopedAnalytics use(&recorder);
  // Sent through platform::analytics() and not to the recorder directly, since the check sits in
  // front of the service.
  platform::analytics().customEvent("ChildName", {{"name", std::string("Ann")}});
  // One parameter too many refuses the whole event; it is not sent with the extra one removed. Of
  // the three calls only the last arrives.
  platform::analytics().customEvent("SceneChange", {{"SceneIndex", 1}, {"name", std::string("Ann")}});
  platform::analytics().customEvent("SceneChange", {{"SceneIndex", 1}});
  ASSERT_EQ(recorder.sent.size(), 1u);
  EXPECT_EQ(recorder.sent[0].name, "SceneChange");
  EXPECT_TRUE(w.log().contains("analytics: refused, not sent: \"ChildName\" is not an event of the inventory"));
  EXPECT_TRUE(w.log().contains("analytics: refused, not sent: \"SceneChange\" has no parameter \"name\""));
}

TEST(Analytics, EachEventIsOneLineOfJsonWithItsNameAndParametersOnly) {
  testsupport::ScratchDir dir("analytics_lines");
  const std::string path = dir.path("events.jsonl");
  {
    // The inner block ends the file object's life, so its lines are written out before the file is
    // read below.
    platform::JsonLinesAnalytics file(path);
    ASSERT_TRUE(file.isOpen());
    const platform::ScopedAnalytics use(&file);
    // The quotes inside the value check that the writer escapes them.
    platform::analytics().customEvent("DrinkFinished", {{"drink type", std::string("Milk \"full\"")}, {"time drunk", 3.25}});
    platform::analytics().customEvent("Nope", {});
    platform::analytics().customEvent("StarMeter_Filled", {});
  }
  std::ifstream in(path);
  std::string line;
  std::vector<nlohmann::json> lines;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  // Three calls but two lines: the refused event leaves no blank or partial line.
  ASSERT_EQ(lines.size(), 2u);
  // Compares parsed values, so the order of keys and the spacing in the file do not matter.
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"event": "DrinkFinished",
                                                "parameters": {"drink type": "Milk \"full\"", "time drunk": 3.25}})"));
  EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"event": "StarMeter_Filled", "parameters": {}})"));
}

}  // namespace
