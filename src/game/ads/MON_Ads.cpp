#include "game/ads/MON_Ads.h"

#include "engine/reflect.h"

namespace pawhouse {

void MON_Ads::ShowPanel() {}

// Every press counts; showing the video when one is available joins here with the SDK.
void MON_Ads::ShowRewardedAd() { ++consecutiveAdView; }

ENGINE_REGISTER_COMPONENT(MON_Ads)

}  // namespace pawhouse
