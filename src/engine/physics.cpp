#include "engine/physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <unordered_map>

#include "engine/render.h"
#include "engine/world.h"

namespace engine {

// ---- reflection and registration of the components

void Rigidbody2D::reflect(Reflector& r) {
  r("bodyType", bodyType);
  r("simulated", simulated);
  r("velocity", velocity);
  r("gravityScale", gravityScale);
}
void Rigidbody2D::onEnable() { world().physics().addBody(*this); }
void Rigidbody2D::onDisable() { world().physics().removeBody(*this); }

void Collider2D::reflect(Reflector& r) {
  r("offset", offset);
  r("isTrigger", isTrigger);
}
void Collider2D::onEnable() { world().physics().addCollider(*this); }
void Collider2D::onDisable() { world().physics().removeCollider(*this); }

void BoxCollider2D::reflect(Reflector& r) {
  Collider2D::reflect(r);
  r("size", size, Range::atLeast(0));
}
void CircleCollider2D::reflect(Reflector& r) {
  Collider2D::reflect(r);
  r("radius", radius, Range::atLeast(0));
}
void CapsuleCollider2D::reflect(Reflector& r) {
  Collider2D::reflect(r);
  r("size", size, Range::atLeast(0));
  r("direction", direction);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().getComponentInParent<Rigidbody2D>(); }

// ---- geometry

namespace {

using WS = Collider2D::WorldShape;

float cross(Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; }

// "Unchanged" for the change checks: the same bits, which is cheaper than comparing floats one
// by one and as exact (a NaN that stays a NaN is unchanged; -0 for 0 only costs a recompute).
template <class T> bool sameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
Vec2 perp(Vec2 v) { return {-v.y, v.x}; }

// The 2D part of a world transform: x' = a·x + b·y + tx, y' = c·x + d·y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  Vec2 point(Vec2 v) const { return {a * v.x + b * v.y + tx, c * v.x + d * v.y + ty}; }
};

// The parts of a local transform that place a 2D shape.
struct LocalPose {
  float px = 0, py = 0;  // position
  Quat rotation;
  float sx = 1, sy = 1;  // scale
};
static_assert(sizeof(LocalPose) == 6 * sizeof(float), "compared bit by bit: no padding");

LocalPose poseOf(const Transform& t) {
  const Vec3 p = t.localPosition(), s = t.localScale();
  return {p.x, p.y, t.localRotation(), s.x, s.y};
}

// Rotation straight from the quaternion (cos θ = w² − z², sin θ = 2zw over the norm), which
// spares the trigonometry of a round trip through the angle; a zero quaternion is no rotation.
Affine affineOf(const LocalPose& l) {
  float cs = 1, sn = 0;
  if (l.rotation.z != 0) {
    const float n = l.rotation.z * l.rotation.z + l.rotation.w * l.rotation.w;
    cs = (l.rotation.w * l.rotation.w - l.rotation.z * l.rotation.z) / n;
    sn = 2 * l.rotation.z * l.rotation.w / n;
  }
  return {cs * l.sx, -sn * l.sy, sn * l.sx, cs * l.sy, l.px, l.py};
}

// The parent's world transform after the child's local one.
Affine compose(const Affine& p, const Affine& l) {
  return {p.a * l.a + p.b * l.c, p.a * l.b + p.b * l.d, p.c * l.a + p.d * l.c, p.c * l.b + p.d * l.d,
          p.a * l.tx + p.b * l.ty + p.tx, p.c * l.tx + p.d * l.ty + p.ty};
}

// Composed from the root down, in the same order as the physics world's transform table, so
// that a collider's shape reads the same through either.
Affine worldAffine(const Transform& t) {
  std::vector<const Transform*> chain;
  for (const Transform* p = &t; p; p = p->parent()) chain.push_back(p);
  Affine m = affineOf(poseOf(*chain.back()));
  for (size_t i = chain.size() - 1; i-- > 0;) m = compose(m, affineOf(poseOf(*chain[i])));
  return m;
}

// A collider's own fields that shape it.
struct ShapeParams {
  Vec2 offset;
  Vec2 size;  // box and capsule size; circle: (radius, 0)
  int direction = 0;
};
static_assert(sizeof(ShapeParams) == 5 * 4, "compared bit by bit: no padding");

ShapeParams paramsOf(const Collider2D& c, ColliderShape kind) {
  ShapeParams k;
  k.offset = c.offset;
  switch (kind) {
    case ColliderShape::Box: k.size = static_cast<const BoxCollider2D&>(c).size; break;
    case ColliderShape::Circle: k.size = {static_cast<const CircleCollider2D&>(c).radius, 0}; break;
    case ColliderShape::Capsule: {
      auto& cp = static_cast<const CapsuleCollider2D&>(c);
      k.size = cp.size;
      k.direction = static_cast<int>(cp.direction);
      break;
    }
  }
  return k;
}


// A collider's world shape depends on these three alone.
WS shapeOf(ColliderShape kind, const Affine& m, const ShapeParams& k) {
  WS w;
  w.shape = kind;
  w.center = m.point(k.offset);
  const Vec2 ux = m.apply({1, 0}), uy = m.apply({0, 1});
  const float sx = ux.length(), sy = uy.length();
  switch (kind) {
    case ColliderShape::Box:
      w.halfWidth = ux * (std::abs(k.size.x) * 0.5f);
      w.halfHeight = uy * (std::abs(k.size.y) * 0.5f);
      break;
    case ColliderShape::Circle: w.radius = std::abs(k.size.x) * std::max(sx, sy); break;
    case ColliderShape::Capsule: {
      const bool vertical = k.direction != static_cast<int>(CapsuleDirection::Horizontal);
      const float wdt = std::abs(k.size.x) * sx, hgt = std::abs(k.size.y) * sy;
      const float along = vertical ? hgt : wdt, across = vertical ? wdt : hgt;
      const Vec2 axis = vertical ? (sy > 0 ? uy / sy : Vec2{0, 1}) : (sx > 0 ? ux / sx : Vec2{1, 0});
      w.radius = std::min(along, across) * 0.5f;
      w.halfSegment = axis * std::max(0.0f, along * 0.5f - w.radius);
      break;
    }
  }
  return w;
}

Bounds2D boundsOf(const WS& w) {
  float ex, ey;
  if (w.shape == ColliderShape::Box) {
    ex = std::abs(w.halfWidth.x) + std::abs(w.halfHeight.x);
    ey = std::abs(w.halfWidth.y) + std::abs(w.halfHeight.y);
  } else {
    ex = std::abs(w.halfSegment.x) + w.radius;
    ey = std::abs(w.halfSegment.y) + w.radius;
  }
  return {{w.center.x - ex, w.center.y - ey}, {w.center.x + ex, w.center.y + ey}};
}

bool isAxisAligned(const WS& w) {
  return w.shape == ColliderShape::Box && w.halfWidth.y == 0 && w.halfHeight.x == 0;
}

float distSqPointSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len = ab.dot(ab);
  const float t = len > 0 ? std::clamp((p - a).dot(ab) / len, 0.0f, 1.0f) : 0.0f;
  const Vec2 d = p - (a + ab * t);
  return d.dot(d);
}

