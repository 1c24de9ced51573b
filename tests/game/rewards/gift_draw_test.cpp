// The gift draw: the last template of a pool never comes out, the last five gifts are never
// given again while a pool has room, and a short pool repeats its gifts in turn instead of
// drawing for ever.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/random.h"
#include "game/rewards/GiftDraw.h"

namespace pawhouse {
namespace {

TEST(GiftDraw, APoolOfEightWithAnEmptyHistoryYieldsZeroToSixAndNeverSeven) {
  engine::Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    GiftHistory history = EmptyGiftHistory();
    seen.insert(DrawGift(random, history, 8));
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(GiftDraw, EachDrawEntersTheHistoryAsTheNewestAndPushesTheOthersBack) {
  engine::Random random(3);
  GiftHistory history = EmptyGiftHistory();
  std::vector<int> drawn;
  for (int i = 0; i < 6; ++i) drawn.push_back(DrawGift(random, history, 12));
  // The sixth draw pushed the first out of the five.
  for (int key = 1; key <= 5; ++key) EXPECT_EQ(history.at(key), drawn[static_cast<size_t>(6 - key)]) << "key " << key;
}

TEST(GiftDraw, SixDrawsInARowFromAPoolOfSevenOrMoreAreSixDifferentGifts) {
  for (int length : {7, 8, 11, 30}) {
    for (uint32_t seed = 1; seed <= 50; ++seed) {
      engine::Random random(seed);
      GiftHistory history = EmptyGiftHistory();
      std::set<int> six;
      for (int i = 0; i < 6; ++i) six.insert(DrawGift(random, history, length));
      EXPECT_EQ(six.size(), 6u) << "pool of " << length << ", seed " << seed;
    }
  }
}

TEST(GiftDraw, AnyGiftDiffersFromTheFiveBeforeItInALongRun) {
  engine::Random random(11);
  GiftHistory history = EmptyGiftHistory();
  std::vector<int> run;
  for (int i = 0; i < 500; ++i) run.push_back(DrawGift(random, history, 7));
  for (size_t i = 5; i < run.size(); ++i)
    for (size_t back = 1; back <= 5; ++back) ASSERT_NE(run[i], run[i - back]) << "draw " << i;
}

// Pools shorter than seven: every draw ends, stays within the drawable indices, and gives the
// gifts in turn, the one given longest ago first.
class GiftDrawShortPool : public ::testing::TestWithParam<int> {};

TEST_P(GiftDrawShortPool, EndsAndRepeatsTheGiftsInTurn) {
  const int length = GetParam();
  const int drawable = length > 1 ? length - 1 : 1;
  engine::Random random(5);
  GiftHistory history = EmptyGiftHistory();
  std::vector<int> run;
  for (int i = 0; i < 40; ++i) {
    const int r = DrawGift(random, history, length);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, drawable);
    run.push_back(r);
  }
  // Once every drawable gift has been given, each comes back exactly every `drawable` draws.
  for (size_t i = static_cast<size_t>(drawable); i < run.size(); ++i)
    EXPECT_EQ(run[i], run[i - static_cast<size_t>(drawable)]) << "pool of " << length << ", draw " << i;
}

INSTANTIATE_TEST_SUITE_P(Lengths, GiftDrawShortPool,
                         ::testing::Values(1, 2, 3, 4, 5, 6));

TEST(GiftDraw, AnEmptyPoolDrawsNothingAndLeavesTheHistory) {
  engine::Random random(1);
  GiftHistory history = EmptyGiftHistory();
  EXPECT_EQ(DrawGift(random, history, 0), -1);
  EXPECT_EQ(history, EmptyGiftHistory());
}

TEST(GiftDraw, APoolOfOneAlwaysGivesItsOnlyGift) {
  engine::Random random(1);
  GiftHistory history = EmptyGiftHistory();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(DrawGift(random, history, 1), 0);
}

}  // namespace
}  // namespace pawhouse
