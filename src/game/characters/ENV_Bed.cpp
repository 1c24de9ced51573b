#include "game/characters/ENV_Bed.h"

#include "engine/physics.h"
#include "engine/world.h"
#include "game/characters/Doll_Controller.h"
#include "game/persistence/PERSISTENCE.h"

namespace pawhouse {

namespace {

// The store of this run, or null when the scene has none (then the store steps do nothing).
PERSISTENCE* store() { return PERSISTENCE::instance.get(); }

}  // namespace

void ENV_Bed::onEnable() {
  PersistMyTransfrom();
  world().sceneLoaded.add(this, [this](int) { OnLevelFinishedLoading(); });
}

void ENV_Bed::onDisable() { world().sceneLoaded.remove(this); }

void ENV_Bed::ConnectDollWithBed(int dollNumber) {
  if (!PERSISTENCE::HasBedSlot(bedNumber)) {
    engine::debugLog("Problem inside ENV_Bed > ConnectDollWithBed");
    return;
  }
  if (PERSISTENCE* s = store()) {
    PERSISTENCE::BedSlot slot = s->bedSlot(bedNumber);
    slot.dollInBed = dollNumber;
    slot.isOccupied = true;
  }
}

void ENV_Bed::DisconnectDollFromBed() {
  dollInBed = nullptr;
  isOccupied = false;
  if (!PERSISTENCE::HasBedSlot(bedNumber)) {
    engine::debugLog("Problem inside ENV_Bed > DisconnectDollFromBed");
    return;
  }
  if (PERSISTENCE* s = store()) {
    PERSISTENCE::BedSlot slot = s->bedSlot(bedNumber);
    slot.dollInBed = 0;
    slot.isOccupied = false;
  }
}

void ENV_Bed::DisconnectSpecificDollFromBed(int dollNumber) {
  if (!PERSISTENCE::HasBedSlot(bedNumber)) {
    engine::debugLog("Problem inside ENV_Bed > DisconnectSpecificDollFromBed");
    return;
  }
  PERSISTENCE* s = store();
  if (!s) return;
  PERSISTENCE::BedSlot slot = s->bedSlot(bedNumber);
  if (!slot.isOccupied || slot.dollInBed != dollNumber) return;
  slot.dollInBed = 0;
  slot.isOccupied = false;
  dollInBed = nullptr;
  isOccupied = false;
}

void ENV_Bed::PersistMyTransfrom() {
  if (!PERSISTENCE::HasBedSlot(bedNumber)) {
    engine::debugLog("Problem inside ENV_Bed > PersistMyTransfrom");
    return;
  }
  if (PERSISTENCE* s = store()) s->bedSlot(bedNumber).transformBed = &transform();
}

void ENV_Bed::OnLevelFinishedLoading() {
  if (!PERSISTENCE::HasBedSlot(bedNumber)) {
    engine::debugLog("Problem inside ENV_Bed > OnLevelFinishedLoading");
    return;
  }
  PERSISTENCE* s = store();
  if (!s) return;
  // Registered again here too: a bed that woke before the store of the first level did
  // found no store to register with when it was enabled.
  PERSISTENCE::BedSlot slot = s->bedSlot(bedNumber);
  slot.transformBed = &transform();
  isOccupied = slot.isOccupied;
  if (isOccupied) ReconnectDollWithBed(slot.dollInBed);
}

void ENV_Bed::ReconnectDollWithBed(int dollNumber) {
  if (dollNumber < Doll_Controller::kFirstStoredDoll || dollNumber > Doll_Controller::kLastStoredDoll) {
    engine::debugLog("Problem inside ENV_Bed > ReconnectDollWithBed");
    return;
  }
  // A character that is not there (yet) leaves the bed counting as occupied by nobody in
  // particular; its slot still holds the number.
  if (Doll_Controller* doll = Doll_Controller::StoredCharacter(dollNumber)) dollInBed = &doll->gameObject();
}

void ENV_Bed::onTriggerExit2D(engine::Collider2D& other) {
  // The store slot stays: only picking the sleeper up, or losing the bed, frees it.
  if (!dollInBed || dollInBed.get() != &other.gameObject()) return;
  isOccupied = false;
  dollInBed = nullptr;
}

void ENV_Bed::reflect(engine::Reflector& r) {
  r("bedNumber", bedNumber);
  r("isOccupied", isOccupied);
  r("bedPosition", bedPosition);
  r("dollInBed", dollInBed);
  r("OrderInBed", OrderInBed);
  r("thisBlanketColour", thisBlanketColour);
  r("thisBedDirection", thisBedDirection);
}

ENGINE_REGISTER_COMPONENT(ENV_Bed)

}  // namespace pawhouse
