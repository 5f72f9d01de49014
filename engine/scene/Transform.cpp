/*
 * Stores position, rotation and scale relative to the parent and works out world values on demand
 * by walking up the parents. No world value is cached here, so reading one costs more the deeper
 * the object sits. Every setter ends in Changed(), which tells the owner.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace bw::engine {
namespace {

// Used to undo a scale: an axis flattened to 0 gives 0 instead of infinity or NaN.
float SafeDivide(float a, float b) { return b > -1e-12f && b < 1e-12f ? 0.0f : a / b; }

}  // namespace

void Transform::Changed() { owner_->NotifyTransformChanged(); }

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Changed();
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  Changed();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Changed();
}

Vec3 Transform::Position() const {
  const GameObject* parent = owner_->Parent();
  return parent == nullptr ? localPosition_ : parent->GetTransform().TransformPoint(localPosition_);
}

void Transform::SetPosition(Vec3 world) {
  const GameObject* parent = owner_->Parent();
  SetLocalPosition(parent == nullptr ? world : parent->GetTransform().InverseTransformPoint(world));
}

// Angles are summed without wrapping, so 350 under a parent at 20 reads as 370.
float Transform::Rotation() const {
  const GameObject* parent = owner_->Parent();
  return parent == nullptr ? localRotation_ : parent->GetTransform().Rotation() + localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
  const GameObject* parent = owner_->Parent();
  SetLocalRotation(parent == nullptr ? worldDegrees
                                     : worldDegrees - parent->GetTransform().Rotation());
}

Vec3 Transform::LossyScale() const {
  const GameObject* parent = owner_->Parent();
  if (parent == nullptr) return localScale_;
  Vec3 p = parent->GetTransform().LossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

// Scales, then rotates, then moves. At position (10, 0), rotation 180 and scale 2, local (1, 0)
// becomes (2, 0), then (-2, 0) and finally (8, 0).
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 s = LossyScale();
  Vec2 r = Vec2::Rotate({local.x * s.x, local.y * s.y}, Rotation());
  Vec3 origin = Position();
  return {origin.x + r.x, origin.y + r.y, origin.z + local.z * s.z};
}

// Undoes TransformPoint in reverse order: with the same numbers, (8, 0) becomes (-2, 0), then (2,
// 0) and finally (1, 0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 origin = Position();
  Vec3 s = LossyScale();
  Vec2 r = Vec2::Rotate({world.x - origin.x, world.y - origin.y}, -Rotation());
  return {SafeDivide(r.x, s.x), SafeDivide(r.y, s.y), SafeDivide(world.z - origin.z, s.z)};
}

Vec2 Transform::Right() const { return Vec2::Rotate({1.0f, 0.0f}, Rotation()); }

// Writes the fields directly rather than through the setters, so the owner is notified once
// instead of three times.
void Transform::CopyLocalFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  Changed();
}

}  // namespace bw::engine
