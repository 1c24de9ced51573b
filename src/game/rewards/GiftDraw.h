#pragma once
// The gift draw shared by the delivery containers (and the Christmas presents): a random pool
// index that none of the last five gifts of that pool took, remembered in a history of five.
#include <map>

#include "engine/random.h"

namespace pawhouse {

// Keys 1 (the newest) to 5 (the oldest) map to pool indices; 1000 marks an empty entry.
using GiftHistory = std::map<int, int>;
inline constexpr int kGiftHistoryEmpty = 1000;
inline constexpr int kGiftHistoryLength = 5;
// The shortest pool whose draw always has an index the history does not bar.
inline constexpr int kGiftPoolMinimum = 7;

GiftHistory EmptyGiftHistory();

// Draws an index from 0 to poolLength - 2 (0 for a pool of one: the last template of a longer
// pool is never drawn) that matches no history entry, and pushes it into the history as the
// newest. A pool shorter than seven may leave no such index: the draw then takes the one given
// longest ago, so a short pool repeats its gifts in turn rather than never ending. An empty
// pool draws nothing and returns -1, leaving the history as it was.
int DrawGift(engine::Random& random, GiftHistory& history, int poolLength);

}  // namespace pawhouse
