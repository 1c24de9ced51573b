#include "game/props/Prop_Controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/world.h"
#include "game/characters/Doll_Arm.h"
#include "game/characters/Doll_Controller.h"
#include "game/characters/Doll_Head.h"
#include "game/fixtures/ENV_Door.h"
#include "game/fixtures/ENV_DoubleDoor.h"
#include "game/interaction/FSM.h"
#include "game/interaction/SceneLabels.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/MACHINE_Container.h"
#include "game/props/Prop_Accessory.h"
#include "game/props/Prop_Candy.h"
#include "game/props/Prop_Container.h"
#include "game/props/Prop_Costume.h"
#include "game/props/Prop_Food_PizzaSlice.h"
#include "game/props/Prop_FryingPan.h"
#include "game/props/Prop_Hat.h"
#include "game/props/Prop_KitchenPaper_Roll.h"
#include "game/props/Prop_KitchenPaper_Sheet.h"
#include "game/props/Prop_Stackable.h"
#include "game/props/Prop_ToiletPaper.h"
#include "game/props/Prop_Toiletry.h"
#include "game/props/Shop_Trolley.h"
#include "game/rewards/Prop_DeliveryBox.h"
#include "game/rewards/Prop_GroceryBag.h"
#include "game/rewards/Prop_PizzaBox_Closed.h"
#include "game/seasonal/XMAS_Dinner_Dish.h"
#include "game/seasonal/XMAS_Dinner_Serving.h"
#include "game/seasonal/XMAS_Plate.h"
#include "game/seasonal/XMAS_Present.h"
#include "game/seasonal/XMAS_Stocking.h"

