#pragma once
// The drawing model: sprites, sorting groups, ranked sorting layers and the draw list.
// Front ends only paint what the draw list says.
//
// Order, back to front: sorting layer rank, then order in layer, then depth (larger z further
// away). A SortingGroup draws everything below it as one unit, placed by the group's own layer,
// order and depth; inside the unit its members sort the same way, and a nested group is again
// one unit inside its parent group. Exact ties go to creation order (later in front).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"
#include "engine/object.h"
#include "engine/reflect.h"

namespace engine {

class World;
class ParticleSystem;

// Named drawing bands in drawing order (first is furthest back).
class SortingLayers {
 public:
  SortingLayers();
  // "Default" is always present: added furthest back when the list lacks it. A name listed
  // twice keeps its first place (the data layer rejects such lists before they get here).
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

// Where something stands in drawing order.
struct DrawKey {
  // One step of the nesting: each enclosing sorting group from the outermost in, then the
  // renderer itself.
  struct Level {
    int layerRank = 0;
    int order = 0;
    float z = 0;           // smaller z is in front
    size_t unit = 0;       // creation rank of the object at this level: keeps a group together
    int part = 0;          // on one object: its sprite (0) before its particles (1)
  };
  bool draws = false;  // false: draws nothing, behind everything that does
  std::vector<Level> levels;
};
// True when a is drawn in front of b.
bool drawnInFront(const DrawKey& a, const DrawKey& b);
// Key of what an object draws itself (its enabled sprite, or the group on it), placed by its
// sorting groups. Objects that draw nothing get a key behind everything drawn.
DrawKey drawKeyOf(const GameObject& obj);

// Where a drawing places what moves in physics steps: where the simulation has it now, or
// eased between its last two steps (see StepMotion). Either way the order is the simulation's.
enum class DrawPose { Simulated, BetweenSteps };

// One thing to paint: a sprite or a particle system.
struct DrawItem {
  const SpriteRenderer* renderer = nullptr;
  const ParticleSystem* particles = nullptr;
  DrawKey key;
  Vec3 position;  // where the sprite's pivot is drawn, in world units
};
// Every enabled sprite (with a sprite asset) and every live particle system of the world's
// active objects, back to front.
std::vector<DrawItem> buildDrawList(World& world, DrawPose pose = DrawPose::Simulated);

// Where moving things are drawn between physics steps. Steps run at 50 Hz under a 60 Hz frame,
// so whatever moves in steps (a falling body, a camera moved in a step call) would be seen to
// move on five frames of six. Drawn between steps it stands at
//     current - (1 - alpha) * (its motion in the last step),    alpha = World::stepAlpha(),
// which moves a little on every frame and reaches the simulation's place as the next step is
// due. Motion made outside steps (a drag in a frame call, a teleport after the step) is drawn
// as it stands, with no lag and no smear. Only x and y are eased: depth, and so the drawing
// order, stays the simulation's. Nothing here writes to the world.
//
// The cost follows what is drawn: around each step the world notes the positions of the
// transforms drawn in the frame before (and the camera); when nothing draws, nothing is noted.
class StepMotion {
 public:
  explicit StepMotion(World& world) : world_(world) {}
  // Called by the world at the start and at the end of every physics step.
  void beforeStep();
  void afterStep();
  // Where t is drawn in this frame; t stays noted through the next steps while it is drawn.
  Vec3 drawnPosition(const Transform& t);
  size_t watchedCount() const { return watched_.size(); }

 private:
  struct Watched {
    Ref<const Transform> transform;
    Vec3 before, after;                    // world position around the last step it was noted in
    unsigned long long step = ~0ull;       // that step
    unsigned long long drawnFrame = 0;     // the world's frame count when it was last drawn
  };
  World& world_;
  std::unordered_map<unsigned long long, Watched> watched_;  // by the object's creation order
};

}  // namespace engine
