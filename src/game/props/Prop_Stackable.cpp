#include "game/props/Prop_Stackable.h"

#include "engine/world.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"

namespace pawhouse {

namespace {

Prop_Stackable* stackableOf(const engine::GameObject* obj) {
  return obj ? obj->getComponentInParent<Prop_Stackable>() : nullptr;
}

engine::Transform* rootOf(const engine::GameObject& stackPart) {
  engine::Transform* parent = stackPart.transform().parent();
  return parent ? parent->parent() : nullptr;
}

bool isWithin(const engine::Transform* t, const engine::Transform& ancestor) {
  for (; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

}  // namespace

void Prop_Stackable::awake() {
  if (auto* group = getComponentInParent<engine::SortingGroup>()) mySortingGroup = group;
  if (!myPropController) myPropController = getComponentInParent<Prop_Controller>();
}

engine::Transform* Prop_Stackable::propRoot() const { return rootOf(gameObject()); }

void Prop_Stackable::onTriggerEnter2D(engine::Collider2D& other) {
  Prop_Stackable* s = stackableOf(&other.gameObject());
  if (!s || s == this) return;
  if (!isStacked && canStackOnOtherProps && s->canBeStackedOn && !s->hasStackedProp) {
    overProp = true;
    otherPropGO = &other.gameObject();
  }
}

void Prop_Stackable::onTriggerExit2D(engine::Collider2D& other) {
  if (&other.gameObject() != otherPropGO.get()) return;
  if (!myPropController || !myPropController->isSelected) return;
  overProp = false;
  // The one below is free again, unless another prop lies on it now.
  if (Prop_Stackable* below = stackableOf(otherPropGO.get())) {
    bool carries = false;
    if (engine::Transform* belowRoot = rootOf(below->gameObject()))
      for (engine::Transform* child : belowRoot->children())
        if (auto* s = child->gameObject().getComponentInChildren<Prop_Stackable>(); s && s != below && s->isStacked)
          carries = true;
    below->hasStackedProp = carries;
  }
  otherPropGO = nullptr;
  if (mySortingGroup) mySortingGroup->setEnabled(true);
}

bool Prop_Stackable::CanStackNow() const {
  if (!canStackOnOtherProps || !overProp || !otherPropGO) return false;
  const Prop_Stackable* below = stackableOf(otherPropGO.get());
  engine::Transform* root = propRoot();
  engine::Transform* belowRoot = rootOf(*otherPropGO);
  if (!below || !root || !belowRoot || !below->canBeStackedOn || below->hasStackedProp) return false;
  if (!below->isActiveAndEnabled()) return false;
  // A prop never lies on one it carries.
  if (isWithin(belowRoot, *root)) return false;
  // Contacts that ended while this prop was not held leave overProp set: only what touches
  // now counts.
  const auto* mine = getComponent<engine::Collider2D>();
  const auto* theirs = otherPropGO->getComponent<engine::Collider2D>();
  if (!mine || !theirs || !mine->isActiveAndEnabled() || !theirs->isActiveAndEnabled() || !mine->overlaps(*theirs))
    return false;
  // The prop below lies free in the house (or on another stack), not in a container, the drum
  // or a paw.
  const auto* belowProp = belowRoot->gameObject().getComponent<Prop_Controller>();
  if (!belowProp || belowProp->inMachine) return false;
  return belowProp->isOnPropsRoot() || below->isStacked;
}

void Prop_Stackable::StackProp() {
  if (!canStackOnOtherProps) return;
  if (overProp) {
    if (!isStacked && otherPropGO) {
      if (Prop_Stackable* below = stackableOf(otherPropGO.get())) below->hasStackedProp = true;
      ChildThisProp();
    } else if (isStacked) {
      ChildThisProp();
    }
    return;
  }
  detachToPropsRoot();
  isStacked = false;
  if (mySortingGroup) mySortingGroup->setEnabled(true);
}

void Prop_Stackable::ChildThisProp() {
  engine::Transform* root = propRoot();
  Prop_Stackable* below = stackableOf(otherPropGO.get());
  engine::Transform* belowRoot = otherPropGO ? rootOf(*otherPropGO) : nullptr;
  if (!root || !below || !belowRoot) return;
  root->setParent(belowRoot, true);
  // Placed in the lower prop's own space: one held (and so grown) at this moment keeps the prop
  // on top where it belongs once it is let go and shrinks back.
  const engine::Vec3 on = belowRoot->inverseTransformPoint(otherPropGO->transform().position());
  root->setLocalPosition(on + below->otherPropStackOffset + myStackOffset);
  stackPosition = root->position();
  lastPropGO = otherPropGO;
  isStacked = true;
  // It rests on the prop below: a paw that refused it a moment ago in the same release had let
  // it fall, and it would fall on from its place on the stack.
  if (auto* prop = root->gameObject().getComponent<Prop_Controller>()) prop->setKinematic(true);
  // Drawn with the prop below, in front of it.
  if (mySortingGroup) mySortingGroup->setEnabled(false);
  if (stackClip)
    if (auto* sound = root->gameObject().getComponent<engine::AudioSource>()) {
      sound->clip = stackClip;
      sound->play();
    }
}

void Prop_Stackable::UnStackProp() {
  if (!isStacked || !otherPropGO) return;
  if (Prop_Stackable* below = stackableOf(otherPropGO.get())) below->hasStackedProp = false;
  detachToPropsRoot();
  isStacked = false;
  if (mySortingGroup) mySortingGroup->setEnabled(true);
}

// The props root rather than the top of the scene: a prop at the top would go with the level.
void Prop_Stackable::detachToPropsRoot() {
  engine::Transform* root = propRoot();
  if (!root) return;
  engine::Transform* props = myPropController ? myPropController->Props.get() : nullptr;
  if (!props && PERSIST_PROPS::instance) props = &PERSIST_PROPS::instance->transform();
  root->setParent(props, true);
}

void Prop_Stackable::reflect(engine::Reflector& r) {
  r("canBeStackedOn", canBeStackedOn);
  r("canStackOnOtherProps", canStackOnOtherProps);
  r("overProp", overProp);
  r("isStacked", isStacked);
  r("hasStackedProp", hasStackedProp);
  r("otherPropGO", otherPropGO);
  r("lastPropGO", lastPropGO);
  r("myPropController", myPropController);
  r("myStackOffset", myStackOffset);
  r("otherPropStackOffset", otherPropStackOffset);
  r("stackPosition", stackPosition);
  r("mySortingGroup", mySortingGroup);
  r("stackClip", stackClip);
}


}  // namespace pawhouse
