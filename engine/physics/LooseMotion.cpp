// The motion of a loose body: every rule below is the one Box2D 2.4 applies to a kinematic or
// static body (b2Body setters, b2Island::Solve for a body alone in its island), with the same
// float operations in the same order, so a loose body lands where a world body would.
#include <cmath>
#include <cstring>

#include "engine/physics/PhysicsInternal.h"

namespace bw::engine {

void LooseMotion::Init(b2BodyType bodyType, b2Vec2 position, float radians) {
  type = bodyType;
  xf.p = position;
  xf.q.Set(radians);
  rotationOf = radians;
  center = xf.p;
  angle = radians;
  velocity.SetZero();
  angularVelocity = 0.0f;
  sleepTime = 0.0f;
  awake = bodyType != b2_staticBody;
  fixedRotation = false;
}

void LooseMotion::Capture(const b2Body& body) {
  type = body.GetType();
  xf = body.GetTransform();
  center = body.GetWorldCenter();
  angle = body.GetAngle();
  rotationOf = std::nanf("");  // q came from Box2D: make it afresh at the next change
  velocity = body.GetLinearVelocity();
  angularVelocity = body.GetAngularVelocity();
  sleepTime = 0.0f;  // not readable from Box2D; only delays falling asleep when at rest
  awake = body.IsAwake();
  fixedRotation = body.IsFixedRotation();
}

namespace {

/// b2Rot::Set, skipped when the angle has the same bits as the one `q` was made from.
void SetRotation(b2Rot& q, float& madeFrom, float radians) {
  if (std::memcmp(&madeFrom, &radians, sizeof radians) == 0) return;
  q.Set(radians);
  madeFrom = radians;
}

}  // namespace

void LooseMotion::SetTransform(b2Vec2 position, float radians) {
  SetRotation(xf.q, rotationOf, radians);
  xf.p = position;
  center = b2Mul(xf, b2Vec2_zero);
  angle = radians;
}

void LooseMotion::SetType(b2BodyType bodyType) {
  if (type == bodyType) return;
  type = bodyType;
  center = xf.p;  // mass reset: no mass, the centre is the origin
  if (type == b2_staticBody) {
    velocity.SetZero();
    angularVelocity = 0.0f;
    awake = false;
  }
  SetAwake(true);
}

void LooseMotion::SetFixedRotation(bool flag) {
  if (fixedRotation == flag) return;
  fixedRotation = flag;
  angularVelocity = 0.0f;
  center = xf.p;
}

void LooseMotion::SetAwake(bool flag) {
  if (type == b2_staticBody) return;
  awake = flag;
  sleepTime = 0.0f;
  if (!flag) {
    velocity.SetZero();
    angularVelocity = 0.0f;
  }
}

void LooseMotion::SetLinearVelocity(b2Vec2 v) {
  if (type == b2_staticBody) return;
  if (b2Dot(v, v) > 0.0f) SetAwake(true);
  velocity = v;
}

void LooseMotion::SetAngularVelocity(float w) {
  if (type == b2_staticBody) return;
  if (w * w > 0.0f) SetAwake(true);
  angularVelocity = w;
}

bool LooseMotion::Step(float h) {
  if (type == b2_staticBody || !awake) return false;
  b2Vec2 v = velocity;
  float w = angularVelocity;
  // Large velocities are clamped per step.
  const b2Vec2 translation = h * v;
  if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
    const float ratio = b2_maxTranslation / translation.Length();
    v *= ratio;
  }
  const float rotation = h * w;
  if (rotation * rotation > b2_maxRotationSquared) {
    const float ratio = b2_maxRotation / b2Abs(rotation);
    w *= ratio;
  }
  b2Vec2 c = center;
  float a = angle;
  c += h * v;
  a += h * w;
  center = c;
  angle = a;
  velocity = v;
  angularVelocity = w;
  SetRotation(xf.q, rotationOf, angle);
  xf.p = center - b2Mul(xf.q, b2Vec2_zero);

  // A body at rest long enough falls asleep (no contacts: its position is always solved).
  const float linTolSqr = b2_linearSleepTolerance * b2_linearSleepTolerance;
  const float angTolSqr = b2_angularSleepTolerance * b2_angularSleepTolerance;
  float minSleepTime = b2_maxFloat;
  if (angularVelocity * angularVelocity > angTolSqr || b2Dot(velocity, velocity) > linTolSqr) {
    sleepTime = 0.0f;
    minSleepTime = 0.0f;
  } else {
    sleepTime += h;
    minSleepTime = b2Min(minSleepTime, sleepTime);
  }
  if (minSleepTime >= b2_timeToSleep) SetAwake(false);
  return true;
}

}  // namespace bw::engine
