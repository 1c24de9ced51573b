#pragma once
// Outfit lists: one outfit index picks the same outfit in the body's and the sleeves' lists.
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace pawhouse {

using OutfitList = std::vector<engine::AssetRef<engine::Sprite>>;

// The entry for an outfit index, or false when the list does not hold it: the caller then
// keeps the sprite it shows. A list left empty belongs to a character drawn without that outfit
// part, which is not worth a log line; a short list is a content fault and is told.
inline bool outfitEntry(const OutfitList& list, int index, const engine::GameObject& where,
                        engine::AssetRef<engine::Sprite>& out) {
  if (index >= 0 && static_cast<size_t>(index) < list.size()) {
    out = list[static_cast<size_t>(index)];
    return true;
  }
  if (!list.empty())
    engine::debugLog(where.path() + ": no outfit " + std::to_string(index) + " in a list of " +
                     std::to_string(list.size()));
  return false;
}

}  // namespace pawhouse