float distSqSegmentSegment(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const Vec2 r = b - a, s = d - c;
  const float den = cross(r, s);
  if (den != 0) {
    const float t = cross(c - a, s) / den, u = cross(c - a, r) / den;
    if (t >= 0 && t <= 1 && u >= 0 && u <= 1) return 0;
  }
  return std::min({distSqPointSegment(a, c, d), distSqPointSegment(b, c, d), distSqPointSegment(c, a, b),
                   distSqPointSegment(d, a, b)});
}

// Inside the parallelogram center ± u·halfWidth ± v·halfHeight, |u|, |v| ≤ 1. A box of no
// area contains nothing.
bool pointInBox(const WS& w, Vec2 p) {
  const float det = cross(w.halfWidth, w.halfHeight);
  if (det == 0) return false;
  const Vec2 d = p - w.center;
  const float u = cross(d, w.halfHeight) / det, v = cross(w.halfWidth, d) / det;
  return std::abs(u) <= 1 && std::abs(v) <= 1;
}

// The narrow phase: every test below assumes that the bounds overlap.

// Separating axes: the edge normals of both boxes (the bounds cover the degenerate case of two
// boxes flattened onto one line).
bool boxesOverlap(const WS& a, const WS& b) {
  if (isAxisAligned(a) && isAxisAligned(b)) return true;
  const Vec2 axes[4] = {perp(a.halfWidth), perp(a.halfHeight), perp(b.halfWidth), perp(b.halfHeight)};
  const Vec2 d = b.center - a.center;
  for (Vec2 n : axes) {
    const float ra = std::abs(a.halfWidth.dot(n)) + std::abs(a.halfHeight.dot(n));
    const float rb = std::abs(b.halfWidth.dot(n)) + std::abs(b.halfHeight.dot(n));
    if (std::abs(d.dot(n)) > ra + rb) return false;
  }
  return true;
}

bool boxOverlapsRound(const WS& box, const WS& round) {
  const Vec2 s0 = round.center - round.halfSegment, s1 = round.center + round.halfSegment;
  if (pointInBox(box, s0) || pointInBox(box, s1)) return true;
  const std::array<Vec2, 4> c = box.corners();
  const float r2 = round.radius * round.radius;
  for (int i = 0; i < 4; ++i)
    if (distSqSegmentSegment(s0, s1, c[static_cast<size_t>(i)], c[static_cast<size_t>((i + 1) % 4)]) <= r2) return true;
  return false;
}

bool shapesOverlap(const WS& a, const WS& b) {
  const bool aBox = a.shape == ColliderShape::Box, bBox = b.shape == ColliderShape::Box;
  if (aBox && bBox) return boxesOverlap(a, b);
  if (aBox) return boxOverlapsRound(a, b);
  if (bBox) return boxOverlapsRound(b, a);
  const float r = a.radius + b.radius;
  return distSqSegmentSegment(a.center - a.halfSegment, a.center + a.halfSegment, b.center - b.halfSegment,
                              b.center + b.halfSegment) <= r * r;
}

bool pointInShape(const WS& w, Vec2 p) {
  if (w.shape == ColliderShape::Box) return pointInBox(w, p);
  return distSqPointSegment(p, w.center - w.halfSegment, w.center + w.halfSegment) <= w.radius * w.radius;
}

