#pragma once
// An orthographic camera for the side-view field: world units with y up, centred on the
// camera object's position, mapped onto the 1280x720 canvas (y down).
#include <cstdint>

#include "engine/Geometry.h"
#include "engine/scene/Component.h"

namespace bw::engine {

/// Converts between world points and canvas points; the world renderer draws through it.
class Camera : public ClonableComponent<Camera> {
 public:
  /// Half the visible height in world units (3.6 shows 7.2 units, 100 canvas units each).
  float orthographicSize = 3.6f;
  /// What the first camera clears the canvas to.
  Color background = Color::Rgb8(0x20, 0x2a, 0x3a);
  /// Cameras draw in ascending depth; only the lowest clears.
  int depth = 0;
  /// Object layers this camera shows (bit n for layer n).
  uint32_t cullingMask = 0xFFFFFFFFu;

  float PixelsPerUnit() const;
  /// A world point on the canvas.
  Vec2 WorldToScreen(Vec3 world) const;
  /// A canvas point in the world (z 0).
  Vec3 ScreenToWorld(Vec2 screen) const;
  /// The visible world rectangle: left, bottom, width, height.
  RectF WorldBounds() const;
};

}  // namespace bw::engine
