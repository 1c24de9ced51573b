// The character pushing the shop trolley: it stands on the trolley's footboard, draws seven
// floor layers further forward, and neither its arms nor the drawer take anything meanwhile.
#include <charconv>
#include <string>

#include "game/characters/Doll_Controller.h"
#include "game/characters/Doll_Face.h"
#include "game/characters/Doll_Head.h"
#include "game/interaction/SceneLabels.h"
#include "game/props/Shop_Trolley.h"

namespace pawhouse {

namespace {

constexpr float kFeetYPushing = -2.6f;
constexpr float kFeetYWalking = -0.9f;
constexpr float kPropMaskOffsetYPushing = 0.0f;
constexpr float kPropMaskOffsetYWalking = 0.9f;
constexpr float kPropMaskHeightPushing = 5.5f;
constexpr float kPropMaskHeightWalking = 3.8f;
constexpr int kLayerShift = 7;
constexpr int kLowestShiftedFloor = 1;
constexpr int kHighestShiftedFloor = 13;

// "Floor01" ... "Floor20" give their number; any other name gives 0.
int floorLayerNumber(const std::string& name) {
  constexpr std::string_view prefix = "Floor";
  if (name.size() != prefix.size() + 2 || name.compare(0, prefix.size(), prefix) != 0) return 0;
  int n = 0;
  const char* digits = name.data() + prefix.size();
  const auto [end, error] = std::from_chars(digits, digits + 2, n);
  return error == std::errc{} && end == digits + 2 ? n : 0;
}

}  // namespace

// Floor01 ... Floor13 move seven up while pushing, Floor08 ... Floor20 seven down after; a
// staircase, hidden or chair layer stays as it is.
std::string Doll_Controller::PushingLayer(const std::string& layer, bool pushing) {
  const int n = floorLayerNumber(layer);
  if (pushing && n >= kLowestShiftedFloor && n <= kHighestShiftedFloor)
    return DollSortingLayerForFloor(n + kLayerShift);
  if (!pushing && n >= kLowestShiftedFloor + kLayerShift && n <= kHighestShiftedFloor + kLayerShift)
    return DollSortingLayerForFloor(n - kLayerShift);
  return layer;
}

namespace {

void setCollidersEnabled(engine::GameObject* object, bool on) {
  if (!object) return;
  for (engine::Collider2D* c : object->getComponents<engine::Collider2D>()) c->setEnabled(on);
}

}  // namespace

void Doll_Controller::PushTrolley(bool trolleyBeingPushed) {
  // The trolley tells a character that has stopped pushing once more when the freed trolley is
  // picked up again; only a real change moves the character or its layer.
  const bool changes = isPushingTrolley != trolleyBeingPushed;
  isPushingTrolley = trolleyBeingPushed;

  const float feetBefore = myFeet ? myFeet->transform().localPosition().y : kFeetYWalking;
  const float feetY = trolleyBeingPushed ? kFeetYPushing : kFeetYWalking;
  if (engine::GameObject* feet = myFeet.get()) {
    const engine::Vec3 p = feet->transform().localPosition();
    feet->transform().setLocalPosition({p.x, feetY, p.z});
  }
  if (engine::CapsuleCollider2D* mask = myPropMask.get()) {
    mask->setOffset({mask->offset().x, trolleyBeingPushed ? kPropMaskOffsetYPushing : kPropMaskOffsetYWalking});
    mask->setSize({mask->size().x, trolleyBeingPushed ? kPropMaskHeightPushing : kPropMaskHeightWalking});
  }
  if (engine::BoxCollider2D* mask = myDollMask.get()) mask->setEnabled(trolleyBeingPushed);
  setCollidersEnabled(myLeftArm.get(), !trolleyBeingPushed);
  setCollidersEnabled(myRightArm.get(), !trolleyBeingPushed);

  if (!changes) return;
  // Only a layer that starting to push moved comes back: one on Floor14 stays there throughout.
  const std::string before = sortingLayer();
  const bool shifts = trolleyBeingPushed || trolleyShiftedLayer_;
  const std::string layer = shifts ? PushingLayer(before, trolleyBeingPushed) : before;
  trolleyShiftedLayer_ = trolleyBeingPushed && layer != before;
  setSortingLayer(layer);
  if (Doll_Head* head = myHead.get()) head->dollSortingGroup = layer;
  if (Doll_Face* face = myFace.get()) face->dollSortingGroup = layer;
  dollSavedState.sortingLayerName = layer;

  // A character standing on a floor keeps its feet there: it steps up onto the trolley's
  // footboard, and down again when the trolley comes away.
  if (!isSelected && collidingWithFloor && myRigidbody2D && myRigidbody2D->isKinematic()) {
    const engine::Vec3 p = transform().position();
    transform().setPosition({p.x, p.y + (feetBefore - feetY) * transform().lossyScale().y, p.z});
    dollSavedState.position = transform().position();
  }
}

void Doll_Controller::stepOffTrolley() {
  if (Shop_Trolley* trolley = getComponentInChildren<Shop_Trolley>()) trolley->Unhook();
  // A trolley gone without a word (destroyed with its level) still leaves the pushing look.
  if (isPushingTrolley) PushTrolley(false);
}

}  // namespace pawhouse
