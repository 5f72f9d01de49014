#pragma once
// Layout data of a UI object: anchors and pivot as fractions of the parent rectangle (0,0 the
// top-left corner, 1,1 the bottom-right), a position from the anchors and a size on top of
// the anchored span, so layouts stretch with their parents.
#include "engine/Geometry.h"
#include "engine/scene/Component.h"

namespace bw::engine {

/// A UI rectangle relative to its parent's rectangle, in reference units.
class RectTransform : public ClonableComponent<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  /// The pivot's distance from the anchors' reference point.
  Vec2 anchoredPosition;
  /// Size added to the span between the anchors (the whole size when both anchors agree).
  Vec2 sizeDelta{100.0f, 100.0f};

  /// A fixed rectangle from the parent's top-left corner.
  void SetTopLeft(float x, float y, float width, float height);
  /// Fills the parent, less the given margins.
  void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
  /// A fixed size at an anchor point of the parent (pivot at the same point).
  void SetAnchored(Vec2 anchor, Vec2 position, Vec2 size);

  /// The rectangle inside `parent` (both in the parent's units).
  RectF Compute(const RectF& parent) const;
};

/// Where a UI object is: its rectangle in its parent's units, and the mapping of those
/// units onto the canvas (scales of the objects above it included).
struct UiFrame {
  RectF local;
  Vec2 offset;
  Vec2 scale{1.0f, 1.0f};

  Vec2 ToScreen(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
  RectF Screen() const {
    Vec2 a = ToScreen({local.x, local.y});
    return {a.x, a.y, local.w * scale.x, local.h * scale.y};
  }
};

class GameObject;
/// The frame of `child` inside its parent's frame: its RectTransform (or the parent's whole
/// rectangle without one) and its transform's scale about its pivot.
UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);
/// The frame of any UI object, computed from its top-most canvas down (the whole canvas for
/// a top-level canvas).
UiFrame FrameOf(const GameObject& object);

}  // namespace bw::engine
