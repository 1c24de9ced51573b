// The star meter: stars from the house and from the TV light the next slot, a full meter
// celebrates once, the celebration's events add a delivery, empty the meter and change the
// present, and the free stars stay off until it is over.
#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/rewards/ECON_FreeStar_Manager.h"
#include "game/rewards/ECON_StarPickup.h"
#include "game/rewards/UI_Reward_Meter.h"
#include "game/rewards/UI_Star_Meter.h"
#include "platform/analytics.h"

namespace pawhouse {
namespace {

constexpr double kFrame = 1.0 / 60;

// The fixture builds one scene by hand: a star meter with five slots, a reward meter for the
// deliveries, and a manager with one free star. Tests send stars in, run frames until they land,
// and then play the celebration's events themselves through celebrate().
class StarMeterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The controller has one state and no transitions, so nothing here uses up a trigger once the
    // meter sets it. The tests rely on that when they read "play" and "moveDown" long after the
    // star landed.
    auto& ctrl = w.assets().add<engine::AnimatorController>("meter");
    ctrl.parameters = {{"play", true}, {"moveDown", true}};
    ctrl.states.push_back({});
    ctrl.states.back().name = "Still";
    for (const char* name : {"red", "blue", "green", "start"}) {
      auto& sprite = w.assets().add<engine::Sprite>(name);
      sprite.name = name;
    }

    // Objects are created and wired inside one batch, and a frame is ticked after it, so each test
    // starts with the meter's references already in place.
    w.beginBatch();
    engine::GameObject& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>();
    cam.transform().setPosition({0, 0, -50});

    // A manager with one star, so that the meter's switching of the stars shows on a collider.
    engine::GameObject& stars = w.createObject("FreeStars");
    manager = &stars.addComponent<ECON_FreeStar_Manager>();
    engine::GameObject& starGO = w.createObject("Star_01", &stars.transform());
    collider = &starGO.addComponent<engine::BoxCollider2D>();
    auto& pickup = starGO.addComponent<ECON_StarPickup>();
    pickup.myCollider = collider;
    manager->Star01 = &pickup;

    engine::GameObject& hud = w.createObject("HUD");
    hud.addComponent<engine::Canvas>();
    engine::GameObject& meterGO = w.createObject("StarMeter", &hud.transform());
    meterGO.addComponent<engine::UIRect>();
    animator = &meterGO.addComponent<engine::Animator>();
    animator->controller = &ctrl;
    engine::GameObject& rewardGO = w.createObject("RewardMeter", &hud.transform());
    reward = &rewardGO.addComponent<UI_Reward_Meter>();
    reward->RewardMeterText = &rewardGO.addComponent<engine::Text>();

    engine::GameObject& present = w.createObject("Present", &meterGO.transform());
    present.addComponent<engine::UIRect>();
    present.addComponent<engine::Image>().sprite = w.assets().find<engine::Sprite>("start");
    // The template for flying stars stays inactive itself. It still counts when a test looks up
    // UIRects with inactive objects included.
    engine::GameObject& flying = w.createObject("FlyingStar");
    flying.addComponent<engine::UIRect>();
    flying.setActive(false);

    meter = &meterGO.addComponent<UI_Star_Meter>();
    for (int n = 1; n <= 5; ++n) {
      // Slots start inactive, which is what unlit means here: lit() reads nothing but the active
      // flag. They stand at x = 100, 200 and so on up to 500.
      engine::GameObject& slot = w.createObject("Slot" + std::to_string(n), &meterGO.transform());
      slot.addComponent<engine::UIRect>().anchoredPosition = {static_cast<float>(100 * n), 0};
      slot.setActive(false);
      (n == 1 ? meter->Star01 : n == 2 ? meter->Star02 : n == 3 ? meter->Star03 : n == 4 ? meter->Star04
                                                                                  : meter->Star05) = &slot;
    }
    meter->meterSize = 5;
    meter->Present = &present;
    meter->RedPresent = w.assets().find<engine::Sprite>("red");
    meter->BluePresent = w.assets().find<engine::Sprite>("blue");
    meter->GreenPresent = w.assets().find<engine::Sprite>("green");
    meter->RewardMeter = reward;
    meter->freeStarManager = manager;
    meter->myAnimator = animator;
    meter->inGameStar = &flying;
    meter->canvasTransform = &hud.transform();
    w.endBatch();
    w.tick(kFrame);
  }
  void run(double s) {
    // Adding 0.5 before the cast rounds to the nearest frame, so 0.6 s gives 36 ticks even if the
    // product comes out slightly below 36.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) w.tick(kFrame);
  }
  bool lit(int n) { return meter->slotStar(n)->activeSelf(); }
  int litCount() {
    int c = 0;
    for (int n = 1; n <= 5; ++n) c += lit(n);
    return c;
  }
  // Each call makes a new object, so a test can destroy one starting place without touching
  // another.
  engine::Transform& house() { return w.createObject("Found").transform(); }
  const engine::Sprite* present() { return meter->presentImage->sprite.get(); }
  // What the celebration animation does once the meter is full.
  void celebrate() {
    // A failed ASSERT leaves only this helper, not the calling test, so the checks after
    // celebrate() still run and may fail as well.
    ASSERT_TRUE(animator->getTrigger("play"));
    // Nothing else clears the trigger. Left set, it would hide whether a later filling, or the
    // reset below, asked for the animation again.
    animator->resetTrigger("play");
    meter->Celebrate();
    meter->ShowRewardMeter();
    // The reset comes before the free stars are given back, so no star can be tapped while the old
    // filling still stands.
    meter->ResetStarMeter();
    meter->ReactivateFreeStarsFromAnimator();
  }
  // 0.6 s is longer than one flight, so each star lands before the next one leaves. Tests that
  // need overlapping flights call the meter directly.
  void earnHouseStars(int n) {
    for (int i = 0; i < n; ++i) {
      meter->AddStarToMeterFromWorldSpace(house());
      run(0.6);
    }
  }

