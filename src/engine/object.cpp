#include "engine/object.h"

#include <algorithm>

#include "engine/reflect.h"
#include "engine/world.h"

namespace engine {

// ---- Component

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_ && !owner_->isTemplate()) owner_->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && owner_ && !owner_->isTemplate() && owner_->activeInHierarchy();
}

// ---- Transform: a 2D affine chain (rotation about z, scale in x and y), depth added on.

namespace {
struct Affine {
  float a = 1, b = 0, c = 0, d = 1;  // columns: (a, c) is x, (b, d) is y
  Vec3 t{};
  Vec2 apply(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
};
Affine localAffine(const Transform& tr) {
  float ang = tr.localRotation().degrees() * kDegToRad;
  float cs = std::cos(ang), sn = std::sin(ang);
  Vec3 s = tr.localScale();
  Affine m;
  m.a = cs * s.x; m.b = -sn * s.y;
  m.c = sn * s.x; m.d = cs * s.y;
  m.t = tr.localPosition();
  return m;
}
Affine worldAffine(const Transform& tr) {
  Affine m = localAffine(tr);
  for (const Transform* p = tr.parent(); p; p = p->parent()) {
    Affine pm = localAffine(*p);
    Affine r;
    r.a = pm.a * m.a + pm.b * m.c; r.b = pm.a * m.b + pm.b * m.d;
    r.c = pm.c * m.a + pm.d * m.c; r.d = pm.c * m.b + pm.d * m.d;
    Vec2 t = pm.apply(m.t.xy());
    r.t = {t.x + pm.t.x, t.y + pm.t.y, pm.t.z + m.t.z * p->localScale().z};
    m = r;
  }
  return m;
}
float worldZScale(const Transform& tr) {
  float s = 1;
  for (const Transform* p = tr.parent(); p; p = p->parent()) s *= p->localScale().z;
  return s;
}
}  // namespace

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->transformPoint(localPosition_);
}

void Transform::setPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
}

Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent()) q = p->localRotation() * q;
  return q;
}

void Transform::setRotation(Quat q) {
  if (!parent_) { localRotation_ = q; return; }
  Quat pr = parent_->rotation();
  localRotation_ = Quat::fromDegrees(q.degrees() - pr.degrees());
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent()) s = Vec3::scale(s, p->localScale());
  return s;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  Affine m = worldAffine(*this);
  Vec2 v = m.apply(local.xy());
  float z = m.t.z + local.z * localScale_.z * worldZScale(*this);
  return {v.x + m.t.x, v.y + m.t.y, z};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Affine m = worldAffine(*this);
  float det = m.a * m.d - m.b * m.c;
  Vec2 d{world.x - m.t.x, world.y - m.t.y};
  Vec2 v = det == 0 ? Vec2{} : Vec2{(m.d * d.x - m.b * d.y) / det, (-m.c * d.x + m.a * d.y) / det};
  float zs = localScale_.z * worldZScale(*this);
  return {v.x, v.y, zs == 0 ? 0 : (world.z - m.t.z) / zs};
}

Vec2 Transform::transformVector(Vec2 local) const { return worldAffine(*this).apply(local); }

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // An object on its way out stays where it is, and nothing moves into one: a destroy walks
  // the hierarchy it found, and a child moved in or out meanwhile would be left pointing at
  // freed memory (trigger-end calls run in the middle of a destroy).
  if (gameObject().destroyPending() || (parent && parent->gameObject().destroyPending())) return;
  for (Transform* p = parent; p; p = p->parent())
    if (p == this) return;  // a cycle would make the hierarchy meaningless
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
    localScale_ = {ps.x ? ws.x / ps.x : 0, ps.y ? ws.y / ps.y : 0, ps.z ? ws.z / ps.z : 0};
  }
  GameObject& go = gameObject();
  if (!go.isTemplate()) go.world().activationChanged(go);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::siblingIndex() const {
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
    for (auto* c : cur->children_)
      if (c->gameObject().name() == part) { next = c; break; }
    cur = next;
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

void Transform::reflect(Reflector& r) {
  r("localPosition", localPosition_);
  r("localRotation", localRotation_);
  r("localScale", localScale_);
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
  if (!template_) world_->activationChanged(*this);
}

void GameObject::setLayer(int l) {
  if (layer_ == l) return;
  layer_ = l;
  if (!template_) world_->structureChanged();
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
  return p;
}

Component& GameObject::addComponent(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (!template_) world_->componentAdded(ref);
  return ref;
}

}  // namespace engine
