#pragma once
// The oven's ad-gated button: a video watched to the end serves the next pie on the table,
// which sends a star into the star meter.
#include "engine/reflect.h"
#include "game/ads/AdButtonView.h"

namespace pawhouse {

class MEADOW_PieController;

class XMAS_OvenButton_AdView : public AdButtonView {
  ENGINE_COMPONENT(XMAS_OvenButton_AdView)
 public:
  engine::Ref<MEADOW_PieController> myXMASDinnerController;

  void reflect(engine::Reflector& r) override;

 protected:
  void onPress() override;
  void onRewarded() override;
  void onFailed() override;
};

}  // namespace pawhouse
