#pragma once
// The shared state store, kept alive across scene loads: the heads-up pieces the levels reach
// through `instance`, the washing machine's contents and the occupancy of the four beds. After
// every scene load it gives the reward meter the new scene's camera (and on level 1 its front
// door) and binds the play button to the TV of the level just loaded.
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui.h"

namespace pawhouse {

class UI_Star_Meter;
class UI_Reward_Meter;

class PERSISTENCE : public engine::Behaviour {
  ENGINE_COMPONENT(PERSISTENCE)
 public:
  static engine::Ref<PERSISTENCE> instance;

  // Bed numbers that have a slot here.
  static constexpr int kFirstBed = 1;
  static constexpr int kLastBed = 4;

  // Set up: handed to the TV of each level.
  engine::Ref<engine::GameObject> Screen01;
  engine::Ref<engine::GameObject> Screen02;
  engine::Ref<engine::GameObject> FullScreenPanel;
  engine::Ref<UI_Star_Meter> myStarMeter;
  engine::Ref<UI_Reward_Meter> myRewardMeter;  // its camera and door are re-linked after loads
  engine::Ref<engine::Button> PlayAdButton;
  engine::Ref<engine::GameObject> LoadingCurtain;
  engine::Ref<engine::Transform> PropsParent;
  // The washing machine's contents in the order put in, and how many of the five are filled.
  engine::Ref<engine::GameObject> firstProp;
  engine::Ref<engine::GameObject> secondProp;
  engine::Ref<engine::GameObject> thirdProp;
  engine::Ref<engine::GameObject> fourthProp;
  engine::Ref<engine::GameObject> fifthProp;
  int slotsFilled = 0;
  // Written by the drum when it is created with its level.
  engine::Ref<engine::GameObject> WashingMachine;
  // Bed slots 1 to 4: occupied, the sleeper's dollID (0 when free), the bed of the loaded level.
  bool isOccupiedBed01 = false;
  bool isOccupiedBed02 = false;
  bool isOccupiedBed03 = false;
  bool isOccupiedBed04 = false;
  int dollInBed01 = 0;
  int dollInBed02 = 0;
  int dollInBed03 = 0;
  int dollInBed04 = 0;
  engine::Ref<engine::Transform> transformBed01;
  engine::Ref<engine::Transform> transformBed02;
  engine::Ref<engine::Transform> transformBed03;
  engine::Ref<engine::Transform> transformBed04;

  // The three fields of one bed slot, so that callers need no switch over the bed number.
  struct BedSlot {
    bool& isOccupied;
    int& dollInBed;
    engine::Ref<engine::Transform>& transformBed;
  };
  // False for a number outside 1 to 4.
  static bool HasBedSlot(int bedNumber) { return bedNumber >= kFirstBed && bedNumber <= kLastBed; }
  // Only for numbers that HasBedSlot accepts.
  BedSlot bedSlot(int bedNumber);

  // Asks the TV found in the loaded scene for a rewarded video. Nothing calls it; a scene may bind it.
  void PressButton();
  // Scene-loaded handling; reads the active scene's build index, not the notification's.
  void OnLevelFinishedLoading();

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace pawhouse
