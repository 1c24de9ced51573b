/*
 * Stacks food on a plate and keeps only the top piece within reach. slotsFilled says which of the
 * three references are in use, always from the bottom up. Adding a piece switches off the collider
 * of the one below, and removing the top switches it on again, so the two methods must mirror each
 * other.
 */
#include "game/seasonal/XMAS_Plate.h"

#include "engine/render.h"
#include "engine/world.h"
#include "game/interaction/SceneLabels.h"
#include "game/props/Prop_Controller.h"

namespace pawhouse {

namespace {

// Where each of the three lies on the plate, bottom to top: side by side, the third on both.
constexpr engine::Vec3 kSlotPositions[] = {{-0.2f, 0.12f, -1}, {0.21f, 0.12f, -2}, {0, 0.12f, -3}};

void setColliderOf(const engine::Ref<engine::GameObject>& prop, bool on) {
  if (engine::GameObject* obj = prop.get())
    if (auto* box = obj->getComponent<engine::BoxCollider2D>()) box->setEnabled(on);
}

}  // namespace

void XMAS_Plate::awake() {
  myBoxCollider2D = gameObject().getComponent<engine::BoxCollider2D>();
  FoodPosition = {0, 0.2f, 0};
}

void XMAS_Plate::AddFoodProp(engine::GameObject* GObeingAdded) {
  if (plateIsFull || !GObeingAdded || !GObeingAdded->compareTag(Tag::Food)) return;
  engine::GameObject& food = *GObeingAdded;
  // The count can come from data, so it is checked before it indexes the three positions.
  if (slotsFilled < 0 || slotsFilled > 2) return;
  food.transform().setParent(&transform(), false);
  // Depth falls by one with each piece, -1, -2, -3, in stacking order.
  food.transform().setLocalPosition(kSlotPositions[slotsFilled]);
  switch (slotsFilled) {
    case 0:
      firstProp = &food;
      break;
    case 1:
      secondProp = &food;
      setColliderOf(firstProp, false);
      break;
    case 2:
      thirdProp = &food;
      setColliderOf(secondProp, false);
      plateIsFull = true;
      break;
  }
  ++slotsFilled;
  if (auto* pc = food.getComponent<Prop_Controller>()) pc->onPlate = true;
  if (auto* group = food.getComponentInChildren<engine::SortingGroup>(true)) group->setEnabled(false);
}

// Only the top piece matches: with two on the plate, removing secondProp leaves one and makes
// firstProp touchable again, while passing firstProp changes nothing. Just the plate's own record
// is updated; the food's parent, onPlate flag and sorting group are left as they are.
void XMAS_Plate::RemoveFoodProp(engine::GameObject* GObeingRemoved) {
  engine::debugLog("RemoveFoodProp");
  if (!GObeingRemoved) return;
  if (slotsFilled == 1 && firstProp.get() == GObeingRemoved) {
    firstProp = nullptr;
    slotsFilled = 0;
  } else if (slotsFilled == 2 && secondProp.get() == GObeingRemoved) {
    secondProp = nullptr;
    slotsFilled = 1;
    setColliderOf(firstProp, true);
  } else if (slotsFilled == 3 && thirdProp.get() == GObeingRemoved) {
    thirdProp = nullptr;
    slotsFilled = 2;
    plateIsFull = false;
    setColliderOf(secondProp, true);
  }
}

bool XMAS_Plate::holdsBelowTop(const engine::GameObject& prop) const {
  // With three pieces the first and second are covered, with two only the first, with one none.
  return (slotsFilled >= 2 && firstProp.get() == &prop) || (slotsFilled == 3 && secondProp.get() == &prop);
}

void XMAS_Plate::reflect(engine::Reflector& r) {
  r("plateIsFull", plateIsFull);
  r("myBoxCollider2D", myBoxCollider2D);
  r("FoodPosition", FoodPosition);
  r("firstProp", firstProp);
  r("secondProp", secondProp);
  r("thirdProp", thirdProp);
  r("slotsFilled", slotsFilled, engine::Range::between(0, 3));
}

ENGINE_REGISTER_COMPONENT(XMAS_Plate)

}  // namespace pawhouse
