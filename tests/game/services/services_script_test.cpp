// A long session played through the program with --analytics: the cat eats, stars are found,
// a delivery box is opened, the stairs go both ways, and a sibling app's page is opened on the map through the gate.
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

// Runs the program on small scripts and judges it from outside, by its exit code, its error text
// and the analytics file it writes. One test holds each written line against the event inventory,
// using this check for the kind of each value. The others write a script to a scratch folder, run
// it headless and read the Outcome. Exit code 0 means that every expectation held, 1 that
// something failed while the script ran, and 2 that the script was refused before it started.
bool isKind(const nlohmann::json& v, platform::ParameterKind kind) {
  switch (kind) {
    case platform::ParameterKind::Text: return v.is_string();
    // Integer is the stricter of the two number kinds: 2 passes as Integer and as Number, while
    // 2.5 passes only as Number.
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
  // A multiset keeps repeated events, so the counts at the end are the number of times each was
  // sent.
  std::multiset<std::string> sent;
  while (std::getline(in, line)) {
    // With exceptions turned off, a malformed line gives a discarded value instead of throwing. It
    // then fails the is_object check, which prints the line.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(j.is_object()) << line;
    // Exactly two members, together with the two contains checks below, leaves no room for an
    // extra key. The contains checks also come first because j is const, and reading a missing key
    // of a const object is undefined.
    ASSERT_EQ(j.size(), 2u) << line;
    ASSERT_TRUE(j.contains("event") && j["event"].is_string()) << line;
    ASSERT_TRUE(j.contains("parameters") && j["parameters"].is_object()) << line;
    const platform::AnalyticsEventEntry* entry = platform::findAnalyticsEvent(j["event"].get<std::string>());
    ASSERT_NE(entry, nullptr) << line;
    // Equal sizes plus the presence of every listed name, checked in the loop, means that no
    // unlisted parameter slips through.
    EXPECT_EQ(j["parameters"].size(), entry->parameters.size()) << line;
    for (const platform::AnalyticsParameterEntry& p : entry->parameters) {
      ASSERT_TRUE(j["parameters"].contains(p.name)) << line;
      EXPECT_TRUE(isKind(j["parameters"][p.name], p.kind)) << line;
    }
    sent.insert(j["event"].get<std::string>());
  }
  EXPECT_EQ(sent.count("Application_Version"), 1u);
  EXPECT_EQ(sent.count("FoodEaten"), 1u);
  EXPECT_EQ(sent.count("FreeStar_Collected"), 2u);
  EXPECT_EQ(sent.count("Reward_Collected_DeliveryBox"), 1u);
  EXPECT_EQ(sent.count("Reward_Opened_DeliveryBox"), 1u);
  EXPECT_EQ(sent.count("SceneChange"), 2u);
  EXPECT_EQ(sent.count("QVFrost_ButtonPressed"), 1u) << "only the press whose gate was passed";
}

}  // namespace

