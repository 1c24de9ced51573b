#include "engine/render.h"

#include <algorithm>

#include "engine/world.h"

namespace engine {

SortingLayers::SortingLayers() { setLayers({"Default"}); }

void SortingLayers::setLayers(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  names_ = std::move(names);
  ranks_.clear();
  for (size_t i = 0; i < names_.size(); ++i) ranks_[names_[i]] = static_cast<int>(i);
}

int SortingLayers::rank(const std::string& name) const {
  auto it = ranks_.find(name);
  if (it != ranks_.end()) return it->second;
  return ranks_.at("Default");
}

void SpriteRenderer::reflect(Reflector& r) {
  r("sprite", sprite);
  r("color", color);
  r("flipX", flipX);
  r("flipY", flipY);
  r("sortingLayerName", sortingLayerName);
  r("sortingOrder", sortingOrder);
}

void SortingGroup::reflect(Reflector& r) {
  r("sortingLayerName", sortingLayerName);
  r("sortingOrder", sortingOrder);
}

namespace {
// A tuple compare, back to front: true when a draws before (behind) b.
bool drawsBefore(const DrawKey& a, const DrawKey& b) {
  if (a.draws != b.draws) return !a.draws;
  if (a.layerRank != b.layerRank) return a.layerRank < b.layerRank;
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;  // larger z is further away
  if (a.group != b.group) return std::less<const void*>()(a.group, b.group);
  if (a.innerRank != b.innerRank) return a.innerRank < b.innerRank;
  if (a.innerOrder != b.innerOrder) return a.innerOrder < b.innerOrder;
  if (a.innerZ != b.innerZ) return a.innerZ > b.innerZ;
  return a.serial < b.serial;
}

const SortingGroup* outermostGroup(const GameObject& obj) {
  const SortingGroup* found = nullptr;
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    if (auto* g = t->gameObject().getComponent<SortingGroup>(); g && g->enabled()) found = g;
  return found;
}

DrawKey keyFor(const GameObject& obj, const SpriteRenderer* sr, const SortingLayers& layers) {
  DrawKey k;
  const SortingGroup* g = outermostGroup(obj);
  float ownZ = obj.transform().position().z;
  if (g) {
    k.draws = true;
    k.layerRank = layers.rank(g->sortingLayerName);
    k.order = g->sortingOrder;
    k.z = g->transform().position().z;
    k.group = g;
    if (sr) {
      k.innerRank = layers.rank(sr->sortingLayerName);
      k.innerOrder = sr->sortingOrder;
    }
    k.innerZ = ownZ;
  } else if (sr) {
    k.draws = true;
    k.layerRank = layers.rank(sr->sortingLayerName);
    k.order = sr->sortingOrder;
    k.z = ownZ;
  }
  return k;
}
}  // namespace

bool drawnInFront(const DrawKey& a, const DrawKey& b) { return drawsBefore(b, a); }

DrawKey drawKeyOf(const GameObject& obj) {
  const SortingLayers& layers = obj.world().sortingLayers();
  const SpriteRenderer* sr = obj.getComponent<SpriteRenderer>();
  if (sr && (!sr->enabled() || !sr->sprite)) sr = nullptr;
  if (!sr && !obj.getComponent<SortingGroup>()) return {};  // draws nothing of its own
  return keyFor(obj, sr, layers);
}

std::vector<DrawItem> buildDrawList(World& world) {
  std::vector<DrawItem> items;
  const SortingLayers& layers = world.sortingLayers();
  unsigned long long serial = 0;
  for (SpriteRenderer* sr : world.findObjectsOfType<SpriteRenderer>()) {
    if (!sr->enabled() || !sr->sprite) continue;
    DrawKey k = keyFor(sr->gameObject(), sr, layers);
    k.serial = ++serial;
    items.push_back({sr, k});
  }
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) { return drawsBefore(a.key, b.key); });
  return items;
}

}  // namespace engine
