// The platform services in the game: the remote settings handed to the free stars and the
// sibling-app buttons, a press that opens a store page only through the grown-up's gate, and
// the version reported once.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/animation.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/ClassWideState.h"
#include "game/rewards/ECON_FreeStar_Manager.h"
#include "game/services/ButtonHandler.h"
#include "game/services/QV_RemoteSettings_Controller.h"
#include "game/services/QV_VersionNumber.h"
#include "game/services/UI_ParentalGate.h"
#include "game/services/consoleWrite.h"
#include "platform/analytics.h"
#include "platform/build_settings.h"
#include "platform/open_link.h"
#include "platform/remote_settings.h"

namespace pawhouse {
namespace {

// Runs the service components in a world of two scenes built in code. Remote settings pass from
// the recorded settings through the controller to the free-star manager and the button animators.
// A press passes through the gate to the link and analytics recorders, where the tests read the
// result. The fixture installs the three recorders before the world exists, and loading a scene
// makes its objects anew, so a test sets its values first and loads afterwards.
constexpr double kFrame = 1.0 / 60;
constexpr int kMap = 0, kLevel = 1;

// These names are also the object paths and the keys that pick a handler type in the map loader. A
// new name needs its own branch there, because the handler pointer starts null and is used right
// after the branches.
const char* const kApps[] = {"Frost", "Lantern", "Harbor", "Meadow"};

// Scene 0 is the map: four sibling-app buttons, the gate, the controller with the first three
// buttons' animators and the version label. Scene 1 is a level: the free-star manager (without
// stars) and a controller next to it.
class ServicesTest : public ::testing::Test {
 protected:
  // The one animator asset is owned by the world and shared by the four app buttons on every load,
  // so a default changed through buttonController shows on buttons created later. The loader holds
  // a reference to that asset, not to a local, so it stays good after SetUp returns.
  void SetUp() override {
    auto& button = w.assets().add<engine::AnimatorController>("button");
    buttonController = &button;
    // Has to stay the first parameter: the test of the fourth button changes parameters[0] by
    // index.
    button.parameters.push_back({"ShowButton", false, false});
    button.states.push_back({});
    button.states.back().name = "Still";
    w.setSceneLoader(
        [this, &button](engine::World& world, int index) {
          if (index == kLevel) {
            // The manager is made before the controller, which needs its address.
            auto& m = world.createObject("FreeStars").addComponent<ECON_FreeStar_Manager>();
            world.createObject("RemoteSettings").addComponent<QV_RemoteSettings_Controller>().myFreeStarManager = &m;
            return;
          }
          engine::GameObject& gateRoot = world.createObject("ParentalGate");
          auto& gate = gateRoot.addComponent<UI_ParentalGate>();
          gate.panel = &world.createObject("Panel", &gateRoot.transform());
          gate.numberWord = &world.createObject("Word", &gate.panel->transform()).addComponent<engine::Text>();
          for (int i = 0; i < 4; ++i)
            gate.digitTexts.push_back(&world.createObject("Digit", &gate.panel->transform()).addComponent<engine::Text>());
          auto& controller = world.createObject("RemoteSettings").addComponent<QV_RemoteSettings_Controller>();
          for (const char* app : kApps) {
            engine::GameObject& go = world.createObject(app);
            auto& animator = go.addComponent<engine::Animator>();
            animator.controller = &button;
            ButtonHandler* handler = nullptr;
            const std::string name = app;
            if (name == "Frost") handler = &go.addComponent<ButtonHandler_QVFrost>();
            if (name == "Lantern") handler = &go.addComponent<ButtonHandler_QVLantern>();
            if (name == "Harbor") handler = &go.addComponent<ButtonHandler_QVHarbor>();
            if (name == "Meadow") {
              handler = &go.addComponent<ButtonHandler_QVMeadow>();
              // The fourth animator goes to a consoleWrite on the same object and not to the
              // controller, which has only the first three to set.
              go.addComponent<consoleWrite>().localAnimator = &animator;
            }
            handler->parentalGate = &gate;
            if (name == "Frost") controller.frostbuttonAnimator = &animator;
            if (name == "Lantern") controller.lanternbuttonAnimator = &animator;
            if (name == "Harbor") controller.harborbuttonAnimator = &animator;
          }
          // A button with the plain base handler, to show what a press does without an app's own
          // subclass.
          world.createObject("Plain").addComponent<ButtonHandler>().parentalGate = &gate;
          world.createObject("Version").addComponent<engine::Text>();
          world.findByPath("Version")->addComponent<QV_VersionNumber>();
        },
        2);
  }
  // The tick lets the first frame's work run, so tests that use this see the state after start; a
  // test of the state before it must call loadSceneNow itself.
  void load(int index) {
    w.loadSceneNow(index);
    w.tick(kFrame);
  }
  // Reads the animator parameter that the services set, not whether the object is active; a
  // pressed button that vanished is checked with activeSelf instead.
  bool shows(const char* app) { return w.findByPath(app)->getComponent<engine::Animator>()->getBool("ShowButton"); }
  ButtonHandler& handler(const char* object) { return *w.findByPath(object)->getComponent<ButtonHandler>(); }
  UI_ParentalGate& gate() { return *w.findByPath("ParentalGate")->getComponent<UI_ParentalGate>(); }
  // Goes through the class-wide instance and not through w, so it also reaches a manager living in
  // another world. A scene with a manager must have been loaded first.
  ECON_FreeStar_Manager& manager() { return *ECON_FreeStar_Manager::instance; }
  void passGate() { gate().Answer(gate().rightChoice()); }

