// The open-link service: the store pages come from the build settings alone, a build without a
// link opens nothing, and the local service only writes a log line.
#include <gtest/gtest.h>

#include "engine/world.h"
#include "platform/build_settings.h"
#include "platform/open_link.h"

namespace {

using platform::SiblingApp;

// Checks how a sibling app's store page is found and opened: openStorePage looks up the app's link
// in the build settings in force, then hands it to the installed link service or refuses with a
// log line. These settings are a copy of the current ones with known links and an empty one for
// Meadow, and tests put them in force for their own scope.
platform::BuildSettings links() {
  platform::BuildSettings b = platform::buildSettings();
  b.storeLinkFrost = "store://frost";
  b.storeLinkLantern = "store://lantern";
  b.storeLinkHarbor = "store://harbor";
  b.storeLinkMeadow = "";
  return b;
}

// The apps are opened in another order than the links are set, so a mixed-up link would show in
// the list.
TEST(OpenLink, EachSiblingAppOpensItsOwnStorePageFromTheBuildSettings) {
  engine::World w;
  const platform::ScopedBuildSettings build(links());
  platform::RecordingOpenLink recorder;
  const platform::ScopedOpenLink use(&recorder);
  EXPECT_TRUE(platform::openStorePage(SiblingApp::Harbor));
  EXPECT_TRUE(platform::openStorePage(SiblingApp::Frost));
  EXPECT_TRUE(platform::openStorePage(SiblingApp::Lantern));
  EXPECT_EQ(recorder.opened, (std::vector<std::string>{"store://harbor", "store://frost", "store://lantern"}));
}

// An empty link makes the call return false before the service is asked.
TEST(OpenLink, ABuildWithoutALinkOpensNothingAndSaysSo) {
  engine::World w;
  const platform::ScopedBuildSettings build(links());
  platform::RecordingOpenLink recorder;
  const platform::ScopedOpenLink use(&recorder);
  EXPECT_FALSE(platform::openStorePage(SiblingApp::Meadow));
  EXPECT_TRUE(recorder.opened.empty());
  EXPECT_TRUE(w.log().contains("open link: this build has no store link for Meadow, nothing opened"));
}

// No recorder is installed here, so the default service takes the link.
TEST(OpenLink, TheLocalServiceOnlyWritesTheLinkToTheLog) {
  engine::World w;
  const platform::ScopedBuildSettings build(links());
  platform::openStorePage(SiblingApp::Frost);
  EXPECT_TRUE(w.log().contains("open link: store://frost"));
}

// Uses the build's own settings with no override, so a build that lacks one link or its version
// fails here.
TEST(OpenLink, TheBuildCarriesAStorePageForEveryAppAndItsVersion) {
  const platform::BuildSettings& b = platform::buildSettings();
  for (SiblingApp app : {SiblingApp::Frost, SiblingApp::Lantern, SiblingApp::Harbor, SiblingApp::Meadow})
    EXPECT_FALSE(platform::storeLink(app).empty());
  EXPECT_FALSE(b.version.empty());
  EXPECT_TRUE(b.parentalGate) << "the grown-up's gate is on unless a build turns it off";
}

}  // namespace