  engine::World w;
  ECON_FreeStar_Manager* manager = nullptr;
  engine::BoxCollider2D* collider = nullptr;
  engine::Animator* animator = nullptr;
  UI_Star_Meter* meter = nullptr;
  UI_Reward_Meter* reward = nullptr;
};

TEST_F(StarMeterTest, AHouseStarFliesIntoTheNextSlot) {
  EXPECT_EQ(meter->nextStar.get(), meter->Star01.get());
  meter->AddStarToMeterFromWorldSpace(house());
  EXPECT_FALSE(collider->enabled()) << "no free star is tapped while one flies";
  // Eight rects belong to the scene: the meter, the present, the flying star's template and five
  // slots. The ninth is the copy in the air, and the count must fall back to eight after landing,
  // or copies would pile up.
  EXPECT_EQ(w.findObjectsOfType<engine::UIRect>(true).size(), 9u) << "a copy flies";
  run(0.25);
  EXPECT_FALSE(lit(1));
  run(0.3);
  EXPECT_TRUE(lit(1));
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(meter->meterCount, 1);
  EXPECT_EQ(meter->nextStar.get(), meter->Star02.get());
  EXPECT_EQ(w.findObjectsOfType<engine::UIRect>(true).size(), 8u) << "the landed copy is gone";
}

TEST_F(StarMeterTest, OverlappingFlightsLightTwoConsecutiveSlots) {
  earnHouseStars(1);
  meter->AddStarToMeterFromWorldSpace(house());
  // The second flight is still in the air after 0.2 s when the third starts. If both aimed at the
  // same slot, slot 3 would stay dark although the count reached 3.
  run(0.2);
  meter->AddStarToMeterFromWorldSpace(house());
  run(0.7);
  EXPECT_TRUE(lit(2));
  EXPECT_TRUE(lit(3));
  EXPECT_FALSE(lit(4));
  EXPECT_EQ(meter->meterCount, 3);
}

TEST_F(StarMeterTest, AHouseStarThatFillsTheMeterLeavesTheFreeStarsOffUntilTheCelebration) {
  platform::RecordingAnalytics events;
  // Declared after the recorder, so it is destroyed first and the recorder outlives its use.
  platform::ScopedAnalytics useEvents(&events);
  earnHouseStars(5);
  EXPECT_EQ(meter->meterCount, 5);
  EXPECT_FALSE(collider->enabled());
  EXPECT_TRUE(meter->AdbuttonDisable);
  EXPECT_TRUE(meter->starMeterIsFull);
  EXPECT_TRUE(animator->getTrigger("play"));
  EXPECT_EQ(manager->starMeterCounter, 1) << "a new free-star cycle";
  EXPECT_EQ(events.count("StarMeter_Filled"), 1u);
  // Waiting changes nothing: no timer may give the free stars back, only the celebration's last
  // event.
  run(5);
  EXPECT_FALSE(collider->enabled());

  celebrate();
  EXPECT_TRUE(collider->enabled());
  EXPECT_FALSE(meter->AdbuttonDisable);
  EXPECT_EQ(litCount(), 0);
  EXPECT_EQ(meter->meterCount, 0);
  EXPECT_EQ(meter->nextStar.get(), meter->Star01.get());
  EXPECT_TRUE(animator->getTrigger("moveDown"));
  EXPECT_EQ(reward->rewardCounter, 1);
}

