// Remote settings: keyed reads with their defaults, the JSON file behind --settings and its
// errors, and the program starting with every default when the file is broken.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/remote_settings.h"
#include "run_pawhouse.h"
#include "scratch_dir.h"

namespace {

using platform::JsonFileRemoteSettings;

// Tests the keyed settings store alone, then its JSON file, then the whole program started with
// such a file. Reads never fail: a missing key or a value of another kind gives the caller's
// default. Loading returns an empty text on success and otherwise a message naming the file. This
// helper replaces the named file and returns its path; the stream is a temporary, closed at the
// end of its statement, so the file is complete before anyone loads it.
std::string write(const testsupport::ScratchDir& dir, const std::string& name, const std::string& text) {
  const std::string path = dir.path(name);
  std::ofstream(path) << text;
  return path;
}

TEST(RemoteSettings, EachReadGivesItsDefaultWhenTheKeyIsMissingOrOfAnotherKind) {
  platform::MemoryRemoteSettings s;
  s.set("FreeStarFrequency", std::string("High"));
  s.set("FreeStarInterval", 4.5);
  s.set("FrostIconShow", true);
  EXPECT_EQ(s.getString("FreeStarFrequency"), "High");
  EXPECT_EQ(s.getFloat("FreeStarInterval"), 4.5f);
  EXPECT_TRUE(s.getBool("FrostIconShow"));
  EXPECT_EQ(s.getString("Missing"), "");
  EXPECT_EQ(s.getFloat("Missing"), 0);
  EXPECT_FALSE(s.getBool("Missing"));
  // Nothing is converted between kinds: the stored "High" gives the 7 passed in, not 0.
  EXPECT_EQ(s.getFloat("FreeStarFrequency", 7), 7) << "a text is not a number";
  EXPECT_EQ(s.getString("FreeStarInterval", "none"), "none");
  EXPECT_FALSE(s.getBool("FreeStarInterval"));
}

// No service is installed in this test, so the reads go to the stand-by that knows no keys.
TEST(RemoteSettings, NoServiceInstalledGivesEveryDefault) {
  EXPECT_EQ(platform::remoteSettings().getString("FreeStarFrequency"), "");
  EXPECT_EQ(platform::remoteSettings().getFloat("FreeStarInterval"), 0);
}

TEST(RemoteSettings, SubscribersHearOfUpdates) {
  platform::MemoryRemoteSettings s;
  int heard = 0;
  // Only its address matters, as the key under which the subscription is held.
  int owner = 0;
  // Adds 1 while the switch is missing and 10 once it is true, so 11 shows that both updates were
  // heard and that the second one read the new value.
  s.updated.add(&owner, [&] { heard += s.getBool("MeadowIconShow") ? 10 : 1; });
  s.notifyUpdated();
  s.set("MeadowIconShow", true);
  s.notifyUpdated();
  EXPECT_EQ(heard, 11);
}

TEST(RemoteSettings, AFileOfTextsNumbersAndSwitchesIsRead) {
  testsupport::ScratchDir dir("settings_good");
  JsonFileRemoteSettings s;
  EXPECT_EQ(s.load(write(dir, "s.json", R"({"FreeStarFrequency": "Low", "FreeStarInterval": 3, "FrostIconShow": true})")),
            "");
  EXPECT_EQ(s.getString("FreeStarFrequency"), "Low");
  // The file holds the whole number 3, which must be readable as a float.
  EXPECT_EQ(s.getFloat("FreeStarInterval"), 3);
  EXPECT_TRUE(s.getBool("FrostIconShow"));
}

// Two of the rows hold a good "High" ahead of the faulty part. It must be dropped too: a file
// counts as a whole or not at all.
TEST(RemoteSettings, ABadFileIsReportedWithItsNameAndLeavesEveryDefault) {
  testsupport::ScratchDir dir("settings_bad");
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"{\"FreeStarFrequency\": \"High\",\n \"FreeStarInterval\": }", "bad JSON at line 2"},
      {"[1, 2]", "expected an object of settings"},
      {R"({"FreeStarFrequency": "High", "FreeStarInterval": [10]})", "setting \"FreeStarInterval\": expected a text"},
      {R"({"FreeStarInterval": null})", "setting \"FreeStarInterval\""},
  };
  for (const Case& c : cases) {
    JsonFileRemoteSettings s;
    const std::string path = write(dir, "s.json", c.text);
    const std::string why = s.load(path);
    // The message has to name both the file and the reason, as it is all the person starting the
    // program gets to see.
    EXPECT_NE(why.find(path), std::string::npos) << why;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_EQ(s.getString("FreeStarFrequency"), "") << c.text;
  }
  JsonFileRemoteSettings s;
  // Never written, so this is the case of a file that cannot be opened.
  const std::string missing = dir.path("none.json");
  EXPECT_NE(s.load(missing).find(missing), std::string::npos);
}

