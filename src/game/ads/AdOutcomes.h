#pragma once
// Every ad view listens to both outcomes while it is enabled, so that the service never calls a
// view that is gone; which outcome is its own it tells by its own `hasBeenPressed`.
#include <functional>

#include "platform/ads.h"

namespace pawhouse {

inline void ListenToAdOutcomes(const void* view, std::function<void()> rewarded, std::function<void()> failed) {
  platform::Ads& ads = platform::ads();
  ads.rewarded.add(view, [r = std::move(rewarded)](const platform::AdPlacement&, const platform::AdInfo&) { r(); });
  ads.showFailed.add(view, [f = std::move(failed)](const platform::AdError&, const platform::AdInfo&) { f(); });
}

inline void StopListeningToAdOutcomes(const void* view) {
  platform::ads().rewarded.remove(view);
  platform::ads().showFailed.remove(view);
}

}  // namespace pawhouse
