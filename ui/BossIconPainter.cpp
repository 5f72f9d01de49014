/*
 * Paints a boss face from its number alone: the group of three it falls in gives the palette, its
 * place in the group the headgear. PaintBossIcon checks the name, then draws horns or spikes,
 * head, face and crown from back to front on one canvas.
 */
#include "ui/BossIconPainter.h"

#include <charconv>
#include <memory>
#include <vector>

#include "ui/IconCanvas.h"
#include "ui/IconPainter.h"

namespace bw {
namespace {

using engine::Color;
using engine::Vec2;

// The head takes body, the patch on its lower half belly, and horns or spikes mark; crowned bosses
// don't use mark, as the crown is gold.
struct Palette {
  Color body, belly, mark;
};

// Forest, Mine, Desert, Ruins, Swamp, Snow, then the Devildom invasion's demon lords.
const Palette Area_Palettes[7] = {
    {Color::Rgb8(0x4f, 0xa8, 0x4a), Color::Rgb8(0xb8, 0xe0, 0x8c), Color::Rgb8(0x8a, 0x5a, 0x32)},
    {Color::Rgb8(0x9a, 0x6a, 0x3c), Color::Rgb8(0xe0, 0xb0, 0x6a), Color::Rgb8(0x6c, 0xd0, 0xe8)},
    {Color::Rgb8(0xe0, 0x9a, 0x3c), Color::Rgb8(0xf5, 0xd8, 0x9a), Color::Rgb8(0xb0, 0x3a, 0x2a)},
    {Color::Rgb8(0x8a, 0x93, 0xa3), Color::Rgb8(0xc8, 0xd0, 0xd8), Color::Rgb8(0x3c, 0xa8, 0x98)},
    {Color::Rgb8(0x7a, 0x84, 0x3c), Color::Rgb8(0xb8, 0xc0, 0x7a), Color::Rgb8(0x9a, 0x5a, 0xc8)},
    {Color::Rgb8(0xd8, 0xe8, 0xf5), Color::Rgb8(0xf5, 0xfa, 0xff), Color::Rgb8(0x4a, 0x8a, 0xd8)},
    {Color::Rgb8(0xb0, 0x24, 0x2c), Color::Rgb8(0xf0, 0x8a, 0x3c), Color::Rgb8(0x2a, 0x20, 0x24)},
};
const Color Ink = Color::Rgb8(0x14, 0x18, 0x24);
const Color Gold = Color::Rgb8(0xf2, 0xc1, 0x4e);

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The two horns mirror each other about x 48. Their roots lie inside the head's circle, so the
// head painted later hides them.
void Horns(IconCanvas& c, Color color) {
  c.FillPolygon(std::vector<Vec2>{{22, 40}, {16, 12}, {36, 30}}, color);
  c.FillPolygon(std::vector<Vec2>{{74, 40}, {80, 12}, {60, 30}}, color);
}

void Spikes(IconCanvas& c, Color color) {
  for (int i = 0; i < 4; ++i) {
    // Each spike spans x - 7 to x + 9, so neighbours meet exactly: the first ends at 33, where the
    // second begins.
    const float x = 24.0f + 16.0f * static_cast<float>(i);
    c.FillPolygon(std::vector<Vec2>{{x - 7, 30}, {x + 1, 8}, {x + 9, 30}}, color);
  }
}

void Crown(IconCanvas& c) {
  c.FillPolygon(
      std::vector<Vec2>{{26, 30}, {24, 8}, {37, 20}, {48, 4}, {59, 20}, {72, 8}, {70, 30}}, Gold);
  c.StrokePolyline(
      std::vector<Vec2>{{26, 30}, {24, 8}, {37, 20}, {48, 4}, {59, 20}, {72, 8}, {70, 30}}, 2.5f,
      Darker(Gold, 0.5f), true);
}

}  // namespace

Sprite PaintBossIcon(std::string_view name) {
  constexpr std::string_view prefix = "Boss_";
  if (name.substr(0, prefix.size()) != prefix) return nullptr;
  const std::string_view digits = name.substr(prefix.size());
  int number = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Rejects "Boss_", "Boss_7x" and numbers outside 1 to 21, which also keeps the palette index
  // within its seven rows.
  if (ec != std::errc() || ptr != digits.data() + digits.size() || number < 1 || number > 21)
    return nullptr;
  // Numbers count from 1, hence the subtraction: 8 gives row 7 / 3 = 2 (Desert) and kind 7 % 3 = 1
  // (spiked).
  const Palette& p = Area_Palettes[(number - 1) / 3];
  const int kind = (number - 1) % 3;  // 0 horned, 1 spiked, 2 crowned
  IconCanvas c(Icon_Size, Icon_Size);
  if (kind == 0) Horns(c, p.mark);
  if (kind == 1) Spikes(c, p.mark);
  // The larger disc sits 1 lower than the body, so its dark rim is 2 wide at the top and 4 at the
  // bottom.
  c.FillCircle({48, 56}, 34, Darker(p.body, 0.55f));
  c.FillCircle({48, 55}, 31, p.body);
  c.FillCircle({48, 66}, 18, p.belly);
  // Angry eyes and a toothy grin.
  c.FillCircle({36, 48}, 7, Color::Rgb8(0xff, 0xff, 0xff));
  c.FillCircle({60, 48}, 7, Color::Rgb8(0xff, 0xff, 0xff));
  // The pupils sit 1 nearer the middle than the whites.
  c.FillCircle({37, 49}, 3.5f, Ink);
  c.FillCircle({59, 49}, 3.5f, Ink);
  c.StrokePolyline(std::vector<Vec2>{{27, 36}, {42, 42}}, 4, Ink, false);
  c.StrokePolyline(std::vector<Vec2>{{69, 36}, {54, 42}}, 4, Ink, false);
  c.FillRoundedRect({34, 64, 28, 10}, 4, Ink);
  c.FillPolygon(std::vector<Vec2>{{38, 64}, {42, 64}, {40, 69}}, Color::Rgb8(0xff, 0xff, 0xff));
  c.FillPolygon(std::vector<Vec2>{{54, 64}, {58, 64}, {56, 69}}, Color::Rgb8(0xff, 0xff, 0xff));
  // The crown goes last because its band lies over the forehead.
  if (kind == 2) Crown(c);
  return std::make_shared<const engine::Bitmap>(c.Take());
}

}  // namespace bw
