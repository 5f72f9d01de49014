#pragma once
// A plain pair of singles for positions kept outside the scene.
#include "engine/Math.h"
#include "engine/scene/GameObject.h"

namespace bw {

/// x and y of a position or direction.
struct CustomVector2 {
  float x = 0.0f;
  float y = 0.0f;

  CustomVector2() = default;
  CustomVector2(float xv, float yv) : x(xv), y(yv) {}
  explicit CustomVector2(engine::Vec2 v) : x(v.x), y(v.y) {}
  /// The object's world position (x and y).
  explicit CustomVector2(const engine::GameObject& object)
      : CustomVector2(object.GetTransform().Position().XY()) {}

  engine::Vec2 ToVector2() const { return {x, y}; }
  bool operator==(const CustomVector2&) const = default;
};

}  // namespace bw
