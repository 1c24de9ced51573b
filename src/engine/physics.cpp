#include "engine/physics.h"

#include <algorithm>
#include <cmath>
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
  r("size", size);
}
void CircleCollider2D::reflect(Reflector& r) {
  Collider2D::reflect(r);
  r("radius", radius);
}
void CapsuleCollider2D::reflect(Reflector& r) {
  Collider2D::reflect(r);
  r("size", size);
  r("direction", direction);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().getComponentInParent<Rigidbody2D>(); }

// ---- geometry: every shape is a box (possibly of zero extent) with a rounding radius

Collider2D::WorldShape Collider2D::worldShape() const {
  const Transform& t = transform();
  WorldShape w{};
  w.shape = shape();
  Vec3 c = t.transformPoint({offset.x, offset.y, 0});
  w.center = c.xy();
  Vec2 ax = t.transformVector({1, 0}), ay = t.transformVector({0, 1});
  float sx = ax.length(), sy = ay.length();
  w.axisX = sx > 0 ? ax / sx : Vec2{1, 0};
  w.axisY = sy > 0 ? ay / sy : Vec2{0, 1};
  switch (w.shape) {
    case ColliderShape::Box: {
      auto& b = static_cast<const BoxCollider2D&>(*this);
      w.half = {std::abs(b.size.x) * 0.5f * sx, std::abs(b.size.y) * 0.5f * sy};
      w.radius = 0;
      break;
    }
    case ColliderShape::Circle: {
      auto& ci = static_cast<const CircleCollider2D&>(*this);
      w.half = {0, 0};
      w.radius = std::abs(ci.radius) * std::max(sx, sy);
      break;
    }
    case ColliderShape::Capsule: {
      auto& cp = static_cast<const CapsuleCollider2D&>(*this);
      float wdt = std::abs(cp.size.x) * sx, hgt = std::abs(cp.size.y) * sy;
      bool vertical = cp.direction == CapsuleDirection::Vertical;
      float along = vertical ? hgt : wdt, across = vertical ? wdt : hgt;
      w.radius = std::min(along, across) * 0.5f;
      float seg = std::max(0.0f, along * 0.5f - w.radius);
      w.half = vertical ? Vec2{0, seg} : Vec2{seg, 0};
      break;
    }
  }
  return w;
}

namespace {

using WS = Collider2D::WorldShape;

Bounds2D boundsOf(const WS& w) {
  float ex = std::abs(w.axisX.x) * w.half.x + std::abs(w.axisY.x) * w.half.y + w.radius;
  float ey = std::abs(w.axisX.y) * w.half.x + std::abs(w.axisY.y) * w.half.y + w.radius;
  return {{w.center.x - ex, w.center.y - ey}, {w.center.x + ex, w.center.y + ey}};
}

Vec2 toLocal(const WS& w, Vec2 p) {
  Vec2 d = p - w.center;
  return {d.dot(w.axisX), d.dot(w.axisY)};
}

// Squared distance from a local point to the box core [-h, h].
float distSqPointBox(Vec2 p, Vec2 h) {
  float dx = std::max(std::abs(p.x) - h.x, 0.0f), dy = std::max(std::abs(p.y) - h.y, 0.0f);
  return dx * dx + dy * dy;
}

float distSqPointSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len = ab.dot(ab);
  float t = len > 0 ? std::clamp((p - a).dot(ab) / len, 0.0f, 1.0f) : 0.0f;
  Vec2 d = p - (a + ab * t);
  return d.dot(d);
}

// Does the segment cross the box [-h, h]? (Liang-Barsky clip)
bool segmentHitsBox(Vec2 a, Vec2 b, Vec2 h) {
  float t0 = 0, t1 = 1;
  Vec2 d = b - a;
  const float p[4] = {-d.x, d.x, -d.y, d.y};
  const float q[4] = {a.x + h.x, h.x - a.x, a.y + h.y, h.y - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      float r = q[i] / p[i];
      if (p[i] < 0) t0 = std::max(t0, r);
      else t1 = std::min(t1, r);
      if (t0 > t1) return false;
    }
  }
  return true;
}

float distSqSegmentBox(Vec2 a, Vec2 b, Vec2 h) {
  if (segmentHitsBox(a, b, h)) return 0;
  float best = std::min(distSqPointBox(a, h), distSqPointBox(b, h));
  const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  for (Vec2 c : corners) best = std::min(best, distSqPointSegment(c, a, b));
  return best;
}

void segmentOf(const WS& w, Vec2& a, Vec2& b) {
  Vec2 e = w.axisX * w.half.x + w.axisY * w.half.y;
  a = w.center - e;
  b = w.center + e;
}

