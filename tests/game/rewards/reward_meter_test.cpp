// The reward meter: deliveries waiting, the slide and the bounce, and a tap that brings the view
// to the front door of level 1, loading level 1 first when the child is upstairs.
#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/camera/Camera_Controller.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/persistence/UI_SceneChange.h"
#include "game/rewards/UI_Reward_Meter.h"

namespace pawhouse {
namespace {

constexpr double kFrame = 1.0 / 60;

// A controller that knows the triggers and never consumes them, so a test sees what was asked.
const engine::AnimatorController& triggersOnly(engine::World& w, const std::string& name,
                                               std::initializer_list<const char*> triggers) {
  auto& c = w.assets().add<engine::AnimatorController>(name);
  for (const char* t : triggers) c.parameters.push_back({t, true});
  c.states.push_back({});
  c.states.back().name = "Still";
  return c;
}

// Levels 1 and 2 each bring a camera, a staircase button and a store with the HUD's reward
// meter; level 1 also a front door animator. Only the first store lives on.
class RewardMeterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto& door = triggersOnly(w, "door", {"OpenDoor", "HidePostman"});
    const auto& slide = triggersOnly(w, "slide", {"show", "hide"});
    const auto& bounce = triggersOnly(w, "bounce", {"startlooping", "stoplooping"});
    w.setSceneLoader(
        [&](engine::World& world, int index) {
          engine::GameObject& cam = world.createObject("Main Camera");
          cam.setTag("MainCamera");
          cam.addComponent<engine::Camera>();
          world.createObject("Stairs").addComponent<UI_SceneChange>().SceneIndex = 3 - index;
          if (index == 1) world.createObject("FrontDoor").addComponent<engine::Animator>().controller = &door;

          engine::GameObject& storeGO = world.createObject("PERSISTENCE");
          auto& store = storeGO.addComponent<PERSISTENCE>();
          engine::GameObject& curtain = world.createObject("LoadingCurtain", &storeGO.transform());
          curtain.setActive(false);
          store.LoadingCurtain = &curtain;
          engine::GameObject& meterGO = world.createObject("RewardMeter", &storeGO.transform());
          auto& meter = meterGO.addComponent<UI_Reward_Meter>();
          auto& slider = meterGO.addComponent<engine::Animator>();
          slider.controller = &slide;
          engine::GameObject& parcel = world.createObject("Parcel", &meterGO.transform());
          auto& hop = parcel.addComponent<engine::Animator>();
          hop.controller = &bounce;
          meter.myRewardMeterAnimator = &slider;
          meter.myAnimator = &hop;
          meter.myButton = &parcel.addComponent<engine::Button>();
          meter.myButton->interactable = false;
          meter.myButton->onClickCalls.push_back({&meterGO, "TriggerRewardDelivery"});
          meter.RewardMeterText = &parcel.addComponent<engine::Text>();
          meter.LoadingPanel = &curtain;
          engine::GameObject& panel = world.createObject("TVPanel", &storeGO.transform());
          panel.setActive(false);
          meter.TVFullScreenPanel = &panel;
          store.myRewardMeter = &meter;
        },
        4);
  }
  UI_Reward_Meter& meter() { return *PERSISTENCE::instance->myRewardMeter; }
  engine::Animator& slider() { return *meter().myRewardMeterAnimator; }
  engine::Animator& hop() { return *meter().myAnimator; }
  engine::Vec3 cameraAt() { return engine::Camera::main(w)->transform().position(); }
  void run(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) w.tick(kFrame);
  }
  // The door animator of level 1, as the front door hands it over on each load of level 1.
  void linkDoor() {
    for (engine::Animator* a : w.findObjectsOfType<engine::Animator>())
      if (a->gameObject().name() == "FrontDoor") meter().DeliveryManAnimator = a;
  }

  engine::World w;
};

TEST_F(RewardMeterTest, ThreeDeliveriesCountDownAndTheMeterSlidesOutWithTheLast) {
  w.loadSceneNow(1);
  linkDoor();
  for (int i = 0; i < 3; ++i) meter().UpdateRewardMeter(true);
  EXPECT_TRUE(meter().rewardMeterVisible);
  EXPECT_TRUE(slider().getTrigger("show"));
  EXPECT_TRUE(hop().getTrigger("startlooping"));
  EXPECT_TRUE(meter().myButton->interactable);
  EXPECT_EQ(meter().RewardMeterText->text, "3");

  for (const char* left : {"2", "1", "0"}) {
    engine::Animator* doorAnim = meter().DeliveryManAnimator.get();
    ASSERT_NE(doorAnim, nullptr);
    doorAnim->resetTrigger("OpenDoor");
    EXPECT_FALSE(slider().getTrigger("hide")) << left;
    meter().myButton->press();
    EXPECT_TRUE(doorAnim->getTrigger("OpenDoor")) << left;
    EXPECT_FALSE(meter().myButton->interactable) << "one delivery at a time";
    EXPECT_EQ(meter().RewardMeterText->text, left);
    run(2.1);
    meter().ReactivateButton();  // the door's visitor has gone
  }
  EXPECT_TRUE(slider().getTrigger("hide"));
  EXPECT_FALSE(meter().rewardMeterVisible);
  EXPECT_EQ(meter().rewardCounter, 0);
}

