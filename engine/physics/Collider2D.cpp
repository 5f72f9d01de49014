/*
 * Passes changes of colliders and rigid bodies on to the scene's physics world. Enabling a
 * collider registers it there and disabling takes it out; while it is registered, its setters
 * rebuild its shape through ShapeChanged. Rigid body setters, and enabling or disabling the
 * component, make the world work out the object's body type and settings again.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace bw::engine {

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  // Without a proxy the setter just stores its value, and AddCollider builds the shape from it at
  // the next OnEnable.
  if (proxy_ != nullptr) GetScene().Physics().RefreshCollider(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  return Object().GetComponentInParent<Rigidbody2D>();
}

Vec2 Collider2D::WorldCenter() const { return GetTransform().TransformPoint(Vec3(offset_)).XY(); }

void Collider2D::OnEnable() { GetScene().Physics().AddCollider(*this); }

void Collider2D::OnDisable() { GetScene().Physics().RemoveCollider(*this); }

void Rigidbody2D::SetBodyType(BodyType type) {
  bodyType_ = type;
  Changed();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  Changed();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  Changed();
}

void Rigidbody2D::Changed() {
  if (ComponentAttached()) GetScene().Physics().RefreshBody(*this);
}

void Rigidbody2D::Awake() { GetScene().Physics().RigidbodyChanged(*this); }

void Rigidbody2D::OnEnable() { GetScene().Physics().RefreshBody(*this); }

void Rigidbody2D::OnDisable() { GetScene().Physics().RefreshBody(*this); }

void Rigidbody2D::OnDestroy() { GetScene().Physics().RigidbodyChanged(*this); }

}  // namespace bw::engine