float distSqSegmentSegment(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  auto cross = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
  Vec2 r = b - a, s = d - c;
  float den = cross(r, s);
  if (den != 0) {
    float t = cross(c - a, s) / den, u = cross(c - a, r) / den;
    if (t >= 0 && t <= 1 && u >= 0 && u <= 1) return 0;
  }
  return std::min({distSqPointSegment(a, c, d), distSqPointSegment(b, c, d), distSqPointSegment(c, a, b),
                   distSqPointSegment(d, a, b)});
}

bool boxesOverlap(const WS& a, const WS& b) {  // separating axes of two oriented boxes
  const Vec2 axes[4] = {a.axisX, a.axisY, b.axisX, b.axisY};
  Vec2 d = b.center - a.center;
  for (Vec2 ax : axes) {
    float ra = std::abs(a.axisX.dot(ax)) * a.half.x + std::abs(a.axisY.dot(ax)) * a.half.y;
    float rb = std::abs(b.axisX.dot(ax)) * b.half.x + std::abs(b.axisY.dot(ax)) * b.half.y;
    if (std::abs(d.dot(ax)) > ra + rb) return false;
  }
  return true;
}

bool shapesOverlap(const WS& a, const WS& b) {
  if (a.radius == 0 && b.radius == 0) return boxesOverlap(a, b);
  const WS& box = a.radius == 0 ? a : b;
  const WS& round = a.radius == 0 ? b : a;
  float r = a.radius + b.radius;
  if (box.radius == 0) {  // box against circle or capsule: the capsule's core is a segment
    Vec2 s0, s1;
    segmentOf(round, s0, s1);
    return distSqSegmentBox(toLocal(box, s0), toLocal(box, s1), box.half) <= r * r;
  }
  Vec2 a0, a1, b0, b1;
  segmentOf(a, a0, a1);
  segmentOf(b, b0, b1);
  return distSqSegmentSegment(a0, a1, b0, b1) <= r * r;
}

bool pointInShape(const WS& w, Vec2 p) {
  if (w.radius == 0) {
    Vec2 l = toLocal(w, p);
    return std::abs(l.x) <= w.half.x && std::abs(l.y) <= w.half.y;
  }
  Vec2 a, b;
  segmentOf(w, a, b);
  return distSqPointSegment(p, a, b) <= w.radius * w.radius;
}

}  // namespace

Bounds2D Collider2D::bounds() const { return boundsOf(worldShape()); }
bool Collider2D::overlapPoint(Vec2 p) const { return pointInShape(worldShape(), p); }
bool Collider2D::overlaps(const Collider2D& o) const { return shapesOverlap(worldShape(), o.worldShape()); }

// ---- the physics world

struct Physics2D::Impl {
  struct Contact {
    Ref<Collider2D> a, b;  // a has the smaller id
    unsigned long long stamp;
  };
  struct Proxy {
    Collider2D* collider;
    WS shape;
    Bounds2D box;
    const Rigidbody2D* body;
    bool simulated;  // has a simulated body
    bool inert;      // on a body that is not simulated: takes no part at all
    int cx0, cy0, cx1, cy1;
  };

  std::vector<Collider2D*> colliders;
  std::vector<Rigidbody2D*> bodies;
  std::unordered_map<uint64_t, Contact> contacts;
  uint32_t nextId = 1;
  unsigned long long stepStamp = 0;
  bool stepping = false;

  std::vector<Proxy> proxies;
  std::unordered_map<uint64_t, std::vector<int>> grid;
  std::vector<int> large;

  static constexpr float kCell = 2.0f;
  static constexpr int kLargeCells = 32;

  static uint64_t key(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
  }
  static uint64_t cellKey(int x, int y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
  }
};

namespace {

bool objectTakesCalls(const GameObject& go) { return go.activeInHierarchy() && !go.destroyPending(); }

enum class ContactCall { Enter, Stay, Exit };

// Tells the behaviours of `self`'s object (and of its body's object) about `other`.
void notify(World& world, Collider2D& self, Collider2D& other, ContactCall call) {
  GameObject* targets[2] = {&self.gameObject(), nullptr};
  if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();
  Ref<Collider2D> otherRef(&other), selfRef(&self);
  for (GameObject* go : targets) {
    if (!go || !objectTakesCalls(*go)) continue;
    for (Behaviour* b : go->getComponents<Behaviour>()) {
      Ref<Behaviour> br(b);
      if (!otherRef || !selfRef) return;
      if (!br || !world.receivesCalls(*b)) continue;
      switch (call) {
        case ContactCall::Enter: b->onTriggerEnter2D(other); break;
        case ContactCall::Stay: b->onTriggerStay2D(other); break;
        case ContactCall::Exit: b->onTriggerExit2D(other); break;
      }
    }
  }
}

}  // namespace

Physics2D::Physics2D(World& w) : impl_(std::make_unique<Impl>()) {
  (void)w;
  matrix_.fill(0xffffffffu);
}
Physics2D::~Physics2D() = default;

