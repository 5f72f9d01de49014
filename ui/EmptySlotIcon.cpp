/*
 * Paints the empty-slot picture from a filled disc, a ring and two crossing strokes, and hands it
 * out as a shared read-only bitmap.
 */
#include "ui/EmptySlotIcon.h"

#include <memory>
#include <vector>

#include "ui/IconCanvas.h"
#include "ui/IconPainter.h"

namespace bw {

Sprite PaintEmptySlotIcon(std::string_view name) {
  if (name != "Magic-0") return nullptr;
  using engine::Color;
  using engine::Vec2;
  constexpr float Mid = float(Icon_Size) / 2;
  const Color back = Color::Rgb8(0x16, 0x1c, 0x2c);
  const Color line = Color::Rgb8(0x5a, 0x66, 0x80);
  IconCanvas c(Icon_Size, Icon_Size);
  // A dim socket with a plus: nothing placed yet.
  c.FillCircle({Mid, Mid}, 45, back);
  c.StrokeCircle({Mid, Mid}, 42, 3, line);
  // The ends 34 and 62 centre on 48, so the plus sits in the middle only while Mid is 48.
  c.StrokePolyline(std::vector<Vec2>{{Mid, 34}, {Mid, 62}}, 5, line, false);
  c.StrokePolyline(std::vector<Vec2>{{34, Mid}, {62, Mid}}, 5, line, false);
  return std::make_shared<const engine::Bitmap>(c.Take());
}

}  // namespace bw