namespace pawhouse {

using engine::Vec3;

Prop_Controller::myDelegate01 Prop_Controller::MoveCameraLeft;
Prop_Controller::myDelegate02 Prop_Controller::MoveCameraRight;
Prop_Controller::SortingGroupAdjustment Prop_Controller::OnPropSortingGroupIncrement;

namespace {

constexpr float kDrawerFloorY = -7.0f;  // where a prop dropped on the drawer comes to rest
constexpr float kDrawerSlideTime = 0.2f;
constexpr float kBounceHeight = 0.1f;
constexpr float kBounceHalfTime = 0.1f;
constexpr float kScaleInDrawer = 0.8f;
// The landing thump is never loud: from this share of the source's volume for a prop set down
// in place up to the larger one for a fall from the ceiling.
constexpr float kLandingShareSoft = 0.3f;
constexpr float kLandingShareLoud = 0.6f;
constexpr float kLoudestFall = 4.0f;  // world units

// The tags whose contacts the root collider's rules react to; every other contact is skipped.
bool isContactRuleTag(const std::string& t) {
  return t == Tag::DollArm || t == Tag::Bin || t == Tag::Toilet || t == Tag::DollHead || t == Tag::DollFace ||
         t == Tag::Container || t == Tag::Plate || t == Tag::Machine || t == Tag::PropMask || t == Tag::Doll ||
         t == Tag::CupboardDoor || t == Tag::ClosetDoor || t == Tag::CharacterDrawer;
}

bool takesPartInPhysics(const engine::Collider2D& c) {
  if (!c.isActiveAndEnabled()) return false;
  const engine::Rigidbody2D* body = c.attachedRigidbody();
  return !body || (body->simulated() && body->isActiveAndEnabled());
}

void playSoundAndEffectOn(engine::GameObject& obj) {
  if (auto* sound = obj.getComponent<engine::AudioSource>()) sound->play();
  if (auto* effect = obj.getComponent<engine::ParticleSystem>()) effect->play();
}

std::string vectorText(Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return buf;
}

}  // namespace

Prop_Controller::Prop_Controller() {
  publishRoutine("BounceProp", [this] { return BounceProp(); });
  publishRoutine("OnDroppedOverCD", [this] { return OnDroppedOverCD(); });
}

void Prop_Controller::reflect(engine::Reflector& r) {
  r("propIsOnLevel", propIsOnLevel);
  r("Props", Props);
  r("presentSlot", presentSlot);
  r("presentReceivedFromSanta", presentReceivedFromSanta);
  r("myFoot", myFoot);
  r("isChildedToDoll", isChildedToDoll);
  r("isInStocking", isInStocking);
  r("isCandy", isCandy);
  r("isToiletPaper", isToiletPaper);
  r("isKitchenPaper", isKitchenPaper);
  r("isportion", isportion);
  r("isDish", isDish);
  r("isSliceOfPizza", isSliceOfPizza);
  r("myAudioSource", myAudioSource);
  r("propID", propID);
  r("currentLevel", currentLevel);
  r("propSavedState", propSavedState);
  r("mySpriteRenderer", mySpriteRenderer);
  r("myRigidbody2D", myRigidbody2D);
  r("mySortingGroup", mySortingGroup);
  r("myParticleSystem", myParticleSystem);
  r("myBoxCollider2D", myBoxCollider2D);
  r("scalesWhenSelected", scalesWhenSelected);
  r("scaleFrom", scaleFrom);
  r("scaleTo", scaleTo);
  r("moveUpBy", moveUpBy);
  r("moveUpByVector", moveUpByVector);
  r("newScale", newScale);
  r("OriginalScale", OriginalScale);
  r("originalSize", originalSize);
  r("originalOffset", originalOffset);
  r("ExpandWhenSelected", ExpandWhenSelected);
  r("ExpandedStateSprite", ExpandedStateSprite);
  r("CompressedStateSprite", CompressedStateSprite);
  r("xPosInPaw", xPosInPaw);
  r("yPosInPaw", yPosInPaw);
  r("heldPropOffsetVector", heldPropOffsetVector);
  r("floorOffset", floorOffset);
  r("isSelected", isSelected);
  r("collidingWithFloor", collidingWithFloor);
  r("floorVector", floorVector);
  r("FloorLayer", FloorLayer);
  r("FloorCollisionEnum", FloorCollisionEnum);
  r("myOrderInLayer", myOrderInLayer);
  r("boolFlag", boolFlag);
  r("CDX", CDX);
  r("currentMousePositionInScreenSpace", currentMousePositionInScreenSpace);
  r("currentMousePositionInWorldSpace", currentMousePositionInWorldSpace);
  r("overLeftPaw", overLeftPaw);
  r("overRightPaw", overRightPaw);
  r("overOpenBin", overOpenBin);
  r("overDollHead", overDollHead);
  r("overDoll", overDoll);
  r("overPlate", overPlate);
  r("onPlate", onPlate);
  r("overHiddenShelfDoor", overHiddenShelfDoor);
  r("cupboardCount", cupboardCount);
  r("overCD", overCD);
  r("overDollFace", overDollFace);
  r("overContainer", overContainer);
  r("inContainer", inContainer);
  r("overMachine", overMachine);
  r("inMachine", inMachine);
  r("overToilet", overToilet);
  r("hasBeenReleased", hasBeenReleased);
  r("timeWhenReleased", timeWhenReleased);
  r("leftPawObject", leftPawObject);
  r("rightPawObject", rightPawObject);
  r("binObject", binObject);
  r("dollHeadObject", dollHeadObject);
  r("dollObject", dollObject);
  r("dollFaceObject", dollFaceObject);
  r("containerObject", containerObject);
  r("plateObject", plateObject);
  r("machineObject", machineObject);
  r("toiletObject", toiletObject);
  r("pickUpClip", pickUpClip);
  r("letGoClip", letGoClip);
  r("landingClip", landingClip);
  r("pawClip", pawClip);
}

// ---- life

void Prop_Controller::awake() {
  if (auto* foot = getComponentInChildren<Prop_Foot>(true)) myFoot = &foot->gameObject();
  myBoxCollider2D = getComponent<engine::BoxCollider2D>();
  if (auto* group = getComponentInChildren<engine::SortingGroup>(true)) mySortingGroup = group;
  // Every rule that stops or drops the prop goes through its body; a template that forgot to
  // wire it still has one on the root.
  if (!myRigidbody2D) myRigidbody2D = getComponent<engine::Rigidbody2D>();

  OriginalScale = {scaleFrom, scaleFrom, 1};
  if (myBoxCollider2D) {
    originalSize = myBoxCollider2D->size();
    originalOffset = myBoxCollider2D->offset();
  }
  const float depth = transform().position().z;
  heldPropOffsetVector = {xPosInPaw, yPosInPaw, depth};

  leftPawObject = nullptr;
  rightPawObject = nullptr;
  binObject = nullptr;
  dollFaceObject = nullptr;
  dollObject = nullptr;
  containerObject = nullptr;
  machineObject = nullptr;
  if (!isChildedToDoll) dollHeadObject = nullptr;  // a hat the scene puts on a head keeps it

  moveUpByVector = {0, moveUpBy, depth};
  ++FSM::propCount;
  myAudioSource = getComponent<engine::AudioSource>();
  if (myAudioSource) {
    sourceVolume_ = myAudioSource->volume;
    if (!pickUpClip) pickUpClip = myAudioSource->clip;
  }
  if (!letGoClip) letGoClip = pickUpClip;
}

void Prop_Controller::start() { Props = propsRoot(); }

void Prop_Controller::onEnable() {
  OnPropSortingGroupIncrement.add(this, [this] { ReducePositionInOrderInLayer(); });
}

void Prop_Controller::onDisable() { OnPropSortingGroupIncrement.remove(this); }

engine::Transform* Prop_Controller::propsRoot() const {
  if (Props) return Props.get();
  if (PERSIST_PROPS::instance) return &PERSIST_PROPS::instance->transform();
  return nullptr;
}

bool Prop_Controller::isOnPropsRoot() const { return transform().parent() == propsRoot(); }

void Prop_Controller::reparentToPropsRoot() { transform().setParent(propsRoot(), true); }

void Prop_Controller::playSound(const engine::AssetRef<engine::AudioClip>& clip, float volumeShare) {
  engine::AudioSource* source = myAudioSource.get();
  if (!source || !clip) return;
  source->clip = clip;
  source->setVolume(sourceVolume_ * volumeShare);
  source->play();
}

float Prop_Controller::landingVolumeShare() const {
  const float fallen = releasedAtY_ - transform().position().y;
  return kLandingShareSoft + (kLandingShareLoud - kLandingShareSoft) * engine::clamp01(fallen / kLoudestFall);
}

void Prop_Controller::setSortingLayer(const std::string& layer) {
  if (mySortingGroup) mySortingGroup->sortingLayerName = layer;
}

void Prop_Controller::restoreColliderShape() {
  if (!myBoxCollider2D) return;
  myBoxCollider2D->setSize(originalSize);
  myBoxCollider2D->setOffset(originalOffset);
}

void Prop_Controller::setKinematic(bool kinematic) {
  if (!myRigidbody2D) return;
  myRigidbody2D->setKinematic(kinematic);
  if (kinematic) myRigidbody2D->setVelocity({});
}

void Prop_Controller::placeFryingPanSizzle(const std::string& layer) {
  auto* pan = getComponentInChildren<Prop_FryingPan>();
  if (!pan) return;
  myParticleSystem = getComponentInChildren<engine::ParticleSystem>();
  if (!myParticleSystem) return;
  engine::SortingGroup* panGroup = pan->mySortingGroup ? pan->mySortingGroup.get() : mySortingGroup.get();
  myParticleSystem->sortingLayerName = layer;
  myParticleSystem->sortingOrder = (panGroup ? panGroup->sortingOrder : 0) + 1;
}

// A wearable turned with a sleeping character stands upright again when it is taken.
void Prop_Controller::unturn(bool& isRotated, bedDirection direction) {
  if (!isRotated) return;
  const float degrees = direction == bedDirection::left ? -90.0f : 90.0f;
  transform().setLocalRotation(engine::Quat::fromDegrees(degrees) * transform().localRotation());
  isRotated = false;
}

// ---- pick-up

void Prop_Controller::OnTouchBegan() {
  // A timed move still running from the last landing would pull the prop out of the finger
  // (and later out of a paw); the finger owns the prop now.
  stopAllRoutines();
  landsOnceClear_ = false;

  // These run while a portion or slice is still inside its dish or box.
  if (isDish)
    if (auto* dish = getComponent<XMAS_Dinner_Dish>()) dish->RemoveDishFromOven();
  if (isportion)
    if (auto* serving = getComponent<XMAS_Dinner_Serving>()) serving->SelectPortion();
  if (isSliceOfPizza)
    if (auto* slice = getComponent<Prop_Food_PizzaSlice>()) slice->SelectPortion();

  isSelected = true;
  playSound(pickUpClip);

  if (presentSlot && !presentReceivedFromSanta) {
    if (auto* present = presentSlot->getComponent<XMAS_Present>()) present->RemoveGiftFromTree();
    presentReceivedFromSanta = true;
    presentSlot = nullptr;
  }

  isChildedToDoll = false;
  restoreColliderShape();

  if (mySortingGroup) {
    mySortingGroup->setEnabled(true);
    mySortingGroup->sortingLayerName = SortingLayer::Selected;
    engine::debugLog("Sorting group being enabled");
  }
  if (scalesWhenSelected) {
    newScale = {scaleTo, scaleTo, 1};
    transform().setLocalScale(newScale);
  }
  if (ExpandWhenSelected && mySpriteRenderer) mySpriteRenderer->sprite = ExpandedStateSprite;

  if (auto* stackable = getComponentInChildren<Prop_Stackable>()) stackable->UnStackProp();

  engine::Transform* parent = transform().parent();
  if (parent && parent != propsRoot() && parent->gameObject().compareTag(Tag::DollArm))
    if (auto* arm = parent->gameObject().getComponent<Doll_Arm>()) arm->UpdateHoldingStatus(false);

  engine::GameObject& self = gameObject();
  if (onPlate && plateObject) {
    onPlate = false;
    if (auto* plate = plateObject->getComponent<XMAS_Plate>()) plate->RemoveFoodProp(&self);
  }
  if (inContainer && containerObject)
    if (auto* container = containerObject->getComponentInParent<Prop_Container>()) container->RemoveProp(&self);
  if (inMachine && machineObject) {
    if (auto* machine = machineObject->getComponentInParent<MACHINE_Container>()) machine->RemoveProp(&self);
    engine::debugLog("RemoveProp being called by " + self.name());
  }

  if (compareTag(Tag::Hat))
    if (auto* hat = getComponentInChildren<Prop_Hat>()) {
      if (dollHeadObject) hat->TuckDollEars(false);
      unturn(hat->isRotated, hat->hatDirection);
    }

  placeFryingPanSizzle(SortingLayer::Selected);

  setKinematic(true);
  reparentToPropsRoot();
  propIsOnLevel = world().activeSceneIndex();

  if (compareTag(Tag::Accessory))
    if (auto* accessory = getComponentInChildren<Prop_Accessory>())
      unturn(accessory->isRotated, accessory->accessoryDirection);

  if (compareTag(Tag::Perfume))
    if (auto* toiletry = getComponent<Prop_Toiletry>()) toiletry->SprayPerfume(true);
  if (compareTag(Tag::Trolley))
    if (auto* trolley = getComponentInChildren<Shop_Trolley>()) trolley->UpdateAppearance();

  // These run after the prop has left its box or dish, so an emptied one can go.
  if (isCandy)
    if (auto* candy = getComponent<Prop_Candy>()) candy->OnSelect();
  if (isToiletPaper)
    if (auto* sheet = getComponent<Prop_ToiletPaper>()) sheet->OnSelect();
  if (isKitchenPaper)
    if (auto* sheet = getComponent<Prop_KitchenPaper_Sheet>()) sheet->OnSelect();
  if (isInStocking)
    if (auto* stocking = getComponent<XMAS_Stocking>()) stocking->OnSelect();
  if (isportion)
    if (auto* serving = getComponent<XMAS_Dinner_Serving>()) serving->CheckIfLastPortion();
  if (isSliceOfPizza)
    if (auto* slice = getComponent<Prop_Food_PizzaSlice>()) slice->CheckIfLastPortion();
  if (compareTag(Tag::DeliveryBox))
    if (auto* box = getComponent<Prop_DeliveryBox>()) box->OnSelect();
  if (compareTag(Tag::PizzaBox))
    if (auto* box = getComponent<Prop_PizzaBox_Closed>()) box->OnSelect();
  if (compareTag(Tag::GroceryBag))
    if (auto* bag = getComponent<Prop_GroceryBag>()) bag->OnSelect();
}

// ---- release

void Prop_Controller::OnTouchEnded() {
  isSelected = false;
  // Another finger may have opened or shut a door while this one held the prop in front of it:
  // let go, the prop goes by the doors as they are now (on the shelf behind an open door, past
  // the shelf in front of a closed one), not as they were when it came in front of them.
  cupboardCount = closedDoorsInFront();
  playSound(letGoClip);
  hasBeenReleased = true;
  releasedAtY_ = transform().position().y;
  timeWhenReleased = static_cast<float>(world().time());

  setSortingLayer(SortingLayer::Floor20);
  transform().setLocalScale(OriginalScale);
  restoreColliderShape();
  placeFryingPanSizzle(SortingLayer::Props);

  if (overOpenBin && binObject) ThrowPropInBin();
  // A prop that went into the bin or down the toilet is gone: nothing else may take it (a paw
  // would otherwise hold an invisible prop for good).
  if (!gameObject().activeSelf()) return;
  if (overToilet && compareTag(Tag::ToiletPaper)) ThrowPropInToilet();
  if (!gameObject().activeSelf()) return;
  if (overPlate && plateObject) AddFoodToPlate();
  if (overContainer && containerObject) AddPropToContainer();
  if (overMachine && machineObject) {
    AddPropToMachine();
  } else if (compareTag(Tag::Hat)) {
    auto* hat = getComponentInChildren<Prop_Hat>();
    if (hat && dollHeadObject) hat->CheckIfDollShouldWearHat(dollHeadObject.get(), overDollHead);
    else releaseToPaw();
  } else if (compareTag(Tag::Accessory)) {
    auto* accessory = getComponentInChildren<Prop_Accessory>();
    if (accessory && dollFaceObject) accessory->CheckIfDollShouldWearAccessory(dollFaceObject.get(), overDollFace);
    else releaseToPaw();
  } else if (!releaseToPaw()) {
    if (compareTag(Tag::ToiletRoll)) {
      if (auto* roll = getComponent<Prop_Toiletry>()) roll->CheckIfRollSHouldGoInHolder();
    } else if (compareTag(Tag::KitchenRoll)) {
      if (auto* roll = getComponent<Prop_KitchenPaper_Roll>()) roll->CheckIfRollSHouldGoInHolder();
    } else if (compareTag(Tag::Perfume)) {
      if (auto* perfume = getComponent<Prop_Toiletry>()) perfume->SprayPerfume(false);
    }
  }

  if (ExpandWhenSelected && mySpriteRenderer) {
    engine::Transform* parent = transform().parent();
    const bool worn = parent && parent != propsRoot() && parent->gameObject().getComponent<Doll_Head>();
    mySpriteRenderer->sprite = worn ? ExpandedStateSprite : CompressedStateSprite;
  }

  // Still free after every target had its turn: over a prop that can take it, it lies on it.
  if (isOnPropsRoot() && !inMachine && !overCD)
    if (auto* stackable = getComponentInChildren<Prop_Stackable>(); stackable && stackable->CanStackNow())
      stackable->StackProp();

  // Only a prop still free slides into the drawer: one a container held over the drawer took
  // in this release stays in its slot, not slid off to the drawer's floor while still in it.
  if (overCD && !isChildedToDoll && isOnPropsRoot()) startRoutine(OnDroppedOverCD());
  if (compareTag(Tag::Trolley) && !overCD)
    if (auto* trolley = getComponentInChildren<Shop_Trolley>()) trolley->CheckIfTrolleyBeingHeld();
  if (isOnPropsRoot() && !overCD && !inMachine) setKinematic(false);

  SetFloorLayer(FloorCollisionEnum);
}

void Prop_Controller::LeaveContainer(Prop_Container& container) {
  container.RemoveProp(&gameObject());
  restoreColliderShape();
  if (mySortingGroup) mySortingGroup->setEnabled(true);
  reparentToPropsRoot();
}

void Prop_Controller::DropFromHere() {
  hasBeenReleased = true;
  setKinematic(false);
  SetFloorLayer(FloorCollisionEnum);
}

bool Prop_Controller::releaseToPaw() {
  engine::GameObject* paw = overLeftPaw && leftPawObject     ? leftPawObject.get()
                            : overRightPaw && rightPawObject ? rightPawObject.get()
                                                             : nullptr;
  if (!paw) return false;
  if (!isOnPropsRoot()) {
    // A container took the prop a moment ago in this release. A paw that can hold it takes it
    // out again, so that the container never counts a toy a character holds; one that cannot
    // leaves it in the container rather than letting it fall.
    engine::Transform* parent = transform().parent();
    auto* container = parent ? parent->gameObject().getComponent<Prop_Container>() : nullptr;
    if (!container || !armThatWouldHold(*paw)) return true;
    LeaveContainer(*container);
  }
  ChildPropToPaw(paw);
  return true;
}

Doll_Arm* Prop_Controller::armThatWouldHold(engine::GameObject& paw) const {
  if (paw.layer() != Layer::Paw) return nullptr;
  if (compareTag(Tag::Costume)) {
    auto* costume = getComponentInChildren<Prop_Costume>();
    if (costume && !costume->isStacked) return nullptr;  // a loose outfit is never held
  }
  auto* arm = paw.getComponent<Doll_Arm>();
  return arm && !arm->currentlyHoldingProp ? arm : nullptr;
}

void Prop_Controller::ChildPropToPaw(engine::GameObject* newParent) {
  if (!newParent || newParent->layer() != Layer::Paw) return;
  Doll_Arm* arm = armThatWouldHold(*newParent);
  bool held = false;
  if (arm) {
    held = true;
    transform().setParent(&newParent->transform(), true);
    transform().setLocalPosition(heldPropOffsetVector);

    engine::Transform* armParent = newParent->transform().parent();
    Doll_Controller* doll = armParent ? armParent->gameObject().getComponentInParent<Doll_Controller>() : nullptr;
    propSavedState.isBeingHeld = true;
    if (doll) propSavedState.dollBeingHeldBy = doll->dollID;
    isChildedToDoll = true;

    if (arm->thisArm == Doll_Arm::side::left) overRightPaw = false;
    if (arm->thisArm == Doll_Arm::side::right) overLeftPaw = false;
    if (compareTag(Tag::Unpurchased)) arm->isPropUnpurchased = true;
    arm->UpdateHoldingStatus(true);
    arm->itemBeingHeld = &gameObject();
    arm->BendArm(true);
    playSound(pawClip);

    // Held while the character is dragged, the prop draws with it above everything.
    engine::SortingGroup* dollGroup =
        armParent ? armParent->gameObject().getComponentInParent<engine::SortingGroup>() : nullptr;
    const bool dollIsDragged = dollGroup && dollGroup->sortingLayerName == SortingLayer::Selected;
    setSortingLayer(dollIsDragged ? SortingLayer::Selected : SortingLayer::Characters);

    if (doll && doll->isInCD) {
      transform().setLocalScale({kScaleInDrawer, kScaleInDrawer, kScaleInDrawer});
      engine::debugLog("Scaling for CD");
    }
  }
  if (!held) {
    setKinematic(false);
    setSortingLayer(SortingLayer::Floor20);
  }
}

// ---- drop actions

void Prop_Controller::ThrowPropInBin() {
  if (!overOpenBin || !binObject) return;
  engine::GameObject& bin = *binObject;
  gameObject().setActive(false);
  playSoundAndEffectOn(bin);
}

void Prop_Controller::ThrowPropInToilet() {
  if (!overToilet || !toiletObject) return;
  engine::GameObject& toilet = *toiletObject;
  gameObject().setActive(false);
  propSavedState.isDisabled = true;
  playSoundAndEffectOn(toilet);
}

void Prop_Controller::AddFoodToPlate() {
  if (!overPlate || !plateObject) return;
  if (auto* plate = plateObject->getComponent<XMAS_Plate>()) plate->AddFoodProp(&gameObject());
}

void Prop_Controller::AddPropToContainer() {
  if (!overContainer || !containerObject) return;
  if (auto* container = containerObject->getComponentInParent<Prop_Container>()) container->AddProp(&gameObject());
}

void Prop_Controller::AddPropToMachine() {
  if (!overMachine || !machineObject) return;
  if (auto* machine = machineObject->getComponentInParent<MACHINE_Container>()) machine->AddProp(&gameObject());
}

engine::Routine Prop_Controller::OnDroppedOverCD() {
  const Vec3 from = transform().position();
  startRoutine(MoveProp(from, {from.x, kDrawerFloorY, 0}, kDrawerSlideTime, false, 0));
  co_await engine::seconds(kDrawerSlideTime);
}

// ---- the floor rule and the drawing order

void Prop_Controller::SetFloorLayer(FloorCollidesWith CollisionMask) {
  // The bounce may lift the foot off a thin surface and set it back: the same landing.
  if (landingBounce_.running()) return;
  if (isSelected || !ENV_FloorCollider::CarriesProps(CollisionMask) || !isOnPropsRoot() || !collidingWithFloor ||
      overDoll || cupboardCount != 0)
    return;

  landsOnceClear_ = false;
  setKinematic(true);
  AdjustPropOrderInLayer();

  const std::string layer = PropSortingLayerForFloor(FloorLayer);
  if (layer == SortingLayer::Invalid) {
    engine::debugLog("Prop_Controller Switch error !!");
  } else {
    setSortingLayer(layer);
    const Vec3 p = transform().position();
    transform().setPosition({p.x, floorVector.y + floorOffset, OrderDepth(FloorBandTop(FloorLayer), myOrderInLayer)});
  }

  if (hasBeenReleased) {
    // Only a drop the child made is heard: props settling as a level loads stay quiet.
    playSound(landingClip, landingVolumeShare());
    landingBounce_ = startRoutine(BounceProp());
    hasBeenReleased = false;
    timeWhenReleased = 0;
  }
  propSavedState.position = transform().position();
}

void Prop_Controller::AdjustPropOrderInLayer() {
  myOrderInLayer = FSM::propCount;
  if (mySortingGroup) mySortingGroup->sortingOrder = myOrderInLayer;
  const Vec3 p = transform().position();
  transform().setPosition({p.x, p.y, std::floor(p.z) + static_cast<float>(myOrderInLayer) / -100.0f});
  boolFlag = true;
  OnPropSortingGroupIncrement.invoke();
  boolFlag = false;
}

void Prop_Controller::ReducePositionInOrderInLayer() {
  if (boolFlag) return;
  if (myOrderInLayer >= 1) {
    --myOrderInLayer;
    if (mySortingGroup) mySortingGroup->sortingOrder = myOrderInLayer;
  }
  // The depth of a prop in a paw, a container or on a stack belongs to what holds it.
  if (!isOnPropsRoot()) return;
  const Vec3 p = transform().position();
  const float z = SteppedBackDepth(p.z, FloorBandTop(FloorLayer), myOrderInLayer);
  if (z != p.z) transform().setPosition({p.x, p.y, z});
}

// ---- timed moves

engine::Routine Prop_Controller::MoveProp(Vec3 source, Vec3 target, float overTime, bool scaleProp,
                                          float targetScale) {
  const double beginning = world().time();
  const Vec3 endScale{targetScale, targetScale, 0};
  const Vec3 one{1, 1, 1};
  while (world().time() < beginning + overTime) {
    const float t = engine::clamp01(static_cast<float>((world().time() - beginning) / overTime));
    transform().setPosition(engine::lerp(source, target, t));
    if (scaleProp) {
      const Vec3 scale = one + (endScale - one) * t;
      transform().setLocalScale(scale);
      engine::debugLog("003 - Scale to " + vectorText(scale));
    }
    co_await engine::nextFrame();
  }
  transform().setPosition(target);
}

engine::Routine Prop_Controller::BounceProp() {
  const Vec3 rest = transform().position();
  co_await MoveProp(rest, {rest.x, rest.y + kBounceHeight, rest.z}, kBounceHalfTime, false, 0);
  co_await MoveProp(transform().position(), rest, kBounceHalfTime, false, 0);
}

// ---- level change

void Prop_Controller::SAMURAIkitty() {
  if (isChildedToDoll) return;  // travels with its character
  const int scene = world().activeSceneIndex();
  if (scene != 1 && scene != 2) return;
  const int otherLevel = scene == 1 ? 2 : 1;
  if (propIsOnLevel == scene) {
    transform().setLocalScale(OriginalScale);
    if (scene == 1 && inMachine && PERSISTENCE::instance) machineObject = PERSISTENCE::instance->WashingMachine;
    // What it touched when its level was left ended without a word to it (it was the side that
    // went); back on its level its contacts begin afresh. A character it fell past before would
    // otherwise hold it falling through every floor.
    rootContacts_.clear();
    overDoll = false;
    landsOnceClear_ = false;
    cupboardCount = 0;
    if (myBoxCollider2D) myBoxCollider2D->setEnabled(!isBuried());
    if (myRigidbody2D) myRigidbody2D->setSimulated(true);
  } else if (propIsOnLevel == otherLevel) {
    transform().setLocalScale({0, 0, 0});
    if (myBoxCollider2D) myBoxCollider2D->setEnabled(false);
    if (myRigidbody2D) myRigidbody2D->setSimulated(false);
  }
}

// A prop under the top one of a container, the drum or a plate stays out of reach of every finger.
bool Prop_Controller::isBuried() const {
  const engine::GameObject& self = gameObject();
  if (onPlate && plateObject)
    if (auto* plate = plateObject->getComponent<XMAS_Plate>(); plate && plate->holdsBelowTop(self)) return true;
  if (inContainer && containerObject)
    if (auto* container = containerObject->getComponentInParent<Prop_Container>();
        container && container->holdsBelowTop(self))
      return true;
  if (inMachine && machineObject)
    if (auto* machine = machineObject->getComponentInParent<MACHINE_Container>(); machine && machine->holdsBelowTop(self))
      return true;
  return false;
}

// ---- trigger contacts

bool Prop_Controller::rootColliderTouches(const engine::Collider2D& other) const {
  const engine::BoxCollider2D* root = myBoxCollider2D.get();
  if (!root || &other == root || !takesPartInPhysics(*root) || !takesPartInPhysics(other)) return false;
  if (!root->isTrigger() && !other.isTrigger()) return false;
  if (other.attachedRigidbody() == root->attachedRigidbody()) return false;
  if (!world().physics().layersInteract(gameObject().layer(), other.gameObject().layer())) return false;
  return root->overlaps(other);
}

// Keeps `rootContacts_` in step with what the root collider touches, and runs the begin and end
// rules on each change. The body hears the foot's contacts too; those must not count twice.
void Prop_Controller::syncContact(engine::Collider2D& other) {
  std::erase_if(rootContacts_, [](const engine::Ref<engine::Collider2D>& c) { return !c; });
  auto it = std::find_if(rootContacts_.begin(), rootContacts_.end(),
                         [&](const engine::Ref<engine::Collider2D>& c) { return c.get() == &other; });
  const bool was = it != rootContacts_.end();
  const bool now = rootColliderTouches(other);
  if (now && !was) {
    rootContacts_.emplace_back(&other);
    contactBegins(other);
  } else if (!now && was) {
    rootContacts_.erase(it);
    contactEnds(other);
  }
}

void Prop_Controller::onTriggerEnter2D(engine::Collider2D& other) {
  if (isContactRuleTag(other.tag())) syncContact(other);
}

void Prop_Controller::onTriggerExit2D(engine::Collider2D& other) {
  if (isContactRuleTag(other.tag())) syncContact(other);
}

void Prop_Controller::onTriggerStay2D(engine::Collider2D& other) {
  // A prop at rest neither pans nor moves under its contacts; most stays are those of props at
  // rest on their floors, so they leave at once.
  if (!isSelected && !hasBeenReleased) return;
  const std::string& tag = other.tag();
  if (isContactRuleTag(tag)) {
    syncContact(other);  // catches a begin or end that a move during the step hid
    return;
  }
  // Edge panning while dragged; once a step even when root and foot both touch the edge.
  if (!mySortingGroup || mySortingGroup->sortingLayerName != SortingLayer::Selected) return;
  const unsigned long long step = world().stepCount();
  if (tag == Tag::RightEdge && lastRightPanStep_ != step) {
    lastRightPanStep_ = step;
    MoveCameraRight.invoke();
  } else if (tag == Tag::LeftEdge && lastLeftPanStep_ != step) {
    lastLeftPanStep_ = step;
    MoveCameraLeft.invoke();
  }
}

void Prop_Controller::contactBegins(engine::Collider2D& other) {
  engine::GameObject& obj = other.gameObject();
  const std::string& tag = obj.tag();
  if (isSelected) {
    if (tag == Tag::DollArm && !compareTag(Tag::Trolley)) {
      if (isOnPropsRoot())
        if (auto* arm = obj.getComponent<Doll_Arm>()) {
          if (arm->thisArm == Doll_Arm::side::left) {
            overLeftPaw = true;
            leftPawObject = &obj;
          } else if (arm->thisArm == Doll_Arm::side::right) {
            overRightPaw = true;
            rightPawObject = &obj;
          }
        }
    } else if (tag == Tag::Bin) {
      overOpenBin = true;
      binObject = &obj;
    } else if (tag == Tag::Toilet) {
      overToilet = true;
      toiletObject = &obj;
    } else if (tag == Tag::DollHead) {
      overDollHead = true;
      dollHeadObject = &obj;
    } else if (tag == Tag::DollFace) {
      overDollFace = true;
      dollFaceObject = &obj;
    } else if (tag == Tag::Container) {
      overContainer = true;
      containerObject = &obj;
    } else if (tag == Tag::Plate) {
      overPlate = true;
      plateObject = &obj;
    } else if (tag == Tag::Machine) {
      overMachine = true;
      machineObject = &obj;
    }
  }

  if (tag == Tag::PropMask) overDoll = true;
  if (tag == Tag::Doll) {
    const Doll_Controller* doll = obj.getComponentInParent<Doll_Controller>();
    if (!doll || !doll->OnChair) {
      overDoll = true;
      dollObject = &obj;
    }
  }
  if (tag == Tag::CupboardDoor)
    if (auto* door = obj.getComponent<ENV_Door>(); door && !door->doorOpen) ++cupboardCount;
  if (tag == Tag::ClosetDoor)
    if (auto* door = obj.getComponent<ENV_DoubleDoor>(); door && !door->doorOpen) ++cupboardCount;
  if (tag == Tag::CharacterDrawer) overCD = true;
}

void Prop_Controller::contactEnds(engine::Collider2D& other) {
  engine::GameObject& obj = other.gameObject();
  const std::string& tag = obj.tag();
  if (isOnPropsRoot()) {
    if (&obj == leftPawObject.get()) {
      overLeftPaw = false;
    } else if (&obj == rightPawObject.get()) {
      overRightPaw = false;
    } else if (tag == Tag::Bin) {
      overOpenBin = false;
    } else if (tag == Tag::Toilet) {
      overToilet = false;
    } else if (&obj == dollHeadObject.get()) {
      overDollHead = false;
      if (compareTag(Tag::Hat)) {
        reparentToPropsRoot();
        dollHeadObject = nullptr;
      }
    } else if (&obj == dollFaceObject.get()) {
      overDollFace = false;
      if (compareTag(Tag::Accessory)) {
        reparentToPropsRoot();
        dollFaceObject = nullptr;
      }
    } else if (tag == Tag::Container) {
      overContainer = false;
    } else if (tag == Tag::Plate) {
      overPlate = false;
    } else if (tag == Tag::Machine) {
      overMachine = false;
    }
  }

  const bool wasBlocking =
      tag == Tag::Doll || tag == Tag::PropMask || tag == Tag::CupboardDoor || tag == Tag::ClosetDoor;
  if (tag == Tag::Doll || tag == Tag::PropMask) overDoll = false;
  if ((tag == Tag::CupboardDoor || tag == Tag::ClosetDoor) && cupboardCount > 0) --cupboardCount;
  if (tag == Tag::CharacterDrawer) overCD = false;

  // A prop let go over a character falls on through the floor it touched; once clear of the
  // character, it lands on that floor, instead of falling out of the house when that floor is
  // the lowest. It may have left the floor's area by then: the character being dragged along
  // under it. Behind a closed door it simply falls on to the floor below.
  if (wasBlocking && hasBeenReleased && !isSelected) {
    if (landsOnceClear_ && !collidingWithFloor && !overDoll && cupboardCount == 0) collidingWithFloor = true;
    SetFloorLayer(FloorCollisionEnum);
  }
}

void Prop_Controller::footLeftFloor() {
  collidingWithFloor = false;
  // FloorLayer, FloorCollisionEnum and floorVector still describe the floor just left. Only a
  // character in the way keeps that floor: the shelf behind a closed cupboard door, or the floor
  // under a prop mask alone, is no place to come back to once the prop has fallen past it.
  landsOnceClear_ = hasBeenReleased && !isSelected && isOnPropsRoot() &&
                    ENV_FloorCollider::CarriesProps(FloorCollisionEnum) && cupboardCount == 0 &&
                    overStandingCharacter();
}

int Prop_Controller::closedDoorsInFront() const {
  int closed = 0;
  for (const engine::Ref<engine::Collider2D>& c : rootContacts_) {
    if (!c) continue;
    const engine::GameObject& obj = c->gameObject();
    if (obj.compareTag(Tag::CupboardDoor))
      if (const auto* door = obj.getComponent<ENV_Door>(); door && !door->doorOpen) ++closed;
    if (obj.compareTag(Tag::ClosetDoor))
      if (const auto* door = obj.getComponent<ENV_DoubleDoor>(); door && !door->doorOpen) ++closed;
  }
  return closed;
}

bool Prop_Controller::overStandingCharacter() const {
  return std::any_of(rootContacts_.begin(), rootContacts_.end(), [](const engine::Ref<engine::Collider2D>& c) {
    if (!c || !c->gameObject().compareTag(Tag::Doll)) return false;
    const Doll_Controller* doll = c->gameObject().getComponentInParent<Doll_Controller>();
    return !doll || !doll->OnChair;  // as the contact rule counts it
  });
}

// ---- the landing sensor

void Prop_Foot::reflect(engine::Reflector& r) {
  r("floorColliderVector", floorColliderVector);
  r("propParent", propParent);
  r("level", level);
  r("x", x);
  r("mycollider", mycollider);
}

void Prop_Foot::awake() {
  engine::Transform* parent = transform().parent();
  propParent = parent ? parent->gameObject().getComponentInParent<Prop_Controller>() : nullptr;
  mycollider = getComponent<engine::BoxCollider2D>();
}

namespace {
bool isSurfaceLayer(int layer) { return layer == Layer::PropSurface || layer == Layer::FloorSurface; }
}  // namespace

void Prop_Foot::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& obj = other.gameObject();
  if (!isSurfaceLayer(obj.layer())) return;
  // Only shop goods stand on the shop counter.
  if (obj.compareTag(Tag::ShopCounter) && !(propParent && propParent->compareTag(Tag::Unpurchased))) return;

