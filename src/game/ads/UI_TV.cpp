/*
 * Ties the reward meter's bounce to the panel being active, so ClosePanel only has to deactivate
 * its object and onDisable then sets the meter bouncing again.
 */
#include "game/ads/UI_TV.h"

#include "game/ads/MON_Ads.h"
#include "game/rewards/UI_Reward_Meter.h"

namespace pawhouse {

UI_TV::UI_TV() { publishMethod("ClosePanel", [this] { ClosePanel(); }); }

void UI_TV::onEnable() {
  if (UI_Reward_Meter* m = rewardMeter.get()) m->UpdateRewardMeterBounce(false);
}

void UI_TV::onDisable() {
  if (UI_Reward_Meter* m = rewardMeter.get()) m->UpdateRewardMeterBounce(true);
}

void UI_TV::ClosePanel() { gameObject().setActive(false); }

void UI_TV::reflect(engine::Reflector& r) {
  r("rewardMeter", rewardMeter);
  r("TV", TV);
}

ENGINE_REGISTER_COMPONENT(UI_TV)

}  // namespace pawhouse
