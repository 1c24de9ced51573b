#pragma once
// Overlap-only 2D physics: bodies integrate under gravity, colliders report trigger contacts.
// There is no collision response. Contacts:
//  - a pair is considered when its layers interact (the layer matrix), at least one collider
//    is a trigger and at least one side has a simulated body; colliders of one body never pair;
//  - begin on the step the overlap starts, continue (stay) on every later step, end on the step
//    it stops; when a collider is disabled, its object deactivated or destroyed, the end is
//    reported at once to the other side, so the departing collider is still valid in the call;
//  - both sides are told, each with the other's collider; a collider on a child of a body also
//    tells the body's object.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"

namespace engine {

class World;
class Rigidbody2D;

struct Bounds2D {
  Vec2 min, max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  bool overlaps(const Bounds2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

enum class BodyType : int { Dynamic = 0, Kinematic = 1, Static = 2 };
ENGINE_ENUM_NAMES(BodyType, {"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2})

class Rigidbody2D final : public Component {
  ENGINE_COMPONENT(Rigidbody2D)
 public:
  BodyType bodyType = BodyType::Dynamic;
  bool simulated = true;
  Vec2 velocity{};
  float gravityScale = 1;

  bool isKinematic() const { return bodyType == BodyType::Kinematic; }
  void setKinematic(bool k) { bodyType = k ? BodyType::Kinematic : BodyType::Dynamic; }
  void reflect(Reflector& r) override;

 protected:
  void onEnable() override;
  void onDisable() override;
};

enum class ColliderShape { Box, Circle, Capsule };
enum class CapsuleDirection : int { Vertical = 0, Horizontal = 1 };
ENGINE_ENUM_NAMES(CapsuleDirection, {"Vertical", 0}, {"Horizontal", 1})

class Collider2D : public Component {
 public:
  Vec2 offset{};
  bool isTrigger = false;

  virtual ColliderShape shape() const = 0;
  // The body this collider moves with: on its own object or the nearest parent.
  Rigidbody2D* attachedRigidbody() const;
  // World-space bounds of the shape under the transform's rotation and scale.
  Bounds2D bounds() const;
  bool overlapPoint(Vec2 p) const;
  bool overlaps(const Collider2D& other) const;
  void reflect(Reflector& r) override;

  // World geometry, recomputed from the transform.
  struct WorldShape {
    ColliderShape shape;
    Vec2 center;
    Vec2 axisX, axisY;  // unit axes of the box/capsule
    Vec2 half;          // half extents along the axes (capsule: half width, half height)
    float radius;       // circle radius, capsule end radius
  };
  WorldShape worldShape() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics2D;
  int proxy_ = -1;       // index in the physics world, -1 when not registered
  uint32_t physicsId_ = 0;  // registration serial: orders contact reports deterministically
};

class BoxCollider2D final : public Collider2D {
  ENGINE_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1, 1};
  ColliderShape shape() const override { return ColliderShape::Box; }
  void reflect(Reflector& r) override;
};

class CircleCollider2D final : public Collider2D {
  ENGINE_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;
  ColliderShape shape() const override { return ColliderShape::Circle; }
  void reflect(Reflector& r) override;
};

class CapsuleCollider2D final : public Collider2D {
  ENGINE_COMPONENT(CapsuleCollider2D)
 public:
  Vec2 size{0.5f, 1};
  CapsuleDirection direction = CapsuleDirection::Vertical;
  ColliderShape shape() const override { return ColliderShape::Capsule; }
  void reflect(Reflector& r) override;
};

class Physics2D {
 public:
  explicit Physics2D(World& w);
  ~Physics2D();

  Vec2 gravity{0, -9.81f};

  // Layer matrix: which collision layers interact (all by default).
  bool layersInteract(int a, int b) const { return (matrix_[a & 31] >> (b & 31)) & 1u; }
  void setLayersInteract(int a, int b, bool on);

  // One step: integrate bodies, then find overlaps and report contacts.
  void step(float dt);

  // The front-most collider under a point, skipping colliders whose layer bit is in skipMask.
  // Front-most: drawn in front (sorting layer rank, order, depth); colliders of objects that
  // draw nothing come behind everything drawn.
  Collider2D* pick(Vec2 point, uint32_t skipMask = 0) const;
  // Every enabled collider under a point (unordered).
  std::vector<Collider2D*> overlapPointAll(Vec2 point, uint32_t skipMask = 0) const;

  size_t colliderCount() const;
  size_t contactCount() const;

  // Called by colliders and bodies.
  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  void addBody(Rigidbody2D& b);
  void removeBody(Rigidbody2D& b);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::array<uint32_t, 32> matrix_;
};

}  // namespace engine
