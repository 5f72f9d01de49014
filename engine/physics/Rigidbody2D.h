#pragma once
// A rigid body: makes the colliders of its object move by velocity (kinematic) or by
// simulation (dynamic), writing the result back to the object's transform each step.
#include "engine/Math.h"
#include "engine/scene/Component.h"

namespace bw::engine {

enum class BodyType { Dynamic, Kinematic, Static };

/// The moving part of a physical object. Colliders on the same object share its motion.
class Rigidbody2D : public ClonableComponent<Rigidbody2D> {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(BodyType type) : bodyType_(type) {}

  BodyType GetBodyType() const { return bodyType_; }
  void SetBodyType(BodyType type);
  /// World units per second; integrated into the transform by each fixed step.
  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  float AngularVelocity() const { return angularVelocity_; }  // degrees per second
  void SetAngularVelocity(float degreesPerSecond) { angularVelocity_ = degreesPerSecond; }
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  /// Moves a kinematic body to `position` over the next fixed step.
  void MovePosition(Vec2 position) {
    moveTarget_ = position;
    hasMoveTarget_ = true;
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics2D;
  void Changed();

  BodyType bodyType_ = BodyType::Dynamic;
  Vec2 velocity_{};
  float angularVelocity_ = 0.0f;
  float gravityScale_ = 1.0f;
  bool freezeRotation_ = false;
  Vec2 moveTarget_{};
  bool hasMoveTarget_ = false;
};

}  // namespace bw::engine
