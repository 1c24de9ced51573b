#pragma once
// Overlap-only 2D physics: bodies integrate under gravity, colliders report trigger contacts.
// There is no collision response. Contacts:
//  - a pair is considered when its layers interact (the layer matrix), at least one collider
//    is a trigger and at least one side has a simulated body; colliders of one body never pair;
//  - begin on the step the overlap starts, continue (stay) on every later step, end on the step
//    it stops; when a collider is disabled, its object deactivated or destroyed, the end is
//    reported at once to the other side, so the departing collider is still valid in the call
//    (a deferred destroy ends its contacts when it takes effect, at the end of the frame);
//  - both sides are told, each with the other's collider; a collider on a child of a body also
//    tells the body's object;
//  - each step reports the ends first, then the begins, then the stays, each group in the order
//    in which the colliders were enabled; callbacks may disable, destroy, move or re-parent
//    colliders: a contact is never reported after its end, and never ended twice.
// A contact that begins while neither side has a behaviour to tell is tracked silently: a
// behaviour added later hears it continue and end.
// A collider belongs to the nearest body on its object or its parents. A body that is not
// simulated, or whose component is disabled, takes its colliders out of physics altogether:
// no contacts, no pick.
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

// Dynamic bodies fall under gravity × gravityScale; kinematic ones move by their velocity only;
// static ones stay put. All of them take part in contacts while simulated. Every setter tells
// the physics, so that a step looks only at bodies that move.
class Rigidbody2D final : public Component {
  ENGINE_COMPONENT(Rigidbody2D)
 public:
  BodyType bodyType() const { return bodyType_; }
  void setBodyType(BodyType t) { bodyType_ = t; changed(); }
  bool simulated() const { return simulated_; }
  void setSimulated(bool on) { simulated_ = on; changed(); }
  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; changed(); }
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s) { gravityScale_ = s; changed(); }

  bool isKinematic() const { return bodyType_ == BodyType::Kinematic; }
  void setKinematic(bool k) { setBodyType(k ? BodyType::Kinematic : BodyType::Dynamic); }
  void reflect(Reflector& r) override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics2D;
  void changed();
  BodyType bodyType_ = BodyType::Dynamic;
  bool simulated_ = true;
  Vec2 velocity_{};
  float gravityScale_ = 1;
  int index_ = -1;              // place in the physics world's moving bodies, -1 when not in it
  bool registered_ = false;     // enabled into the physics world
  bool queued_ = false;         // waits for the physics to re-read it
};

enum class ColliderShape { Box, Circle, Capsule };
enum class CapsuleDirection : int { Vertical = 0, Horizontal = 1 };
ENGINE_ENUM_NAMES(CapsuleDirection, {"Vertical", 0}, {"Horizontal", 1})

class Collider2D : public Component {
 public:
  // Lets data refer to "any collider" (Ref<Collider2D>); the concrete shapes name themselves.
  static constexpr const char* kTypeName = "Collider2D";
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o) { offset_ = o; changed(); }
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool on) { isTrigger_ = on; changed(); }

  virtual ColliderShape shape() const = 0;
  // The body this collider moves with: on its own object or the nearest parent.
  Rigidbody2D* attachedRigidbody() const;

  // World geometry under the rotation and (non-uniform) scale of the object and its parents.
  // A box is a parallelogram (a rectangle unless a rotated parent scales it unevenly); circles
  // and capsules stay round: a circle's radius grows with the larger axis scale, a capsule is
  // its size scaled along its own axes.
  struct WorldShape {
    ColliderShape shape = ColliderShape::Box;
    Vec2 center;
    Vec2 halfWidth, halfHeight;  // box: half edge vectors
    Vec2 halfSegment;            // capsule: half of its core segment (circle: zero)
    float radius = 0;            // circle radius, capsule end radius; 0 for a box
    // Box corners counter-clockwise from -halfWidth - halfHeight (unrotated: bottom left).
    std::array<Vec2, 4> corners() const;
  };
  WorldShape worldShape() const;
  Bounds2D bounds() const;
  bool overlapPoint(Vec2 p) const;
  bool overlaps(const Collider2D& other) const;
  // Serial of this collider's current (or last) time in physics, from 1 up; contact reports
  // follow it. A collider enabled again gets a new one.
  uint32_t physicsId() const { return physicsId_; }
  void reflect(Reflector& r) override;

 protected:
  void onEnable() override;
  void onDisable() override;
  // Every field that shapes the collider calls it when set.
  void changed();

 private:
  friend class Physics2D;
  Vec2 offset_{};
  bool isTrigger_ = false;
  int proxy_ = -1;          // slot in the physics world, -1 when not registered
  uint32_t physicsId_ = 0;  // registration serial: orders contact reports deterministically
};