bool finite(const Bounds2D& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) && std::isfinite(b.max.y);
}

}  // namespace

std::array<Vec2, 4> Collider2D::WorldShape::corners() const {
  return {center - halfWidth - halfHeight, center + halfWidth - halfHeight, center + halfWidth + halfHeight,
          center - halfWidth + halfHeight};
}

Collider2D::WorldShape Collider2D::worldShape() const {
  return shapeOf(shape(), worldAffine(transform()), paramsOf(*this, shape()));
}
Bounds2D Collider2D::bounds() const { return boundsOf(worldShape()); }
bool Collider2D::overlapPoint(Vec2 p) const { return pointInShape(worldShape(), p); }
bool Collider2D::overlaps(const Collider2D& o) const {
  const WS a = worldShape(), b = o.worldShape();
  return boundsOf(a).overlaps(boundsOf(b)) && shapesOverlap(a, b);
}

// ---- the physics world
//
// Every enabled collider has a proxy holding its world shape as of the last sync. The world
// gives no word when a transform moves, so a sync compares every transform that carries a
// collider (and its ancestors, each once, parents first) and every collider's own fields with
// what it saw last; only a proxy whose shape changed is reshaped, re-placed in the grid and
// marked dirty. A step tests only the dirty proxies against their neighbours in a uniform grid:
// still colliders cost a few compares a step, and contacts between two still colliders just
// carry on. Stays are reported only for contacts that have a behaviour to tell.

namespace {

enum class ContactCall { Enter, Stay, Exit };

bool objectTakesCalls(const GameObject& go) { return go.activeInHierarchy() && !go.destroyPending(); }

constexpr uint32_t kNone = 0xffffffffu;

// Every step reads each body, transform and collider, which lie all over the heap: fetching a
// few entries ahead hides most of the memory latency in a large house.
constexpr size_t kAhead = 16;
inline void prefetch(const void* p) { __builtin_prefetch(p); }

}  // namespace

struct Physics2D::Impl {
  struct Cells {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool operator==(const Cells&) const = default;
  };
  enum class Place : uint8_t { None, Grid, Large };

  // A transform that carries colliders, or an ancestor of one. The table is rebuilt whenever
  // the world's structure changes, so what it read from the hierarchy holds, and a sync reads
  // only the nodes of live colliders, whose transforms are live. What every sync reads is kept
  // small; the world transforms and the hierarchy facts lie in arrays of their own.
  struct Node {
    const Transform* transform = nullptr;
    uint32_t parent = kNone;
    uint32_t seen = 0;     // the sync that last read it (0: never)
    uint32_t changed = 0;  // the sync in which its world transform last changed
    LocalPose pose;
  };
  struct NodeFacts {
    Rigidbody2D* body = nullptr;  // the nearest body on this object or above
    uint32_t bodyNode = kNone;    // the node of that body's object
    bool hasBehaviour = false;    // on this object
  };

  struct Proxy {
    // Read by every sync: kept together at the front.
    Collider2D* collider = nullptr;  // null: a free slot
    const Transform* transform = nullptr;
    GameObject* object = nullptr;
    uint32_t node = kNone;
    ColliderShape kind = ColliderShape::Box;
    int layer = 0;
    bool trigger = false;
    bool haveShape = false;
    ShapeParams params;
    // Flags that decide pairing.
    bool simulated = false;  // has a simulated body
    bool inert = false;      // its body is out of physics: no part at all
    bool listens = false;    // a behaviour on the object or on the body's object
    uint32_t id = 0;
    Rigidbody2D* body = nullptr;  // from the hierarchy, re-read when the world's structure changes
    // Geometry.
    Affine world;
    WS shape;
    Bounds2D box;
    Cells cells;
    Place place = Place::None;
    // Bookkeeping of a step.
    bool dirty = false;
    uint64_t pairStamp = 0;
    uint32_t pairOrder = 0;
    std::vector<uint32_t> contacts;  // contact slots
  };

  struct Contact {
    uint32_t pa = kNone, pb = kNone;  // proxy slots; pa's collider has the smaller id
    uint32_t ida = 0, idb = 0;
    uint32_t gen = 0;  // bumped whenever the slot is freed, so stale reports see it gone
    uint64_t seen = 0, began = 0;
    int32_t listenPos = -1;  // place in `listened`, -1 when nobody is told about it
    uint8_t told = 0;        // sides told of the begin: 1 = a, 2 = b
    bool live = false;
  };

  struct Report {
    ContactCall call;
    uint32_t ida, idb;
    uint32_t contact, gen;   // begin and stay: the contact, checked before each call
    Ref<Collider2D> a, b;    // end: the colliders
    uint8_t told;            // end: the sides to tell
    bool done = false;
  };

  struct PendingExit {
    uint32_t ida, idb;
    Ref<Collider2D> a, b;
    uint8_t told;
  };

  static constexpr float kCellSize = 1.0f;
  static constexpr int kCellLimit = 1 << 20;  // cell coordinates are clamped to ±this
  static constexpr long long kLargeCells = 64;

