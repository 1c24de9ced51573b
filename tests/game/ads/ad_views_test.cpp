// The TV and the washing machine's video button on the real level 1, with a scripted
// advertising service: when they show themselves, and that each handles only the outcome of
// the video it asked for.
#include <gtest/gtest.h>

#include <string>

#include "../../app/level1_world.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "game/ads/MEADOW_Ad_Settings.h"
#include "game/ads/MEADOW_WashingMachineButton_AdView.h"
#include "game/ads/MON_Ads.h"
#include "game/ads/XMAS_OvenButton_AdView.h"
#include "game/fixtures/ENV_Door.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/rewards/UI_Reward_Meter.h"
#include "game/rewards/UI_Star_Meter.h"
#include "game/seasonal/MEADOW_PieController.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/build_settings.h"

using namespace pawhouse;
using engine::GameObject;

namespace {

// Runs the level with scripted services in place of real ones. The member order matters both ways:
// members are destroyed in reverse, so the level and its views go before the advertising service
// they subscribed to.
class AdViews : public ::testing::Test {
 protected:
  // Installed before the level, so that the views subscribe to it as they wake.
  platform::ScriptedAds ads;
  platform::ScopedAds useAds{&ads};
  testsupport::Level1 room;
  // After the level: a new game starts with no analytics service.
  platform::RecordingAnalytics sent;
  platform::ScopedAnalytics useAnalytics{&sent};

