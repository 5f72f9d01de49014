#pragma once
// Placement of a scene object: local position, rotation about the view axis and scale, with
// world values computed through the parents.
#include "engine/Math.h"

namespace bw::engine {

class GameObject;

/// The placement part of a GameObject (every object has exactly one).
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& Owner() const { return *owner_; }

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  /// Rotation about the view axis in degrees, counter-clockwise.
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  /// World values, computed through every parent.
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  /// The world scale as the product of the scales up the chain (rotation ignored).
  Vec3 LossyScale() const;

  /// A point in this object's local space, in world space (and back).
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  /// The local x axis in world space (the direction the object "faces").
  Vec2 Right() const;
  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }

  /// Copies local position, rotation and scale (not the parent).
  void CopyLocalFrom(const Transform& other);

 private:
  void Changed();

  GameObject* owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0.0f;
  Vec3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace bw::engine