  Physics2D& owner;
  World& world;
  std::vector<Proxy> proxies;
  std::vector<uint32_t> freeProxies;
  size_t liveProxies = 0;
  std::vector<Contact> contacts;
  std::vector<uint32_t> freeContacts;
  size_t liveContacts = 0;
  std::vector<uint32_t> listened;  // contact slots with someone to tell
  std::vector<Rigidbody2D*> bodies;
  std::vector<Node> nodes;
  std::vector<Affine> nodeWorld;
  std::vector<NodeFacts> nodeFacts;
  std::unordered_map<const Transform*, uint32_t> nodeOf;
  uint32_t syncStamp = 0;

  std::unordered_map<uint64_t, uint32_t> cellIndex;
  std::vector<std::vector<uint32_t>> cellItems;
  std::vector<uint32_t> freeCells;
  std::vector<uint32_t> large;

  std::vector<uint32_t> dirtyList;
  std::vector<uint32_t> scratch;
  std::vector<uint32_t> resolveList;
  bool resolveAll = true;
  bool flagsDirty = false;
  bool allDirty = false;
  unsigned long long seenStructure = ~0ull;

  uint32_t nextId = 1;
  uint64_t stamp = 0;
  bool stepping = false;
  bool dispatching = false;
  std::vector<Report> reports;
  size_t cursor = 0;

  Impl(Physics2D& o, World& w) : owner(o), world(w) {}

  // ---- the grid

  static uint64_t cellKey(int x, int y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
  }
  static int cellOf(float v) {
    const float c = std::floor(v / kCellSize);
    if (c < -kCellLimit) return -kCellLimit;
    if (c > kCellLimit) return kCellLimit;
    return static_cast<int>(c);
  }
  static Cells cellsOf(const Bounds2D& b) { return {cellOf(b.min.x), cellOf(b.min.y), cellOf(b.max.x), cellOf(b.max.y)}; }
  static long long cellCount(const Cells& c) {
    return static_cast<long long>(c.x1 - c.x0 + 1) * static_cast<long long>(c.y1 - c.y0 + 1);
  }

  const std::vector<uint32_t>* findCell(int x, int y) const {
    auto it = cellIndex.find(cellKey(x, y));
    return it == cellIndex.end() ? nullptr : &cellItems[it->second];
  }

  void unplace(uint32_t s) {
    Proxy& p = proxies[s];
    if (p.place == Place::Large) {
      auto it = std::find(large.begin(), large.end(), s);
      *it = large.back();
      large.pop_back();
    } else if (p.place == Place::Grid) {
      for (int x = p.cells.x0; x <= p.cells.x1; ++x)
        for (int y = p.cells.y0; y <= p.cells.y1; ++y) {
          auto it = cellIndex.find(cellKey(x, y));
          std::vector<uint32_t>& items = cellItems[it->second];
          auto at = std::find(items.begin(), items.end(), s);
          *at = items.back();
          items.pop_back();
          if (items.empty()) {  // drop empty cells, so a long fall leaves no trail behind
            freeCells.push_back(it->second);
            cellIndex.erase(it);
          }
        }
    }
    p.place = Place::None;
  }

  void place(uint32_t s, const Cells& cells) {
    Proxy& p = proxies[s];
    p.cells = cells;
    if (cellCount(cells) > kLargeCells) {
      p.place = Place::Large;
      large.push_back(s);
      return;
    }
    p.place = Place::Grid;
    for (int x = cells.x0; x <= cells.x1; ++x)
      for (int y = cells.y0; y <= cells.y1; ++y) {
        auto [it, added] = cellIndex.try_emplace(cellKey(x, y), 0u);
        if (added) {
          if (freeCells.empty()) {
            it->second = static_cast<uint32_t>(cellItems.size());
            cellItems.emplace_back();
          } else {
            it->second = freeCells.back();
            freeCells.pop_back();
          }
        }
        cellItems[it->second].push_back(s);
      }
  }

  // ---- proxies

  void markDirty(uint32_t s) {
    Proxy& p = proxies[s];
    if (p.dirty) return;
    p.dirty = true;
    dirtyList.push_back(s);
  }

  void refreshFlags(uint32_t s) {
    Proxy& p = proxies[s];
    const bool inPhysics = p.body && p.body->index_ >= 0 && p.body->simulated;
    const bool inert = p.body && !inPhysics;
    if (inPhysics != p.simulated || inert != p.inert) {
      p.simulated = inPhysics;
      p.inert = inert;
      markDirty(s);
    }
  }

  uint32_t nodeFor(const Transform& t) {
    if (auto it = nodeOf.find(&t); it != nodeOf.end()) return it->second;
    const uint32_t parent = t.parent() ? nodeFor(*t.parent()) : kNone;
    const uint32_t n = static_cast<uint32_t>(nodes.size());
    NodeFacts facts;
    const GameObject& go = t.gameObject();
    facts.hasBehaviour = go.getComponent<Behaviour>() != nullptr;
    if (Rigidbody2D* own = go.getComponent<Rigidbody2D>()) {
      facts.body = own;
      facts.bodyNode = n;
    } else if (parent != kNone) {
      facts.body = nodeFacts[parent].body;
      facts.bodyNode = nodeFacts[parent].bodyNode;
    }
    nodes.push_back({&t, parent, 0, 0, {}});
    nodeWorld.emplace_back();
    nodeFacts.push_back(facts);
    nodeOf.emplace(&t, n);
    return n;
  }

