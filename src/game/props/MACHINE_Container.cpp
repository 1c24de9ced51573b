/*
 * Runs the drum as a stack: AddProp fills the slot after the highest filled one, and RemoveProp
 * empties only the top slot. Both write each change to the drum's own fields and to PERSISTENCE,
 * and awake() copies the store back into a new drum, so the two must stay in step. The collider of
 * a covered prop is switched off, which leaves the top prop as the one to touch.
 */
#include "game/props/MACHINE_Container.h"

#include <string>

#include "engine/render.h"
#include "engine/world.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"
#include "game/props/Prop_Container.h"
#include "game/props/Prop_Costume.h"

namespace pawhouse {

// Each collider shift cancels its slot's distance from kReferenceDrum, so the colliders of
// unscaled, unturned props all centre on the drum: slot 1 gives 66.2 + 0.4 = 66.6 and -2.8 + 1.0 =
// -1.8. The z values fall from -1 to -5, which keeps the slots at separate depths.
const std::array<MACHINE_Container::Slot, MACHINE_Container::kSlots> MACHINE_Container::kSlotTable = {{
    {{66.2f, -2.8f, -1}, {0.4f, 1.0f}},
    {{66.6f, -2.8f, -2}, {0.0f, 1.0f}},
    {{67.0f, -2.8f, -3}, {-0.4f, 1.0f}},
    {{66.2f, -2.8f, -4}, {0.4f, 1.0f}},
    {{66.6f, -2.8f, -5}, {0.0f, 1.0f}},
}};

namespace {

void setTouchable(engine::GameObject* prop, bool touchable) {
  if (!prop) return;
  if (auto* box = prop->getComponent<engine::BoxCollider2D>()) box->setEnabled(touchable);
}

// The store's copy of slot n (1 ... 5).
engine::Ref<engine::GameObject>& storedSlot(PERSISTENCE& store, int n) {
  switch (n) {
    case 1: return store.firstProp;
    case 2: return store.secondProp;
    case 3: return store.thirdProp;
    case 4: return store.fourthProp;
    default: return store.fifthProp;
  }
}

}  // namespace

void MACHINE_Container::awake() {
  myBoxCollider2D = getComponent<engine::BoxCollider2D>();
  PERSISTENCE* store = PERSISTENCE::instance.get();
  if (!store) return;
  store->WashingMachine = &gameObject();
  // The props stayed in the props root while the level was away; this drum takes them back.
  slotsFilled = store->slotsFilled;
  // All five slots are copied, empty ones too, so the fields agree with the count taken above.
  for (int n = 1; n <= kSlots; ++n) slot(n) = storedSlot(*store, n).get();
  containerIsFull = slotsFilled == kSlots;
}

engine::Ref<engine::GameObject>& MACHINE_Container::slot(int n) {
  switch (n) {
    case 1: return firstProp;
    case 2: return secondProp;
    case 3: return thirdProp;
    case 4: return fourthProp;
    default: return fifthProp;
  }
}

bool MACHINE_Container::holdsBelowTop(const engine::GameObject& prop) {
  // The top slot is left out: with three props in the drum only slots 1 and 2 are searched.
  for (int n = 1; n < slotsFilled && n <= kSlots; ++n)
    if (slot(n).get() == &prop) return true;
  return false;
}

engine::Vec3 MACHINE_Container::slotPosition(int n) const {
  // n must be 1 to 5, as it indexes the table without a check.
  const Slot& s = kSlotTable[static_cast<size_t>(n - 1)];
  engine::Vec3 drum = transform().position();
  if (PERSIST_PROPS* root = PERSIST_PROPS::instance.get()) drum = root->transform().inverseTransformPoint(drum);
  // The drum's x and y shift the slot, while z comes from the table alone. For a drum at x 70 in
  // the root's space, slot 1 lies at 70 + 66.2 - 66.6 = 69.6.
  return {drum.x + s.position.x - kReferenceDrum.x, drum.y + s.position.y - kReferenceDrum.y, s.position.z};
}

void MACHINE_Container::AddProp(engine::GameObject* GObeingAdded) {
  engine::GameObject* p = GObeingAdded;
  if (!p || containerIsFull || slotsFilled >= kSlots) return;
  // A prop with a Prop_Container anywhere in it, even on an inactive child, is refused.
  if (p->getComponentInChildren<Prop_Container>(true)) return;
  auto* pc = p->getComponent<Prop_Controller>();
  // Only a free prop goes in: not one a container took in the same release, nor one already here.
  if (pc && !pc->isOnPropsRoot()) return;
  for (int n = 1; n <= slotsFilled; ++n)
    if (slot(n).get() == p) return;

  if (auto* body = p->getComponent<engine::Rigidbody2D>()) {
    // Kinematic and without speed, the prop stays in its slot instead of falling on.
    body->setKinematic(true);
    body->setVelocity({});
  }
  const int n = slotsFilled + 1;
  PERSISTENCE* store = PERSISTENCE::instance.get();
  slot(n) = p;
  slotsFilled = n;
  if (store) {
    storedSlot(*store, n) = p;
    store->slotsFilled = n;
  }
  // slotPosition answers in the props root's space, so this local position is right only for a
  // prop hanging directly under that root.
  p->transform().setLocalPosition(slotPosition(n));
  // The prop that was on top until now is covered and can no longer be touched.
  if (n >= 2) setTouchable(slot(n - 1).get(), false);
  if (auto* box = p->getComponent<engine::BoxCollider2D>(); box && myBoxCollider2D) {
    // The prop takes over the drum's collider size and place, so the top prop answers over the
    // drum's whole area, whatever its own size.
    box->setSize(myBoxCollider2D->size());
    box->setOffset(myBoxCollider2D->offset() + kSlotTable[static_cast<size_t>(n - 1)].colliderShift);
  }
  if (n == kSlots) containerIsFull = true;
  if (pc) pc->inMachine = true;
  if (auto* group = p->getComponentInChildren<engine::SortingGroup>(true)) group->setEnabled(false);
  engine::debugLog("Sorting group being disabled");
}

void MACHINE_Container::RemoveProp(engine::GameObject* GObeingRemoved) {
  engine::debugLog("RemoveProp is being called");
  if (slotsFilled <= 0 || !GObeingRemoved) return;
  if (auto* pc = GObeingRemoved->getComponent<Prop_Controller>()) pc->inMachine = false;
  const int n = slotsFilled;
  // Only the top prop leaves the stack; for another one the slots and the count stay as they are,
  // so no gap can open below the top.
  if (n > kSlots || slot(n).get() != GObeingRemoved) return;
  PERSISTENCE* store = PERSISTENCE::instance.get();
  slot(n) = nullptr;
  slotsFilled = n - 1;
  if (store) {
    storedSlot(*store, n) = nullptr;
    store->slotsFilled = n - 1;
  }
  // The prop underneath is the new top and becomes touchable again.
  if (n >= 2) setTouchable(slot(n - 1).get(), true);
  if (n == kSlots) containerIsFull = false;
}

void MACHINE_Container::WashProps() {
  bool loaded = false;
  for (int n = 1; n <= kSlots; ++n) {
    engine::debugLog(std::to_string(n));
    engine::GameObject* p = slot(n).get();
    if (!p) continue;
    loaded = true;
    if (auto* costume = p->getComponentInChildren<Prop_Costume>(true)) costume->WashCostume();
  }
  // One prop of whatever kind is enough for the sound; an empty drum stays silent.
  if (loaded && washClip)
    if (auto* sound = getComponent<engine::AudioSource>()) {
      sound->clip = washClip;
      sound->play();
    }
}

void MACHINE_Container::reflect(engine::Reflector& r) {
  r("isTrolley", isTrolley);
  r("containerIsFull", containerIsFull);
  r("slotsFilled", slotsFilled);
  r("firstProp", firstProp);
  r("secondProp", secondProp);
  r("thirdProp", thirdProp);
  r("fourthProp", fourthProp);
  r("fifthProp", fifthProp);
  r("myBoxCollider2D", myBoxCollider2D);
  r("myPropMask", myPropMask);
  r("washClip", washClip);
}

}  // namespace pawhouse
