/*
 * Turns a tap on a fixture into one call on the component that the fixture is about. A table ties
 * each boolean flag to a typed reference, a way to look the component up and an action, and the
 * first row whose flag is set decides everything. On awake that row fills its reference; later the
 * tap and the target query pick the row again from the same flags and read the reference. The
 * flags must therefore be set before awake, because a flag changed afterwards can select a row
 * whose reference awake did not fill.
 */
#include "game/interaction/Tap_Controller.h"

#include "game/ads/MON_Ads.h"
#include "game/drawer/UI_CharacterDrawer_Tab.h"
#include "game/fixtures/ENV_Bathtub.h"
#include "game/fixtures/ENV_Bin.h"
#include "game/fixtures/ENV_Door.h"
#include "game/fixtures/ENV_DoubleDoor.h"
#include "game/fixtures/ENV_Fireplace.h"
#include "game/fixtures/ENV_Hob_Burners.h"
#include "game/fixtures/ENV_Lamp.h"
#include "game/fixtures/ENV_Radio.h"
#include "game/fixtures/ENV_SE.h"
#include "game/fixtures/ENV_ToiletRollHolder.h"
#include "game/fixtures/ENV_TriggerAnimation.h"
#include "game/fixtures/ENV_Window.h"
#include "game/fixtures/ENV_XmasTree.h"
#include "game/persistence/UI_SceneChange.h"
#include "game/props/Prop_ShoppingBag.h"
#include "game/rewards/ECON_StarPickup.h"
#include "game/seasonal/XMAS_Dinner_CoveredDish.h"
#include "game/seasonal/XMAS_Present.h"

