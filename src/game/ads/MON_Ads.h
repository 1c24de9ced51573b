#pragma once
// The advertising TV: a tap shows the full-screen advert panel, whose play button asks for a
// rewarded video. Declared with what the shared store binds to (the play button's press); the
// panel, the availability poll and the advertising SDK come with their own subsystem.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class MON_Ads : public engine::Behaviour {
  ENGINE_COMPONENT(MON_Ads)
 public:
  // Counts presses of the play button; nothing reads it.
  int consecutiveAdView = 0;

  void ShowPanel();
  // The play button of the offer screen, bound by the shared store to this level's TV.
  void ShowRewardedAd();

  void reflect(engine::Reflector& r) override { r("consecutiveAdView", consecutiveAdView); }
};

}  // namespace pawhouse
