#pragma once
// A UI image: a flat shape (or a bitmap) in its rectangle with a colour, an optional outline,
// and a fill amount for bars and cooldowns (horizontal, vertical or radial).
#include <memory>

#include "engine/draw/Bitmap.h"
#include "engine/ui/Graphic.h"

namespace bw::engine {

enum class ImageShape { Rect, RoundedRect, Circle };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

/// A coloured panel, bar, icon or picture.
class Image : public ClonableComponent<Image, Graphic> {
 public:
  ImageShape shape = ImageShape::RoundedRect;
  float cornerRadius = 12.0f;
  Color outlineColor = Color::Clear();
  float outlineWidth = 0.0f;
  /// When set, drawn stretched over the rectangle (tinted by the colour) instead of a shape.
  std::shared_ptr<const Bitmap> bitmap;
  bool preserveAspect = false;

  FillMethod fillMethod = FillMethod::None;
  /// 0..1, clamped when drawn.
  float fillAmount = 1.0f;
  /// Horizontal: fill from the right; vertical: from the top; radial: anticlockwise.
  bool fillFromEnd = false;

  void Draw(const UiDrawContext& context) const override;

 private:
  void DrawLive(const UiDrawContext& ctx) const;
  void DrawShape(const UiDrawContext& ctx, const RectF& r, Color c) const;
};

}  // namespace bw::engine