namespace pawhouse {

namespace {
// How far a lookup reaches. Doors, double doors, the bathtub, the toilet roll holder and the
// shopping bag are also sought among the ancestors, so the controller may sit on a child of the
// object that carries the component. The other rows look only at the controller's own object.
enum class Where { Own, OwnOrAncestor };

// A component that is not found comes back as null and is stored as it is, with no error raised
// here.
template <class T>
T* lookUp(const Tap_Controller& tc, Where where) {
  return where == Where::Own ? tc.getComponent<T>() : tc.getComponentInParent<T>();
}
}  // namespace

// One kind of tap. The table is shared by all controllers, so its functions capture nothing and
// receive the controller as an argument. A new kind of fixture needs a flag, a reference, a row at
// the wanted priority and a line in reflect.
struct Tap_Controller::Row {
  // A pointer to member: applied to a controller, it reads that controller's own flag.
  bool Tap_Controller::*flag;
  // Returns the common base of the references, so rows for different component types can share one
  // signature.
  const engine::RefBase& (*target)(const Tap_Controller&);
  // Called from awake for the chosen row only, and writes just that row's reference.
  void (*resolve)(Tap_Controller&);
  // The toilet paper row has no action, yet its holder is still resolved and can be had through
  // target().
  void (*act)(Tap_Controller&);  // null: the tap is taken and nothing happens
};

// Dispatch order, which is also the order of resolution.
const Tap_Controller::Row Tap_Controller::kRows[] = {
    {&Tap_Controller::triggerAnimation,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myAnimation; },
     [](Tap_Controller& t) { t.myAnimation = lookUp<ENV_TriggerAnimation>(t, Where::Own); },
     [](Tap_Controller& t) { if (auto* c = t.myAnimation.get()) c->TriggerAnimation(); }},
    {&Tap_Controller::triggerLamp,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myLamp; },
     [](Tap_Controller& t) { t.myLamp = lookUp<ENV_Lamp>(t, Where::Own); },
     [](Tap_Controller& t) { if (auto* c = t.myLamp.get()) c->FlipLampState(); }},
    {&Tap_Controller::triggerBin,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myBin; },
     [](Tap_Controller& t) { t.myBin = lookUp<ENV_Bin>(t, Where::Own); },
     [](Tap_Controller& t) { if (auto* c = t.myBin.get()) c->FlipBinLid(); }},
    {&Tap_Controller::triggerPanel,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myPanel; },
     [](Tap_Controller& t) { t.myPanel = lookUp<MON_Ads>(t, Where::Own); },
     [](Tap_Controller& t) { if (auto* c = t.myPanel.get()) c->ShowPanel(); }},
    {&Tap_Controller::triggerDoor,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myDoor; },
     [](Tap_Controller& t) { t.myDoor = lookUp<ENV_Door>(t, Where::OwnOrAncestor); },
     [](Tap_Controller& t) { if (auto* c = t.myDoor.get()) c->ActivateDoor(); }},
    {&Tap_Controller::triggerHob,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myBurners; },
     [](Tap_Controller& t) { t.myBurners = lookUp<ENV_Hob_Burners>(t, Where::Own); },
     [](Tap_Controller& t) { if (auto* c = t.myBurners.get()) c->ActivateBurners(); }},
    {&Tap_Controller::triggerTab,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myTab; },
     [](Tap_Controller& t) { t.myTab = lookUp<UI_CharacterDrawer_Tab>(t, Where::Own); },
     [](Tap_Controller& t) { if (auto* c = t.myTab.get()) c->UpdateSlots(); }},
    {&Tap_Controller::triggerWindow,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myWindow; },
     [](Tap_Controller& t) { t.myWindow = lookUp<ENV_Window>(t, Where::Own); },
     [](Tap_Controller& t) { if (auto* c = t.myWindow.get()) c->ActivateWindow(); }},
    {&Tap_Controller::triggerSE,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.mySE; },
     [](Tap_Controller& t) { t.mySE = lookUp<ENV_SE>(t, Where::Own); },
     [](Tap_Controller& t) { if (auto* c = t.mySE.get()) c->ActivateSE(); }},
    {&Tap_Controller::triggerDoubleDoor,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myDoubleDoor; },
     [](Tap_Controller& t) { t.myDoubleDoor = lookUp<ENV_DoubleDoor>(t, Where::OwnOrAncestor); },
     [](Tap_Controller& t) { if (auto* c = t.myDoubleDoor.get()) c->ActivateDoubleDoor(); }},
    {&Tap_Controller::triggerBathtub,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myBathtub; },
     [](Tap_Controller& t) { t.myBathtub = lookUp<ENV_Bathtub>(t, Where::OwnOrAncestor); },
     [](Tap_Controller& t) { if (auto* c = t.myBathtub.get()) c->ActivateBathtub(); }},
    {&Tap_Controller::triggerToiletPaper,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myToiletRollHolder; },
     [](Tap_Controller& t) { t.myToiletRollHolder = lookUp<ENV_ToiletRollHolder>(t, Where::OwnOrAncestor); },
     nullptr},
    {&Tap_Controller::triggerOpenBag,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myPropShoppingBag; },
     [](Tap_Controller& t) { t.myPropShoppingBag = lookUp<Prop_ShoppingBag>(t, Where::OwnOrAncestor); },
     [](Tap_Controller& t) { if (auto* c = t.myPropShoppingBag.get()) c->RemoveItemsFromBag(); }},
    {&Tap_Controller::triggerXmasTree,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myXmasTree; },
     [](Tap_Controller& t) { t.myXmasTree = lookUp<ENV_XmasTree>(t, Where::Own); },
     [](Tap_Controller& t) { if (auto* c = t.myXmasTree.get()) c->SwitchOnXmasLights(); }},
    {&Tap_Controller::triggerFireplace,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myFireplace; },
     [](Tap_Controller& t) { t.myFireplace = lookUp<ENV_Fireplace>(t, Where::Own); },
     [](Tap_Controller& t) { if (auto* c = t.myFireplace.get()) c->ActivateFlame(); }},
    {&Tap_Controller::triggerRadio,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myRadio; },
     [](Tap_Controller& t) { t.myRadio = lookUp<ENV_Radio>(t, Where::Own); },
     [](Tap_Controller& t) { if (auto* c = t.myRadio.get()) c->PlayRadio(); }},
    {&Tap_Controller::triggerXmasPresent,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myXmasPresent; },
     [](Tap_Controller& t) { t.myXmasPresent = lookUp<XMAS_Present>(t, Where::Own); },
     [](Tap_Controller& t) { if (auto* c = t.myXmasPresent.get()) c->UnWrapGift(); }},
    {&Tap_Controller::triggerXmasServingDish,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myCoveredDish; },
     [](Tap_Controller& t) { t.myCoveredDish = lookUp<XMAS_Dinner_CoveredDish>(t, Where::Own); },
     [](Tap_Controller& t) { if (auto* c = t.myCoveredDish.get()) c->UncoverDish(); }},
    {&Tap_Controller::triggerStaircaseButton,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.mySceneChange; },
     [](Tap_Controller& t) { t.mySceneChange = lookUp<UI_SceneChange>(t, Where::Own); },
     [](Tap_Controller& t) { if (auto* c = t.mySceneChange.get()) c->ChangeScene(); }},
    {&Tap_Controller::triggerStarCollection,
     [](const Tap_Controller& t) -> const engine::RefBase& { return t.myStarPickup; },
     [](Tap_Controller& t) { t.myStarPickup = lookUp<ECON_StarPickup>(t, Where::Own); },
     [](Tap_Controller& t) { if (auto* c = t.myStarPickup.get()) c->SendInfo(); }},
};

