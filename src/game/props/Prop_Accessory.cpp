/*
 * Puts glasses or a beard on a face. CheckIfDollShouldWearAccessory notes the face and its
 * sleeping direction, refuses a second piece of the same kind, hangs the accessory under the face
 * and calls PositionAccessory, which works from those noted fields. The face's own slot and flag
 * record what it wears.
 */
#include "game/props/Prop_Accessory.h"

#include "engine/render.h"
#include "engine/world.h"
#include "game/characters/Doll_Face.h"
#include "game/props/Prop_Controller.h"
#include "game/props/wearable_placement.h"

namespace pawhouse {

namespace {

constexpr const char* kKindError = "Error inside Prop_Accessory > PositionAccessory()";

}  // namespace

// The kind is a set-up number, so values other than 0 and 1 are turned away before a slot or an
// offset is chosen by it.
bool Prop_Accessory::knownKind() const {
  return thisAccessoryType == kindOfAccessory::glasses || thisAccessoryType == kindOfAccessory::beard;
}

void Prop_Accessory::CheckIfDollShouldWearAccessory(engine::GameObject* objectOnHead, bool overDollsHead) {
  Doll_Face* face = objectOnHead ? objectOnHead->getComponent<Doll_Face>() : nullptr;
  if (!face) return;
  thisDollsHead = face;
  accessoryDirection = face->directionDollIsSleeping;
  Prop_Controller* pc = getComponent<Prop_Controller>();
  if (!overDollsHead) {
    // Leaving the face hands the accessory back to the props root and forgets the face, so a later
    // PositionAccessory does nothing.
    if (pc) pc->reparentToPropsRoot();
    thisDollsHead = nullptr;
    return;
  }
  if (!knownKind()) {
    engine::debugLog(kKindError);
    return;
  }
  const bool glasses = thisAccessoryType == kindOfAccessory::glasses;
  engine::Ref<engine::GameObject>& slot = glasses ? face->glassesOnHead : face->beardOnHead;
  bool& wearing = glasses ? face->isWearingGlasses : face->isWearingBeard;
  // A face wears one of each kind: another pair is refused, its own is seated again.
  if (slot.get() != &gameObject() && wearing) return;

  if (pc) pc->setKinematic(true);
  if (engine::SortingGroup* group = getComponent<engine::SortingGroup>(); group && !face->dollSortingGroup.empty())
    group->sortingLayerName = face->dollSortingGroup;
  transform().setParent(&face->transform(), true);
  // Needs thisDollsHead and accessoryDirection, both set above.
  PositionAccessory();
  wearing = true;
  slot = &gameObject();
  if (pc) pc->isChildedToDoll = true;
}

void Prop_Accessory::PositionAccessory() {
  Doll_Face* face = thisDollsHead.get();
  if (!face) return;
  // The scale starts from 1, which is also what remains when the kind is unknown or the species
  // lies outside 0 to 3.
  transform().setLocalScale({1, 1, 1});
  const int species = static_cast<int>(face->dollSpecies);
  if (!knownKind()) {
    engine::debugLog(kKindError);
  } else if (species >= 0 && species <= 3) {
    const bool bunny = isBunny(face->dollSpecies);
    const bool glasses = thisAccessoryType == kindOfAccessory::glasses;
    engine::Vec2 o = glasses ? (bunny ? glassesOffsetBunny : glassesOffset) : (bunny ? beardOffsetBunny : beardOffset);
    // A child's beard hangs at the chin line whatever its set-up height.
    const bool child =
        face->dollSpecies == Doll_Controller::species::kitten || face->dollSpecies == Doll_Controller::species::BunnyChild;
    // Done before placeOnSleeper, so the changed offset is what gets placed for a sleeper: a
    // set-up offset of (0.1, -0.3) goes in as (0.1, 0). Glasses keep their height.
    if (!glasses && child) o.y = 0;
    const engine::Vec3 f = face->transform().position();
    const engine::Vec2 p = placeOnSleeper(o, face->dollIsSleeping, accessoryDirection);
    // This is a world position, with z lowered by kWornDepth from the face's own so that the two
    // do not share a depth.
    transform().setPosition({f.x + p.x, f.y + p.y, f.z - kWornDepth});
    const float s = accessoryScale(face->dollSpecies);
    transform().setLocalScale({s, s, s});
  }
  // The turn comes after placing and also applies when the species gave no placement.
  if (face->dollIsSleeping) turnWithSleeper(transform(), accessoryDirection, isRotated);
}

void Prop_Accessory::reflect(engine::Reflector& r) {
  r("thisAccessoryType", thisAccessoryType);
  r("glassesOffset", glassesOffset);
  r("beardOffset", beardOffset);
  r("glassesOffsetBunny", glassesOffsetBunny);
  r("beardOffsetBunny", beardOffsetBunny);
  r("isRotated", isRotated);
  r("accessoryDirection", accessoryDirection);
  r("thisDollsHead", thisDollsHead);
}

}  // namespace pawhouse
