/*
 * Keeps the scene hierarchy and passes its changes on to the world and the physics. World
 * placement is not cached: each query climbs the parent links and composes local values, so a
 * moved parent shows at once in its descendants. World-space setters convert into the parent's
 * space and end in the local setters, which notify the physics for transforms it follows.
 * Templates store their state without telling the world.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace engine {

// ---- Component

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already updated here, so isActiveAndEnabled() gives the new answer during this
  // call.
  if (owner_ && !owner_->isTemplate()) owner_->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && owner_ && !owner_->isTemplate() && owner_->activeInHierarchy();
}

// ---- Transform

WorldMatrix Transform::localMatrix() const {
  // cos θ = (w² − z²) / n and sin θ = 2zw / n for the rotation about z; a zero quaternion is
  // no rotation.
  float cs = 1, sn = 0;
  if (localRotation_.z != 0) {
    const float z = localRotation_.z, w = localRotation_.w, n = z * z + w * w;
    // Dividing by n lets an unnormalised quaternion work: z = w = 0.5 gives n = 0.5, cs = 0, sn =
    // 1, a quarter turn.
    cs = (w * w - z * z) / n;
    sn = 2 * z * w / n;
  }
  const Vec3 s = localScale_, p = localPosition_;
  return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, p.x, p.y, p.z, s.z};
}

WorldMatrix Transform::worldMatrix() const {
  if (!parent_) return localMatrix();
  return parent_->worldMatrix().then(localMatrix());
}

void Transform::tellPhysics() { gameObject().world().physics().transformChanged(*this); }

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->transformPoint(localPosition_);
}

void Transform::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent()) q = p->localRotation() * q;
  return q;
}

void Transform::setRotation(Quat q) {
  if (!parent_) return setLocalRotation(q);
  Quat pr = parent_->rotation();
  // Rotations are about z alone, so angles subtract: a wanted 90° under a parent at 30° stores
  // 60°.
  setLocalRotation(Quat::fromDegrees(q.degrees() - pr.degrees()));
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent()) s = Vec3::scale(s, p->localScale());
  return s;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  const WorldMatrix m = worldMatrix();
  const Vec2 v = m.point(local.xy());
  return {v.x, v.y, m.tz + m.sz * local.z};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const WorldMatrix m = worldMatrix();
  const float det = m.a * m.d - m.b * m.c;
  const Vec2 d{world.x - m.tx, world.y - m.ty};
  // Inverts the 2x2 part. With a = 2, d = 4, b = c = 0 and an offset of (4, 8), det is 8 and the
  // result is (2, 2). A flattened parent has no inverse, so x and y fall back to 0.
  const Vec2 v = det == 0 ? Vec2{} : Vec2{(m.d * d.x - m.b * d.y) / det, (-m.c * d.x + m.a * d.y) / det};
  return {v.x, v.y, m.sz == 0 ? 0 : (world.z - m.tz) / m.sz};
}

Vec2 Transform::transformVector(Vec2 local) const { return worldMatrix().apply(local); }

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // An object on its way out stays where it is, and nothing moves into one: a destroy walks
  // the hierarchy it found, and a child moved in or out meanwhile would be left pointing at
  // freed memory (trigger-end calls run in the middle of a destroy).
  if (gameObject().destroyPending() || (parent && parent->gameObject().destroyPending())) return;
  for (Transform* p = parent; p; p = p->parent())
    if (p == this) return;  // a cycle would make the hierarchy meaningless
  // Read before relinking, because all three are computed through the current parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // World scale 6 under a parent scale of 2 stores 3. An axis the parent scales to zero stores 0
    // instead of dividing by it.
    setLocalScale({ps.x ? ws.x / ps.x : 0, ps.y ? ws.y / ps.y : 0, ps.z ? ws.z / ps.z : 0});
  }
  GameObject& go = gameObject();
  if (go.isTemplate()) return;
  // Needed even when worldPositionStays is false: no setter has run then, yet the world placement
  // may differ under the new parent.
  go.world().physics().parentChanged(*this);
  go.world().activationChanged(go);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::siblingIndex() const {
  // Every root answers 0, so this does not order roots among themselves.
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

Transform* Transform::find(const std::string& path) const {
  const Transform* cur = this;
  size_t pos = 0;
  while (cur && pos <= path.size()) {
    size_t slash = path.find('/', pos);
    std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    const Transform* next = nullptr;
    // The first child with a matching name wins and there is no backtracking: with two children
    // "a", "a/b" fails if only the second has a "b".
    for (auto* c : cur->children_)
      if (c->gameObject().name() == part) { next = c; break; }
    cur = next;
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

void Transform::reflect(Reflector& r) {
  r("localPosition", localPosition_);
  r("localRotation", localRotation_);
  r("localScale", localScale_);
  changed();  // a loader writes through these fields: the physics re-reads them before its next use
}

// ---- GameObject

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  // Sent even if an inactive ancestor leaves activeInHierarchy() unchanged.
  if (!template_) world_->activationChanged(*this);
}

void GameObject::setLayer(int l) {
  if (layer_ == l) return;
  layer_ = l;
  if (template_) return;
  world_->structureChanged();
  world_->physics().layerChanged(*this);
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
  return p;
}

Component& GameObject::addComponent(std::unique_ptr<Component> c) {
  c->owner_ = this;
  // Taken before the move below, which leaves c null.
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (!template_) world_->componentAdded(ref);
  return ref;
}

}  // namespace engine
