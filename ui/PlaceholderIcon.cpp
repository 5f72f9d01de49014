#include "ui/PlaceholderIcon.h"

#include <array>
#include <memory>

#include "ui/IconCanvas.h"
#include "ui/IconPainter.h"
#include "ui/SpriteSystem.h"

namespace bw {

namespace {

Sprite PaintPlaceholder() {
  using engine::Color;
  using engine::Vec2;
  constexpr float S = static_cast<float>(Icon_Size);
  constexpr float Mid = S / 2;
  const Color face = Color::Rgb8(0xb8, 0xc2, 0xd6);
  const Color shade = Color::Rgb8(0x8a, 0x96, 0xae);
  const Color line = Color::Rgb8(0x3a, 0x44, 0x5a);
  IconCanvas c(Icon_Size, Icon_Size);
  // A cut gem on a transparent ground: two faces in one soft shade and a thin dark outline,
  // so a black tint leaves a clean silhouette.
  const std::array<Vec2, 4> gem = {Vec2{Mid, 14}, Vec2{S - 18, Mid}, Vec2{Mid, S - 14},
                                   Vec2{18, Mid}};
  const std::array<Vec2, 3> lower = {Vec2{18, Mid}, Vec2{S - 18, Mid}, Vec2{Mid, S - 14}};
  c.FillPolygon(gem, face);
  c.FillPolygon(lower, shade);
  c.StrokePolyline(gem, 4, line, true);
  return std::make_shared<const engine::Bitmap>(c.Take());
}

}  // namespace

Sprite PlaceholderItemIcon() {
  static const Sprite placeholder = PaintPlaceholder();
  return placeholder;
}

Sprite ItemIconOrPlaceholder(SpriteSystem* sprites, std::string_view name) {
  Sprite sprite = sprites != nullptr && !name.empty() ? sprites->GetUIIcon(name) : nullptr;
  return sprite ? sprite : PlaceholderItemIcon();
}

}  // namespace bw