void Physics2D::setLayersInteract(int a, int b, bool on) {
  a &= 31;
  b &= 31;
  if (on) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
}

size_t Physics2D::colliderCount() const { return impl_->colliders.size(); }
size_t Physics2D::contactCount() const { return impl_->contacts.size(); }

void Physics2D::addCollider(Collider2D& c) {
  if (c.proxy_ >= 0) return;
  c.proxy_ = static_cast<int>(impl_->colliders.size());
  c.physicsId_ = impl_->nextId++;
  impl_->colliders.push_back(&c);
}

void Physics2D::removeCollider(Collider2D& c) {
  if (c.proxy_ < 0) return;
  auto& v = impl_->colliders;
  size_t i = static_cast<size_t>(c.proxy_);
  v[i] = v.back();
  v[i]->proxy_ = static_cast<int>(i);
  v.pop_back();
  c.proxy_ = -1;
  // End its contacts now, while the departing collider is still whole.
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> ended;
  for (auto it = impl_->contacts.begin(); it != impl_->contacts.end();) {
    Collider2D* a = it->second.a.get();
    Collider2D* b = it->second.b.get();
    if (a == &c || b == &c) {
      ended.push_back({it->second.a, it->second.b});
      it = impl_->contacts.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(ended.begin(), ended.end(), [](auto& x, auto& y) {
    return std::make_pair(x.first ? x.first->physicsId_ : 0u, x.second ? x.second->physicsId_ : 0u) <
           std::make_pair(y.first ? y.first->physicsId_ : 0u, y.second ? y.second->physicsId_ : 0u);
  });
  World& w = c.world();
  for (auto& [a, b] : ended) {
    if (!a || !b) continue;
    notify(w, *a, *b, ContactCall::Exit);
    if (a && b) notify(w, *b, *a, ContactCall::Exit);
  }
}

void Physics2D::addBody(Rigidbody2D& b) {
  if (std::find(impl_->bodies.begin(), impl_->bodies.end(), &b) == impl_->bodies.end()) impl_->bodies.push_back(&b);
}
void Physics2D::removeBody(Rigidbody2D& b) { std::erase(impl_->bodies, &b); }

void Physics2D::step(float dt) {
  Impl& m = *impl_;
  if (m.stepping) return;
  m.stepping = true;
  ++m.stepStamp;

  // Integrate. A copy: a body may be removed by nothing here, but keep the loop simple.
  for (Rigidbody2D* b : m.bodies) {
    if (!b->simulated || b->bodyType == BodyType::Static) continue;
    if (b->bodyType == BodyType::Dynamic) b->velocity += gravity * (b->gravityScale * dt);
    if (b->velocity.x == 0 && b->velocity.y == 0) continue;
    Transform& t = b->transform();
    Vec3 p = t.position();
    t.setPosition({p.x + b->velocity.x * dt, p.y + b->velocity.y * dt, p.z});
  }

  // Broadphase: a uniform grid; very large colliders are tested against everything.
  m.proxies.clear();
  m.proxies.reserve(m.colliders.size());
  for (auto& [k, cell] : m.grid) cell.clear();
  m.large.clear();
  for (Collider2D* c : m.colliders) {
    Impl::Proxy p{};
    p.collider = c;
    p.body = c->attachedRigidbody();
    p.inert = p.body && !p.body->simulated;
    p.simulated = p.body && p.body->simulated;
    if (p.inert) continue;
    p.shape = c->worldShape();
    p.box = boundsOf(p.shape);
    p.cx0 = static_cast<int>(std::floor(p.box.min.x / Impl::kCell));
    p.cy0 = static_cast<int>(std::floor(p.box.min.y / Impl::kCell));
    p.cx1 = static_cast<int>(std::floor(p.box.max.x / Impl::kCell));
    p.cy1 = static_cast<int>(std::floor(p.box.max.y / Impl::kCell));
    int idx = static_cast<int>(m.proxies.size());
    m.proxies.push_back(p);
    long cells = static_cast<long>(p.cx1 - p.cx0 + 1) * (p.cy1 - p.cy0 + 1);
    if (cells > Impl::kLargeCells) {
      m.large.push_back(idx);
      continue;
    }
    for (int x = p.cx0; x <= p.cx1; ++x)
      for (int y = p.cy0; y <= p.cy1; ++y) m.grid[Impl::cellKey(x, y)].push_back(idx);
  }

  std::vector<std::pair<int, int>> overlapping;
  auto consider = [&](int i, int j) {
    const Impl::Proxy& a = m.proxies[static_cast<size_t>(i)];
    const Impl::Proxy& b = m.proxies[static_cast<size_t>(j)];
    if (!a.collider->isTrigger && !b.collider->isTrigger) return;
    if (!a.simulated && !b.simulated) return;
    if (a.body && a.body == b.body) return;
    if (!layersInteract(a.collider->gameObject().layer(), b.collider->gameObject().layer())) return;
    if (!a.box.overlaps(b.box) || !shapesOverlap(a.shape, b.shape)) return;
    overlapping.push_back({i, j});
  };
  for (auto& [k, cell] : m.grid) {
    int cx = static_cast<int>(static_cast<int32_t>(k >> 32)), cy = static_cast<int>(static_cast<int32_t>(k & 0xffffffffu));
    for (size_t s = 0; s < cell.size(); ++s)
      for (size_t t = s + 1; t < cell.size(); ++t) {
        const Impl::Proxy& a = m.proxies[static_cast<size_t>(cell[s])];
        const Impl::Proxy& b = m.proxies[static_cast<size_t>(cell[t])];
        // Test each pair once: in the first cell the two share.
        if (std::max(a.cx0, b.cx0) != cx || std::max(a.cy0, b.cy0) != cy) continue;
        consider(cell[s], cell[t]);
      }
  }
  for (size_t s = 0; s < m.large.size(); ++s)
    for (size_t j = 0; j < m.proxies.size(); ++j) {
      int i = m.large[s];
      if (static_cast<int>(j) == i) continue;
      bool jLarge = std::find(m.large.begin(), m.large.end(), static_cast<int>(j)) != m.large.end();
      if (jLarge && static_cast<int>(j) < i) continue;  // a large pair once
      consider(i, static_cast<int>(j));
    }

  // Diff against the contacts of the last step.
  struct Report {
    uint32_t ia, ib;
    Ref<Collider2D> a, b;
    ContactCall call;
  };
  std::vector<Report> reports;
  for (auto [i, j] : overlapping) {
    Collider2D* a = m.proxies[static_cast<size_t>(i)].collider;
    Collider2D* b = m.proxies[static_cast<size_t>(j)].collider;
    if (a->physicsId_ > b->physicsId_) std::swap(a, b);
    uint64_t k = Impl::key(a->physicsId_, b->physicsId_);
    auto it = m.contacts.find(k);
    if (it == m.contacts.end()) {
      m.contacts.emplace(k, Impl::Contact{a, b, m.stepStamp});
      reports.push_back({a->physicsId_, b->physicsId_, a, b, ContactCall::Enter});
    } else {
      it->second.stamp = m.stepStamp;
      reports.push_back({a->physicsId_, b->physicsId_, a, b, ContactCall::Stay});
    }
  }
  for (auto it = m.contacts.begin(); it != m.contacts.end();) {
    if (it->second.stamp != m.stepStamp) {
      Collider2D* a = it->second.a.get();
      Collider2D* b = it->second.b.get();
      if (a && b) reports.push_back({a->physicsId_, b->physicsId_, a, b, ContactCall::Exit});
      it = m.contacts.erase(it);
    } else {
      ++it;
    }
  }
  // Ends first, then begins, then stays; each group in a fixed order of the pair.
  std::sort(reports.begin(), reports.end(), [](const Report& x, const Report& y) {
    auto rank = [](ContactCall c) { return c == ContactCall::Exit ? 0 : c == ContactCall::Enter ? 1 : 2; };
    return std::make_tuple(rank(x.call), x.ia, x.ib) < std::make_tuple(rank(y.call), y.ia, y.ib);
  });
  m.stepping = false;
  if (m.colliders.empty()) return;
  World& w = m.colliders.front()->world();
  for (Report& r : reports) {
    if (!r.a || !r.b) continue;
    // A contact ended during this dispatch (a collider went away) is not reported again.
    if (r.call != ContactCall::Exit && !m.contacts.count(Impl::key(r.ia, r.ib))) continue;
    notify(w, *r.a, *r.b, r.call);
    if (r.a && r.b) notify(w, *r.b, *r.a, r.call);
  }
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point, uint32_t skipMask) const {
  std::vector<Collider2D*> out;
  for (Collider2D* c : impl_->colliders) {
    int layer = c->gameObject().layer() & 31;
    if (skipMask & (1u << layer)) continue;
    if (const Rigidbody2D* b = c->attachedRigidbody(); b && !b->simulated) continue;
    if (c->overlapPoint(point)) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->physicsId_ < b->physicsId_; });
  return out;
}

Collider2D* Physics2D::pick(Vec2 point, uint32_t skipMask) const {
  Collider2D* best = nullptr;
  DrawKey bestKey;
  for (Collider2D* c : overlapPointAll(point, skipMask)) {
    DrawKey k = drawKeyOf(c->gameObject());
    if (!best || drawnInFront(k, bestKey)) {
      best = c;
      bestKey = k;
    }
  }
  return best;
}

}  // namespace engine
