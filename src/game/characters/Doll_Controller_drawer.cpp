// The character's trips into and out of the drawer: the slide into its own cell when let go
// over the drawer, the push back out for those the drawer refuses, and the placing into the
// drawer at once when a level change leaves the character on the other level.
#include <cmath>

#include "engine/world.h"
#include "game/characters/Doll_Body.h"
#include "game/characters/Doll_Controller.h"
#include "game/drawer/UI_CharacterDrawer_Slot.h"
#include "game/drawer/UI_CharacterDrawer_Tab.h"
#include "game/interaction/SceneLabels.h"

namespace pawhouse {

namespace {

constexpr float kTripSpeed = 20.0f;        // world units per second, horizontally
constexpr float kBelowSlot = -1.4f;        // the character hangs this far below its slot
constexpr float kDrawerDepth = -35.0f;
constexpr float kDrawerScale = 0.8f;
constexpr float kPushedOutY = -5.0f;
constexpr float kPushedOutYWithTrolley = -4.5f;
constexpr float kPushOutSeconds = 0.2f;

engine::Vec3 drawerScale() { return {kDrawerScale, kDrawerScale, 0}; }

}  // namespace

engine::Routine Doll_Controller::MoveDoll(engine::Vec3 source, engine::Vec3 target, float overTime, bool scaleDoll,
                                          float targetScale) {
  engine::World& w = world();
  const double startTime = w.time();
  const engine::Vec3 endScale{targetScale, targetScale, 0};
  const engine::Vec3 one{1, 1, 1};
  while (w.time() < startTime + overTime) {
    const float t = engine::clamp01(static_cast<float>((w.time() - startTime) / overTime));
    transform().setPosition(engine::lerp(source, target, t));
    // From full size, whatever the scale is now: a picked-up character is larger.
    if (scaleDoll) transform().setLocalScale(engine::lerp(one, endScale, t));
    co_await engine::nextFrame();
  }
  transform().setPosition(target);
}

engine::Routine Doll_Controller::ReturnDollToCD() {
  makeKinematicAndStill();
  setSortingLayer(SortingLayer::CharacterDrawer);
  engine::GameObject* slotObject = myCharacterDrawerSlot.get();
  UI_CharacterDrawer_Slot* slot = myCDSlot_Component.get();
  UI_CharacterDrawer_Tab* tab = myCDTab_Component.get();
  if (!slotObject || !slot || !tab) co_return;  // a character without a cell has nowhere to go
  const engine::Vec3 here = transform().position();
  if (myCDSlotActive) {
    const engine::Vec3 s = slotObject->transform().position();
    const engine::Vec3 target{s.x, s.y + kBelowSlot, kDrawerDepth};
    if (engine::BoxCollider2D* c = CameraCollider.get()) c->setEnabled(false);
    const float duration = std::fabs(s.x - here.x) / kTripSpeed;
    drawerSlide_ = startRoutine(MoveDoll(here, target, duration, true, kDrawerScale));
    co_await engine::seconds(duration);
    // The slide may still have its last step to run this frame, to the place the slot had when
    // the trip began (the drawer moves with the camera): it must not come after the parenting.
    stopRoutine(drawerSlide_);
    if (engine::BoxCollider2D* c = CameraCollider.get()) c->setEnabled(true);
    transform().setParent(&slotObject->transform(), true);
    transform().setLocalPosition({0, kBelowSlot, kDrawerDepth});
  } else {
    engine::GameObject* tabObject = myCharacterDrawerTab.get();
    const engine::Vec3 target = tabObject ? tabObject->transform().position() : here;
    const float duration = std::fabs(target.x - here.x) / kTripSpeed;
    drawerSlide_ = startRoutine(MoveDoll(here, target, duration, true, kDrawerScale));
    co_await engine::seconds(duration);
    stopRoutine(drawerSlide_);
    tab->AnimateTab();
    transform().setParent(&slotObject->transform(), true);
    transform().setLocalScale(drawerScale());
    const engine::Vec3 s = slotObject->transform().position();
    transform().setPosition({s.x, s.y + kBelowSlot, kDrawerDepth});
  }
  transform().setLocalScale(drawerScale());
  slot->UpdateDollOccupancy(true, tab->tabNumber);
  // Last: switching the object off ends this routine. The drawer shows the character again
  // with its tab.
  if (!myCDSlotActive) gameObject().setActive(false);
}

engine::Routine Doll_Controller::PushDollOutOfCD() {
  // Let go over the drawer it was marked as in it; pushed back out, it is not (a toy given to it
  // would otherwise be shrunk to the drawer's size).
  isInCD = false;
  const engine::Vec3 here = transform().position();
  const float y = isPushingTrolley ? kPushedOutYWithTrolley : kPushedOutY;
  pushOutSlide_ = startRoutine(MoveDoll(here, {here.x, y, 0}, kPushOutSeconds, false, 0));
  co_await engine::seconds(kPushOutSeconds);
}

void Doll_Controller::DollInCDOnSceneChange() {
  cancelDrawerTrip();
  stopRoutine(pushOutSlide_);
  overCharacterDrawer = true;
  collidingWithFloor = false;
  makeKinematicAndStill();
  setSortingLayer(SortingLayer::CharacterDrawer);
  if (engine::GameObject* slotObject = myCharacterDrawerSlot.get()) {
    const engine::Vec3 s = slotObject->transform().position();
    transform().setPosition({s.x, s.y + kBelowSlot, kDrawerDepth});
    transform().setParent(&slotObject->transform(), true);
  }
  transform().setLocalScale(drawerScale());
  UI_CharacterDrawer_Slot* slot = myCDSlot_Component.get();
  const UI_CharacterDrawer_Tab* tab = myCDTab_Component.get();
  if (slot && tab) slot->UpdateDollOccupancy(true, tab->tabNumber);
  if (Doll_Body* body = myBody.get()) body->DollHasBeenSeated(false);
  // Woken without freeing the bed: its slot in the shared store stays reserved, so that the
  // character is laid back into it when the bed's level is loaded again.
  if (dollIsSleeping) WakeUp();
}

void Doll_Controller::cancelDrawerTrip() {
  if (!drawerTrip_.running()) return;
  stopRoutine(drawerTrip_);
  stopRoutine(drawerSlide_);
  if (engine::BoxCollider2D* c = CameraCollider.get()) c->setEnabled(true);
}

}  // namespace pawhouse