  // Reads a node's transform once per sync, its parent first; true when its world changed.
  bool evaluate(uint32_t i) {
    Node& n = nodes[i];
    if (n.seen == syncStamp) return n.changed == syncStamp;
    const bool parentChanged = n.parent != kNone && evaluate(n.parent);
    const bool first = n.seen == 0;
    n.seen = syncStamp;
    const LocalPose pose = poseOf(*n.transform);
    if (!first && !parentChanged && sameBits(pose, n.pose)) return false;
    n.pose = pose;
    nodeWorld[i] = n.parent == kNone ? affineOf(pose) : compose(nodeWorld[n.parent], affineOf(pose));
    n.changed = syncStamp;
    return true;
  }

  void resolve(uint32_t s) {
    Proxy& p = proxies[s];
    p.node = nodeFor(p.collider->transform());
    if (const int layer = p.object->layer() & 31; layer != p.layer) {
      p.layer = layer;
      markDirty(s);
    }
    const NodeFacts& node = nodeFacts[p.node];
    Rigidbody2D* body = node.body;
    const bool listens = node.hasBehaviour || (node.bodyNode != kNone && nodeFacts[node.bodyNode].hasBehaviour);
    if (body != p.body) {
      p.body = body;
      markDirty(s);
    }
    if (listens != p.listens) {
      p.listens = listens;
      for (uint32_t k : p.contacts) updateListened(k);
    }
    refreshFlags(s);
  }

  void noteSimulated(Rigidbody2D& b) {
    if (b.simulated == b.simulatedSeen_) return;
    b.simulatedSeen_ = b.simulated;
    flagsDirty = true;
  }

  // Brings every proxy in line with the world: hierarchy, flags and shapes. `bodiesSeen`: the
  // step has just looked at every body.
  void sync(bool bodiesSeen = false) {
    if (!bodiesSeen)
      for (Rigidbody2D* b : bodies) noteSimulated(*b);
    if (resolveAll || seenStructure != world.structureVersion()) {
      resolveAll = false;
      // The hierarchy may have changed anywhere, and transforms may be gone: a new table.
      if (seenStructure != world.structureVersion()) {
        nodes.clear();
        nodeWorld.clear();
        nodeFacts.clear();
        nodeOf.clear();
        nodeOf.reserve(liveProxies * 2);
      }
      seenStructure = world.structureVersion();
      resolveList.clear();
      for (uint32_t s = 0; s < proxies.size(); ++s)
        if (proxies[s].collider) resolve(s);
    } else {
      for (uint32_t s : resolveList)
        if (proxies[s].collider) resolve(s);
      resolveList.clear();
    }
    if (flagsDirty) {
      flagsDirty = false;
      for (uint32_t s = 0; s < proxies.size(); ++s)
        if (proxies[s].collider) refreshFlags(s);
    }
    // Each transform once, its parents first; a world transform is recomposed only on a change.
    if (++syncStamp == 0) {  // wrapped round: 0 means "never read"
      for (Node& n : nodes) n.seen = n.changed = 0;
      syncStamp = 1;
    }
    const bool everything = allDirty;
    allDirty = false;
    for (uint32_t s = 0; s < proxies.size(); ++s) {
      if (s + 2 * kAhead < proxies.size()) prefetch(&proxies[s + 2 * kAhead]);
      if (s + kAhead < proxies.size()) {
        prefetch(proxies[s + kAhead].collider);
        prefetch(proxies[s + kAhead].transform);
      }
      Proxy& p = proxies[s];
      if (!p.collider) continue;
      const bool trigger = p.collider->isTrigger;
      if (trigger != p.trigger || everything) {
        p.trigger = trigger;
        markDirty(s);
      }
      const ShapeParams params = paramsOf(*p.collider, p.kind);
      const bool moved = evaluate(p.node);
      if (p.haveShape && sameBits(params, p.params) && (!moved || sameBits(nodeWorld[p.node], p.world))) continue;
      p.haveShape = true;
      p.params = params;
      p.world = nodeWorld[p.node];
      p.shape = shapeOf(p.kind, p.world, params);
      p.box = boundsOf(p.shape);
      markDirty(s);
      if (!finite(p.box)) {  // a broken transform: out of physics until it is whole again
        unplace(s);
        continue;
      }
      const Cells cells = cellsOf(p.box);
      if (p.place == Place::None || !(cells == p.cells)) {
        unplace(s);
        place(s, cells);
      }
    }
  }

  // ---- contacts

  bool eligible(const Proxy& a, const Proxy& b) const {
    if (a.inert || b.inert) return false;
    if (!a.trigger && !b.trigger) return false;
    if (!a.simulated && !b.simulated) return false;
    if (a.body && a.body == b.body) return false;
    return owner.layersInteract(a.layer, b.layer);
  }

  uint32_t findContact(uint32_t s, uint32_t t) const {
    const std::vector<uint32_t>& ks = proxies[s].contacts;
    const std::vector<uint32_t>& kt = proxies[t].contacts;
    for (uint32_t k : ks.size() <= kt.size() ? ks : kt) {
      const Contact& c = contacts[k];
      if ((c.pa == s && c.pb == t) || (c.pa == t && c.pb == s)) return k;
    }
    return kNone;
  }

