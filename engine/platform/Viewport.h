#pragma once
// Where the reference canvas lands in a window of a given size, and the mapping of window
// pixels back to reference units.
#include "engine/Geometry.h"

namespace bw::engine {

/// The canvas placement in a window: stretched over the whole window, or kept at 16:9 with
/// black bars left and right (wider windows) or above and below (taller windows).
class Viewport {
 public:
  Viewport() = default;
  Viewport(int windowWidth, int windowHeight, bool keepAspect);

  /// The canvas rectangle in window pixels.
  const RectF& CanvasRect() const { return canvas; }
  /// A window position in reference units; positions on a bar map outside 0..1280 x 0..720.
  Vec2 WindowToReference(Vec2 windowPoint) const;
  Vec2 ReferenceToWindow(Vec2 referencePoint) const;
  /// Whether a window position lies on the canvas (not on a bar).
  bool OnCanvas(Vec2 windowPoint) const;

 private:
  RectF canvas{0, 0, float(Reference_Width), float(Reference_Height)};
};

}  // namespace bw::engine
