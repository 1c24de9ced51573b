#pragma once
// The washing machine's ad-gated button: a video watched to the end runs the machine on what is
// in its drum and sends a star from the machine into the star meter. Pressed, the machine's door
// swings open while the video starts; the door closes again when the video ends, or fails.
#include "engine/audio.h"
#include "engine/reflect.h"
#include "game/ads/AdButtonView.h"

namespace pawhouse {

class ENV_Door;
class MACHINE_Container;
class UI_Star_Meter;

class MEADOW_WashingMachineButton_AdView : public AdButtonView {
  ENGINE_COMPONENT(MEADOW_WashingMachineButton_AdView)
 public:
  static constexpr double kDoorSeconds = 2;

  engine::Ref<UI_Star_Meter> myStarMeter;  // taken from the shared store before the first frame
  engine::Ref<MACHINE_Container> myWashingMachineContainer;
  engine::Ref<ENV_Door> MyWashingMachineDoor;
  engine::Ref<engine::AudioSource> ButtonAudioSource;  // the button's return after a video

  MEADOW_WashingMachineButton_AdView();
  engine::Routine PressRoutine();
  engine::Routine RewardRoutine();
  engine::Routine FailureRoutine();
  void reflect(engine::Reflector& r) override;

 protected:
  void start() override;
  void onPress() override;
  void onRewarded() override;
  void onFailed() override;

 private:
  void toggleDoor();
  void comeBack();
};

}  // namespace pawhouse