TEST_F(StarMeterTest, ResetsShowRedBlueGreenThenRed) {
  EXPECT_EQ(present()->name, "start") << "the scene's picture until the first reset";
  // Five rounds go once through the three colours and two steps into the next turn, which shows
  // both the order and the wrap from green to red.
  for (const char* colour : {"red", "blue", "green", "red", "blue"}) {
    earnHouseStars(5);
    celebrate();
    EXPECT_EQ(present()->name, colour);
  }
  EXPECT_EQ(reward->rewardCounter, 5);
}

TEST_F(StarMeterTest, AStarLandingOnAFullMeterIsKeptForTheNextFillingAndPaysNoSecondDelivery) {
  platform::RecordingAnalytics events;
  platform::ScopedAnalytics useEvents(&events);
  // Four stars have landed. The fifth fills the meter, and the sixth, sent 0.2 s later, lands when
  // no slot is free.
  earnHouseStars(4);
  meter->AddStarToMeterFromWorldSpace(house());
  run(0.2);
  meter->AddStarToMeterFromWorldSpace(house());
  run(0.7);
  EXPECT_EQ(events.count("StarMeter_Filled"), 1u);
  EXPECT_EQ(manager->starMeterCounter, 1);
  celebrate();
  // celebrate() cleared the trigger before the reset, so finding it unset shows that the star
  // carried over did not start a second celebration.
  EXPECT_FALSE(animator->getTrigger("play"));
  EXPECT_EQ(reward->rewardCounter, 1);
  // The reset does not end at zero here: the sixth star is carried over as the first of the next
  // filling, so slot 1 is lit and slot 2 is next.
  EXPECT_EQ(meter->meterCount, 1);
  EXPECT_TRUE(lit(1));
  EXPECT_EQ(meter->nextStar.get(), meter->Star02.get());
}

TEST_F(StarMeterTest, AStarFromAGonePlaceStillFliesIn) {
  engine::Transform& gone = house();
  meter->AddStarToMeterFromWorldSpace(gone);
  // The starting place goes before a single frame of the flight has run, so the landing must not
  // depend on it.
  w.destroy(gone.gameObject());
  run(0.6);
  EXPECT_TRUE(lit(1));
}

TEST_F(StarMeterTest, TheTVStarWithoutTheTVPiecesStillCountsAndCanBeTakenOnlyOnceAtATime) {
  // The TV's pieces come later; every step that needs one does nothing without it.
  meter->AddStarToMeterFromTV();
  EXPECT_FALSE(meter->starAvailableForCollection);
  // This second call comes while the first star is still flying and must be ignored: the count
  // ends at 1, not 2. The flag returns once the star has landed.
  meter->AddStarToMeterFromTV();
  run(0.6);
  EXPECT_EQ(meter->meterCount, 1);
  EXPECT_TRUE(meter->starAvailableForCollection);
}

TEST_F(StarMeterTest, WithNoVideoTheTVPanelClosesAsTheTVStarLands) {
  engine::GameObject& panel = w.createObject("TVPanel");
  engine::GameObject& offer = w.createObject("Screen01", &panel.transform());
  engine::GameObject& rewardScreen = w.createObject("Screen02", &panel.transform());
  engine::GameObject& tvStar = w.createObject("TVStar", &rewardScreen.transform());
  engine::GameObject& big = w.createObject("BigStar", &panel.transform());
  big.setActive(false);
  // The panel is set up at the moment the star can be taken: the reward screen is showing and the
  // offer is hidden.
  offer.setActive(false);
  meter->TV_FullScreenPanel = &panel;
  meter->Screen01 = &offer;
  meter->Screen02 = &rewardScreen;
  meter->TVStar = &tvStar;
  meter->BigStar = &big;
  meter->AddStarToMeterFromTV();
  EXPECT_FALSE(tvStar.activeSelf());
  EXPECT_TRUE(big.activeSelf());
  run(0.6);
  EXPECT_FALSE(big.activeSelf());
  // Landing closes the panel and also puts its contents back for the next opening: the offer in
  // front, the reward screen hidden, the small star visible again.
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(rewardScreen.activeSelf());
  EXPECT_TRUE(offer.activeSelf());
  EXPECT_TRUE(tvStar.activeSelf());
  EXPECT_EQ(meter->meterCount, 1);
}

}  // namespace
}  // namespace pawhouse