// A broken file must not stop the program: it exits with 0, names the file on the error output,
// and the free stars run with an empty frequency and the interval of 10.
TEST(RemoteSettings, TheProgramStartsWithEveryDefaultWhenItsSettingsFileIsBroken) {
  testsupport::ScratchDir dir("settings_program");
  const std::string broken = write(dir, "broken.json", "{\"FreeStarFrequency\": ");
  const std::string script = write(dir, "check.txt",
                                   "frames 2\n"
                                   "expect /FreeStars:ECON_FreeStar_Manager.FreeStarFrequency == \"\"\n"
                                   "expect /FreeStars:ECON_FreeStar_Manager.FreeStarInterval == 10\n");
  testsupport::Outcome r =
      testsupport::runPawhouse({"--headless", "--scene", "1", "--settings", broken, "--script", script});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("the remote settings are not used"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(broken), std::string::npos) << r.err;
}

// The whole path in the real program: "Low" plans 2 stars, and the interval of 2 replaces the
// default of 10.
TEST(RemoteSettings, TheProgramHandsTheFilesSettingsToTheFreeStars) {
  testsupport::ScratchDir dir("settings_used");
  const std::string file = write(dir, "s.json", R"({"FreeStarFrequency": "Low", "FreeStarInterval": 2})");
  const std::string script = write(dir, "check.txt",
                                   "frames 2\n"
                                   "expect /FreeStars:ECON_FreeStar_Manager.FreeStarFrequency == Low\n"
                                   "expect /FreeStars:ECON_FreeStar_Manager.FreeStarInterval == 2\n"
                                   "expect /FreeStars:ECON_FreeStar_Manager.numberOfFreeStarsToDisplay == 2\n");
  testsupport::Outcome r = testsupport::runPawhouse({"--headless", "--scene", "1", "--settings", file, "--script", script});
  EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace

namespace {

TEST(RemoteSettings, AReloadReadsTheFileAgainAndTellsSubscribers) {
  testsupport::ScratchDir dir("settings_reload");
  const std::string path = write(dir, "s.json", R"({"MeadowIconShow": false})");
  JsonFileRemoteSettings s;
  ASSERT_EQ(s.load(path), "");
  int heard = 0;
  int owner = 0;
  // Subscribed after the first load, so only the two reloads are counted.
  s.updated.add(&owner, [&] { ++heard; });
  write(dir, "s.json", R"({"MeadowIconShow": true})");
  EXPECT_EQ(s.reload(), "");
  EXPECT_TRUE(s.getBool("MeadowIconShow"));
  write(dir, "s.json", "{");
  // The failed reload also clears the true read just before, and it still tells the subscribers,
  // who then read defaults.
  EXPECT_NE(s.reload().find(path), std::string::npos);
  EXPECT_FALSE(s.getBool("MeadowIconShow")) << "a broken file leaves every default";
  EXPECT_EQ(heard, 2);
}

// With no path to read, a reload reports no error and leaves values set in code alone, but
// subscribers are still told.
TEST(RemoteSettings, AReloadWithoutAFileKeepsWhatIsSet) {
  JsonFileRemoteSettings s;
  s.set("FrostIconShow", true);
  int heard = 0;
  int owner = 0;
  s.updated.add(&owner, [&] { ++heard; });
  EXPECT_EQ(s.reload(), "");
  EXPECT_TRUE(s.getBool("FrostIconShow"));
  EXPECT_EQ(heard, 1);
}

}  // namespace
