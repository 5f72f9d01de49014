/*
 * Converts between screen pixels and world units with one shared scale, UnitsPerPixel(), and finds
 * the visible rectangle by converting two opposite screen corners.
 */
#include "engine/scene/Camera2D.h"

#include "engine/scene/GameObject.h"

namespace bw::engine {

void Camera2D::SetScreenSize(Vec2 pixels) {
  // At least one pixel each way, since Aspect() and UnitsPerPixel() divide by the height.
  screenSize_ = {pixels.x >= 1.0f ? pixels.x : 1.0f, pixels.y >= 1.0f ? pixels.y : 1.0f};
}

Vec3 Camera2D::ScreenToWorldPoint(Vec3 screen) const {
  const Vec3 cam = GetTransform().Position();
  const float k = UnitsPerPixel();
  return {cam.x + (screen.x - screenSize_.x * 0.5f) * k,
          cam.y - (screen.y - screenSize_.y * 0.5f) * k, cam.z + screen.z};
}

Vec3 Camera2D::WorldToScreenPoint(Vec3 world) const {
  const Vec3 cam = GetTransform().Position();
  const float k = UnitsPerPixel();
  return {screenSize_.x * 0.5f + (world.x - cam.x) / k,
          screenSize_.y * 0.5f - (world.y - cam.y) / k, world.z - cam.z};
}

Vec2 Camera2D::WorldMin() const {
  const Vec3 p = ScreenToWorldPoint({0.0f, screenSize_.y, 0.0f});
  return {p.x, p.y};
}

Vec2 Camera2D::WorldMax() const {
  // With size 5, a 1280x720 screen and the camera at the origin, this gives about (8.89, 5).
  const Vec3 p = ScreenToWorldPoint({screenSize_.x, 0.0f, 0.0f});
  return {p.x, p.y};
}

}  // namespace bw::engine
