#pragma once
// The switchboard of a tappable fixture: one flag, set on the scene object, says which single
// kind of fixture this is; the matching component is found once on creation and its action
// runs on each tap. Only the first true flag in dispatch order counts, so an object never does
// two things.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class ENV_TriggerAnimation;
class ENV_Lamp;
class ENV_Bin;
class MON_Ads;
class ENV_Door;
class ENV_Hob_Burners;
class UI_CharacterDrawer_Tab;
class ENV_Window;
class ENV_SE;
class ENV_DoubleDoor;
class ENV_Bathtub;
class ENV_ToiletRollHolder;
class Prop_ShoppingBag;
class ENV_XmasTree;
class ENV_Fireplace;
class ENV_Radio;
class XMAS_Present;
class XMAS_Dinner_CoveredDish;
class UI_SceneChange;
class ECON_StarPickup;

class Tap_Controller : public engine::Behaviour {
  ENGINE_COMPONENT(Tap_Controller)
 public:
  // Scene values, in their declared order (dispatch order is in the .cpp).
  bool triggerAnimation = false;
  bool triggerLamp = false;
  bool triggerBin = false;
  bool triggerPanel = false;
  bool triggerDoor = false;
  bool triggerHob = false;
  bool triggerStaircaseButton = false;
  bool triggerTab = false;
  bool triggerWindow = false;
  bool triggerSE = false;
  bool triggerDoubleDoor = false;
  bool triggerBathtub = false;
  bool triggerToiletPaper = false;
  bool triggerOpenBag = false;
  bool triggerXmasTree = false;
  bool triggerFireplace = false;
  bool triggerRadio = false;
  bool triggerXmasPresent = false;
  bool triggerXmasServingDish = false;
  bool triggerStarCollection = false;

  // Called by the touch dispatcher when a touch that began on this object ends.
  void OnTap();
  // The component this object's taps drive (found on creation), or null.
  engine::Behaviour* target() const;

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;

 private:
  struct Row;
  friend struct Row;
  static const Row kRows[];
  const Row* firstFlaggedRow() const;

  // Filled on creation: only the first flagged row's reference is ever set.
  engine::Ref<ENV_TriggerAnimation> myAnimation;
  engine::Ref<ENV_Lamp> myLamp;
  engine::Ref<ENV_Bin> myBin;
  engine::Ref<MON_Ads> myPanel;
  engine::Ref<ENV_Door> myDoor;
  engine::Ref<ENV_Hob_Burners> myBurners;
  engine::Ref<UI_CharacterDrawer_Tab> myTab;
  engine::Ref<ENV_Window> myWindow;
  engine::Ref<ENV_SE> mySE;
  engine::Ref<ENV_DoubleDoor> myDoubleDoor;
  engine::Ref<ENV_Bathtub> myBathtub;
  engine::Ref<ENV_ToiletRollHolder> myToiletRollHolder;
  engine::Ref<Prop_ShoppingBag> myPropShoppingBag;
  engine::Ref<ENV_XmasTree> myXmasTree;
  engine::Ref<ENV_Fireplace> myFireplace;
  engine::Ref<ENV_Radio> myRadio;
  engine::Ref<XMAS_Present> myXmasPresent;
  engine::Ref<XMAS_Dinner_CoveredDish> myCoveredDish;
  engine::Ref<UI_SceneChange> mySceneChange;
  engine::Ref<ECON_StarPickup> myStarPickup;
};

}  // namespace pawhouse
