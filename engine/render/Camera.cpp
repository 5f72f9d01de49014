/*
 * Maps world to canvas and back by one uniform scale around the camera's position, which lands at
 * (640, 360). Only the transform's position is used.
 */
#include "engine/render/Camera.h"

#include "engine/scene/Transform.h"

namespace bw::engine {

float Camera::PixelsPerUnit() const {
  // The floor prevents division by zero; size 3.6 gives 360 / 3.6 = 100.
  float size = orthographicSize > 0.001f ? orthographicSize : 0.001f;
  return float(Reference_Height) * 0.5f / size;
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  Vec3 eye = GetTransform().Position();
  float ppu = PixelsPerUnit();
  return {float(Reference_Width) * 0.5f + (world.x - eye.x) * ppu,
          float(Reference_Height) * 0.5f - (world.y - eye.y) * ppu};
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
  Vec3 eye = GetTransform().Position();
  float ppu = PixelsPerUnit();
  return {eye.x + (screen.x - float(Reference_Width) * 0.5f) / ppu,
          eye.y - (screen.y - float(Reference_Height) * 0.5f) / ppu, 0.0f};
}

RectF Camera::WorldBounds() const {
  Vec3 eye = GetTransform().Position();
  float ppu = PixelsPerUnit();
  float w = float(Reference_Width) / ppu, h = float(Reference_Height) / ppu;
  return {eye.x - w * 0.5f, eye.y - h * 0.5f, w, h};
}

}  // namespace bw::engine
