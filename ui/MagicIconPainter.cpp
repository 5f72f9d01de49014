/*
 * Draws the magic icons in code instead of loading them from image files. PaintMagicIcon reads the
 * number at the end of the name, paints on a fresh canvas and hands the pixels out as a shared,
 * unchanging bitmap. Numbers 1 to 10 get a round badge with a shape on top, both toned from a
 * single signature colour, while 0 gets a plain plus sign. Later shapes cover earlier ones, so the
 * order of the drawing calls is part of each picture. The shapes use fixed coordinates laid out
 * around (48, 48), while the badge is centred from Icon_Size, so the two must be changed together.
 */
#include "ui/MagicIconPainter.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "ui/IconCanvas.h"
#include "ui/IconPainter.h"

namespace bw {
namespace {

using engine::Color;
using engine::Vec2;

constexpr float S = float(Icon_Size);
constexpr Vec2 Mid{S / 2, S / 2};
const Color Back = Color::Rgb8(0x16, 0x1c, 0x2c);

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// Moves each channel the fraction f of its way to 1, so the result never overshoots: a channel of
// 0.4 with f = 0.55 becomes 0.4 + 0.6 * 0.55 = 0.73. Alpha is kept.
Color Lighter(Color c, float f) {
  return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

// Outer and inner corners alternate, starting with an outer one at -90 degrees, which points up
// because y grows downwards. With 5 points the corners are 36 degrees apart: outer at -90, inner
// at -54, outer at -18, ten in all.
std::vector<Vec2> Star(Vec2 c, float outer, float inner, int points) {
  std::vector<Vec2> p;
  for (int i = 0; i < points * 2; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    const float a = (-90.0f + 180.0f * float(i) / float(points)) * std::numbers::pi_v<float> / 180.0f;
    p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return p;
}

/// Points of an arc around `c` from `fromDeg` to `toDeg` (clockwise on screen).
std::vector<Vec2> Arc(Vec2 c, float r, float fromDeg, float toDeg, int steps = 16) {
  std::vector<Vec2> p;
  // Both ends are included, so 16 steps give 17 points.
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromDeg + (toDeg - fromDeg) * float(i) / float(steps)) *
                    std::numbers::pi_v<float> / 180.0f;
    p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return p;
}

// The signature colours of magics 1 to 10.
Color MagicColor(int n) {
  static const Color colors[] = {
      Color::Rgb8(0xf3, 0x8a, 0x2c), Color::Rgb8(0xa6, 0xee, 0xf5), Color::Rgb8(0x5c, 0xd0, 0x5a),
      Color::Rgb8(0xf5, 0xdc, 0x3c), Color::Rgb8(0x3f, 0x8c, 0xf0), Color::Rgb8(0xb0, 0x7a, 0x48),
      Color::Rgb8(0xb0, 0x6c, 0xf4), Color::Rgb8(0xf8, 0xf8, 0xf0), Color::Rgb8(0xf4, 0x6c, 0xc8),
      Color::Rgb8(0xec, 0x44, 0x38)};
  // The table starts at magic 1, so n must be at least 1: 10 maps to entry 9, but 0 would give
  // index -1. PaintMagicIcon keeps 0 away by sending it to PaintEmpty.
  return colors[(n - 1) % 10];
}

void Badge(IconCanvas& c, Color color) {
  c.FillCircle(Mid, 45, Back);
  c.FillCircle(Mid, 40, Darker(color, 0.28f));
  c.StrokeCircle(Mid, 44, 3, Darker(color, 0.8f));
}

void Paint(IconCanvas& c, int n) {
  const Color col = MagicColor(n);
  const Color light = Lighter(col, 0.55f);
  const Color dark = Darker(col, 0.55f);
  Badge(c, col);
  switch (n) {
    case 1:  // bolt: a fireball with a tapering flame tail
      c.FillPolygon(std::vector<Vec2>{{44, 24}, {72, 52}, {14, 84}}, Darker(col, 0.85f));
      c.FillPolygon(std::vector<Vec2>{{52, 32}, {64, 44}, {26, 74}}, Lighter(col, 0.3f));
      c.FillCircle({58, 38}, 21, col);
      c.FillCircle({62, 34}, 11, light);
      c.StrokeCircle({58, 38}, 21, 3, dark);
      break;
    case 2: {  // blade: a crescent
      c.FillCircle({46, 48}, 30, col);
      // The crescent is what this second disc leaves uncovered. It has the same colour as the
      // badge's inner disc, Darker(col, 0.28f), so it looks like a hole; the two factors must stay
      // equal. It reaches about 11.7 + 26 = 37.7 from the centre, inside the badge's radius of 40,
      // and so never touches the rim.
      c.FillCircle({58, 42}, 26, Darker(col, 0.28f));
      c.StrokePolyline(Arc({46, 48}, 30, 100, 330), 3, light, false);
      break;
    }
    case 3:  // burst: thorns from the ground
      c.FillRoundedRect({16, 68, 64, 10}, 4, dark);
      c.FillPolygon(std::vector<Vec2>{{22, 70}, {32, 34}, {40, 70}}, col);
      c.FillPolygon(std::vector<Vec2>{{36, 70}, {48, 18}, {60, 70}}, light);
      c.FillPolygon(std::vector<Vec2>{{56, 70}, {66, 38}, {74, 70}}, col);
      break;
    case 4:  // chain: jagged lightning
      c.StrokePolyline(std::vector<Vec2>{{26, 18}, {52, 40}, {36, 50}, {66, 80}}, 9, col, false);
      // The same path again, thinner and lighter, gives the bolt a bright core; both point lists
      // must match.
      c.StrokePolyline(std::vector<Vec2>{{26, 18}, {52, 40}, {36, 50}, {66, 80}}, 3, light, false);
      c.FillCircle({26, 18}, 6, light);
      c.FillCircle({66, 80}, 6, light);
      break;
    case 5:  // wave: a water sweep
      c.StrokePolyline(Arc({48, 62}, 28, 180, 330), 10, col, false);
      c.StrokePolyline(Arc({48, 62}, 16, 200, 340), 6, light, false);
      c.StrokePolyline(std::vector<Vec2>{{18, 70}, {36, 64}, {54, 70}, {72, 64}, {80, 66}}, 5, dark, false);
      break;
    case 6:  // ground strike: a rock spike
      c.FillRoundedRect({14, 66, 68, 12}, 4, dark);
      c.FillPolygon(std::vector<Vec2>{{30, 68}, {46, 16}, {66, 68}}, col);
      c.FillPolygon(std::vector<Vec2>{{46, 16}, {56, 44}, {46, 68}}, light);
      break;
    case 7:  // jumping strikes: stars
      c.FillPolygon(Star({34, 60}, 18, 7, 5), col);
      c.FillPolygon(Star({62, 36}, 14, 6, 5), light);
      c.FillPolygon(Star({66, 68}, 9, 4, 5), col);
      break;
    case 8:  // whole-field strike: light rain
      for (int i = 0; i < 4; ++i) {
        const float x = 26.0f + 14.0f * float(i);
        // The remainder staggers the streaks without random numbers, so the icon is the same every
        // time: the tops fall at 18, 29, 24 and 19.
        const float top = 18.0f + float((i * 11) % 16);
        c.StrokePolyline(std::vector<Vec2>{{x, top}, {x, top + 40}}, 6, col, false);
      }
      c.FillRoundedRect({18, 70, 60, 8}, 4, Darker(col, 0.7f));
      break;
    case 9:  // beam: a laser with a glow
      c.StrokePolyline(std::vector<Vec2>{{16, 58}, {80, 38}}, 16, Darker(col, 0.7f), false);
      c.StrokePolyline(std::vector<Vec2>{{16, 58}, {80, 38}}, 7, light, false);
      c.FillCircle({20, 57}, 10, col);
      break;
    default:  // pillars: flame columns
      for (int i = 0; i < 3; ++i) {
        const float x = 22.0f + 20.0f * float(i);
        const float h = i == 1 ? 56.0f : 40.0f;
        // Each column stands on y = 76 and grows upwards: the middle one is 56 high and starts at
        // 20, the outer two are 40 high and start at 36.
        c.FillRoundedRect({x, 76 - h, 14, h}, 6, i == 1 ? light : col);
        // The cap's radius of 9 is more than half the column's width of 14, so it bulges 2 past
        // each side.
        c.FillCircle({x + 7, 76 - h + 2}, 9, i == 1 ? light : col);
      }
      break;
  }
}

void PaintEmpty(IconCanvas& c) {
  const Color line = Color::Rgb8(0x5a, 0x66, 0x80);
  c.FillCircle(Mid, 45, Back);
  c.StrokeCircle(Mid, 42, 3, line);
  c.StrokePolyline(std::vector<Vec2>{{48, 34}, {48, 62}}, 5, line, false);
  c.StrokePolyline(std::vector<Vec2>{{34, 48}, {62, 48}}, 5, line, false);
}

}  // namespace

Sprite PaintMagicIcon(std::string_view name) {
  constexpr std::string_view prefix = "Magic-";
  if (name.substr(0, prefix.size()) != prefix) return nullptr;
  const std::string_view digits = name.substr(prefix.size());
  int n = -1;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The digits must be used up to the end: "Magic-5x" stops at the x and is refused, as are
  // "Magic-" and "Magic-11". Leading zeros pass, so "Magic-07" paints magic 7.
  if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() || n < 0 || n > 10) {
    return nullptr;
  }
  IconCanvas canvas(Icon_Size, Icon_Size);
  if (n == 0) {
    PaintEmpty(canvas);
  } else {
    Paint(canvas, n);
  }
  return std::make_shared<const engine::Bitmap>(canvas.Take());
}

}  // namespace bw