  void updateListened(uint32_t k) {
    Contact& c = contacts[k];
    const bool want = proxies[c.pa].listens || proxies[c.pb].listens;
    if (want == (c.listenPos >= 0)) return;
    if (want) {
      c.listenPos = static_cast<int32_t>(listened.size());
      listened.push_back(k);
    } else {
      const uint32_t last = listened.back();
      listened[static_cast<size_t>(c.listenPos)] = last;
      contacts[last].listenPos = c.listenPos;
      listened.pop_back();
      c.listenPos = -1;
    }
  }

  void createContact(uint32_t s, uint32_t t) {
    if (proxies[s].id > proxies[t].id) std::swap(s, t);
    uint32_t k;
    if (freeContacts.empty()) {
      k = static_cast<uint32_t>(contacts.size());
      contacts.emplace_back();
    } else {
      k = freeContacts.back();
      freeContacts.pop_back();
    }
    Contact& c = contacts[k];
    c.pa = s;
    c.pb = t;
    c.ida = proxies[s].id;
    c.idb = proxies[t].id;
    c.seen = c.began = stamp;
    c.live = true;
    c.listenPos = -1;
    proxies[s].contacts.push_back(k);
    proxies[t].contacts.push_back(k);
    ++liveContacts;
    updateListened(k);
    if (c.listenPos >= 0) {
      c.told = 0;
      reports.push_back({ContactCall::Enter, c.ida, c.idb, k, c.gen, {}, {}, 0});
    } else {
      c.told = 3;  // nobody to tell now; whoever arrives later hears the end
    }
  }

  // Unlinks a contact; returns whether anyone is to be told of its end.
  bool unlinkContact(uint32_t k) {
    Contact& c = contacts[k];
    for (uint32_t s : {c.pa, c.pb}) {
      std::vector<uint32_t>& v = proxies[s].contacts;
      auto it = std::find(v.begin(), v.end(), k);
      *it = v.back();
      v.pop_back();
    }
    const bool tell = c.listenPos >= 0 || world.structureVersion() != seenStructure;
    if (c.listenPos >= 0) {
      const uint32_t last = listened.back();
      listened[static_cast<size_t>(c.listenPos)] = last;
      contacts[last].listenPos = c.listenPos;
      listened.pop_back();
      c.listenPos = -1;
    }
    c.live = false;
    ++c.gen;
    freeContacts.push_back(k);
    --liveContacts;
    return tell;
  }

  bool contactValid(uint32_t k, uint32_t gen) const { return contacts[k].live && contacts[k].gen == gen; }

  void consider(uint32_t s, uint32_t t, uint32_t order) {
    const Proxy& q = proxies[t];
    if (!q.collider || q.place == Place::None) return;
    if (q.pairStamp == stamp && q.pairOrder < order) return;  // tested from its side already
    const Proxy& p = proxies[s];
    if (!eligible(p, q) || !p.box.overlaps(q.box) || !shapesOverlap(p.shape, q.shape)) return;
    const uint32_t k = findContact(s, t);
    if (k == kNone) createContact(s, t);
    else contacts[k].seen = stamp;
  }

  void updatePairs() {
    ++stamp;
    if (dirtyList.empty()) return;
    for (uint32_t i = 0; i < dirtyList.size(); ++i) {
      Proxy& p = proxies[dirtyList[i]];
      p.pairStamp = stamp;
      p.pairOrder = i;
    }
    for (uint32_t i = 0; i < dirtyList.size(); ++i) {
      const uint32_t s = dirtyList[i];
      const Proxy& p = proxies[s];
      if (!p.collider || p.pairOrder != i || p.inert || p.place == Place::None) continue;
      if (p.place == Place::Large) {
        for (uint32_t t = 0; t < proxies.size(); ++t)
          if (t != s) consider(s, t, i);
        continue;
      }
      const Cells pc = p.cells;
      for (int x = pc.x0; x <= pc.x1; ++x)
        for (int y = pc.y0; y <= pc.y1; ++y) {
          const std::vector<uint32_t>* cell = findCell(x, y);
          for (size_t j = 0; cell && j < cell->size(); ++j) {
            const uint32_t t = (*cell)[j];
            if (t == s) continue;
            const Cells& qc = proxies[t].cells;
            if (std::max(pc.x0, qc.x0) != x || std::max(pc.y0, qc.y0) != y) continue;  // once per pair
            consider(s, t, i);
          }
        }
      for (uint32_t t : large) consider(s, t, i);
    }
    std::vector<uint32_t>& ended = scratch;
    ended.clear();
    for (uint32_t i = 0; i < dirtyList.size(); ++i) {
      const uint32_t s = dirtyList[i];
      Proxy& p = proxies[s];
      if (p.pairOrder != i) continue;
      p.dirty = false;
      if (!p.collider) continue;
      for (uint32_t k : p.contacts)
        if (contacts[k].seen != stamp) ended.push_back(k);
    }
    dirtyList.clear();
    std::sort(ended.begin(), ended.end());
    ended.erase(std::unique(ended.begin(), ended.end()), ended.end());
    for (uint32_t k : ended) {
      const Contact c = contacts[k];
      if (unlinkContact(k))
        reports.push_back({ContactCall::Exit, c.ida, c.idb, kNone, 0, proxies[c.pa].collider, proxies[c.pb].collider,
                           c.told});
    }
  }

