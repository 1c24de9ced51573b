/*
 * Decides what is painted, in which order and where. Each drawable gets a key with one level per
 * enabled sorting group around it, then one for itself, and comparing keys level by level gives
 * the back-to-front order. Single-object queries and the full draw list build keys through the
 * same helper, so they agree. Positions can be eased between physics steps, which needs beforeStep
 * and afterStep around each step; asking for a drawn position also enrols that transform for the
 * next step.
 */
#include "engine/render.h"

#include <algorithm>
#include <functional>

#include "engine/animation.h"
#include "engine/world.h"

namespace engine {

SortingLayers::SortingLayers() { setLayers({"Default"}); }

void SortingLayers::setLayers(std::vector<std::string> names) {
  // rank() falls back on "Default" with at(), which would throw if the name were absent. {"Sky",
  // "Ground"} becomes Default 0, Sky 1, Ground 2.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  names_.clear();
  ranks_.clear();
  // emplace refuses a repeated name, so ranks stay dense and equal to the index in names_.
  for (auto& n : names)
    if (ranks_.emplace(n, static_cast<int>(names_.size())).second) names_.push_back(n);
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

using RankOf = std::function<size_t(const GameObject&)>;

// True when a draws before (behind) b.
bool drawsBefore(const DrawKey& a, const DrawKey& b) {
  // Two keys that draw nothing have no levels and compare as equal.
  if (a.draws != b.draws) return !a.draws;
  const size_t n = std::min(a.levels.size(), b.levels.size());
  for (size_t i = 0; i < n; ++i) {
    const DrawKey::Level& x = a.levels[i];
    const DrawKey::Level& y = b.levels[i];
    if (x.layerRank != y.layerRank) return x.layerRank < y.layerRank;
    if (x.order != y.order) return x.order < y.order;
    if (x.z != y.z) return x.z > y.z;  // larger z is further away
    // Two groups tied on layer, order and depth would otherwise mix their members, since the
    // comparison would move on to the inner levels.
    if (x.unit != y.unit) return x.unit < y.unit;
    if (x.part != y.part) return x.part < y.part;
  }
  // Same unit all the way down: the group object itself sits behind its members.
  return a.levels.size() < b.levels.size();
}

// The levels of the enabled sorting groups above (and on) an object, outermost first.
void groupLevels(const GameObject& obj, const SortingLayers& layers, const RankOf& rankOf, DrawKey& k) {
  // The walk goes from the object up to the root, so each level is inserted at the front. A
  // disabled group adds no level, and its members then sort directly among their surroundings.
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (auto* g = go.getComponent<SortingGroup>(); g && g->enabled())
      k.levels.insert(k.levels.begin(), {layers.rank(g->sortingLayerName), g->sortingOrder,
                                         go.transform().position().z, rankOf(go), 0});
  }
}

DrawKey keyFor(const GameObject& obj, const std::string* layer, int order, int part, const SortingLayers& layers,
               const RankOf& rankOf) {
  DrawKey k;
  groupLevels(obj, layers, rankOf, k);
  // A sprite on an object with its own group gets two levels for that object, the group's and then
  // its own, so inside the group it competes with the children.
  if (layer) k.levels.push_back({layers.rank(*layer), order, obj.transform().position().z, rankOf(obj), part});
  k.draws = !k.levels.empty();
  return k;
}

bool drawsSprite(const SpriteRenderer* sr) { return sr && sr->enabled() && sr->sprite; }

}  // namespace

bool drawnInFront(const DrawKey& a, const DrawKey& b) { return drawsBefore(b, a); }