// Table order is priority. With triggerDoor and triggerWindow both set, the door row wins and the
// window is ignored, even when no door component was found: the search looks at flags, not at
// references, and does not fall through to a later row.
const Tap_Controller::Row* Tap_Controller::firstFlaggedRow() const {
  for (const Row& row : kRows)
    if (this->*row.flag) return &row;
  // With no flag set, awake resolves nothing, target() gives null and a tap has no effect.
  return nullptr;
}

// Fills the reference of the one row that can win and leaves the others untouched. The component
// must already be in place by now, since the lookup is not repeated at the tap.
void Tap_Controller::awake() {
  if (const Row* row = firstFlaggedRow()) row->resolve(*this);
}

// Gives the component behind the winning row without firing its action. Callers must expect null,
// either because no flag is set or because the lookup found nothing.
engine::Behaviour* Tap_Controller::target() const {
  const Row* row = firstFlaggedRow();
  // The row hands back only the base reference type, so the cast recovers the Behaviour. A null
  // object stays null through the cast.
  return row ? dynamic_cast<engine::Behaviour*>(row->target(*this).object()) : nullptr;
}

// The row is chosen anew at each tap, so clearing a flag while the level runs takes effect with
// the next one. The check of act is needed for the row without an action; calling through its null
// pointer would be undefined.
void Tap_Controller::OnTap() {
  // A missing component leaves the reference empty and the tap does nothing.
  if (const Row* row = firstFlaggedRow(); row && row->act) row->act(*this);
}

// Passes on the flags alone, each under its own name; the resolved references are left to awake.
// The order of these lines has no bearing on which flag wins, as that follows the table.
void Tap_Controller::reflect(engine::Reflector& r) {
  r("triggerAnimation", triggerAnimation);
  r("triggerLamp", triggerLamp);
  r("triggerBin", triggerBin);
  r("triggerPanel", triggerPanel);
  r("triggerDoor", triggerDoor);
  r("triggerHob", triggerHob);
  // Named early here, but its row stands near the end of the table: with triggerTab set as well,
  // the tab wins.
  r("triggerStaircaseButton", triggerStaircaseButton);
  r("triggerTab", triggerTab);
  r("triggerWindow", triggerWindow);
  r("triggerSE", triggerSE);
  r("triggerDoubleDoor", triggerDoubleDoor);
  r("triggerBathtub", triggerBathtub);
  r("triggerToiletPaper", triggerToiletPaper);
  r("triggerOpenBag", triggerOpenBag);
  r("triggerXmasTree", triggerXmasTree);
  r("triggerFireplace", triggerFireplace);
  r("triggerRadio", triggerRadio);
  r("triggerXmasPresent", triggerXmasPresent);
  r("triggerXmasServingDish", triggerXmasServingDish);
  // Its row is the last in the table, so the star pickup acts only when no other flag is set.
  r("triggerStarCollection", triggerStarCollection);
}

ENGINE_REGISTER_COMPONENT(Tap_Controller)

}  // namespace pawhouse
