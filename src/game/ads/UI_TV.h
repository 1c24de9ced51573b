#pragma once
// On the TV's full-screen panel: while the panel is open the reward meter neither bounces nor
// takes taps, so that the child's eyes and fingers stay on the TV. Its close button shuts the
// panel without watching anything.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class MON_Ads;
class UI_Reward_Meter;

class UI_TV : public engine::Behaviour {
  ENGINE_COMPONENT(UI_TV)
 public:
  engine::Ref<UI_Reward_Meter> rewardMeter;
  engine::Ref<MON_Ads> TV;  // not used

  UI_TV();
  void ClosePanel();
  void reflect(engine::Reflector& r) override;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace pawhouse
