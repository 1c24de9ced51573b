#pragma once
// Whether the advertising service has a rewarded video ready to show. The game has no
// advertising service yet, so there is never one: the TV's reward screen closes at once.
namespace platform {

inline bool rewardedVideoAvailable() { return false; }

}  // namespace platform
