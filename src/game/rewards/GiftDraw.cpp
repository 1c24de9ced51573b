#include "game/rewards/GiftDraw.h"

#include <vector>

namespace pawhouse {

GiftHistory EmptyGiftHistory() {
  GiftHistory h;
  for (int key = 1; key <= kGiftHistoryLength; ++key) h[key] = kGiftHistoryEmpty;
  return h;
}

namespace {

// The newest key holding `index`, or 0 when none does.
int newestKeyOf(const GiftHistory& history, int index) {
  for (int key = 1; key <= kGiftHistoryLength; ++key)
    if (auto it = history.find(key); it != history.end() && it->second == index) return key;
  return 0;
}

void push(GiftHistory& history, int index) {
  for (int key = kGiftHistoryLength; key > 1; --key) {
    auto older = history.find(key - 1);
    history[key] = older != history.end() ? older->second : kGiftHistoryEmpty;
  }
  history[1] = index;
}

}  // namespace

int DrawGift(engine::Random& random, GiftHistory& history, int poolLength) {
  if (poolLength <= 0) return -1;
  const int drawable = poolLength > 1 ? poolLength - 1 : 1;
  std::vector<int> free;
  for (int i = 0; i < drawable; ++i)
    if (newestKeyOf(history, i) == 0) free.push_back(i);
  int chosen = 0;
  if (!free.empty()) {
    // One draw among the free indices: the same chances as drawing again until one is free,
    // and it always ends.
    chosen = free[static_cast<size_t>(random.range(0, static_cast<int>(free.size())))];
  } else {
    int oldest = 0;
    for (int i = 0; i < drawable; ++i)
      if (const int key = newestKeyOf(history, i); key > oldest) {
        oldest = key;
        chosen = i;
      }
  }
  push(history, chosen);
  return chosen;
}

}  // namespace pawhouse
