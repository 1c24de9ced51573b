/*
 * Keeps props as a stack in ten numbered slots, with slotsFilled as both the count and the number
 * of the top slot. AddProp parents a prop to the container, places it in the next slot and
 * stretches its touch box over the container's own; RemoveProp frees the top slot and makes the
 * prop beneath touchable again. Both keep containerIsFull and the mask in step with the tenth
 * slot. holdsBelowTop lets Prop_Controller leave a buried prop's box disabled when it restores its
 * level.
 */
#include "game/props/Prop_Container.h"

#include "engine/render.h"
#include "game/props/Prop_Controller.h"

namespace pawhouse {

const std::array<engine::Vec3, Prop_Container::kSlots> Prop_Container::kSlotPositions = {{
    {-0.4f, 0.6f, -1},
    {0.0f, 0.6f, -2},
    {0.4f, 0.6f, -3},
    {-0.4f, 0.4f, -4},
    {0.0f, 0.3f, -5},
    {0.4f, 0.4f, -6},
    {0.2f, 0.4f, -7},
    {-0.4f, 0.2f, -8},
    {0.0f, 0.2f, -9},
    {0.4f, 0.2f, -10},
}};

namespace {

void setTouchable(engine::GameObject* prop, bool touchable) {
  if (!prop) return;
  if (auto* box = prop->getComponent<engine::BoxCollider2D>()) box->setEnabled(touchable);
}

}  // namespace

void Prop_Container::awake() { myBoxCollider2D = getComponent<engine::BoxCollider2D>(); }

// Numbers outside 1 to 9 fall through to the tenth slot, so callers must check the range first.
engine::Ref<engine::GameObject>& Prop_Container::slot(int n) {
  switch (n) {
    case 1: return firstProp;
    case 2: return secondProp;
    case 3: return thirdProp;
    case 4: return fourthProp;
    case 5: return fifthProp;
    case 6: return sixthProp;
    case 7: return seventhProp;
    case 8: return eightProp;
    case 9: return ninthProp;
    default: return tenthProp;
  }
}

// The loop stops short of slotsFilled: with 3 filled, only slots 1 and 2 count as buried.
bool Prop_Container::holdsBelowTop(const engine::GameObject& prop) {
  for (int n = 1; n < slotsFilled && n <= kSlots; ++n)
    if (slot(n).get() == &prop) return true;
  return false;
}

void Prop_Container::AddProp(engine::GameObject* GObeingAdded) {
  engine::GameObject* p = GObeingAdded;
  if (!p || containerIsFull || slotsFilled >= kSlots) return;
  // Containers do not go into containers; nor does a prop already lying in this one.
  if (p->getComponentInChildren<Prop_Container>(true)) return;
  for (int n = 1; n <= slotsFilled; ++n)
    if (slot(n).get() == p) return;

  p->transform().setParent(&transform(), true);
  const int n = slotsFilled + 1;
  slot(n) = p;
  slotsFilled = n;
  const engine::Vec3 at = kSlotPositions[static_cast<size_t>(n - 1)];
  p->transform().setLocalPosition(at);
  // Only the top prop can be touched: it is the one a finger takes out.
  if (n >= 2) setTouchable(slot(n - 1).get(), false);
  // Subtracting the slot position cancels the prop's shift: with a container offset of (0, 0),
  // slot 1 at (-0.4, 0.6) gives (0.4, -0.6), which centres an unscaled, unrotated prop's box on
  // the container's.
  if (auto* box = p->getComponent<engine::BoxCollider2D>(); box && myBoxCollider2D) {
    box->setSize(myBoxCollider2D->size());
    const engine::Vec2 offset = myBoxCollider2D->offset();
    box->setOffset({offset.x - at.x, offset.y - at.y});
  }
  if (n == kSlots) {
    containerIsFull = true;
    if (myPropMask) myPropMask->setEnabled(true);
  }
  // RemoveProp leaves this flag set, so later pick-ups may call it again; its top-slot check
  // ignores them.
  if (auto* pc = p->getComponent<Prop_Controller>()) pc->inContainer = true;
  // Drawn within the container, ordered by its slot's depth.
  if (auto* group = p->getComponentInChildren<engine::SortingGroup>(true)) group->setEnabled(false);
  if (takeInClip)
    if (auto* sound = getComponent<engine::AudioSource>()) {
      sound->clip = takeInClip;
      sound->play();
    }
}

// Only the slot bookkeeping happens here; the caller restores the prop's parent, collider shape
// and sorting group.
void Prop_Container::RemoveProp(engine::GameObject* GObeingRemoved) {
  const int n = slotsFilled;
  if (!GObeingRemoved || n <= 0 || n > kSlots || slot(n).get() != GObeingRemoved) return;
  slot(n) = nullptr;
  slotsFilled = n - 1;
  // This box kept its stretched shape while buried, so enabling it is enough.
  if (n >= 2) setTouchable(slot(n - 1).get(), true);
  if (n == kSlots) {
    containerIsFull = false;
    if (myPropMask) myPropMask->setEnabled(false);
  }
}

void Prop_Container::reflect(engine::Reflector& r) {
  r("isTrolley", isTrolley);
  r("containerIsFull", containerIsFull);
  r("slotsFilled", slotsFilled);
  r("firstProp", firstProp);
  r("secondProp", secondProp);
  r("thirdProp", thirdProp);
  r("fourthProp", fourthProp);
  r("fifthProp", fifthProp);
  r("sixthProp", sixthProp);
  r("seventhProp", seventhProp);
  r("eightProp", eightProp);
  r("ninthProp", ninthProp);
  r("tenthProp", tenthProp);
  r("myBoxCollider2D", myBoxCollider2D);
  r("myPropMask", myPropMask);
  r("takeInClip", takeInClip);
}

}  // namespace pawhouse
