/*
 * Draws the battle screen's icons from flat shapes on a square canvas and hands each out as a new
 * shared bitmap. PaintBattleIcon splits a name into prefix and number, checks the range and passes
 * the canvas to one painter; PaintUiIcon tries the game's icons before these. The painters lay
 * shapes from back to front, so the order of their calls decides what covers what. Nothing is
 * cached here, so each call paints again.
 */
#include "ui/BattleIconPainter.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "ui/IconCanvas.h"
#include "ui/IconPainter.h"

namespace bw {
namespace {

using engine::Color;
using engine::RectF;
using engine::Vec2;

// Many coordinates below are plain numbers, so a change of Icon_Size moves only the parts written
// with S or Mid.
constexpr float S = float(Icon_Size);
constexpr Vec2 Mid{S / 2, S / 2};

// Scales the channels towards black and keeps alpha: 0.5 at the default factor gives 0.3.
Color Darker(Color c, float f = 0.6f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// Moves each channel the fraction f of its way to 1: 0.5 at the default gives 0.725. Alpha is
// kept.
Color Lighter(Color c, float f = 0.45f) {
  return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

// The y axis points down here, so 0 degrees is right, 90 is down and -90 is up.
Vec2 Polar(Vec2 c, float r, float deg) {
  const float a = deg * std::numbers::pi_v<float> / 180.0f;
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// Corners alternate between the outer and inner radius, 180 / points degrees apart: five points
// give ten corners at 36 degree steps, the first tip pointing straight up.
std::vector<Vec2> Star(Vec2 c, float outer, float inner, int points, float startDeg = -90.0f) {
  std::vector<Vec2> p;
  for (int i = 0; i < points * 2; ++i)
    p.push_back(Polar(c, i % 2 == 0 ? outer : inner, startDeg + 180.0f * float(i) / float(points)));
  return p;
}

// A shape with one light step and a thin darker outline.
void Shape(IconCanvas& c, const std::vector<Vec2>& pts, Color color) {
  // The full outline goes down in the shade colour first; the smaller copy painted over it leaves
  // part of it visible as the dark side.
  c.FillPolygon(pts, Darker(color, 0.78f));
  std::vector<Vec2> top;
  // The copy keeps 80% of the horizontal and 75% of the vertical distance from the canvas centre,
  // not from the shape's own, and rises by 3. With Mid at (48, 48), the corner (18, 80) lands on
  // (24, 69).
  for (Vec2 p : pts) top.push_back({Mid.x + (p.x - Mid.x) * 0.8f, p.y - (p.y - Mid.y) * 0.25f - 3});
  c.FillPolygon(top, color);
  c.StrokePolyline(pts, 3.0f, Darker(color, 0.45f), true);
}

// Each magic has one signature colour and shape.
void Magic(IconCanvas& c, int n) {
  // The dark tile goes first, as the backdrop of every symbol.
  c.FillRoundedRect({6, 6, S - 12, S - 12}, 16, Color::Rgb8(0x1c, 0x24, 0x3a));
  switch (n) {
    case 1: {  // bolt: an orange fireball with a tail
      const Color o = Color::Rgb8(0xff, 0x8a, 0x1e);
      c.FillPolygon(std::vector<Vec2>{{20, 72}, {44, 40}, {58, 60}},
                    Lighter(o, 0.2f).WithAlpha(0.8f));
      // The tail is already down, so the ball covers its root. Each smaller circle shifts up and
      // left, which puts the highlight at the upper left.
      c.FillCircle({56, 42}, 22, Darker(o, 0.8f));
      c.FillCircle({53, 39}, 17, o);
      c.FillCircle({49, 35}, 7, Lighter(o, 0.7f));
      break;
    }
    case 2: {  // blade: a pale cyan crescent
      const Color b = Color::Rgb8(0x9c, 0xf0, 0xff);
      std::vector<Vec2> moon;
      // The outer arc runs from -120 to 120 degrees and the inner one is walked backwards, so the
      // polygon closes without crossing itself. The inner centre lies 12 further left, which makes
      // the blade 18 thick in the middle (x 62 to 80).
      for (int i = 0; i <= 12; ++i) moon.push_back(Polar({48, 48}, 32, -120.0f + 20.0f * float(i)));
      for (int i = 12; i >= 0; --i) moon.push_back(Polar({36, 48}, 26, -110.0f + 18.3f * float(i)));
      Shape(c, moon, b);
      break;
    }
    case 3: {  // burst: green thorns from the ground
      const Color g = Color::Rgb8(0x4c, 0xd0, 0x5a);
      // Neighbouring thorns share 2 units of ground (36 to 38, 58 to 60), so no gap shows between
      // their feet.
      Shape(c, {{18, 80}, {28, 34}, {38, 80}}, g);
      Shape(c, {{36, 80}, {48, 18}, {60, 80}}, g);
      Shape(c, {{58, 80}, {68, 40}, {78, 80}}, g);
      break;
    }
    case 4: {  // chain: a yellow lightning bolt
      Shape(c, {{56, 12}, {26, 52}, {46, 52}, {36, 84}, {72, 40}, {52, 40}, {64, 12}},
            Color::Rgb8(0xff, 0xe0, 0x3c));
      break;
    }
    case 5: {  // wave: a blue water sweep
      const Color w = Color::Rgb8(0x3c, 0x8c, 0xf0);
      std::vector<Vec2> wave{{14, 78}};
      // From 180 to 360 degrees the arc passes over the top, from (18, 60) through (50, 28) to
      // (82, 60). The two points after it cut back inwards and form the curl.
      for (int i = 0; i <= 10; ++i) wave.push_back(Polar({50, 60}, 32, 180.0f + 18.0f * float(i)));
      wave.push_back({70, 50});
      wave.push_back({62, 78});
      Shape(c, wave, w);
      c.StrokePolyline(std::vector<Vec2>{{26, 66}, {40, 44}, {58, 38}}, 4, Lighter(w, 0.7f), false);
      break;
    }
    case 6: {  // ground strike: a brown rock spike
      const Color r = Color::Rgb8(0xa8, 0x6e, 0x3a);
      Shape(c, {{16, 82}, {40, 22}, {52, 40}, {62, 14}, {80, 82}}, r);
      // Painted after the rock so that the strip covers its foot at y 82.
      c.FillRoundedRect({12, 76, 72, 8}, 4, Darker(r, 0.6f));
      break;
    }
    case 7: {  // jumping strikes: purple stars
      const Color p = Color::Rgb8(0xb0, 0x5c, 0xf0);
      Shape(c, Star({38, 56}, 24, 10, 5), p);
      Shape(c, Star({68, 30}, 15, 6, 5), Lighter(p, 0.3f));
      break;
    }
    case 8: {  // whole-field strike: white light rain
      const Color w = Color::Rgb8(0xf4, 0xf6, 0xff);
      for (int i = 0; i < 5; ++i) {
        // The remainder gives a fixed scatter of 0, 15, 8, 1 and 16, so the streaks start at
        // uneven heights yet the icon is the same at each call.
        const float x = 20.0f + 14.0f * float(i), y = 14.0f + float((i * 37) % 22);
        c.StrokePolyline(std::vector<Vec2>{{x + 8, y}, {x, y + 40}}, 6, w, false);
      }
      c.FillRoundedRect({14, 74, 68, 8}, 4, Color::Rgb8(0xc8, 0xd4, 0xf0));
      break;
    }
    case 9: {  // beam: a pink laser
      const Color k = Color::Rgb8(0xff, 0x5c, 0xc8);
      c.FillCircle({22, 48}, 12, Darker(k, 0.8f));
      c.FillRoundedRect({22, 40, 62, 16}, 8, k);
      c.FillRoundedRect({26, 45, 56, 6}, 3, Lighter(k, 0.75f));
      break;
    }
    // PaintBattleIcon lets only 1 to 10 through, so this branch stands for 10.
    default: {  // pillars: red flame columns
      const Color f = Color::Rgb8(0xf0, 0x3c, 0x32);
      for (int i = 0; i < 3; ++i) {
        // The columns stand at x 26, 48 and 70; the middle one is taller, its tip at 14 instead of
        // 30.
        const float x = 26.0f + 22.0f * float(i), top = i == 1 ? 14.0f : 30.0f;
        Shape(c, {{x - 9, 82}, {x - 9, top + 14}, {x, top}, {x + 9, top + 14}, {x + 9, 82}}, f);
      }
      break;
    }
  }
}

// Slot frames: a ring around the icon (the icon shows through the middle).
void Frame(IconCanvas& c, int n) {
  if (n == 2) {
    const Color gold = Color::Rgb8(0xf5, 0xc8, 0x4a);
    c.StrokeRoundedRect({4, 4, S - 8, S - 8}, 18, 8, gold);
    c.StrokeRoundedRect({10, 10, S - 20, S - 20}, 13, 2, Lighter(gold, 0.6f));
  } else if (n == 3) {
    // Unlike the other two, this frame also fills its middle: a dark veil at alpha 0x70, about
    // 44%, dims the icon under it.
    c.FillRoundedRect({4, 4, S - 8, S - 8}, 18, Color::Rgb8(0x0a, 0x0e, 0x18, 0x70));
    c.StrokeRoundedRect({4, 4, S - 8, S - 8}, 18, 4, Color::Rgb8(0x5a, 0x60, 0x6c));
  } else {
    c.StrokeRoundedRect({4, 4, S - 8, S - 8}, 18, 4, Color::Rgb8(0x8c, 0xa0, 0xc8));
  }
}

void Potion(IconCanvas& c) {
  const Color glass = Color::Rgb8(0xd8, 0xe4, 0xf4), mana = Color::Rgb8(0x3c, 0x8c, 0xf0);
  c.FillRoundedRect({38, 10, 20, 10}, 3, Color::Rgb8(0x9a, 0x6a, 0x3e));
  // The neck starts 2 above the cork's lower edge and ends inside the belly, so the parts join
  // without a gap.
  c.FillRoundedRect({40, 18, 16, 18}, 4, glass.WithAlpha(0.8f));
  c.FillCircle({48, 60}, 28, glass.WithAlpha(0.8f));
  c.FillCircle({48, 63}, 23, Darker(mana, 0.8f));
  c.FillCircle({46, 60}, 19, mana);
  c.FillCircle({39, 52}, 6, Lighter(mana, 0.7f));
  c.StrokeCircle({48, 60}, 28, 3, Color::Rgb8(0x5a, 0x6e, 0x8c));
}

void AutoAttack(IconCanvas& c) {
  const Color w = Color::Rgb8(0xf2, 0xf4, 0xf8);
  c.StrokeCircle(Mid, 30, 7, w);
  // This triangle sits on the ring's upper right and turns it into a round arrow; the gold one is
  // a play sign.
  c.FillPolygon(std::vector<Vec2>{{72, 20}, {82, 44}, {58, 38}}, w);
  c.FillPolygon(std::vector<Vec2>{{40, 34}, {64, 48}, {40, 62}}, Color::Rgb8(0xf5, 0xc8, 0x4a));
}

void GiveUp(IconCanvas& c) {
  const Color w = Color::Rgb8(0xf2, 0xf4, 0xf8);
  c.FillRoundedRect({24, 14, 7, 70}, 3, w);
  c.FillPolygon(std::vector<Vec2>{{31, 16}, {74, 28}, {31, 44}}, w);
}

// The whole text has to be a number that fits an int. "7" gives 7, while "7a", an empty text or an
// overflow gives 0, which the callers' range checks reject.
int NumberAfter(std::string_view text) {
  int n = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && ptr == text.data() + text.size() ? n : 0;
}

}  // namespace

Sprite PaintBattleIcon(std::string_view name) {
  IconCanvas canvas(Icon_Size, Icon_Size);
  constexpr std::string_view magic = "Magic-", frame = "Portrait_frame ";
  if (name.starts_with(magic)) {
    const int n = NumberAfter(name.substr(magic.size()));
    // This check matters because Magic paints its last symbol for any number it has no case for.
    if (n < 1 || n > 10) return nullptr;
    Magic(canvas, n);
  } else if (name.starts_with(frame)) {
    const int n = NumberAfter(name.substr(frame.size()));
    if (n < 1 || n > 3) return nullptr;
    Frame(canvas, n);
  } else if (name == "ManaPotion") {
    Potion(canvas);
  } else if (name == "AutoAttack") {
    AutoAttack(canvas);
  } else if (name == "GiveUp") {
    GiveUp(canvas);
  } else {
    return nullptr;
  }
  return std::make_shared<const engine::Bitmap>(canvas.Take());
}

Sprite PaintUiIcon(std::string_view name) {
  // The first painter to know the name wins; an empty sprite from it passes the name on.
  Sprite sprite = PaintGameIcon(name);
  return sprite ? sprite : PaintBattleIcon(name);
}

}  // namespace bw
