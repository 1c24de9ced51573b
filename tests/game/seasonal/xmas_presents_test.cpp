// The presents under the Christmas tree on the real level 2: the timer button fills the slots
// one present at a time, a tap unwraps a present into a gift from the pool, and the gift's first
// pick-up frees its slot; the button hides while every slot is taken.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/animation.h"
#include "platform/analytics.h"
#include "run_pawhouse.h"
#include "scratch_dir.h"
#include "xmas_world.h"

namespace pawhouse {
namespace {

using testsupport::ChristmasRoom;

// The README's Christmas upstairs, played as the program plays it: its pictures go to a scratch
// folder.
TEST(PresentsScript, EightPresentsUnwrappedUpstairsBringSantaOutOfThePortrait) {
  testsupport::ScratchDir scratch{"presents"};
  testsupport::playPictureScript(scratch.dir(), "presents.txt", {"--scene", "1"}, 6);
}

class XmasPresents : public ::testing::Test {
 protected:
  ChristmasRoom room;
  platform::RecordingAnalytics events;
  platform::ScopedAnalytics sent{&events};

  void SetUp() override { room.button().speed = 20; }
  XMAS_PresentButton_Free& button() { return room.button(); }
  XMAS_Controller& tree() { return room.tree(); }
  void fillEverySlot() {
    for (size_t i = 0; i < room.slots(); ++i) room.earnPresent();
    ASSERT_TRUE(tree().allBoxesUsed);
  }
  // Present i unwrapped by a tap: the gift standing in its place.
  engine::GameObject& unwrap(size_t i) {
    room.tapPresent(i);
    engine::GameObject* gift = room.slot(i).newGift.get();
    EXPECT_NE(gift, nullptr) << "slot " << i << " gave no gift";
    return *gift;
  }
  bool pressable() {
    const engine::GameObject* idle = button().UnclickedButton.get();
    return idle && idle->activeInHierarchy();
  }
};

TEST_F(XmasPresents, TheRoomStartsWithEverySlotFreeAndNothingToTap) {
  ASSERT_GE(room.slots(), 5u);
  EXPECT_GE(tree().PresentList.size(), 8u);
  EXPECT_EQ(tree().boxCounter, 0);
  for (size_t i = 0; i < room.slots(); ++i) {
    EXPECT_TRUE(room.slot(i).isAvailable);
    EXPECT_FALSE(room.slot(i).mySpriteRenderer->enabled());
    EXPECT_FALSE(room.slot(i).myBoxCollider2D->enabled());
  }
  EXPECT_FALSE(button().buttonIsHidden);
  EXPECT_TRUE(pressable());
}

TEST_F(XmasPresents, AtSpeedTwentyAPresentComesFiveSecondsAfterThePress) {
  room.press();
  EXPECT_EQ(events.count("Start_TimerButton"), 1u);
  EXPECT_FALSE(pressable()) << "the running face replaces the idle one";
  EXPECT_TRUE(button().RadialTimer->activeSelf());
  room.run(4.9);
  EXPECT_TRUE(room.slot(0).isAvailable);
  EXPECT_NEAR(button().currentAmount, 98, 1);
  EXPECT_NEAR(button().LoadingBar->getComponent<engine::Image>()->fillAmount, 0.98f, 0.01f);
  room.run(0.15);
  XMAS_Present& first = room.slot(0);
  EXPECT_FALSE(first.isAvailable);
  EXPECT_TRUE(first.mySpriteRenderer->enabled());
  EXPECT_TRUE(first.myBoxCollider2D->enabled());
  EXPECT_TRUE(first.GiftBoxParticleSystemSparkle->isPlaying());
  EXPECT_EQ(button().nextBox.get(), &first.gameObject());
  EXPECT_EQ(events.count("Complete_TimerButton"), 1u);
  EXPECT_EQ(button().currentAmount, 0);
  EXPECT_FALSE(button().timerRunning);
  EXPECT_TRUE(pressable());
  EXPECT_EQ(tree().boxCounter, 1);
  // The next press fills the next slot.
  room.earnPresent();
  EXPECT_FALSE(room.slot(1).isAvailable);
}

TEST_F(XmasPresents, EverySlotTakenHidesTheButtonAndAPickedUpGiftFreesItsSlotAndBringsItBack) {
  fillEverySlot();
  EXPECT_TRUE(button().buttonIsHidden);
  room.run(1);
  const engine::ScreenRect shown = button().getComponent<engine::UIRect>()->screenRect();
  EXPECT_LT(shown.x + shown.w, 0) << "slid out of the screen";
  EXPECT_EQ(tree().ReturnNextAvailableGiftBox(), nullptr) << "no slot to give";
  EXPECT_EQ(tree().boxCounter, static_cast<int>(room.slots()));

  engine::GameObject& gift = unwrap(3);
  EXPECT_TRUE(button().buttonIsHidden) << "an unwrapped gift still takes its slot";
  room.pickUp(gift);
  EXPECT_TRUE(room.slot(3).isAvailable);
  EXPECT_FALSE(tree().allBoxesUsed);
  EXPECT_FALSE(button().buttonIsHidden);
  room.run(1);
  EXPECT_GE(button().getComponent<engine::UIRect>()->screenRect().x, 0) << "back on the screen";
  // The freed slot is the next one filled.
  room.earnPresent();
  EXPECT_FALSE(room.slot(3).isAvailable);
  EXPECT_TRUE(button().buttonIsHidden);
}

TEST_F(XmasPresents, ATimerThatCompletedWhileEverySlotWasTakenDeliversAtOnceAfterOneFrees) {
  fillEverySlot();
  button().TimerButtonPressed(true);
  room.run(5.1);
  EXPECT_GE(button().currentAmount, 100);
  EXPECT_TRUE(button().timerRunning);
  EXPECT_EQ(events.count("Complete_TimerButton"), room.slots());
  EXPECT_TRUE(pressable()) << "the full timer waits on its idle face";

  room.pickUp(unwrap(2));
  ASSERT_TRUE(room.slot(2).isAvailable);
  room.press();
  EXPECT_FALSE(room.slot(2).isAvailable) << "delivered in the frame of the press";
  EXPECT_EQ(button().currentAmount, 0);
  EXPECT_FALSE(button().timerRunning);
}

TEST_F(XmasPresents, PausingKeepsTheProgressAndResumingGoesOnFromIt) {
  room.press();
  room.run(2);
  const float before = button().currentAmount;
  EXPECT_NEAR(before, 40, 1);
  button().PauseTimer(true);
  room.run(10);
  EXPECT_FLOAT_EQ(button().currentAmount, before);
  EXPECT_TRUE(room.slot(0).isAvailable);
  button().PauseTimer(false);
  room.run(2.9);
  EXPECT_TRUE(room.slot(0).isAvailable);
  room.run(0.2);
  EXPECT_FALSE(room.slot(0).isAvailable);
}

TEST_F(XmasPresents, PausingAnIdleTimerDoesNothing) {
  button().PauseTimer(true);
  EXPECT_FALSE(button().timerPaused);
  button().PauseTimer(false);
  room.run(1);
  EXPECT_EQ(button().currentAmount, 0);
  EXPECT_TRUE(room.slot(0).isAvailable);
}

// Resuming a timer that is not paused starts a second routine beside the first: the timer then
// fills twice as fast. Once the present is there, neither goes on filling without a press.
TEST_F(XmasPresents, ResumingARunningTimerDoublesItsSpeedUntilThePresentComes) {
  room.press();
  room.run(1);
  EXPECT_NEAR(button().currentAmount, 20, 1);
  button().PauseTimer(false);
  room.run(1);
  EXPECT_NEAR(button().currentAmount, 60, 1);
  room.run(1.1);
  EXPECT_FALSE(room.slot(0).isAvailable);
  EXPECT_EQ(events.count("Complete_TimerButton"), 1u);
  room.run(3);
  EXPECT_EQ(button().currentAmount, 0);
  EXPECT_FALSE(button().timerRunning);
  EXPECT_TRUE(room.slot(1).isAvailable);
}

TEST_F(XmasPresents, TheGameInTheBackgroundPausesTheTimer) {
  room.press();
  room.run(1);
  room.world().applicationPause(true);
  room.run(2);
  EXPECT_NEAR(button().currentAmount, 20, 1);
  room.world().applicationPause(false);
  room.run(1);
  EXPECT_NEAR(button().currentAmount, 40, 1);
  // Back in front before a frame ran (frames stop in the background): still one routine.
  room.world().applicationPause(true);
  room.world().applicationPause(false);
  room.run(1);
  EXPECT_NEAR(button().currentAmount, 60, 1);
}

TEST_F(XmasPresents, UnwrappingLeavesTheSlotTakenUntilTheGiftIsFirstPickedUp) {
  room.earnPresent();
  const size_t before = room.propCount();
  XMAS_Present& slot = room.slot(0);
  engine::GameObject& gift = unwrap(0);
  EXPECT_EQ(room.propCount(), before + 1) << "a prop of the house, kept across level changes";
  EXPECT_EQ(gift.transform().parent(), &PERSIST_PROPS::instance->transform());
  auto* pc = gift.getComponent<Prop_Controller>();
  ASSERT_NE(pc, nullptr);
  EXPECT_EQ(pc->presentSlot.get(), &slot.gameObject());
  EXPECT_EQ(pc->propIsOnLevel, 2);
  EXPECT_FALSE(slot.isAvailable);
  EXPECT_FALSE(slot.mySpriteRenderer->enabled());
  EXPECT_FALSE(slot.myBoxCollider2D->enabled());
  EXPECT_TRUE(slot.GiftConfetti_PE->isAlive());
  EXPECT_TRUE(slot.GiftGlow_PE->isPlaying());
  EXPECT_EQ(tree().boxCounter, 1);

  // The wrapping is gone: a second unwrap in the same frame changes nothing.
  slot.UnWrapGift();
  EXPECT_EQ(room.propCount(), before + 1);

  room.run(1);
  EXPECT_FALSE(slot.isAvailable);
  room.pickUp(gift);
  EXPECT_TRUE(slot.isAvailable);
  EXPECT_FALSE(slot.GiftGlow_PE->isEmitting());
  EXPECT_TRUE(pc->presentReceivedFromSanta);
  EXPECT_EQ(pc->presentSlot.get(), nullptr);
  EXPECT_EQ(tree().boxCounter, 0);
  room.pickUp(gift);
  EXPECT_EQ(tree().boxCounter, 0) << "only the first pick-up frees the slot";
}

TEST_F(XmasPresents, WithAnEmptyHistoryAPoolOfEightGivesIndicesZeroToSixOnly) {
  tree().PresentList.resize(8);
  std::set<int> drawn;
  for (int i = 0; i < 300; ++i) {
    XMAS_Controller::LastFiveGifts = EmptyGiftHistory();
    tree().SelectNextGift();
    drawn.insert(tree().nextPresent);
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
  // Six gifts in a row never repeat.
  XMAS_Controller::LastFiveGifts = EmptyGiftHistory();
  std::set<int> row;
  for (int i = 0; i < 6; ++i) {
    tree().SelectNextGift();
    EXPECT_TRUE(row.insert(tree().nextPresent).second) << "gift " << i;
  }
}

// A pool too short to keep six gifts apart still gives a gift every time: the one given longest
// ago comes again. An empty pool gives none, and the slot is free again at once.
TEST_F(XmasPresents, AShortPoolRepeatsItsGiftsInTurnAndAnEmptyOneGivesNothing) {
  struct Case {
    size_t pool;
    std::set<int> indices;
  };
  for (const Case& c : {Case{1, {0}}, Case{3, {0, 1}}, Case{6, {0, 1, 2, 3, 4}}}) {
    SCOPED_TRACE(c.pool);
    tree().PresentList.resize(c.pool);
    XMAS_Controller::LastFiveGifts = EmptyGiftHistory();
    std::set<int> drawn;
    for (int i = 0; i < 20; ++i) {
      tree().SelectNextGift();
      drawn.insert(tree().nextPresent);
    }
    EXPECT_EQ(drawn, c.indices);
  }
  tree().PresentList.clear();
  room.earnPresent();
  const size_t before = room.propCount();
  room.tapPresent(0);
  EXPECT_EQ(room.propCount(), before);
  EXPECT_EQ(room.slot(0).newGift.get(), nullptr);
  EXPECT_TRUE(room.slot(0).isAvailable);
  EXPECT_EQ(tree().boxCounter, 0);
}

TEST_F(XmasPresents, EachPresentUnwrappedLightsOneMoreLightOfThePortrait) {
  for (int n = 1; n <= 2; ++n) {
    room.earnPresent();
    room.carryAway(unwrap(0));
    EXPECT_EQ(XMAS_Controller::presentsUnwrapped, n);
    for (int k = 1; k <= XMAS_Portrait::kLights; ++k)
      EXPECT_EQ(room.portrait().light(k)->enabled(), k <= n) << "after " << n << ", light " << k;
  }
}

// Leaving level 2 and coming back: a present still wrapped is under the tree again, a timer
// goes on from where it was, and the portrait keeps its count.
TEST_F(XmasPresents, WrappedPresentsTheTimerAndThePortraitOutliveALevelChange) {
  room.earnPresent();
  room.earnPresent();
  room.pickUp(unwrap(1));
  room.press();
  room.run(2);
  const float progress = button().currentAmount;
  room.world().loadSceneNow(1);
  room.run(5);
  room.world().loadSceneNow(2);
  room.run(0.05);
  button().speed = 20;
  EXPECT_FALSE(room.slot(0).isAvailable);
  EXPECT_TRUE(room.slot(0).holdsWrappedPresent());
  EXPECT_TRUE(room.slot(1).isAvailable) << "its gift was picked up";
  EXPECT_EQ(tree().boxCounter, 1);
  EXPECT_TRUE(button().timerRunning);
  EXPECT_NEAR(button().currentAmount, progress, 2);
  EXPECT_TRUE(room.portrait().light(1)->enabled());
  EXPECT_FALSE(room.portrait().light(2)->enabled());
  room.run(3.1);
  EXPECT_FALSE(room.slot(1).isAvailable) << "the timer went on and filled the next free slot";
}

}  // namespace
}  // namespace pawhouse
