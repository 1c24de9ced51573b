#pragma once
// A character's in-memory record. The game keeps it current on every set-down but never reads
// it back, and nothing is written to storage.
#include <string>

#include "engine/math.h"
#include "engine/reflect.h"

namespace pawhouse {

struct DollData {
  int level = 0;
  engine::Vec3 position{};
  std::string sortingLayerName;
  int myOrderInLayer = 0;
  int costumeIndex = 0;
  bool isInCharacterDrawer = false;

  void reflect(engine::Reflector& r) {
    r("level", level);
    r("position", position);
    r("sortingLayerName", sortingLayerName);
    r("myOrderInLayer", myOrderInLayer);
    r("costumeIndex", costumeIndex);
    r("isInCharacterDrawer", isInCharacterDrawer);
  }
};

}  // namespace pawhouse