  // ---- calls

  // Tells the behaviours of `self`'s object (and of its body's object) about `other`.
  void notify(Collider2D& self, Collider2D& other, ContactCall call) {
    Ref<Collider2D> selfRef(&self), otherRef(&other);
    // The body as the last structure read found it (the same the pairing used).
    Rigidbody2D* rb = self.proxy_ >= 0 && static_cast<size_t>(self.proxy_) < proxies.size() &&
                              proxies[static_cast<size_t>(self.proxy_)].collider == &self
                          ? proxies[static_cast<size_t>(self.proxy_)].body
                          : self.attachedRigidbody();
    Ref<GameObject> targets[2] = {&self.gameObject(), nullptr};
    if (rb && &rb->gameObject() != &self.gameObject()) targets[1] = &rb->gameObject();
    for (const Ref<GameObject>& target : targets) {
      GameObject* go = target.get();
      if (!go || !objectTakesCalls(*go)) continue;
      // Reused between calls: a call may add components, so the list is taken first.
      const size_t base = listeners.size();
      for (auto& c : go->components())
        if (Behaviour* b = c->asBehaviour()) listeners.emplace_back(b);
      const size_t end = listeners.size();
      for (size_t i = base; i < end; ++i) {
        const Ref<Behaviour> br = listeners[i];
        if (!selfRef || !otherRef) {
          listeners.resize(base);
          return;
        }
        Behaviour* b = br.get();
        if (!b || !world.receivesCalls(*b)) continue;
        switch (call) {
          case ContactCall::Enter: b->onTriggerEnter2D(*otherRef); break;
          case ContactCall::Stay: b->onTriggerStay2D(*otherRef); break;
          case ContactCall::Exit: b->onTriggerExit2D(*otherRef); break;
        }
      }
      listeners.resize(base);
    }
  }
  std::vector<Ref<Behaviour>> listeners;

  void tellEnd(const Ref<Collider2D>& a, const Ref<Collider2D>& b, uint8_t told) {
    if ((told & 1) && a && b) notify(*a, *b, ContactCall::Exit);
    if ((told & 2) && a && b) notify(*b, *a, ContactCall::Exit);
  }

  void dispatch() {
    dispatching = true;
    for (size_t i = 0; i < reports.size(); ++i) {
      cursor = i;
      if (reports[i].done) continue;
      reports[i].done = true;
      const ContactCall call = reports[i].call;
      if (call == ContactCall::Exit) {
        const Ref<Collider2D> a = reports[i].a, b = reports[i].b;
        tellEnd(a, b, reports[i].told);
        continue;
      }
      const uint32_t k = reports[i].contact, gen = reports[i].gen;
      for (int side = 0; side < 2; ++side) {
        if (!contactValid(k, gen)) break;
        Contact& c = contacts[k];
        Collider2D* self = proxies[side == 0 ? c.pa : c.pb].collider;
        Collider2D* other = proxies[side == 0 ? c.pb : c.pa].collider;
        if (call == ContactCall::Enter) c.told |= static_cast<uint8_t>(side == 0 ? 1 : 2);
        notify(*self, *other, call);
      }
    }
    reports.clear();
    dispatching = false;
  }
};

Physics2D::Physics2D(World& w) : impl_(std::make_unique<Impl>(*this, w)) { matrix_.fill(0xffffffffu); }
Physics2D::~Physics2D() = default;

void Physics2D::setLayersInteract(int a, int b, bool on) {
  a &= 31;
  b &= 31;
  const std::array<uint32_t, 32> before = matrix_;
  if (on) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
  if (matrix_ != before) impl_->allDirty = true;
}

size_t Physics2D::colliderCount() const { return impl_->liveProxies; }
size_t Physics2D::contactCount() const { return impl_->liveContacts; }

void Physics2D::addCollider(Collider2D& c) {
  Impl& m = *impl_;
  if (c.proxy_ >= 0) return;
  uint32_t s;
  if (m.freeProxies.empty()) {
    s = static_cast<uint32_t>(m.proxies.size());
    m.proxies.emplace_back();
  } else {
    s = m.freeProxies.back();
    m.freeProxies.pop_back();
  }
  Impl::Proxy& p = m.proxies[s];
  p = Impl::Proxy{};
  p.collider = &c;
  p.transform = &c.transform();
  p.object = &c.gameObject();
  p.id = m.nextId++;
  p.kind = c.shape();
  p.trigger = c.isTrigger;
  p.layer = c.gameObject().layer() & 31;
  c.proxy_ = static_cast<int>(s);
  c.physicsId_ = p.id;
  ++m.liveProxies;
  m.resolveList.push_back(s);
  m.markDirty(s);
}