  // Each test a fresh run, before the services below are installed.
  struct FreshRun {
    // Members are constructed from top to bottom, so this reset runs ahead of the scoped
    // installers. Moved below them, it would run with the services already in place.
    FreshRun() { ResetClassWideState(); }
  } freshRun;
  // Points into the world's assets and owns nothing; null until SetUp has run.
  engine::AnimatorController* buttonController = nullptr;
  platform::MemoryRemoteSettings settings;
  platform::ScopedRemoteSettings useSettings{&settings};
  platform::RecordingAnalytics events;
  platform::ScopedAnalytics useEvents{&events};
  platform::RecordingOpenLink links;
  platform::ScopedOpenLink useLinks{&links};
  // Declared last and therefore destroyed first, while the settings its components subscribe to
  // and the recorders still exist.
  engine::World w;
};

// Each row builds a world of its own with one level scene. High plans 5 stars and Low 2; a missing
// or unknown frequency plans 4. An interval of 0, whether sent or missing, turns into 10.
TEST_F(ServicesTest, TheFreeStarsTakeTheRemoteValuesOrTheirDefaults) {
  struct Case {
    const char* frequency;  // null: key missing
    double interval;        // below 0: key missing
    std::string wantFrequency;
    // The interval straight after the load, then after the first tick.
    float intervalBeforeStart, intervalAfterStart;
    int starsPlanned;
  };
  const Case cases[] = {
      {"High", 2.5, "High", 2.5f, 2.5f, 5},
      {"Low", 4, "Low", 4, 4, 2},
      {nullptr, -1, "", 0, 10, 4},
      {"Lots", 0, "Lots", 0, 10, 4},
  };
  for (const Case& c : cases) {
    // Clears what the previous row left in the class-wide state. The settings are installed again
    // after the reset, not before it.
    ResetClassWideState();
    platform::ScopedRemoteSettings again(&settings);
    settings.clear();
    // A null or negative entry leaves its key unset, so the controller reads "" or 0.
    if (c.frequency) settings.set("FreeStarFrequency", std::string(c.frequency));
    if (c.interval >= 0) settings.set("FreeStarInterval", c.interval);
    engine::World level;
    level.setSceneLoader(
        [](engine::World& world, int) {
          auto& m = world.createObject("FreeStars").addComponent<ECON_FreeStar_Manager>();
          world.createObject("RemoteSettings").addComponent<QV_RemoteSettings_Controller>().myFreeStarManager = &m;
        },
        1);
    // No tick here: the controller must already have handed its values over when the load returns.
    level.loadSceneNow(0);
    EXPECT_EQ(manager().FreeStarFrequency, c.wantFrequency);
    EXPECT_EQ(manager().FreeStarInterval, c.intervalBeforeStart) << "the first wait is made with the value read";
    level.tick(kFrame);
    // The default comes in only at the first tick: a sent 0 is still 0 above and 10 here, while
    // 2.5 stays 2.5 in both places.
    EXPECT_EQ(manager().FreeStarInterval, c.intervalAfterStart);
    EXPECT_EQ(manager().numberOfFreeStarsToDisplay, c.starsPlanned) << (c.frequency ? c.frequency : "missing");
  }
}

// The first visit to the level plays with "High" and 3. After the settings are cleared, the second
// visit's controller reads "" and 0: the empty frequency is taken as it is, the interval ends at
// the default.
TEST_F(ServicesTest, ALaterControllerRetunesTheManagerInPlayNeverToAZeroInterval) {
  settings.set("FreeStarFrequency", std::string("High"));
  settings.set("FreeStarInterval", 3.0);
  load(kLevel);
  settings.clear();
  load(kMap);
  load(kLevel);
  EXPECT_EQ(manager().FreeStarFrequency, "");
  EXPECT_EQ(manager().FreeStarInterval, ECON_FreeStar_Manager::kDefaultInterval);
}

TEST_F(ServicesTest, TheFirstThreeButtonsReadTheirSwitchesOnceAndMissingMeansHidden) {
  settings.set("FrostIconShow", true);
  settings.set("LanternIconShow", false);
  load(kMap);
  EXPECT_TRUE(shows("Frost"));
  EXPECT_FALSE(shows("Lantern"));
  EXPECT_FALSE(shows("Harbor")) << "a missing switch is false";
  settings.set("FrostIconShow", false);
  settings.set("HarborIconShow", true);
  // The controller does not listen for updates, so the switched values wait for the next map load.
  settings.notifyUpdated();
  w.tick(kFrame);
  EXPECT_TRUE(shows("Frost"));
  EXPECT_FALSE(shows("Harbor"));
  load(kMap);  // the next controller reads them again
  EXPECT_FALSE(shows("Frost"));
  EXPECT_TRUE(shows("Harbor"));
}

// The setting starts as the opposite of the scene's state, so reading it too early would show.
// With a scene state of false and a switch of true, the button stays false through load and tick,
// turns true at the first update and false at the second.
TEST_F(ServicesTest, TheFourthButtonKeepsItsSceneStateUntilTheFirstUpdateThenFollowsEachOne) {
  for (bool sceneState : {false, true}) {
    // Must come before the load, since the animator takes its starting value from the asset when
    // the scene is made.
    buttonController->parameters[0].defaultBool = sceneState;  // the scene's state of the button
    settings.set("MeadowIconShow", !sceneState);
    load(kMap);
    w.tick(kFrame);
    EXPECT_EQ(shows("Meadow"), sceneState);
    settings.notifyUpdated();
    // No tick in between: the new value is set inside the notifying call.
    EXPECT_EQ(shows("Meadow"), !sceneState);
    settings.set("MeadowIconShow", sceneState);
    settings.notifyUpdated();
    EXPECT_EQ(shows("Meadow"), sceneState);
    // In the second round the button was true just before this, so the false below comes from the
    // missing key and not from an earlier value.
    settings.clear();
    settings.notifyUpdated();
    EXPECT_FALSE(shows("Meadow")) << "a missing switch is false";
  }
}

TEST_F(ServicesTest, AButtonDestroyedWithItsSceneNoLongerListens) {
  load(kMap);
  load(kLevel);
  // The level has a controller too, so a count of zero also shows that controllers do not
  // subscribe.
  EXPECT_EQ(settings.updated.count(), 0u);
  // A listener left behind would reach into a destroyed animator here.
  settings.notifyUpdated();
}

TEST_F(ServicesTest, APressedButtonOpensItsPageReportsAndVanishesUntilItsSceneLoadsAgain) {
  // Starts from a copy of the current settings, so only the gate switch and the four links differ.
  // With the gate off, a press goes straight to the link.
  platform::BuildSettings b = platform::buildSettings();
  b.parentalGate = false;
  b.storeLinkFrost = "store://frost";
  b.storeLinkLantern = "store://lantern";
  b.storeLinkHarbor = "store://harbor";
  b.storeLinkMeadow = "store://meadow";
  const platform::ScopedBuildSettings build(b);
  struct Case {
    const char* object;
    const char* link;
    const char* event;  // null: none
    bool stays;
  };
  const Case cases[] = {
      {"Frost", "store://frost", "QVFrost_ButtonPressed", false},
      {"Lantern", "store://lantern", "QVLantern_ButtonPressed", false},
      {"Harbor", "store://harbor", "QVHarbor_ButtonPressed", false},
      {"Meadow", "store://meadow", "QVMeadow_ButtonPressed", false},
      {"Plain", "store://frost", nullptr, true},
  };
  for (const Case& c : cases) {
    load(kMap);
    // Cleared after the load, because the first map load reports the version and would be counted
    // as an event of the press.
    links.opened.clear();
    events.sent.clear();
    handler(c.object).ButtonPressed();
    EXPECT_EQ(links.opened, std::vector<std::string>{c.link}) << c.object;
    ASSERT_EQ(events.sent.size(), c.event ? 1u : 0u) << c.object;
    if (c.event) {
      EXPECT_EQ(events.sent[0].name, c.event);
    }
    w.tick(kFrame);
    EXPECT_EQ(w.findByPath(c.object)->activeSelf(), c.stays) << c.object;
    load(kMap);
    EXPECT_TRUE(w.findByPath(c.object)->activeSelf()) << c.object << " is back with its scene";
  }
}

TEST_F(ServicesTest, ALinkNeverOpensWithoutTheGatePassed) {
  load(kMap);
  // The rest of the test means nothing in a build with the gate switched off.
  ASSERT_TRUE(platform::buildSettings().parentalGate);
  EXPECT_FALSE(gate().panel->activeSelf());

  handler("Harbor").ButtonPressed();
  EXPECT_TRUE(gate().isOpen());
  EXPECT_TRUE(gate().panel->activeSelf());
  // The remainder keeps the index in range and different from the right one: with four choices, a
  // right answer at 3 gives 0.
  gate().Answer((gate().rightChoice() + 1) % UI_ParentalGate::kChoices);  // a wrong digit
  EXPECT_FALSE(gate().isOpen());
  EXPECT_FALSE(gate().panel->activeSelf());

  handler("Harbor").ButtonPressed();
  gate().Close();  // the close button, or a tap beside the card
  handler("Harbor").ButtonPressed();
  // The indexes just below and just past the choices must count as no right answer.
  gate().Answer(-1);
  gate().Answer(UI_ParentalGate::kChoices);
  EXPECT_TRUE(links.opened.empty());
  // The map load may have sent the version report; no button event may follow it.
  EXPECT_TRUE(events.sent.empty() || events.sent.back().name == "Application_Version");
  EXPECT_TRUE(w.findByPath("Harbor")->activeSelf());

  handler("Harbor").ButtonPressed();
  const int asked = gate().askedNumber();
  handler("Lantern").ButtonPressed();  // a second press while it asks keeps the question and who asked
  EXPECT_EQ(gate().askedNumber(), asked);
  passGate();
  EXPECT_EQ(links.opened, std::vector<std::string>{platform::buildSettings().storeLinkHarbor});
  EXPECT_EQ(events.count("QVHarbor_ButtonPressed"), 1u);
  EXPECT_EQ(events.count("QVLantern_ButtonPressed"), 0u);
  EXPECT_FALSE(w.findByPath("Harbor")->activeSelf());
  EXPECT_TRUE(w.findByPath("Lantern")->activeSelf());
  passGate();  // closed: an answer now opens nothing
  EXPECT_EQ(links.opened.size(), 1u);
}

// With the gate required but not set, the press is refused and logged; it does not fall back to
// opening the page.
TEST_F(ServicesTest, WithoutAGateToAskNothingOpens) {
  load(kMap);
  handler("Plain").parentalGate = nullptr;
  handler("Plain").ButtonPressed();
  EXPECT_TRUE(links.opened.empty());
  EXPECT_TRUE(w.log().contains("ButtonHandler > ButtonPressed: no parental gate set up, the store page stays closed"));
}

TEST_F(ServicesTest, TheGateWritesItsNumberAsAWordAndOffersFourDifferentDigits) {
  load(kMap);
  std::set<int> asked;
  for (int i = 0; i < 40; ++i) {
    handler("Frost").ButtonPressed();
    const int n = gate().askedNumber();
    asked.insert(n);
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 9);
    EXPECT_EQ(gate().numberWord->text, UI_ParentalGate::NumberWord(n));
    std::set<std::string> digits;
    // A set drops repeats, so a size of four proves that no digit is offered twice.
    for (const auto& t : gate().digitTexts) digits.insert(t->text);
    EXPECT_EQ(digits.size(), 4u);
    EXPECT_EQ(gate().digitTexts[static_cast<size_t>(gate().rightChoice())]->text, std::to_string(n));
    // Without closing, the next press would keep the same question and all 40 rounds would see one
    // number.
    gate().Close();
  }
  EXPECT_GT(asked.size(), 3u) << "the number is drawn, not fixed";
  EXPECT_STREQ(UI_ParentalGate::NumberWord(7), "seven");
  // A number outside 1 to 9 gives an empty word, not a null pointer.
  EXPECT_STREQ(UI_ParentalGate::NumberWord(0), "");
}

// The map is loaded twice, each time with a new version label: the report goes out once, yet the
// second label still gets its text.
TEST_F(ServicesTest, TheVersionIsReportedOnceAndShownOnItsLabel) {
  load(kMap);
  load(kLevel);
  load(kMap);
  ASSERT_EQ(events.count("Application_Version"), 1u);
  for (const auto& e : events.sent) {
    if (e.name == "Application_Version") {
      EXPECT_EQ(std::get<std::string>(e.parameters.at("Version")), platform::buildSettings().version);
    }
  }
  EXPECT_EQ(w.findByPath("Version")->getComponent<engine::Text>()->text, platform::buildSettings().version);
}

}  // namespace
}  // namespace pawhouse
