/*
 * Keeps track of the glasses and beard on a character's face and passes the sleeper's lying state
 * on to them. Doll_Controller drives it through SleepyTime when the character falls asleep or
 * wakes; a worn item is forgotten when its collider leaves the face's trigger.
 */
#include "game/characters/Doll_Face.h"

#include "engine/physics.h"
#include "game/interaction/SceneLabels.h"
#include "game/props/Prop_Accessory.h"

namespace pawhouse {

namespace {

Prop_Accessory* accessoryOn(engine::GameObject* item) {
  return item ? item->getComponentInChildren<Prop_Accessory>(true) : nullptr;
}

}  // namespace

void Doll_Face::awake() {
  if (const Doll_Controller* doll = getComponentInParent<Doll_Controller>()) dollSpecies = doll->thisDoll;
  // Glasses and a beard the face is set up wearing go back in place.
  if (isWearingGlasses)
    if (Prop_Accessory* a = accessoryOn(glassesOnHead.get())) a->PositionAccessory();
  // The flag alone places nothing: without an item in beardOnHead the lookup gives null.
  if (isWearingBeard)
    if (Prop_Accessory* a = accessoryOn(beardOnHead.get())) a->PositionAccessory();
}

void Doll_Face::SleepyTime(bool isAsleep, ENV_Bed::bedDirection bedOrientation) {
  dollIsSleeping = isAsleep;
  for (engine::GameObject* item : {glassesOnHead.get(), beardOnHead.get()}) {
    Prop_Accessory* a = accessoryOn(item);
    if (!a) continue;
    a->isRotated = isAsleep;
    // Waking clears only isRotated. After a bed facing right, the item and the face both keep
    // right as their last direction.
    if (isAsleep) a->accessoryDirection = bedOrientation;
  }
  if (isAsleep) directionDollIsSleeping = bedOrientation;
}

void Doll_Face::onTriggerExit2D(engine::Collider2D& other) {
  const engine::GameObject* go = &other.gameObject();
  if (!go->compareTag(Tag::Accessory)) return;
  // Compared by object, so another accessory brushing past the face does not take off the worn
  // one.
  if (glassesOnHead && glassesOnHead.get() == go) {
    isWearingGlasses = false;
    glassesOnHead = nullptr;
  } else if (beardOnHead && beardOnHead.get() == go) {
    isWearingBeard = false;
    beardOnHead = nullptr;
  }
}

// awake needs both the flag and the reference of an item, so the two are listed together.
void Doll_Face::reflect(engine::Reflector& r) {
  r("dollSpecies", dollSpecies);
  r("dollIsSleeping", dollIsSleeping);
  r("directionDollIsSleeping", directionDollIsSleeping);
  r("dollSortingGroup", dollSortingGroup);
  r("isWearingGlasses", isWearingGlasses);
  r("isWearingBeard", isWearingBeard);
  r("glassesOnHead", glassesOnHead);
  r("beardOnHead", beardOnHead);
}

ENGINE_REGISTER_COMPONENT(Doll_Face)

}  // namespace pawhouse