void Physics2D::removeCollider(Collider2D& c) {
  Impl& m = *impl_;
  if (c.proxy_ < 0) return;
  const uint32_t s = static_cast<uint32_t>(c.proxy_);
  std::vector<Impl::PendingExit> ends;
  // Ends of this step not yet told that involve it are told now, while it is still whole.
  if (m.dispatching)
    for (size_t i = m.cursor + 1; i < m.reports.size(); ++i) {
      Impl::Report& r = m.reports[i];
      if (r.done || r.call != ContactCall::Exit || (r.a.get() != &c && r.b.get() != &c)) continue;
      r.done = true;
      ends.push_back({r.ida, r.idb, r.a, r.b, r.told});
    }
  const size_t stepEnds = ends.size();
  const std::vector<uint32_t> ks = m.proxies[s].contacts;
  for (uint32_t k : ks) {
    const Impl::Contact ct = m.contacts[k];
    if (m.unlinkContact(k))
      ends.push_back({ct.ida, ct.idb, m.proxies[ct.pa].collider, m.proxies[ct.pb].collider, ct.told});
  }
  std::sort(ends.begin() + static_cast<std::ptrdiff_t>(stepEnds), ends.end(),
            [](const Impl::PendingExit& x, const Impl::PendingExit& y) {
              return std::tie(x.ida, x.idb) < std::tie(y.ida, y.idb);
            });
  m.unplace(s);
  m.proxies[s] = Impl::Proxy{};
  m.freeProxies.push_back(s);
  --m.liveProxies;
  c.proxy_ = -1;
  for (const Impl::PendingExit& e : ends) m.tellEnd(e.a, e.b, e.told);
}

void Physics2D::addBody(Rigidbody2D& b) {
  Impl& m = *impl_;
  if (b.index_ >= 0) return;
  b.index_ = static_cast<int>(m.bodies.size());
  b.simulatedSeen_ = b.simulated;
  m.bodies.push_back(&b);
  m.resolveAll = true;
}

void Physics2D::removeBody(Rigidbody2D& b) {
  Impl& m = *impl_;
  if (b.index_ < 0) return;
  const size_t i = static_cast<size_t>(b.index_);
  m.bodies[i] = m.bodies.back();
  m.bodies[i]->index_ = static_cast<int>(i);
  m.bodies.pop_back();
  b.index_ = -1;
  m.resolveAll = true;
}

void Physics2D::step(float dt) {
  Impl& m = *impl_;
  if (m.stepping) return;
  m.stepping = true;

  for (size_t i = 0; i < m.bodies.size(); ++i) {
    if (i + kAhead < m.bodies.size()) prefetch(m.bodies[i + kAhead]);
    Rigidbody2D* b = m.bodies[i];
    m.noteSimulated(*b);
    if (!b->simulated || b->bodyType == BodyType::Static) continue;
    if (b->bodyType == BodyType::Dynamic) b->velocity += gravity * (b->gravityScale * dt);
    if (b->velocity.x == 0 && b->velocity.y == 0) continue;
    Transform& t = b->transform();
    const Vec3 p = t.position();
    t.setPosition({p.x + b->velocity.x * dt, p.y + b->velocity.y * dt, p.z});
  }

  m.sync(true);
  m.updatePairs();
  for (uint32_t k : m.listened) {
    const Impl::Contact& c = m.contacts[k];
    if (c.began != m.stamp) m.reports.push_back({ContactCall::Stay, c.ida, c.idb, k, c.gen, {}, {}, 0});
  }
  // Ends first, then begins, then stays; each group in a fixed order of the pair.
  std::sort(m.reports.begin(), m.reports.end(), [](const Impl::Report& x, const Impl::Report& y) {
    auto rank = [](ContactCall c) { return c == ContactCall::Exit ? 0 : c == ContactCall::Enter ? 1 : 2; };
    return std::make_tuple(rank(x.call), x.ida, x.idb) < std::make_tuple(rank(y.call), y.ida, y.idb);
  });
  m.dispatch();
  m.stepping = false;
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point, uint32_t skipMask) const {
  Impl& m = *impl_;
  std::vector<Collider2D*> out;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return out;
  m.sync();
  std::vector<uint32_t> hits;
  auto test = [&](uint32_t s) {
    const Impl::Proxy& p = m.proxies[s];
    if (!p.collider || p.inert || p.place == Impl::Place::None) return;
    if (skipMask & (1u << p.layer)) return;
    if (p.box.contains(point) && pointInShape(p.shape, point)) hits.push_back(s);
  };
  if (const std::vector<uint32_t>* cell = m.findCell(Impl::cellOf(point.x), Impl::cellOf(point.y)))
    for (uint32_t s : *cell) test(s);
  for (uint32_t s : m.large) test(s);
  std::sort(hits.begin(), hits.end(), [&](uint32_t a, uint32_t b) { return m.proxies[a].id < m.proxies[b].id; });
  for (uint32_t s : hits) out.push_back(m.proxies[s].collider);
  return out;
}

Collider2D* Physics2D::pick(Vec2 point, uint32_t skipMask) const {
  Collider2D* best = nullptr;
  DrawKey bestKey;
  float bestZ = 0;
  for (Collider2D* c : overlapPointAll(point, skipMask)) {  // in enabling order: a tie goes to the later
    DrawKey k = drawKeyOf(c->gameObject());
    const float z = c->transform().position().z;
    bool front = !best || !drawnInFront(bestKey, k);
    if (best && front && !drawnInFront(k, bestKey) && !k.draws && !bestKey.draws) front = z <= bestZ;
    if (front) {
      best = c;
      bestKey = std::move(k);
      bestZ = z;
    }
  }
  return best;
}

}  // namespace engine
