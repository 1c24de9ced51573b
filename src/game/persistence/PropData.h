#pragma once
// A prop's in-memory record. Kept current (set-down position, held by whom, flushed) but never
// read back by the game, and nothing is written to storage.
#include "engine/math.h"
#include "engine/reflect.h"

namespace pawhouse {

struct PropData {
  int level = 0;
  engine::Vec3 position{};
  bool expandable = false;
  bool isBeingHeld = false;
  int dollBeingHeldBy = 0;
  int costumeOutfitIndex = 0;
  bool isDisabled = false;

  void reflect(engine::Reflector& r) {
    r("level", level);
    r("position", position);
    r("expandable", expandable);
    r("isBeingHeld", isBeingHeld);
    r("dollBeingHeldBy", dollBeingHeldBy);
    r("costumeOutfitIndex", costumeOutfitIndex);
    r("isDisabled", isDisabled);
  }
};

}  // namespace pawhouse
