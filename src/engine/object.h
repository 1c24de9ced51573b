#pragma once
// The scene graph: objects, their transforms and their components.
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class World;
class GameObject;
class Transform;
class Reflector;
class Behaviour;

// Declares the reflected type name of a component class. Every concrete component uses it.
#define ENGINE_COMPONENT(Type)                                      \
 public:                                                            \
  static constexpr const char* kTypeName = #Type;                   \
  const char* typeName() const override { return kTypeName; }       \
                                                                    \
 private:

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled, on an object active in its hierarchy, and not on its way out.
  bool isActiveAndEnabled() const;

  const std::string& name() const;
  const std::string& tag() const;
  bool compareTag(const std::string& t) const;

  virtual const char* typeName() const = 0;
  // A cheap test for the one subclass the frame and the physics ask about all the time.
  virtual Behaviour* asBehaviour() { return nullptr; }
  // The one list of this type's data fields: loading, copying, dumping and saving use it.
  virtual void reflect(Reflector&) {}

  template <class T> T* getComponent() const;
  template <class T> T* getComponentInChildren(bool includeInactive = false) const;
  template <class T> T* getComponentInParent() const;

 protected:
  // Lifecycle hooks, called by the world (see World for the exact order).
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableDelivered_ = false;  // onEnable was called and onDisable not yet
  bool destroyPending_ = false;
  unsigned long long createdFrame_ = 0;
};

// A transform's placement in world space: x' = a·x + b·y + tx, y' = c·x + d·y + ty, and depth
// z' = tz + sz·z. Transforms and the physics compose the same matrices in the same order (from
// the root down), so a collider's shape and its transform's position agree to the bit.
struct WorldMatrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0, sz = 1;
  Vec2 apply(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  Vec2 point(Vec2 v) const { return {a * v.x + b * v.y + tx, c * v.x + d * v.y + ty}; }
  // This matrix (a parent's world) followed by `local` (its child's local matrix).
  WorldMatrix then(const WorldMatrix& local) const {
    return {a * local.a + b * local.c, a * local.b + b * local.d, c * local.a + d * local.c,
            c * local.b + d * local.d, a * local.tx + b * local.ty + tx, c * local.tx + d * local.ty + ty,
            tz + sz * local.tz, sz * local.sz};
  }
};

class Transform final : public Component {
  ENGINE_COMPONENT(Transform)
 public:
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; changed(); }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) { localRotation_ = q; changed(); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; changed(); }

  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  // World scale ignoring any skew a rotated parent would add; exact without rotation.
  Vec3 lossyScale() const;

  // Rotation (straight from the quaternion: no trigonometry), scale and position of this
  // transform alone, and composed with its parents'.
  WorldMatrix localMatrix() const;
  WorldMatrix worldMatrix() const;

  // Point from this transform's local space to world space and back.
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  // Direction and length through rotation and scale only.
  Vec2 transformVector(Vec2 local) const;

  Transform* parent() const { return parent_; }
  void setParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const { return children_[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  // "a/b/c" below this transform.
  Transform* find(const std::string& path) const;
  bool isChildOf(const Transform& ancestor) const;

  void reflect(Reflector& r) override;

 private:
  friend class World;
  friend class GameObject;
  friend class Physics2D;
  // Only transforms the physics follows (those carrying colliders, and their parents) report
  // their changes; every other one stays a plain value.
  void changed() {
    if (physicsNode_ >= 0) tellPhysics();
  }
  void tellPhysics();
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  int physicsNode_ = -1;  // the physics world's node for this transform, -1 when it has none
};

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }
  // Templates are inert data for copying: they never wake, tick, collide or show up in finds.
  bool isTemplate() const { return template_; }
  bool keptAlive() const { return keptAlive_; }
  bool destroyPending() const { return destroyPending_; }
  // Increases with every object the world makes; ties in drawing order go by it.
  unsigned long long creationOrder() const { return serial_; }
  // Path from the root, names joined by '/'.
  std::string path() const;

  template <class T, class... Args> T& addComponent(Args&&... args);
  Component& addComponent(std::unique_ptr<Component> c);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T> T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
  }
  // Depth first, self first.
  template <class T> T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto* ch : transform_->children())
      if (auto* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  // Self first, then up the parents.
  template <class T> T* getComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (auto* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }

 private:
  friend class World;
  GameObject(World& w, std::string name) : world_(&w), name_(std::move(name)) {}
  template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (auto* ch : transform_->children()) ch->gameObject().collectInChildren(out, includeInactive);
  }

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool template_ = false;
  bool keptAlive_ = false;
  bool destroyPending_ = false;
  int sceneId_ = 0;
  unsigned long long serial_ = 0;  // creation order
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

inline Transform& Component::transform() const { return owner_->transform(); }
inline World& Component::world() const { return owner_->world(); }
inline const std::string& Component::name() const { return owner_->name(); }
inline const std::string& Component::tag() const { return owner_->tag(); }
inline bool Component::compareTag(const std::string& t) const { return owner_->compareTag(t); }
template <class T> T* Component::getComponent() const { return owner_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool inc) const {
  return owner_->getComponentInChildren<T>(inc);
}
template <class T> T* Component::getComponentInParent() const {
  return owner_->getComponentInParent<T>();
}

template <class T, class... Args> T& GameObject::addComponent(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *c;
  addComponent(std::move(c));
  return ref;
}

}  // namespace engine