class BoxCollider2D final : public Collider2D {
  ENGINE_COMPONENT(BoxCollider2D)
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 s) { size_ = s; changed(); }
  ColliderShape shape() const override { return ColliderShape::Box; }
  void reflect(Reflector& r) override;

 private:
  Vec2 size_{1, 1};
};

class CircleCollider2D final : public Collider2D {
  ENGINE_COMPONENT(CircleCollider2D)
 public:
  float radius() const { return radius_; }
  void setRadius(float r) { radius_ = r; changed(); }
  ColliderShape shape() const override { return ColliderShape::Circle; }
  void reflect(Reflector& r) override;

 private:
  float radius_ = 0.5f;
};

// A rounded bar: the shorter side of `size` is the diameter of its ends.
class CapsuleCollider2D final : public Collider2D {
  ENGINE_COMPONENT(CapsuleCollider2D)
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 s) { size_ = s; changed(); }
  CapsuleDirection direction() const { return direction_; }
  void setDirection(CapsuleDirection d) { direction_ = d; changed(); }
  ColliderShape shape() const override { return ColliderShape::Capsule; }
  void reflect(Reflector& r) override;

 private:
  Vec2 size_{0.5f, 1};
  CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

class Physics2D {
 public:
  explicit Physics2D(World& w);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  Vec2 gravity{0, -9.81f};

  // Layer matrix: which collision layers interact (all by default).
  bool layersInteract(int a, int b) const { return (matrix_[a & 31] >> (b & 31)) & 1u; }
  void setLayersInteract(int a, int b, bool on);

  // One step: integrate bodies, then find overlaps and report contacts.
  void step(float dt);
  // Brings contacts up to where things stand now, moving nothing: contacts that began or ended
  // since the last step are reported at once (no stays; those come with the next step). For a
  // decision that cannot wait for the next step, such as where a dragged object was let go:
  // frames without a step would otherwise leave its contacts one move behind.
  void updateContacts();

  // The front-most collider under a point, skipping colliders whose layer bit is in skipMask.
  // Front-most: drawn in front (sorting layer rank, order, depth); colliders of objects that
  // draw nothing come behind everything drawn, the nearer (smaller z) first. Triggers count.
  // Ties go to the collider enabled last.
  Collider2D* pick(Vec2 point, uint32_t skipMask = 0) const;
  // Every collider in physics under a point, in the order they were enabled.
  std::vector<Collider2D*> overlapPointAll(Vec2 point, uint32_t skipMask = 0) const;

  size_t colliderCount() const;
  size_t contactCount() const;

  // Called by colliders and bodies.
  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  void addBody(Rigidbody2D& b);
  void removeBody(Rigidbody2D& b);
  void colliderChanged(Collider2D& c);
  void bodyChanged(Rigidbody2D& b);
  // Change notices from transforms and the world; see "Physics, as built" in the docs.
  void transformChanged(Transform& t);
  void parentChanged(Transform& t);
  void layerChanged(GameObject& o);
  void componentAdded(Component& c);
  void componentRemoved(Component& c);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::array<uint32_t, 32> matrix_;
};

}  // namespace engine
