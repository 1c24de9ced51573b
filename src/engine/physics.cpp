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
//
// Reflection writes the fields directly (loading, copying): visiting them marks the component
// to be re-read, and registration on enable reads everything afresh, so a value loaded or
// copied is always seen.

void Rigidbody2D::reflect(Reflector& r) {
  r("bodyType", bodyType_);
  r("simulated", simulated_);
  r("velocity", velocity_);
  r("gravityScale", gravityScale_);
  changed();
}
void Rigidbody2D::onEnable() { world().physics().addBody(*this); }
void Rigidbody2D::onDisable() { world().physics().removeBody(*this); }
void Rigidbody2D::changed() {
  if (registered_) world().physics().bodyChanged(*this);
}

void Collider2D::reflect(Reflector& r) {
  r("offset", offset_);
  r("isTrigger", isTrigger_);
  changed();
}
void Collider2D::onEnable() { world().physics().addCollider(*this); }
void Collider2D::onDisable() { world().physics().removeCollider(*this); }
void Collider2D::changed() {
  if (proxy_ >= 0) world().physics().colliderChanged(*this);
}

void BoxCollider2D::reflect(Reflector& r) {
  Collider2D::reflect(r);
  r("size", size_, Range::atLeast(0));
}
void CircleCollider2D::reflect(Reflector& r) {
  Collider2D::reflect(r);
  r("radius", radius_, Range::atLeast(0));
}
void CapsuleCollider2D::reflect(Reflector& r) {
  Collider2D::reflect(r);
  r("size", size_, Range::atLeast(0));
  r("direction", direction_);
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

// The part of a world matrix that places a 2D shape: what a shape is compared by.
struct Placement {
  float a, b, c, d, tx, ty;
};
static_assert(sizeof(Placement) == 6 * sizeof(float), "compared bit by bit: no padding");
Placement placementOf(const WorldMatrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// A collider's own fields that shape it.
struct ShapeParams {
  Vec2 offset;
  Vec2 size;  // box and capsule size; circle: (radius, 0)
  int direction = 0;
};
static_assert(sizeof(ShapeParams) == 5 * 4, "compared bit by bit: no padding");

ShapeParams paramsOf(const Collider2D& c, ColliderShape kind) {
  ShapeParams k;
  k.offset = c.offset();
  switch (kind) {
    case ColliderShape::Box: k.size = static_cast<const BoxCollider2D&>(c).size(); break;
    case ColliderShape::Circle: k.size = {static_cast<const CircleCollider2D&>(c).radius(), 0}; break;
    case ColliderShape::Capsule: {
      auto& cp = static_cast<const CapsuleCollider2D&>(c);
      k.size = cp.size();
      k.direction = static_cast<int>(cp.direction());
      break;
    }
  }
  return k;
}


// A collider's world shape depends on these three alone.
WS shapeOf(ColliderShape kind, const Placement& p, const ShapeParams& k) {
  const WorldMatrix m{p.a, p.b, p.c, p.d, p.tx, p.ty};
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
  return shapeOf(shape(), placementOf(transform().worldMatrix()), paramsOf(*this, shape()));
}
Bounds2D Collider2D::bounds() const { return boundsOf(worldShape()); }
bool Collider2D::overlapPoint(Vec2 p) const { return pointInShape(worldShape(), p); }
bool Collider2D::overlaps(const Collider2D& o) const {
  const WS a = worldShape(), b = o.worldShape();
  return boundsOf(a).overlaps(boundsOf(b)) && shapesOverlap(a, b);
}

// ---- the physics world
//
// Nothing is re-read unless it reported a change. Transforms that carry colliders, and their
// parents, are nodes of a table kept in step with the hierarchy: a transform's setters queue
// its node, and a sync recomposes the queued nodes and what hangs below them, re-shaping only
// the colliders there; colliders and bodies queue themselves the same way from their setters.
// Re-parenting, components coming and going and layer changes update the nodes of the subtree
// concerned at once. A step tests only the proxies whose shape or pairing flags changed against
// their neighbours in a uniform grid; contacts between two still colliders just carry on, and
// a still collider costs nothing at all. Stays are reported only for contacts that have a
// behaviour to tell, from a list kept in report order.

namespace {

enum class ContactCall { Enter, Stay, Exit };

constexpr uint32_t kNone = 0xffffffffu;

}  // namespace

struct Physics2D::Impl {
  struct Cells {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool operator==(const Cells&) const = default;
  };
  enum class Place : uint8_t { None, Grid, Large };

  // A transform that carries colliders, or an ancestor of one. A node lives exactly as long as
  // a registered collider sits on it or below it, so its transform is always live.
  struct Node {
    Transform* transform = nullptr;  // null: a free slot
    uint32_t parent = kNone;
    std::vector<uint32_t> kids;  // nodes of its children
    std::vector<uint32_t> here;  // proxies of the colliders on its object
    WorldMatrix world;
    Rigidbody2D* ownBody = nullptr;   // a body on this object
    std::vector<Behaviour*> behaviours;  // on this object, in component order
    bool hasBehaviour = false;
    Rigidbody2D* body = nullptr;     // the nearest body on this object or above
    uint32_t bodyNode = kNone;       // the node of that body's object
    bool moved = false;              // waits in `movedNodes`
  };

  struct Proxy {
    Collider2D* collider = nullptr;  // null: a free slot
    GameObject* object = nullptr;
    uint32_t node = kNone;
    ColliderShape kind = ColliderShape::Box;
    int layer = 0;
    bool trigger = false;
    bool haveShape = false;
    bool fieldsQueued = false;  // waits in `fieldQueue`
    ShapeParams params;
    // Flags that decide pairing.
    bool simulated = false;  // has a simulated body
    bool inert = false;      // its body is out of physics: no part at all
    bool listens = false;    // a behaviour on the object or on the body's object
    uint32_t id = 0;
    Rigidbody2D* body = nullptr;
    // Geometry.
    Placement world{};
    WS shape;
    Bounds2D box;
    Cells cells;
    Place place = Place::None;
    // Bookkeeping of a step.
    bool dirty = false;
    uint64_t pairStamp = 0;
    uint32_t pairOrder = 0;
    // Set on the partners of the proxy being paired, so that an existing contact is found
    // without a search: its slot, for the proxy `markedFor`, in the step `markStamp`.
    uint64_t markStamp = 0;
    uint32_t markedFor = kNone, markedContact = kNone;
    std::vector<uint32_t> contacts;  // contact slots
  };

  struct Contact {
    uint32_t pa = kNone, pb = kNone;  // proxy slots; pa's collider has the smaller id
    uint32_t ida = 0, idb = 0;
    uint32_t gen = 0;  // bumped whenever the slot is freed, so stale reports see it gone
    uint64_t seen = 0, began = 0;
    bool listened = false;  // in `listened`: somebody is told about it
    uint8_t told = 0;       // sides told of the begin: 1 = a, 2 = b
    bool live = false;
  };

  // A begin or a stay: the contact, checked before each call.
  struct Call {
    ContactCall call;
    uint32_t contact, gen;
  };
  // An end: the contact is gone, so the colliders are held by handle.
  struct End {
    uint32_t ida, idb;
    Ref<Collider2D> a, b;
    uint8_t told;  // the sides to tell
    bool done = false;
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
  std::vector<uint32_t> listened;  // contact slots with someone to tell, by (ida, idb)
  std::vector<Rigidbody2D*> moving;        // bodies a step integrates
  std::vector<Rigidbody2D*> queuedBodies;  // bodies changed since they were last read
  std::vector<Node> nodes;
  std::vector<uint32_t> freeNodes;
  std::vector<uint32_t> movedNodes;
  std::vector<uint32_t> fieldQueue;  // proxies whose collider's fields changed

  std::unordered_map<uint64_t, uint32_t> cellIndex;
  // What the pair search reads of a proxy, copied into each of its cells, so that a dense cell
  // is scanned without touching the proxies themselves.
  struct CellItem {
    uint32_t slot;
    int x0, y0;  // its first cell: a pair is tested in the first cell both share
    Bounds2D box;
  };
  std::vector<std::vector<CellItem>> cellItems;
  std::vector<uint32_t> freeCells;
  std::vector<uint32_t> large;

  std::vector<uint32_t> dirtyList;
  std::vector<uint32_t> scratch;
  bool allDirty = false;

  uint32_t nextId = 1;
  uint64_t stamp = 0;
  bool stepping = false;
  std::vector<End> ends;
  std::vector<Call> calls;
  // Calls to behaviours run with raw pointers; whatever is destroyed meanwhile is noted here
  // (while `calling` is above 0) and skipped, since its memory may be freed.
  int calling = 0;
  std::vector<const Component*> gone;
  std::vector<Behaviour*> listeners;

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

  const std::vector<CellItem>* findCell(int x, int y) const {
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
          std::vector<CellItem>& items = cellItems[it->second];
          auto at = std::find_if(items.begin(), items.end(), [s](const CellItem& e) { return e.slot == s; });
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
        cellItems[it->second].push_back({s, cells.x0, cells.y0, p.box});
      }
  }

  // ---- the node table

  uint32_t nodeFor(Transform& t) {
    if (t.physicsNode_ >= 0) return static_cast<uint32_t>(t.physicsNode_);
    const uint32_t parent = t.parent() ? nodeFor(*t.parent()) : kNone;
    uint32_t n;
    if (freeNodes.empty()) {
      n = static_cast<uint32_t>(nodes.size());
      nodes.emplace_back();
    } else {
      n = freeNodes.back();
      freeNodes.pop_back();
    }
    Node& node = nodes[n];
    const bool queued = node.moved;  // a freed slot may still wait in `movedNodes`
    node = Node{};
    node.moved = queued;
    node.transform = &t;
    node.parent = parent;
    t.physicsNode_ = static_cast<int>(n);
    if (parent != kNone) nodes[parent].kids.push_back(n);
    readOwnFacts(n);
    inheritFacts(n);
    queueMoved(n);
    return n;
  }

  static void eraseOne(std::vector<uint32_t>& v, uint32_t x) {
    auto it = std::find(v.begin(), v.end(), x);
    *it = v.back();
    v.pop_back();
  }

  // Frees the node and, up the chain, every parent left with nothing below it.
  void releaseNode(uint32_t n) {
    while (n != kNone) {
      Node& node = nodes[n];
      if (!node.here.empty() || !node.kids.empty()) return;
      const uint32_t parent = node.parent;
      if (parent != kNone) eraseOne(nodes[parent].kids, n);
      node.transform->physicsNode_ = -1;
      node.transform = nullptr;
      node.parent = kNone;
      node.ownBody = node.body = nullptr;
      node.behaviours.clear();
      freeNodes.push_back(n);
      n = parent;
    }
  }

  void queueMoved(uint32_t n) {
    if (nodes[n].moved) return;
    nodes[n].moved = true;
    movedNodes.push_back(n);
  }

  // What the object's components say; read only when they change.
  void readOwnFacts(uint32_t n) {
    const GameObject& go = nodes[n].transform->gameObject();
    nodes[n].ownBody = go.getComponent<Rigidbody2D>();
    nodes[n].behaviours = go.getComponents<Behaviour>();
    nodes[n].hasBehaviour = !nodes[n].behaviours.empty();
  }

  void inheritFacts(uint32_t n) {
    Node& node = nodes[n];
    if (node.ownBody) {
      node.body = node.ownBody;
      node.bodyNode = n;
    } else if (node.parent != kNone) {
      node.body = nodes[node.parent].body;
      node.bodyNode = nodes[node.parent].bodyNode;
    } else {
      node.body = nullptr;
      node.bodyNode = kNone;
    }
  }

  // The node and everything below it take what they inherit afresh; their proxies follow.
  void refreshSubtree(uint32_t n) {
    inheritFacts(n);
    for (uint32_t s : nodes[n].here) resolve(s);
    for (size_t i = 0; i < nodes[n].kids.size(); ++i) refreshSubtree(nodes[n].kids[i]);
  }

  // The world matrices of the node and everything below it; proxies whose placement changed
  // are re-shaped.
  void recompose(uint32_t n) {
    Node& node = nodes[n];
    const WorldMatrix local = node.transform->localMatrix();
    node.world = node.parent == kNone ? local : nodes[node.parent].world.then(local);
    for (uint32_t s : node.here) reshape(s, false);
    for (uint32_t k : node.kids) recompose(k);
  }

  // ---- proxies

  void markDirty(uint32_t s) {
    Proxy& p = proxies[s];
    if (p.dirty) return;
    p.dirty = true;
    dirtyList.push_back(s);
  }

  void queueFields(uint32_t s) {
    Proxy& p = proxies[s];
    if (p.fieldsQueued) return;
    p.fieldsQueued = true;
    fieldQueue.push_back(s);
  }

  void refreshFlags(uint32_t s) {
    Proxy& p = proxies[s];
    const bool inPhysics = p.body && p.body->registered_ && p.body->simulated_;
    const bool inert = p.body && !inPhysics;
    if (inPhysics != p.simulated || inert != p.inert) {
      p.simulated = inPhysics;
      p.inert = inert;
      markDirty(s);
    }
  }

  // Layer, body and listeners from the node table.
  void resolve(uint32_t s) {
    Proxy& p = proxies[s];
    if (const int layer = p.object->layer() & 31; layer != p.layer) {
      p.layer = layer;
      markDirty(s);
    }
    const Node& node = nodes[p.node];
    const bool listens = node.hasBehaviour || (node.bodyNode != kNone && nodes[node.bodyNode].hasBehaviour);
    if (node.body != p.body) {
      p.body = node.body;
      markDirty(s);
    }
    if (listens != p.listens) {
      p.listens = listens;
      for (uint32_t k : p.contacts) updateListened(k);
    }
    refreshFlags(s);
  }

  void reshape(uint32_t s, bool paramsChanged) {
    Proxy& p = proxies[s];
    const Placement w = placementOf(nodes[p.node].world);
    if (p.haveShape && !paramsChanged && sameBits(w, p.world)) return;
    p.haveShape = true;
    p.world = w;
    p.shape = shapeOf(p.kind, w, p.params);
    p.box = boundsOf(p.shape);
    markDirty(s);
    if (!finite(p.box)) {  // a broken transform: out of physics until it is whole again
      unplace(s);
      return;
    }
    const Cells cells = cellsOf(p.box);
    if (p.place == Place::None || !(cells == p.cells)) {
      unplace(s);
      place(s, cells);
    } else if (p.place == Place::Grid) {
      for (int x = cells.x0; x <= cells.x1; ++x)
        for (int y = cells.y0; y <= cells.y1; ++y) {
          std::vector<CellItem>& items = cellItems[cellIndex.find(cellKey(x, y))->second];
          std::find_if(items.begin(), items.end(), [s](const CellItem& e) { return e.slot == s; })->box = p.box;
        }
    }
  }

  void readFields(uint32_t s) {
    Proxy& p = proxies[s];
    p.fieldsQueued = false;
    if (!p.collider) return;
    if (p.collider->isTrigger_ != p.trigger) {
      p.trigger = p.collider->isTrigger_;
      markDirty(s);
    }
    const ShapeParams params = paramsOf(*p.collider, p.kind);
    const bool changed = !sameBits(params, p.params);
    p.params = params;
    reshape(s, changed || !p.haveShape);
  }

  // ---- bodies

  static bool wantsToMove(const Rigidbody2D& b) {
    if (!b.registered_ || !b.simulated_ || b.bodyType_ == BodyType::Static) return false;
    return b.bodyType_ == BodyType::Dynamic || b.velocity_.x != 0 || b.velocity_.y != 0;
  }

  void updateMoving(Rigidbody2D& b) {
    const bool want = wantsToMove(b);
    if (want == (b.index_ >= 0)) return;
    if (want) {
      b.index_ = static_cast<int>(moving.size());
      moving.push_back(&b);
    } else {
      const size_t i = static_cast<size_t>(b.index_);
      moving[i] = moving.back();
      moving[i]->index_ = static_cast<int>(i);
      moving.pop_back();
      b.index_ = -1;
    }
  }

  // Pairing flags of every collider that moves with this body.
  void refreshBodyColliders(const Rigidbody2D& b) {
    const int n = b.transform().physicsNode_;
    if (n >= 0) refreshBodyColliders(b, static_cast<uint32_t>(n));
  }
  void refreshBodyColliders(const Rigidbody2D& b, uint32_t n) {
    for (uint32_t s : nodes[n].here)
      if (proxies[s].body == &b) refreshFlags(s);
    for (uint32_t k : nodes[n].kids)
      if (nodes[k].body == &b) refreshBodyColliders(b, k);
  }

  void readQueuedBodies() {
    for (size_t i = 0; i < queuedBodies.size(); ++i) {
      Rigidbody2D& b = *queuedBodies[i];
      b.queued_ = false;
      updateMoving(b);
      // Always, even when `simulated` is back where it was: a collider enabled while it was off
      // took its flags from that moment, and would stay out of physics.
      refreshBodyColliders(b);
    }
    queuedBodies.clear();
  }

  // Brings every proxy in line with what reported a change since the last sync.
  void sync() {
    readQueuedBodies();
    for (size_t i = 0; i < movedNodes.size(); ++i) {
      const uint32_t n = movedNodes[i];
      nodes[n].moved = false;
      if (nodes[n].transform) recompose(n);
    }
    movedNodes.clear();
    for (size_t i = 0; i < fieldQueue.size(); ++i) readFields(fieldQueue[i]);
    fieldQueue.clear();
    if (allDirty) {
      allDirty = false;
      for (uint32_t s = 0; s < proxies.size(); ++s)
        if (proxies[s].collider) markDirty(s);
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

  bool reportedBefore(uint32_t x, uint32_t y) const {
    return std::tie(contacts[x].ida, contacts[x].idb) < std::tie(contacts[y].ida, contacts[y].idb);
  }

  // `listened` stays in report order, so stays need no sorting.
  void updateListened(uint32_t k) {
    Contact& c = contacts[k];
    const bool want = proxies[c.pa].listens || proxies[c.pb].listens;
    if (want == c.listened) return;
    c.listened = want;
    auto at = std::lower_bound(listened.begin(), listened.end(), k,
                               [this](uint32_t x, uint32_t y) { return reportedBefore(x, y); });
    if (want) listened.insert(at, k);
    else listened.erase(at);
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
    c.listened = false;
    proxies[s].contacts.push_back(k);
    proxies[t].contacts.push_back(k);
    ++liveContacts;
    updateListened(k);
    if (c.listened) {
      c.told = 0;
      calls.push_back({ContactCall::Enter, k, c.gen});
    } else {
      c.told = 3;  // nobody to tell now; whoever arrives later hears the end
    }
  }

  // Unlinks a contact; returns whether anyone is to be told of its end.
  bool unlinkContact(uint32_t k) {
    Contact& c = contacts[k];
    for (uint32_t s : {c.pa, c.pb}) eraseOne(proxies[s].contacts, k);
    const bool tell = c.listened;
    if (c.listened) {
      auto at = std::lower_bound(listened.begin(), listened.end(), k,
                                 [this](uint32_t x, uint32_t y) { return reportedBefore(x, y); });
      listened.erase(at);
      c.listened = false;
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
    const uint32_t k = q.markStamp == stamp && q.markedFor == s ? q.markedContact : kNone;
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
      for (uint32_t k : p.contacts) {
        Proxy& q = proxies[contacts[k].pa == s ? contacts[k].pb : contacts[k].pa];
        q.markStamp = stamp;
        q.markedFor = s;
        q.markedContact = k;
      }
      if (p.place == Place::Large) {
        for (uint32_t t = 0; t < proxies.size(); ++t)
          if (t != s) consider(s, t, i);
        continue;
      }
      const Cells pc = p.cells;
      for (int x = pc.x0; x <= pc.x1; ++x)
        for (int y = pc.y0; y <= pc.y1; ++y) {
          const std::vector<CellItem>* cell = findCell(x, y);
          if (!cell) continue;
          for (const CellItem& e : *cell) {
            if (e.slot == s || std::max(pc.x0, e.x0) != x || std::max(pc.y0, e.y0) != y) continue;  // once per pair
            if (p.box.overlaps(e.box)) consider(s, e.slot, i);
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
      if (unlinkContact(k)) ends.push_back({c.ida, c.idb, proxies[c.pa].collider, proxies[c.pb].collider, c.told});
    }
  }

  // ---- calls

  bool wasGone(const Component* c) const {
    return !gone.empty() && std::find(gone.begin(), gone.end(), c) != gone.end();
  }

  // Tells the behaviours of `self`'s object (and of its body's object) about `other`, while
  // `stillOn()` holds. A collider in physics finds them in its node, as the pairing saw them,
  // and its objects are active (leaving that takes it out of physics first). One that has
  // left (an end told as it goes) finds them in the hierarchy, and only on objects that are
  // active and not on their way out.
  template <class StillOn>
  void tell(Collider2D& self, Collider2D& other, ContactCall call, StillOn stillOn) {
    const size_t base = listeners.size();
    size_t split;  // listeners[base, split) are on self's object, [split, end) on the body's
    const Component* marks[2] = {&self.transform(), nullptr};
    GameObject* objects[2] = {nullptr, nullptr};  // objects to check as their turn comes
    if (self.proxy_ >= 0 && proxies[static_cast<size_t>(self.proxy_)].collider == &self) {
      const Node& node = nodes[proxies[static_cast<size_t>(self.proxy_)].node];
      for (Behaviour* b : node.behaviours) listeners.push_back(b);
      split = listeners.size();
      if (node.bodyNode != kNone && nodes[node.bodyNode].transform != node.transform) {
        const Node& bodyNode = nodes[node.bodyNode];
        marks[1] = bodyNode.transform;
        for (Behaviour* b : bodyNode.behaviours) listeners.push_back(b);
      }
    } else {
      objects[0] = &self.gameObject();
      for (Behaviour* b : self.gameObject().getComponents<Behaviour>()) listeners.push_back(b);
      split = listeners.size();
      if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject()) {
        marks[1] = &rb->transform();
        objects[1] = &rb->gameObject();
        for (Behaviour* b : rb->gameObject().getComponents<Behaviour>()) listeners.push_back(b);
      }
    }
    const size_t end = listeners.size();
    ++calling;
    for (size_t i = base; i < end; ++i) {
      if (!stillOn()) break;
      const int t = i < split ? 0 : 1;
      const bool turnStarts = i == base || i == split;
      // Its object destroyed by an earlier call, or (checked once, as its turn comes) not
      // taking calls: on to the next object.
      if (wasGone(marks[t]) ||
          (turnStarts && objects[t] && (!objects[t]->activeInHierarchy() || objects[t]->destroyPending()))) {
        if (t == 1) break;
        i = split - 1;
        continue;
      }
      Behaviour* b = listeners[i];
      if (wasGone(b) || !world.receivesCalls(*b)) continue;
      switch (call) {
        case ContactCall::Enter: b->onTriggerEnter2D(other); break;
        case ContactCall::Stay: b->onTriggerStay2D(other); break;
        case ContactCall::Exit: b->onTriggerExit2D(other); break;
      }
    }
    listeners.resize(base);
    if (--calling == 0) gone.clear();
  }

  void tellEnd(const Ref<Collider2D>& a, const Ref<Collider2D>& b, uint8_t told) {
    auto bothLive = [&] { return a && b; };
    if ((told & 1) && bothLive()) tell(*a, *b, ContactCall::Exit, bothLive);
    if ((told & 2) && bothLive()) tell(*b, *a, ContactCall::Exit, bothLive);
  }

  // Pairs what moved and tells the contacts' behaviours: ends, then begins in report order,
  // then (at a step) a stay for every listened contact that did not begin now.
  void pairAndReport(bool stays) {
    sync();
    updatePairs();
    std::sort(ends.begin(), ends.end(), [](const End& x, const End& y) { return std::tie(x.ida, x.idb) < std::tie(y.ida, y.idb); });
    std::sort(calls.begin(), calls.end(), [this](const Call& x, const Call& y) { return reportedBefore(x.contact, y.contact); });
    if (stays)
      for (uint32_t k : listened) {
        const Contact& c = contacts[k];
        if (c.began != stamp) calls.push_back({ContactCall::Stay, k, c.gen});
      }
    dispatch();
  }

  // Ends first, then begins, then stays; each group in the order of the pair's ids.
  void dispatch() {
    ++calling;
    for (size_t i = 0; i < ends.size(); ++i) {
      if (ends[i].done) continue;
      ends[i].done = true;
      const Ref<Collider2D> a = ends[i].a, b = ends[i].b;
      tellEnd(a, b, ends[i].told);
    }
    for (size_t i = 0; i < calls.size(); ++i) {
      const uint32_t k = calls[i].contact, gen = calls[i].gen;
      const ContactCall call = calls[i].call;
      auto valid = [this, k, gen] { return contactValid(k, gen); };
      for (int side = 0; side < 2; ++side) {
        if (!valid()) break;
        Contact& c = contacts[k];
        Collider2D* self = proxies[side == 0 ? c.pa : c.pb].collider;
        Collider2D* other = proxies[side == 0 ? c.pb : c.pa].collider;
        if (call == ContactCall::Enter) c.told |= static_cast<uint8_t>(side == 0 ? 1 : 2);
        tell(*self, *other, call, valid);
      }
    }
    ends.clear();
    calls.clear();
    if (--calling == 0) gone.clear();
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
  const uint32_t n = m.nodeFor(c.transform());
  Impl::Proxy& p = m.proxies[s];
  p = Impl::Proxy{};
  p.collider = &c;
  p.object = &c.gameObject();
  p.node = n;
  p.id = m.nextId++;
  p.kind = c.shape();
  p.trigger = c.isTrigger_;
  p.layer = c.gameObject().layer() & 31;
  p.params = paramsOf(c, p.kind);
  m.nodes[n].here.push_back(s);
  c.proxy_ = static_cast<int>(s);
  c.physicsId_ = p.id;
  ++m.liveProxies;
  m.resolve(s);
  m.markDirty(s);
  m.queueFields(s);  // shaped by the next sync
}

void Physics2D::removeCollider(Collider2D& c) {
  Impl& m = *impl_;
  if (c.proxy_ < 0) return;
  const uint32_t s = static_cast<uint32_t>(c.proxy_);
  std::vector<Impl::End> ends;
  // Ends of this step not yet told that involve it are told now, while it is still whole.
  for (Impl::End& e : m.ends) {
    if (e.done || (e.a.get() != &c && e.b.get() != &c)) continue;
    e.done = true;
    ends.push_back({e.ida, e.idb, e.a, e.b, e.told});
  }
  const size_t stepEnds = ends.size();
  const std::vector<uint32_t> ks = m.proxies[s].contacts;
  for (uint32_t k : ks) {
    const Impl::Contact ct = m.contacts[k];
    if (m.unlinkContact(k))
      ends.push_back({ct.ida, ct.idb, m.proxies[ct.pa].collider, m.proxies[ct.pb].collider, ct.told});
  }
  std::sort(ends.begin() + static_cast<std::ptrdiff_t>(stepEnds), ends.end(),
            [](const Impl::End& x, const Impl::End& y) { return std::tie(x.ida, x.idb) < std::tie(y.ida, y.idb); });
  m.unplace(s);
  const uint32_t n = m.proxies[s].node;
  Impl::eraseOne(m.nodes[n].here, s);
  m.proxies[s] = Impl::Proxy{};
  m.freeProxies.push_back(s);
  --m.liveProxies;
  c.proxy_ = -1;
  m.releaseNode(n);
  for (const Impl::End& e : ends) m.tellEnd(e.a, e.b, e.told);
}

void Physics2D::addBody(Rigidbody2D& b) {
  Impl& m = *impl_;
  if (b.registered_) return;
  b.registered_ = true;
  m.updateMoving(b);
  m.refreshBodyColliders(b);
}

void Physics2D::removeBody(Rigidbody2D& b) {
  Impl& m = *impl_;
  if (!b.registered_) return;
  b.registered_ = false;
  m.updateMoving(b);
  if (b.queued_) {
    std::erase(m.queuedBodies, &b);
    b.queued_ = false;
  }
  m.refreshBodyColliders(b);
}

void Physics2D::bodyChanged(Rigidbody2D& b) {
  if (b.queued_ || !b.registered_) return;
  b.queued_ = true;
  impl_->queuedBodies.push_back(&b);
}

void Physics2D::colliderChanged(Collider2D& c) {
  if (c.proxy_ >= 0) impl_->queueFields(static_cast<uint32_t>(c.proxy_));
}

void Physics2D::transformChanged(Transform& t) {
  if (t.physicsNode_ >= 0) impl_->queueMoved(static_cast<uint32_t>(t.physicsNode_));
}

void Physics2D::parentChanged(Transform& t) {
  Impl& m = *impl_;
  if (t.physicsNode_ < 0) return;
  const uint32_t n = static_cast<uint32_t>(t.physicsNode_);
  const uint32_t before = m.nodes[n].parent;
  const uint32_t after = t.parent() ? m.nodeFor(*t.parent()) : kNone;
  if (before == after) return;
  if (before != kNone) Impl::eraseOne(m.nodes[before].kids, n);
  m.nodes[n].parent = after;
  if (after != kNone) m.nodes[after].kids.push_back(n);
  if (before != kNone) m.releaseNode(before);
  m.refreshSubtree(n);
  m.queueMoved(n);
}

void Physics2D::layerChanged(GameObject& o) {
  Impl& m = *impl_;
  const int n = o.transform().physicsNode_;
  if (n < 0) return;
  for (uint32_t s : m.nodes[static_cast<size_t>(n)].here) m.resolve(s);
}

void Physics2D::componentAdded(Component& c) {
  Impl& m = *impl_;
  const int n = c.transform().physicsNode_;
  if (n < 0) return;
  m.readOwnFacts(static_cast<uint32_t>(n));
  m.refreshSubtree(static_cast<uint32_t>(n));
}

void Physics2D::componentRemoved(Component& c) {
  Impl& m = *impl_;
  if (m.calling > 0) m.gone.push_back(&c);
  componentAdded(c);  // the same facts to re-read
}

void Physics2D::step(float dt) {
  Impl& m = *impl_;
  if (m.stepping) return;
  m.stepping = true;

  m.readQueuedBodies();
  for (size_t i = 0; i < m.moving.size(); ++i) {
    Rigidbody2D& b = *m.moving[i];
    if (b.bodyType_ == BodyType::Dynamic) b.velocity_ += gravity * (b.gravityScale_ * dt);
    if (b.velocity_.x == 0 && b.velocity_.y == 0) continue;
    Transform& t = b.transform();
    const Vec3 p = t.position();
    t.setPosition({p.x + b.velocity_.x * dt, p.y + b.velocity_.y * dt, p.z});
  }

  m.pairAndReport(true);
  m.stepping = false;
}

void Physics2D::updateContacts() {
  Impl& m = *impl_;
  if (m.stepping) return;  // a contact handler asking: the step it runs in is doing this
  m.stepping = true;
  m.pairAndReport(false);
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
  if (const std::vector<Impl::CellItem>* cell = m.findCell(Impl::cellOf(point.x), Impl::cellOf(point.y)))
    for (const Impl::CellItem& e : *cell) test(e.slot);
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