  if (auto* floor = obj.getComponent<ENV_FloorCollider>()) {
    level = floor->floorColliderLevel;
    x = floor->collidesWith;
  }
  floorColliderVector = obj.transform().position();
  std::erase_if(floors_, [&](const FloorContact& f) { return !f.collider || f.collider.get() == &other; });
  floors_.push_back({&other, level, x, floorColliderVector});

  if (!propParent) return;
  propParent->collidingWithFloor = true;
  propParent->FloorLayer = level;
  propParent->FloorCollisionEnum = x;
  propParent->floorVector = floorColliderVector;
  propParent->SetFloorLayer(x);
}

void Prop_Foot::onTriggerExit2D(engine::Collider2D& other) {
  if (!isSurfaceLayer(other.gameObject().layer())) return;
  std::erase_if(floors_, [&](const FloorContact& f) { return !f.collider || f.collider.get() == &other; });
  if (!floors_.empty()) {
    // Still standing on another floor: that one is under the prop now.
    const FloorContact& f = floors_.back();
    level = f.level;
    x = f.kind;
    floorColliderVector = f.position;
    if (propParent) {
      propParent->FloorLayer = level;
      propParent->FloorCollisionEnum = x;
      propParent->floorVector = floorColliderVector;
    }
    return;
  }
  level = kNoFloor;
  if (propParent) propParent->footLeftFloor();
}

ENGINE_REGISTER_COMPONENT(Prop_Controller)
ENGINE_REGISTER_COMPONENT(Prop_Foot)

}  // namespace pawhouse