namespace {

std::string write(const testsupport::ScratchDir& dir, const std::string& name, const std::string& text) {
  const std::string path = dir.path(name);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // program reads it. Writing to the same name again replaces the old content.
  std::ofstream(path) << text;
  return path;
}

TEST(ServicesScript, SettingsChangedOrReadAgainReachTheFourthButtonAtOnceAndAHiddenButtonTakesNoFinger) {
  testsupport::ScratchDir dir("services_settings_commands");
  const std::string file = write(dir, "s.json", R"({"MeadowIconShow": false})");
  // The value set by command shows the icon until the reload brings back the file's false. The
  // last line presses a button that is not on show and is meant to fail.
  const std::string script = write(dir, "s.txt",
                                   "load 0\n"
                                   "frames 2\n"
                                   "settings set MeadowIconShow true\n"
                                   "frames 2\n"
                                   "expect /MapCanvas/SiblingApps/Meadow/Icon.active == true\n"
                                   "settings reload\n"
                                   "frames 2\n"
                                   "expect /MapCanvas/SiblingApps/Meadow/Icon.active == false\n"
                                   "expect /MapCanvas/SiblingApps/Frost/Icon.active == false\n"
                                   "# where it would show, a hidden button takes no finger\n"
                                   "tap 48 48 screen\n"
                                   "expect /MapCanvas/ParentalGate/Panel.active == false\n"
                                   "press /MapCanvas/SiblingApps/Frost\n");
  testsupport::Outcome r =
      testsupport::runPawhouse({"--headless", "--scene", "1", "--settings", file, "--script", script});
  // Exit code 1 is wanted here. Together with "1 failure" it shows that only the closing press
  // failed and that every expect before it held.
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("/MapCanvas/SiblingApps/Frost is not on show"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("1 failure"), std::string::npos) << r.err;
}

TEST(ServicesScript, MistakesInTheServiceCommandsStopTheScriptBeforeItRuns) {
  testsupport::ScratchDir dir("services_command_mistakes");
  struct Case {
    const char* line;
    const char* message;
  };
  // Each entry pairs a faulty line with a piece of the message it must bring. 1e999 looks like a
  // number but is beyond the range of a double, so it is refused as a VALUE.
  const Case cases[] = {
      {"settings", "settings takes \"reload\" or \"set KEY VALUE\""},
      {"settings fetch", "not \"fetch\""},
      {"settings reload now", "settings reload takes nothing more"},
      {"settings set FrostIconShow", "settings set takes a KEY and a VALUE"},
      {"settings set FreeStarInterval 1e999", "VALUE"},
      {"press", "press takes the path of a UI element"},
      {"gate maybe", "gate takes \"right\" or \"wrong\""},
  };
  for (const Case& c : cases) {
    const std::string script = write(dir, "s.txt", std::string("frames 1\n") + c.line + "\n");
    testsupport::Outcome r = testsupport::runPawhouse({"--headless", "--scene", "1", "--script", script});
    EXPECT_EQ(r.code, 2) << c.line << "\n" << r.err;
    EXPECT_NE(r.err.find(":2: "), std::string::npos) << c.line << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.line << "\n" << r.err;
  }
}

TEST(ServicesScript, AGateThatIsNotOpenCannotBeAnswered) {
  testsupport::ScratchDir dir("services_gate_closed");
  const std::string script = write(dir, "s.txt", "load 0\nframes 2\ngate right\n");
  testsupport::Outcome r = testsupport::runPawhouse({"--headless", "--scene", "1", "--script", script});
  // The command is well formed, so the script starts and fails only on reaching it: code 1, not
  // the 2 given for a mistake in the script's text.
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("the parental gate is not open"), std::string::npos) << r.err;
}

}  // namespace

namespace {

TEST(ServicesScript, SettingsSetBetweenScenesReachTheFreeStarsAtTheNextLoad) {
  testsupport::ScratchDir dir("services_retune");
  // Unlike the map icons, the free stars take new settings only when a scene loads: right after
  // the set the frequency is not yet 3rd, and after load 0 it is. An interval of 0 is not taken
  // over; the next load gives 10 again, not the 2.5 used before.
  const std::string script = write(dir, "s.txt",
                                   "frames 2\n"
                                   "expect /FreeStars:ECON_FreeStar_Manager.FreeStarInterval == 10\n"
                                   "settings set FreeStarFrequency 3rd\n"
                                   "settings set FreeStarInterval 2.5\n"
                                   "expect /FreeStars:ECON_FreeStar_Manager.FreeStarFrequency == \"\"\n"
                                   "load 0\n"
                                   "expect /FreeStars:ECON_FreeStar_Manager.FreeStarFrequency == 3rd\n"
                                   "expect /FreeStars:ECON_FreeStar_Manager.FreeStarInterval == 2.5\n"
                                   "settings set FreeStarInterval 0\n"
                                   "load 1\n"
                                   "expect /FreeStars:ECON_FreeStar_Manager.FreeStarInterval == 10\n");
  testsupport::Outcome r = testsupport::runPawhouse({"--headless", "--scene", "1", "--script", script});
  EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
