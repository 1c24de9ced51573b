#pragma once
// The drawing model: sprites, sorting groups, ranked sorting layers and the draw list.
// Front ends only paint what the draw list says.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"
#include "engine/object.h"
#include "engine/reflect.h"

namespace engine {

class World;

// Named drawing bands in drawing order (first is furthest back).
class SortingLayers {
 public:
  SortingLayers();
  void setLayers(std::vector<std::string> namesBackToFront);
  const std::vector<std::string>& names() const { return names_; }
  // Rank of a layer; an unknown name draws like "Default".
  int rank(const std::string& name) const;
  bool has(const std::string& name) const { return ranks_.count(name) != 0; }

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string, int> ranks_;
};

class SpriteRenderer final : public Component {
  ENGINE_COMPONENT(SpriteRenderer)
 public:
  AssetRef<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false, flipY = false;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  void reflect(Reflector& r) override;
};

// Draws everything below it as one unit at its own layer and order.
class SortingGroup final : public Component {
  ENGINE_COMPONENT(SortingGroup)
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  void reflect(Reflector& r) override;
};

// Where an object stands in drawing order. Larger keys draw later (in front).
struct DrawKey {
  bool draws = false;
  int layerRank = 0;
  int order = 0;
  float z = 0;  // smaller z is in front
  // Within one sorting group, members sort by their own key after the group's.
  const void* group = nullptr;  // the outermost sorting group, which draws as one unit
  int innerRank = 0, innerOrder = 0;
  float innerZ = 0;
  unsigned long long serial = 0;  // creation order breaks the last ties
};
// True when a is drawn in front of b.
bool drawnInFront(const DrawKey& a, const DrawKey& b);
// Key of what an object draws itself (its renderer), placed by its nearest sorting group.
DrawKey drawKeyOf(const GameObject& obj);

struct DrawItem {
  const SpriteRenderer* renderer;
  DrawKey key;
};
// Every enabled sprite of the world's live objects, back to front.
std::vector<DrawItem> buildDrawList(World& world);

}  // namespace engine
