#include "game/characters/Doll_Controller.h"

#include <cmath>
#include <cstdio>

#include "engine/world.h"
#include "game/characters/Doll_Body.h"
#include "game/characters/Doll_Face.h"
#include "game/characters/Doll_Head.h"
#include "game/drawer/UI_CharacterDrawer_Slot.h"
#include "game/drawer/UI_CharacterDrawer_Tab.h"
#include "game/interaction/FSM.h"
#include "game/interaction/SceneLabels.h"
#include "game/props/Shop_Trolley.h"

namespace pawhouse {

Doll_Controller::myDelegate01 Doll_Controller::MoveCameraLeft;
Doll_Controller::myDelegate02 Doll_Controller::MoveCameraRight;
Doll_Controller::SortingGroupAdjustment Doll_Controller::OnDollSortingGroupIncrement;

namespace {

// Depth base of the staircase bands 51/54, 52/55, 53/56.
float staircaseDepthBase(int floorNumber) {
  return -8.0f - static_cast<float>((floorNumber - Floor::StaircaseFirst) % 3);
}

std::string formatFloat(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace

// ---- lifecycle

void Doll_Controller::awake() {
  if (!isShopDoll) {
    if (engine::GameObject* slot = myCharacterDrawerSlot.get())
      myCDSlot_Component = slot->getComponent<UI_CharacterDrawer_Slot>();
    if (engine::GameObject* tab = myCharacterDrawerTab.get())
      myCDTab_Component = tab->getComponent<UI_CharacterDrawer_Tab>();
  }
  myBody = getComponentInChildren<Doll_Body>(true);
  mySortingGroup = getComponentInChildren<engine::SortingGroup>(true);
  // Counts every character made, also a copy that a reloaded scene brings and that removes
  // itself at once: the count is the top order in layer and only ever grows.
  ++FSM::dollCount;
  myAudioSource = getComponent<engine::AudioSource>();
}

void Doll_Controller::start() {
  if (Doll_Body* body = myBody.get()) body->currentOutfitIndex = currentCostume;
  CheckIfDollIsSleeping(OnBed, BedTransform.get());
}

void Doll_Controller::onEnable() {
  OnDollSortingGroupIncrement.add(this, [this] { ReducePositionInOrderInLayer(); });
}

void Doll_Controller::onDisable() {
  OnDollSortingGroupIncrement.remove(this);
  // Switched off, the character hears no contact ends; its contacts begin anew when it is back.
  chairContacts_ = bedContacts_ = drawerContacts_ = maskContacts_ = floorMaskContacts_ = {};
  chairsTouched_.clear();
  bedsTouched_.clear();
}

// ---- touch

void Doll_Controller::OnTouchBegan() {
  isOnStaircase = false;
  fallingSinceLetGo_ = false;
  playSound(pickUpSound);
  isSelected = true;
  if (scalesWhenSelected) {
    newScale = {scaleTo, scaleTo, 1};
    transform().setLocalScale(newScale);
  }
  makeKinematicAndStill();
  setSortingLayer(SortingLayer::Selected);
  if (Doll_Body* body = myBody.get()) body->DollHasBeenSeated(false);
  // Lifted out of its slot it is over the drawer until it leaves it: a tap, let go at once, puts
  // it straight back.
  if (const engine::GameObject* slot = myCharacterDrawerSlot.get(); slot && transform().parent() == &slot->transform())
    overCharacterDrawer = true;
  transform().setParent(nullptr, true);
  if (slideIntoBed_.running()) abandonSlideIntoBed();
  cancelDrawerTrip();
  if (dollIsSleeping && BedTransform) PutDollToBed(false, BedTransform.get());
}

void Doll_Controller::OnTouchEnded() {
  playSound(letGoSound);
  isSelected = false;
  if (overCharacterDrawer) {
    isInCD = true;
  } else {
    currentLevel = world().activeSceneIndex();
    isInCD = false;
    if (OnBed && !BedTransform) RemoveDollFromBed();
  }
  transform().setLocalScale(OriginalScale);
  if (!collidingWithFloor) makeDynamic();
  SetFloorLayer(FloorCollisionEnum);
  if (const engine::Rigidbody2D* rb = myRigidbody2D.get()) fallingSinceLetGo_ = !rb->isKinematic();
  engine::debugLog("transform.position.y = " + formatFloat(transform().position().y));
  if (engine::Transform* chair = nearestTouchedChair()) ChairTransform = chair;
  if (engine::Transform* bed = nearestTouchedBed()) BedTransform = bed;
  CheckIfDollIsSeated(OnChair, ChairTransform.get());
  CheckIfDollIsSleeping(OnBed, BedTransform.get());
  if (overCharacterDrawer) {
    // Shop characters, a trolley pusher and anyone holding an unbought item may not go in.
    if (isPushingTrolley || unpurchasedPropInLeftPaw || unpurchasedPropInRightPaw || isShopDoll) {
      startRoutine(PushDollOutOfCD());
      if (unpurchasedPropInLeftPaw)
        if (engine::ParticleSystem* ps = leftHandUnpurchased.get()) ps->play();
      if (unpurchasedPropInRightPaw)
        if (engine::ParticleSystem* ps = rightHandUnpurchased.get()) ps->play();
    } else {
      drawerTrip_ = startRoutine(ReturnDollToCD());
    }
  }
  // The return trip reports the slot occupied again when it arrives.
  if (!isShopDoll) {
    UI_CharacterDrawer_Slot* slot = myCDSlot_Component.get();
    const UI_CharacterDrawer_Tab* tab = myCDTab_Component.get();
    if (slot && tab) slot->UpdateDollOccupancy(false, tab->tabNumber);
  }
}

// ---- the floor rule

void Doll_Controller::SetFloorLayer(FloorCollidesWith CollisionMask) {
  if (isSelected) return;
  // Let go in the air over a seat or a bed, the character sits or slides in at once; feet that
  // meet a floor afterwards must not stand it up again (with its sitting look) or pull it out
  // of its bed's layer.
  if (restsOnSeatOrBed()) return;
  switch (CollisionMask) {
    case FloorCollidesWith::Prop:
      makeDynamic();  // a floor that carries props only does not hold a character
      return;
    case FloorCollidesWith::Both:
    case FloorCollidesWith::Doll:
      break;
    default:
      return;
  }
  const engine::Vec3 read = transform().position();
  if (!collidingWithFloor) return;
  if (overMask) {
    makeDynamic();
    return;
  }
  const int n = FloorLayer;
  float yAfter = read.y;
  auto snap = [&](float depthBase) {
    snapToFloor(depthBase, isPushingTrolley ? kSetDownHeightWithTrolley : kSetDownHeight);
    yAfter = transform().position().y;
  };
  const float floorBase = -10.0f - static_cast<float>(n);

  if (n == Floor::HiddenDoll) {
    snap(floorBase);
  } else if (n >= Floor::First && n <= 7) {
    // These floors do not hold a pusher, and in this house nothing lies below them: the pusher
    // steps off its trolley and stands here, and the trolley lands beside it.
    if (isPushingTrolley) stepOffTrolley();
    snap(floorBase);
  } else if (n >= 8 && n <= Floor::Last) {
    if (!(isOverFloorMask && isPushingTrolley)) snap(floorBase);
    else makeDynamic();
  } else if (n >= Floor::StaircaseFirst && n <= Floor::StaircaseLast) {
    if (!isOverFloorMask) {
      snap(staircaseDepthBase(n));
      // Only the upper triple takes the character along to the other level.
      if (n >= 54) isOnStaircase = true;
    }
  } else {
    engine::debugLog("Doll_Controller Switch error !!");
  }

  if (Doll_Body* body = myBody.get()) {
    body->isStandingOnFloor = true;
    body->floorYposition = yAfter;
  }
  const std::string layer = sortingLayer();
  if (Doll_Head* head = myHead.get()) head->dollSortingGroup = layer;
  if (Doll_Face* face = myFace.get()) face->dollSortingGroup = layer;
  dollSavedState.position = transform().position();
  dollSavedState.sortingLayerName = layer;
  dollSavedState.myOrderInLayer = myOrderInLayer;
}

void Doll_Controller::snapToFloor(float depthBase, float height) {
  if (fallingSinceLetGo_) {
    fallingSinceLetGo_ = false;
    playSound(landingSound);
  }
  makeKinematicAndStill();
  AdjustDollOrderInLayer();
  setSortingLayer(DollSortingLayerForFloor(FloorLayer));
  // The floor's own layer, not one moved for the trolley: it stays when the pushing ends.
  trolleyShiftedLayer_ = false;
  const engine::Vec3 p = transform().position();
  // The fraction of the depth carries the order just taken; the band carries the floor.
  transform().setPosition({p.x, floorVector.y + height, OrderDepth(depthBase, myOrderInLayer)});
}

// ---- order in layer

void Doll_Controller::AdjustDollOrderInLayer() {
  myOrderInLayer = FSM::dollCount;
  setSortingOrder(myOrderInLayer);
  dollSavedState.myOrderInLayer = myOrderInLayer;
  const engine::Vec3 p = transform().position();
  transform().setPosition({p.x, p.y, std::floor(p.z) - static_cast<float>(myOrderInLayer) / 100.0f});
  boolFlag = true;
  OnDollSortingGroupIncrement.invoke();
  boolFlag = false;
}

void Doll_Controller::ReducePositionInOrderInLayer() {
  // The raiser keeps its new order; sleepers keep the order their bed gave them.
  if (boolFlag || dollIsSleeping) return;
  if (myOrderInLayer >= 1) {
    --myOrderInLayer;
    setSortingOrder(myOrderInLayer);
    dollSavedState.myOrderInLayer = myOrderInLayer;
  }
  const engine::Vec3 p = transform().position();
  const float z = SteppedBackDepth(p.z, FloorBandTop(FloorLayer), myOrderInLayer);
  if (z != p.z) transform().setPosition({p.x, p.y, z});
}

void Doll_Controller::UpdateHeldPropStatus(Doll_Arm::side pawSide, bool isHoldingProp, bool propIsUnpurchased) {
  bool& holding = pawSide == Doll_Arm::side::right ? holdingPropInRightPaw : holdingPropInLeftPaw;
  bool& unpurchased = pawSide == Doll_Arm::side::right ? unpurchasedPropInRightPaw : unpurchasedPropInLeftPaw;
  if (isHoldingProp) {
    holding = true;
    if (propIsUnpurchased) unpurchased = true;
  } else {
    holding = false;
    unpurchased = false;
  }
}

// ---- trigger contacts

void Doll_Controller::floorMaskContactBegan() {
  floorMaskContacts_.begin();
  isOverFloorMask = true;
}

void Doll_Controller::floorMaskContactEnded() {
  if (floorMaskContacts_.end()) isOverFloorMask = false;
}

void Doll_Controller::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& go = other.gameObject();
  if (go.compareTag(Tag::Chair)) {
    chairContacts_.begin();
    touchFixture(chairsTouched_, go.transform());
    OnChair = true;
    ChairTransform = &go.transform();
  } else if (go.compareTag(Tag::Bed)) {
    bedContacts_.begin();
    touchFixture(bedsTouched_, go.transform());
    OnBed = true;
    BedTransform = &go.transform();
  } else if (go.compareTag(Tag::CharacterDrawer)) {
    // Every contact counts, also those that begin in the slot (a part switched on again, the
    // character shown with its tab), so that only the end of the last one clears the flag.
    drawerContacts_.begin();
    if (!transform().parent() || isSelected) overCharacterDrawer = true;
  }
  if (go.compareTag(Tag::DollMask)) {
    maskContacts_.begin();
    overMask = true;
  }
}

void Doll_Controller::onTriggerStay2D(engine::Collider2D& other) {
  // Taken out of its slot, a character is over the drawer from the contact that began while it
  // hung there: let go again before leaving it, it goes back in.
  if (other.compareTag(Tag::CharacterDrawer) && (isSelected || !transform().parent())) overCharacterDrawer = true;
  if (sortingLayer() != SortingLayer::Selected) return;
  if (other.compareTag(Tag::RightEdge)) raiseCameraEvent(MoveCameraRight, lastRightEdgeStep_);
  else if (other.compareTag(Tag::LeftEdge)) raiseCameraEvent(MoveCameraLeft, lastLeftEdgeStep_);
}

void Doll_Controller::raiseCameraEvent(myDelegate01& event, unsigned long long& lastStep) {
  const unsigned long long step = world().stepCount();
  if (step == lastStep) return;
  lastStep = step;
  event.invoke();
}

void Doll_Controller::onTriggerExit2D(engine::Collider2D& other) {
  engine::GameObject& go = other.gameObject();
  if (go.compareTag(Tag::Chair)) {
    leaveFixture(chairsTouched_, go.transform());
    if (chairContacts_.end()) OnChair = false;  // ChairTransform is kept
  }
  if (go.compareTag(Tag::Bed)) {
    leaveFixture(bedsTouched_, go.transform());
    if (bedContacts_.end()) OnBed = false;  // BedTransform is kept
  } else if (go.compareTag(Tag::CharacterDrawer) && gameObject().activeInHierarchy()) {
    if (drawerContacts_.end()) {
      overCharacterDrawer = false;
      transform().setParent(nullptr, true);
    }
  }
  if (go.compareTag(Tag::DollMask)) {
    // Clear of the last pusher it was let go on, a falling character lands on the floor its
    // feet are on: it met that floor while over the mask, and would otherwise fall through.
    if (maskContacts_.end()) {
      overMask = false;
      if (!isSelected && collidingWithFloor && myRigidbody2D && !myRigidbody2D->isKinematic())
        SetFloorLayer(FloorCollisionEnum);
    }
  }
}

// ---- small helpers

void Doll_Controller::makeKinematicAndStill() {
  if (engine::Rigidbody2D* rb = myRigidbody2D.get()) {
    rb->setKinematic(true);
    rb->setVelocity({});
  }
}

void Doll_Controller::makeDynamic() {
  if (engine::Rigidbody2D* rb = myRigidbody2D.get()) rb->setKinematic(false);
}

void Doll_Controller::setSortingLayer(const std::string& name) {
  if (engine::SortingGroup* g = mySortingGroup.get()) g->sortingLayerName = name;
}

void Doll_Controller::setSortingOrder(int order) {
  if (engine::SortingGroup* g = mySortingGroup.get()) g->sortingOrder = order;
}

std::string Doll_Controller::sortingLayer() const {
  const engine::SortingGroup* g = mySortingGroup.get();
  return g ? g->sortingLayerName : std::string();
}

void Doll_Controller::playSound(const engine::AssetRef<engine::AudioClip>& clip) {
  engine::AudioSource* a = myAudioSource.get();
  if (!a) return;
  if (clip) a->clip = clip;
  a->play();
}

// ---- data

void Doll_Controller::reflect(engine::Reflector& r) {
  r("isOnStaircase", isOnStaircase);
  r("isOverFloorMask", isOverFloorMask);
  r("isShopDoll", isShopDoll);
  r("isPushingTrolley", isPushingTrolley);
  r("thisDollMovingCamera", thisDollMovingCamera);
  r("collidingWithStaircase", collidingWithStaircase);
  r("dollID", dollID);
  r("dollDataLoaded", dollDataLoaded);
  r("currentLevel", currentLevel);
  r("currentCostume", currentCostume);
  r("dollSavedState", dollSavedState);
  r("thisDoll", thisDoll);
  r("isSelected", isSelected);
  r("myCharacterDrawerTab", myCharacterDrawerTab);
  r("myCharacterDrawerSlot", myCharacterDrawerSlot);
  r("overCharacterDrawer", overCharacterDrawer);
  r("myCDSlotActive", myCDSlotActive);
  r("myCDSlot_Component", myCDSlot_Component);
  r("myCDTab_Component", myCDTab_Component);
  r("isInCD", isInCD);
  r("scalesWhenSelected", scalesWhenSelected);
  r("scaleTo", scaleTo);
  r("newScale", newScale);
  r("OriginalScale", OriginalScale);
  r("myRigidbody2D", myRigidbody2D);
  r("mySpriteRenderer", mySpriteRenderer);
  r("myLeftArm", myLeftArm);
  r("myRightArm", myRightArm);
  r("myFeet", myFeet);
  r("dollsArse", dollsArse);
  r("myBody", myBody);
  r("myHead", myHead);
  r("myFace", myFace);
  r("mySortingGroup", mySortingGroup);
  r("myParticleSystem", myParticleSystem);
  r("myCollider2D", myCollider2D);
  r("leftHandUnpurchased", leftHandUnpurchased);
  r("rightHandUnpurchased", rightHandUnpurchased);
  r("trolleyFeet", trolleyFeet);
  r("myPropMask", myPropMask);
  r("myDollMask", myDollMask);
  r("overMask", overMask);
  r("myAudioSource", myAudioSource);
  r("collidingWithFloor", collidingWithFloor);
  r("FloorLayer", FloorLayer);
  r("FloorCollisionEnum", FloorCollisionEnum);
  r("myOrderInLayer", myOrderInLayer);
  r("floorVector", floorVector);
  r("boolFlag", boolFlag);
  r("offset", offset);
  r("OnChair", OnChair);
  r("ChairTransform", ChairTransform);
  r("chairLocation", chairLocation);
  r("OnBed", OnBed);
  r("BedTransform", BedTransform);
  r("bedLocation", bedLocation);
  r("myBlanket", myBlanket);
  r("dollIsSleeping", dollIsSleeping);
  r("newBlanketColour", newBlanketColour);
  r("newBedDirection", newBedDirection);
  r("redBlanket", redBlanket);
  r("greenBlanket", greenBlanket);
  r("holdingPropInRightPaw", holdingPropInRightPaw);
  r("unpurchasedPropInRightPaw", unpurchasedPropInRightPaw);
  r("holdingPropInLeftPaw", holdingPropInLeftPaw);
  r("unpurchasedPropInLeftPaw", unpurchasedPropInLeftPaw);
  r("currentMousePositionInScreenSpace", currentMousePositionInScreenSpace);
  r("currentMousePositionInWorldSpace", currentMousePositionInWorldSpace);
  r("CameraCollider", CameraCollider);
  r("pickUpSound", pickUpSound);
  r("letGoSound", letGoSound);
  r("landingSound", landingSound);
  r("fallAsleepSound", fallAsleepSound);
  r("wakeUpSound", wakeUpSound);
}

ENGINE_REGISTER_COMPONENT(Doll_Controller)

}  // namespace pawhouse