DrawKey drawKeyOf(const GameObject& obj) {
  const SpriteRenderer* sr = obj.getComponent<SpriteRenderer>();
  if (!drawsSprite(sr)) sr = nullptr;
  const SortingGroup* ownGroup = obj.getComponent<SortingGroup>();
  // Particles are not considered here: an object with only a particle system gets the empty key.
  if (!sr && !(ownGroup && ownGroup->enabled())) return {};  // draws nothing of its own
  RankOf rankOf = [](const GameObject& go) { return static_cast<size_t>(go.creationOrder()); };
  const SortingLayers& layers = obj.world().sortingLayers();
  return sr ? keyFor(obj, &sr->sortingLayerName, sr->sortingOrder, 0, layers, rankOf)
            : keyFor(obj, nullptr, 0, 0, layers, rankOf);
}

std::vector<DrawItem> buildDrawList(World& world, DrawPose pose) {
  const std::vector<GameObject*> all = world.objects();
  RankOf rankOf = [](const GameObject& go) { return static_cast<size_t>(go.creationOrder()); };
  const SortingLayers& layers = world.sortingLayers();
  std::vector<DrawItem> items;
  // The pose changes only the position stored in the item. Keys read the simulated depth, so both
  // poses give the same order.
  for (GameObject* go : all) {
    if (!go->activeInHierarchy()) continue;
    for (SpriteRenderer* sr : go->getComponents<SpriteRenderer>())
      if (drawsSprite(sr))
        items.push_back({sr, nullptr, keyFor(*go, &sr->sortingLayerName, sr->sortingOrder, 0, layers, rankOf),
                         pose == DrawPose::BetweenSteps ? world.stepMotion().drawnPosition(go->transform())
                                                        : go->transform().position()});
    // Particles live in world space and move in frames: drawn where they are.
    for (ParticleSystem* ps : go->getComponents<ParticleSystem>())
      if (ps->enabled() && !ps->particles().empty())
        items.push_back({nullptr, ps, keyFor(*go, &ps->sortingLayerName, ps->sortingOrder, 1, layers, rankOf),
                         go->transform().position()});
  }
  // Stability matters when keys tie completely, as for two sprites on one object with equal layer
  // and order: they keep the order they were collected in.
  std::stable_sort(items.begin(), items.end(),
                   [](const DrawItem& a, const DrawItem& b) { return drawsBefore(a.key, b.key); });
  return items;
}

void StepMotion::beforeStep() {
  // Only what was drawn after the last frame's tick is worth noting.
  const unsigned long long frame = world_.frameCount();
  // At frame 10 an entry drawn in frame 9 or 10 stays and one from frame 8 goes. Adding to
  // drawnFrame avoids unsigned wrap at frame 0. Dead transforms must go first, because the loops
  // here and in afterStep dereference what remains.
  std::erase_if(watched_, [&](const auto& e) { return !e.second.transform || e.second.drawnFrame + 1 < frame; });
  for (auto& [serial, w] : watched_) w.before = w.transform->position();
}

void StepMotion::afterStep() {
  for (auto& [serial, w] : watched_) {
    w.after = w.transform->position();
    // drawnPosition eases only while this equals the world's count, so the count must not change
    // between this call and the drawing.
    w.step = world_.stepCount();
  }
}

Vec3 StepMotion::drawnPosition(const Transform& t) {
  const Vec3 now = t.position();
  // A first-time entry holds a step number of all ones, so it is drawn uneased until a step has
  // been noted for it.
  auto [it, fresh] = watched_.try_emplace(t.gameObject().creationOrder());
  Watched& w = it->second;
  if (fresh) w.transform = &t;
  w.drawnFrame = world_.frameCount();
  // Not noted in the last step, or moved since it ended: drawn as it stands.
  if (w.step != world_.stepCount() || w.after != now) return now;
  // With before.x 2, after.x 3 and alpha 0.25, the lag is 0.75 and x is drawn at 2.25; at alpha 1
  // it would reach 3.
  const float lag = 1.0f - static_cast<float>(world_.stepAlpha());
  return {now.x - lag * (w.after.x - w.before.x), now.y - lag * (w.after.y - w.before.y), now.z};
}

}  // namespace engine