TEST_F(RewardMeterTest, ADeliveryOnLevelOneJumpsTheViewToTheDoorBehindThePanel) {
  w.loadSceneNow(1);
  linkDoor();
  run(0.05);  // the level has started (its staircase opened the curtain)
  meter().UpdateRewardMeter(true);
  meter().TriggerRewardDelivery();
  EXPECT_TRUE(meter().LoadingPanel->activeSelf());
  EXPECT_EQ(cameraAt(), UI_Reward_Meter::kFrontDoorView);
  run(1.9);
  EXPECT_TRUE(meter().LoadingPanel->activeSelf());
  run(0.2);
  EXPECT_FALSE(meter().LoadingPanel->activeSelf());
}

TEST_F(RewardMeterTest, ADeliveryAskedOnLevelTwoLoadsLevelOneWithTheCurtainKeptUp) {
  w.loadSceneNow(2);
  meter().UpdateRewardMeter(true);
  meter().myButton->press();
  EXPECT_TRUE(meter().rewardMeterIsChangingScene);
  EXPECT_FALSE(meter().myButton->interactable) << "a second tap during the load starts nothing";
  EXPECT_TRUE(w.log().contains("UI_Reward_Meter: loading level 1 for the delivery"));
  w.tick(kFrame);  // the load takes effect at the end of this frame
  EXPECT_EQ(w.activeSceneIndex(), 1);
  linkDoor();  // what the shared store does with the new level's front door
  EXPECT_EQ(meter().mainCamera.get(), engine::Camera::main(w));
  run(0.1);  // the new staircase button has started: the curtain stays up
  EXPECT_TRUE(PERSISTENCE::instance->LoadingCurtain->activeSelf());
  EXPECT_EQ(meter().rewardCounter, 1);

  run(0.9);  // a second after the tap the delivery runs as on level 1
  EXPECT_TRUE(meter().DeliveryManAnimator->getTrigger("OpenDoor"));
  EXPECT_EQ(meter().rewardCounter, 0);
  EXPECT_EQ(cameraAt(), UI_Reward_Meter::kFrontDoorView);
  EXPECT_TRUE(meter().rewardMeterIsChangingScene);
  run(2.05);
  EXPECT_FALSE(meter().rewardMeterIsChangingScene);
  EXPECT_FALSE(PERSISTENCE::instance->LoadingCurtain->activeSelf());
}

TEST_F(RewardMeterTest, AStaircaseChangeWithoutTheMeterOpensTheCurtain) {
  w.loadSceneNow(1);
  PERSISTENCE::instance->LoadingCurtain->setActive(true);
  w.loadSceneNow(2);
  run(0.05);
  EXPECT_FALSE(PERSISTENCE::instance->LoadingCurtain->activeSelf());
}

TEST_F(RewardMeterTest, ATapWithTheDrawerOpenClosesItFirst) {
  w.loadSceneNow(1);
  linkDoor();
  engine::GameObject& rig = w.createObject("Rig");
  auto& camera = rig.addComponent<Camera_Controller>();
  camera.drawerIsOpen = true;
  meter().UpdateRewardMeter(true);
  meter().TriggerRewardDelivery();
  EXPECT_FALSE(camera.drawerIsOpen);
  EXPECT_TRUE(w.log().contains("CloseCDInOneFrame  from reward meter"));
}

TEST_F(RewardMeterTest, WhileTheTVPanelIsOpenTheMeterNeitherBouncesNorTakesTaps) {
  w.loadSceneNow(1);
  linkDoor();
  meter().TVFullScreenPanel->setActive(true);
  meter().UpdateRewardMeter(true);
  EXPECT_TRUE(hop().getTrigger("stoplooping"));
  EXPECT_FALSE(meter().myButton->interactable);
  meter().myButton->press();
  EXPECT_EQ(meter().rewardCounter, 1);
  meter().UpdateRewardMeterBounce(true);  // the panel closed
  EXPECT_TRUE(hop().getTrigger("startlooping"));
  meter().myButton->press();
  EXPECT_EQ(meter().rewardCounter, 0);
}

TEST_F(RewardMeterTest, ATapWithNoDeliveryWaitingStartsNothing) {
  w.loadSceneNow(1);
  linkDoor();
  meter().myButton->interactable = true;  // the door gave taps back as the meter slid out
  meter().TriggerRewardDelivery();
  EXPECT_EQ(meter().rewardCounter, 0);
  EXPECT_FALSE(meter().DeliveryManAnimator->getTrigger("OpenDoor"));
  meter().UpdateRewardMeter(true);
  EXPECT_EQ(meter().RewardMeterText->text, "1");
}

TEST_F(RewardMeterTest, EveryLoadGivesTheMeterTheNewScenesCamera) {
  w.loadSceneNow(1);
  engine::Camera* first = engine::Camera::main(w);
  EXPECT_EQ(meter().mainCamera.get(), first);
  w.loadSceneNow(2);
  EXPECT_NE(meter().mainCamera.get(), nullptr);
  EXPECT_EQ(meter().mainCamera.get(), engine::Camera::main(w));
}

}  // namespace
}  // namespace pawhouse