  GameObject& object(const std::string& path) {
    GameObject* o = room.world.findByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  MON_Ads& tv() { return *object("House/TV").getComponent<MON_Ads>(); }
  MEADOW_WashingMachineButton_AdView& washButton() {
    return *object("WashingMachineAdCanvas/WashingMachineAdButton").getComponent<MEADOW_WashingMachineButton_AdView>();
  }
  XMAS_OvenButton_AdView& ovenButton() {
    return *object("OvenAdCanvas/OvenAdButton").getComponent<XMAS_OvenButton_AdView>();
  }
  MEADOW_PieController& pies() { return *object("House/ChristmasKitchen/PieServer").getComponent<MEADOW_PieController>(); }
  ENV_Door& washerDoor() { return *object("House/Kitchen/WashingMachine/Door").getComponent<ENV_Door>(); }
  PERSISTENCE& store() { return *PERSISTENCE::instance.get(); }
  UI_Star_Meter& starMeter() { return *store().myStarMeter.get(); }
  // Converts seconds to frames at 60 a second. Adding 0.5 rounds to the nearest frame, so a
  // product that falls just short of a whole number does not lose one.
  void seconds(double s) { room.frames(static_cast<int>(s * 60 + 0.5)); }
  // A video becomes available and the TV's poll sees it.
  void videoReady() {
    ads.available = true;
    // The TV looks for videos at intervals, so the wait is a full interval plus a margin, wherever
    // in its cycle the poll happens to be.
    seconds(MON_Ads::kPollSeconds + 0.1);
  }
  // Takes the player's path: the panel makes the offer, and its play button asks for the video.
  // Needs videoReady first, or there is nothing to show.
  void watchOnTV() {
    tv().ShowPanel();
    store().PlayAdButton->press();
    ASSERT_TRUE(ads.showing());
  }
  // The button swings the washer door before its video shows, so the helper waits out kDoorSeconds
  // before it expects one.
  void pressWashButton() {
    washButton().myButton->press();
    seconds(MEADOW_WashingMachineButton_AdView::kDoorSeconds + 0.1);
    ASSERT_TRUE(ads.showing());
  }
};

TEST_F(AdViews, WithNoVideoTheTVIsDarkAndUntouchableAndTheButtonHidden) {
  seconds(2.5);
  MON_Ads& t = tv();
  EXPECT_FALSE(t.myCollider->enabled());
  EXPECT_FALSE(t.myAnimator->enabled());
  EXPECT_FALSE(t.myPE->isPlaying());
  EXPECT_EQ(t.mySpriteRenderer->sprite.name(), "tv_off");
  EXPECT_TRUE(washButton().buttonIsHidden);
  EXPECT_FALSE(washButton().myButton->interactable);
  // Presses by code although the button is hidden, to prove that the view itself refuses. The wait
  // that follows would expose a request made after a delay.
  washButton().myButton->press();
  seconds(3);
  EXPECT_EQ(ads.showCalls, 0) << "a press with no video asks for nothing";
}

TEST_F(AdViews, AVideoLightsTheTVAndBringsTheButtonWhichHidesWhileTheStarMeterCelebrates) {
  seconds(0.5);
  videoReady();
  EXPECT_TRUE(tv().myCollider->enabled());
  EXPECT_TRUE(tv().myAnimator->enabled());
  EXPECT_TRUE(tv().myPE->isPlaying());
  EXPECT_FALSE(washButton().buttonIsHidden);
  EXPECT_TRUE(washButton().myButton->interactable);

  // Sets the meter's flag directly instead of playing a celebration. The video stays available
  // throughout, so the flag alone hides the button and clearing it brings the button back.
  starMeter().AdbuttonDisable = true;
  room.frames(2);
  EXPECT_TRUE(washButton().buttonIsHidden);
  EXPECT_FALSE(washButton().myButton->interactable);
  starMeter().AdbuttonDisable = false;
  room.frames(2);
  EXPECT_FALSE(washButton().buttonIsHidden);
  EXPECT_TRUE(washButton().myButton->interactable);
}

TEST_F(AdViews, ATVVideoWatchedToTheEndIsTheTVsAloneAndNamesTheLevel) {
  videoReady();
  // The door is the visible trace of the wash button acting: had it taken the TV's video for its
  // own, the door would have moved.
  const bool doorBefore = washerDoor().doorOpen;
  watchOnTV();
  ASSERT_TRUE(ads.completeShown());
  room.frames(1);
  EXPECT_FALSE(store().Screen01->activeSelf());
  EXPECT_TRUE(store().Screen02->activeSelf()) << "the reward screen with its star";
  ASSERT_EQ(sent.count("Ad_Complete_TV"), 1u);
  // The completion must be the last event sent, and its SceneIndex must be stored as an int, since
  // std::get throws for another type.
  EXPECT_EQ(std::get<int>(sent.sent.back().parameters.at("SceneIndex")), 1);
  // The wash button acts partly after delays, so its silence counts only once some time has
  // passed.
  seconds(3);
  EXPECT_EQ(sent.count("Ad_Complete_WashingMachineButton"), 0u);
  EXPECT_EQ(washerDoor().doorOpen, doorBefore);
}

TEST_F(AdViews, AFailureIsHandledOnlyByTheViewThatAsked) {
  videoReady();
  const bool doorBefore = washerDoor().doorOpen;
  watchOnTV();
  ASSERT_TRUE(ads.failShown());
  seconds(3);
  EXPECT_EQ(sent.count("Ad_Fail_TV"), 1u);
  EXPECT_EQ(sent.count("Ad_Fail_WashingMachineButton"), 0u);
  EXPECT_EQ(washerDoor().doorOpen, doorBefore);
  // A failure leaves the first screen open, unlike a completed video, which swaps it for Screen02.
  EXPECT_TRUE(store().Screen01->activeSelf()) << "the offer stays";
}

TEST_F(AdViews, TheWashButtonAfterItsOwnFailureClosesTheDoorAndCountsNothingPending) {
  videoReady();
  const bool doorBefore = washerDoor().doorOpen;
  pressWashButton();
  EXPECT_NE(washerDoor().doorOpen, doorBefore) << "the door swings while the video starts";
  EXPECT_EQ(sent.count("Ad_Start_WashingMachineButton"), 1u);
  ASSERT_TRUE(ads.failShown());
  // No frame runs between the failure and this check, so the event must be sent from within the
  // callback. The door takes longer, hence the wait below.
  EXPECT_EQ(sent.count("Ad_Fail_WashingMachineButton"), 1u);
  seconds(MEADOW_WashingMachineButton_AdView::kDoorSeconds + 0.1);
  EXPECT_EQ(washerDoor().doorOpen, doorBefore);
  EXPECT_TRUE(washButton().myButton->interactable);
  EXPECT_FALSE(washButton().hasBeenPressed);

  // A request still marked as pending after the failure would make the wash button claim this
  // video, so the TV's success is the test that its state was cleared.
  watchOnTV();
  ASSERT_TRUE(ads.completeShown());
  seconds(3);
  EXPECT_EQ(sent.count("Ad_Complete_WashingMachineButton"), 0u) << "another view's video runs no wash";
  EXPECT_EQ(washerDoor().doorOpen, doorBefore);
}

TEST_F(AdViews, TheWashButtonsVideoWatchedToTheEndClosesTheDoorAndSendsAStar) {
  videoReady();
  const bool doorBefore = washerDoor().doorOpen;
  const int starsBefore = starMeter().meterCount;
  pressWashButton();
  ASSERT_TRUE(ads.completeShown());
  EXPECT_EQ(sent.count("Ad_Complete_WashingMachineButton"), 1u) << "sent at once";
  EXPECT_EQ(sent.count("Ad_Complete_TV"), 0u);
  // The star counts when it arrives, not when it is sent, so the wait covers the door and then the
  // flight.
  seconds(MEADOW_WashingMachineButton_AdView::kDoorSeconds + UI_Star_Meter::kFlightSeconds + 0.5);
  EXPECT_EQ(washerDoor().doorOpen, doorBefore);
  EXPECT_EQ(starMeter().meterCount, starsBefore + 1);
  EXPECT_TRUE(washButton().myButton->interactable);
}

TEST_F(AdViews, AVideoClosedEarlySendsNothingAndTheDoorStaysAsThePressLeftIt) {
  videoReady();
  const bool doorBefore = washerDoor().doorOpen;
  pressWashButton();
  // Withdrawn before the close so that the button has a reason to stay hidden afterwards.
  ads.available = false;
  ASSERT_TRUE(ads.closeShown());
  seconds(4);
  EXPECT_EQ(sent.count("Ad_Complete_WashingMachineButton"), 0u);
  EXPECT_EQ(sent.count("Ad_Fail_WashingMachineButton"), 0u);
  // Closing early is neither success nor failure, so no handler swings the door back.
  EXPECT_NE(washerDoor().doorOpen, doorBefore);
  EXPECT_TRUE(washButton().buttonIsHidden);
  ads.available = true;
  // Two frames are enough here, whereas the TV needs its poll interval: the button follows
  // availability more closely.
  room.frames(2);
  EXPECT_FALSE(washButton().buttonIsHidden) << "back once a video is available again";
}

TEST_F(AdViews, TheTVPanelStopsTheRewardMeterWhileItIsOpen) {
  UI_Reward_Meter& meter = *store().myRewardMeter.get();
  videoReady();
  tv().ShowPanel();
  room.frames(1);
  EXPECT_FALSE(meter.myButton->interactable);
  // Closes the panel by switching off its object, not through the TV, so the meter must follow the
  // panel's actual state.
  store().FullScreenPanel->setActive(false);
  room.frames(1);
  EXPECT_TRUE(meter.myButton->interactable);
}

TEST_F(AdViews, TheServiceIsSetUpForChildrenOnceForTheWholeRun) {
  room.frames(2);
  const std::vector<std::pair<std::string, std::string>> childDirected = {
      {"is_deviceid_optout", "true"}, {"is_child_directed", "true"}, {"InMobi_AgeRestricted", "true"}, {"Vungle_coppa", "true"}};
  // Compares the whole list, so the order and the absence of duplicates are checked along with the
  // values.
  EXPECT_EQ(ads.metadata, childDirected);
  EXPECT_EQ(ads.initCalls, 1);
  EXPECT_EQ(ads.appKey, platform::buildSettings().adsAppKey);
  EXPECT_EQ(ads.units, std::vector<platform::AdUnit>{platform::AdUnit::RewardedVideo});
  EXPECT_FALSE(MEADOW_Ad_Settings::instance->projectInitialised);
  // Asking for initialisation is not enough; the flag turns true only when the service reports
  // back.
  ads.completeInitialization();
  EXPECT_TRUE(MEADOW_Ad_Settings::instance->projectInitialised);

  // The second level carries its own set-up object. The counts must stay at four entries and one
  // call, which shows that the run's first set-up is kept.
  room.world.loadSceneNow(2);
  room.frames(2);
  EXPECT_EQ(ads.metadata.size(), 4u) << "level 2's copy of the set-up goes at once";
  EXPECT_EQ(ads.initCalls, 1);
  room.world.applicationPause(true);
  room.world.applicationPause(false);
  // Both the pause and the resume are passed on to the service, in that order.
  EXPECT_EQ(ads.pauses, (std::vector<bool>{true, false}));
}

TEST_F(AdViews, TheOvenButtonsVideoServesThePieAndOnlyItsOwn) {
  seconds(0.5);
  EXPECT_TRUE(ovenButton().buttonIsHidden) << "no video, no button";
  EXPECT_FALSE(ovenButton().myButton->interactable);
  videoReady();
  EXPECT_TRUE(ovenButton().myButton->interactable);
  const int starsBefore = starMeter().meterCount;

  // Unlike the wash button there is no door to wait for, so the video must be showing before
  // another frame runs.
  ovenButton().myButton->press();
  ASSERT_TRUE(ads.showing()) << "the oven's video starts at once";
  EXPECT_EQ(sent.count("Ad_Start_DinnerButton"), 1u);
  ASSERT_TRUE(ads.completeShown());
  EXPECT_EQ(sent.count("Ad_Complete_DinnerButton"), 1u);
  // The pie is served within the completion callback, while the star still needs its flight time
  // before it counts.
  EXPECT_EQ(pies().nextPie, 1) << "the first pie came";
  seconds(UI_Star_Meter::kFlightSeconds + 0.5);
  EXPECT_EQ(starMeter().meterCount, starsBefore + 1);

  ovenButton().myButton->press();
  ASSERT_TRUE(ads.failShown());
  EXPECT_EQ(sent.count("Ad_Fail_DinnerButton"), 1u);
  EXPECT_EQ(pies().nextPie, 1) << "a failed video serves nothing";

  watchOnTV();
  ASSERT_TRUE(ads.completeShown());
  // The count of 1 is left from the oven's own video above; a second one would mean it had reacted
  // to the TV's.
  EXPECT_EQ(sent.count("Ad_Complete_DinnerButton"), 1u) << "the TV's video is not the oven's";
  EXPECT_EQ(pies().nextPie, 1);
}

}  // namespace
