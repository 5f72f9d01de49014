#pragma once
// An orthographic side-view camera: converts between screen pixels and world units.
#include "engine/Math.h"
#include "engine/scene/Component.h"

namespace bw::engine {

/// The camera of a 2D scene. Screen points are in pixels with the origin at the top-left
/// corner and y growing downwards; world y grows upwards. The camera looks at its object's
/// world position; `orthographicSize` is half the visible height in world units.
class Camera2D : public ClonableComponent<Camera2D> {
 public:
  static constexpr float Reference_Width = 1280.0f;
  static constexpr float Reference_Height = 720.0f;

  Camera2D() = default;
  explicit Camera2D(float orthographicSize) : orthographicSize_(orthographicSize) {}

  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size > 0.0001f ? size : 0.0001f; }
  /// The drawable size in pixels (the window's, 1280x720 by default).
  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 pixels);
  float Aspect() const { return screenSize_.x / screenSize_.y; }
  /// World units per pixel.
  float UnitsPerPixel() const { return 2.0f * orthographicSize_ / screenSize_.y; }

  /// A screen point in pixels to the world; z is the camera's z plus `screen.z`.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// A world point to screen pixels; z is the world z minus the camera's z.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// The visible world rectangle: min corner and max corner.
  Vec2 WorldMin() const;
  Vec2 WorldMax() const;

 private:
  float orthographicSize_ = 5.0f;
  Vec2 screenSize_{Reference_Width, Reference_Height};
};

}  // namespace bw::engine
