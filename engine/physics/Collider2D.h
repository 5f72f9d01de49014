#pragma once
// Collider components: a box, circle or capsule on its object's layer, solid or a trigger.
#include "engine/Math.h"
#include "engine/scene/Component.h"

namespace bw::engine {

class Rigidbody2D;
struct ColliderProxy;

enum class ColliderShape { Box, Circle, Capsule };

/// The common part of every collider: offset from the object, trigger flag, the body it
/// belongs to. A collider takes part in physics while it is active and enabled.
class Collider2D : public Component {
 public:
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  /// Triggers do not push; they report OnTriggerEnter/Exit and are skipped by queries that
  /// exclude triggers.
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  virtual ColliderShape Shape() const = 0;
  /// The rigid body on this object or the nearest parent, or nullptr.
  Rigidbody2D* AttachedRigidbody() const;
  /// The centre of the collider in world space.
  Vec2 WorldCenter() const;
  /// Whether the collider currently has a body in the physics world.
  bool InWorld() const { return proxy_ != nullptr; }

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D& other)
      : Component(other), offset_(other.offset_), isTrigger_(other.isTrigger_) {}
  /// Subclasses call this when their size changes.
  void ShapeChanged();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2D;
  Vec2 offset_{};
  bool isTrigger_ = false;
  ColliderProxy* proxy_ = nullptr;
};

/// An axis-aligned (in the object's frame) box of `size` world units before scaling.
class BoxCollider2D : public ClonableComponent<BoxCollider2D, Collider2D> {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size) : size_(size) {}
  ColliderShape Shape() const override { return ColliderShape::Box; }
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
  }

 private:
  Vec2 size_{1.0f, 1.0f};
};

/// A circle; its radius scales with the larger of the object's x and y scale.
class CircleCollider2D : public ClonableComponent<CircleCollider2D, Collider2D> {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) : radius_(radius) {}
  ColliderShape Shape() const override { return ColliderShape::Circle; }
  float Radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }

 private:
  float radius_ = 0.5f;
};

/// A capsule filling `size`: round ends on the long axis (vertical or horizontal).
class CapsuleCollider2D : public ClonableComponent<CapsuleCollider2D, Collider2D> {
 public:
  enum class Direction { Vertical, Horizontal };
  CapsuleCollider2D() = default;
  CapsuleCollider2D(Vec2 size, Direction direction) : size_(size), direction_(direction) {}
  ColliderShape Shape() const override { return ColliderShape::Capsule; }
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
  }
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction d) {
    direction_ = d;
    ShapeChanged();
  }

 private:
  Vec2 size_{0.5f, 1.0f};
  Direction direction_ = Direction::Vertical;
};

}  // namespace bw::engine
