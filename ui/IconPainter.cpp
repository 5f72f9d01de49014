/*
 * Paints an icon from nothing but its name. PaintGameIcon offers the name to the empty-slot and
 * boss painters first, then reads it as a currency, as a type with a number, or as an interface
 * symbol, and the first reading that fits decides which helper draws. The helpers share one fixed
 * coordinate space and paint back to front, so the order of their calls matters. A name that fits
 * no reading yields a null sprite.
 */
#include "ui/IconPainter.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "core/EnumTraits.h"
#include "core/Enums.h"
#include "ui/BossIconPainter.h"
#include "ui/EmptySlotIcon.h"
#include "ui/IconCanvas.h"

namespace bw {
namespace {

using engine::Color;
using engine::RectF;
using engine::Vec2;

// Shape coordinates below are literal pixels on a 96 by 96 canvas with Mid at (48, 48), so
// changing Icon_Size would move the centred parts but not the literal points.
constexpr float S = float(Icon_Size);
constexpr Vec2 Mid{S / 2, S / 2};
const Color Ink = Color::Rgb8(0x14, 0x18, 0x24);

// Here f is the share of brightness kept, so a smaller f is darker; in Lighter it is the share of
// the way to white, so a larger f is lighter. With f 0.45 a channel of 0.2 becomes 0.2 + 0.8 *
// 0.45 = 0.56. Both keep the alpha.
Color Darker(Color c, float f = 0.6f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color Lighter(Color c, float f = 0.45f) {
  return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

// Places n corners at equal angles on a circle. Y grows downwards, so a start of -90 puts the
// first corner at the top: centre (48, 54), radius 40 and n 3 begin at (48, 14).
std::vector<Vec2> Regular(Vec2 c, float r, int n, float startDeg) {
  std::vector<Vec2> p;
  for (int i = 0; i < n; ++i) {
    float a = (startDeg + 360.0f * float(i) / float(n)) * std::numbers::pi_v<float> / 180.0f;
    p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return p;
}

// Alternates outer and inner corners, beginning with an outer one at the top. Five points make ten
// corners 36 degrees apart.
std::vector<Vec2> Star(Vec2 c, float outer, float inner, int points) {
  std::vector<Vec2> p;
  for (int i = 0; i < points * 2; ++i) {
    float r = i % 2 == 0 ? outer : inner;
    float a = (-90.0f + 180.0f * float(i) / float(points)) * std::numbers::pi_v<float> / 180.0f;
    p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return p;
}

// A flat shape with one soft shade and a thin darker outline.
void Shape(IconCanvas& c, const std::vector<Vec2>& pts, Color color) {
  // The dark base goes down first, the lighter copy over it, and the outline last so that it
  // covers the edges of both.
  c.FillPolygon(pts, Darker(color, 0.8f));
  std::vector<Vec2> top;  // the light half: the same shape pulled towards its upper part
  // Heights shrink to three quarters around the canvas centre and then rise by 4: y 8 becomes 14
  // and y 88 becomes 74, which leaves more of the dark base showing at the bottom. The pull is
  // towards Mid, not the shape's own centre, so an off-centre shape's light part also shifts
  // sideways.
  for (Vec2 p : pts)
    top.push_back({Mid.x + (p.x - Mid.x) * 0.82f, p.y - (p.y - Mid.y) * 0.25f - 4});
  c.FillPolygon(top, color);
  c.StrokePolyline(pts, 3.0f, Darker(color, 0.45f), true);
}

void Coin(IconCanvas& c, Color color) {
  c.FillCircle(Mid, 40, Darker(color, 0.75f));
  // The lighter disc sits up and to the left, leaving a rim of 2 pixels at the top and 8 at the
  // bottom.
  c.FillCircle({Mid.x - 2, Mid.y - 3}, 35, color);
  c.StrokeCircle(Mid, 26, 4, Darker(color, 0.7f));
  c.FillCircle({Mid.x - 14, Mid.y - 16}, 6, Lighter(color, 0.6f));
  c.StrokeCircle(Mid, 40, 3, Darker(color, 0.45f));
}

// Area resources: 1 a plain pebble ... 5 a rare star with a sparkle.
void Resource(IconCanvas& c, Color color, int n) {
  switch (n) {
    case 1:
      Shape(c, Regular(Mid, 34, 7, 10), color);
      break;
    case 2:
      // Starting at 45 degrees gives a square with level sides rather than a diamond.
      Shape(c, Regular(Mid, 36, 4, 45), color);
      break;
    case 3:
      Shape(c, Regular({Mid.x, Mid.y + 6}, 40, 3, -90), color);
      break;
    case 4:
      Shape(c, {{Mid.x, 8}, {Mid.x + 30, Mid.y}, {Mid.x, S - 8}, {Mid.x - 30, Mid.y}}, color);
      break;
    // Takes 5 and also every number outside 1 to 4.
    default:
      c.StrokeCircle(Mid, 42, 3, Lighter(color, 0.5f).WithAlpha(0.8f));
      Shape(c, Star(Mid, 38, 17, 5), color);
      c.FillPolygon(Star({S - 18, 18}, 10, 3, 4), Color::White());
      break;
  }
}

// The currencies as their names say: a silver coin, a gold coin, a purple mana stone and a
// teal rift shard.
void Money(IconCanvas& c, MoneyType type) {
  switch (type) {
    case MoneyType::Money1:
      Coin(c, Color::Rgb8(0xc9, 0xd1, 0xdc));
      return;
    case MoneyType::Money2:
      Coin(c, Color::Rgb8(0xf2, 0xc1, 0x4e));
      return;
    case MoneyType::Money3:
      Shape(c,
            {{Mid.x, 6},
             {Mid.x + 24, 34},
             {Mid.x + 16, S - 8},
             {Mid.x - 16, S - 8},
             {Mid.x - 24, 34}},
            Color::Rgb8(0xa0, 0x5c, 0xe8));
      return;
    case MoneyType::Money4: {
      // A long slanted shard with a smaller splinter beside it.
      const Color teal = Color::Rgb8(0x2e, 0xc4, 0xb6);
      Shape(c, {{Mid.x + 6, 6}, {Mid.x + 22, 30}, {Mid.x + 8, S - 6}, {Mid.x - 14, 40}}, teal);
      Shape(c, {{22, 44}, {32, 56}, {24, S - 14}, {14, 62}}, Lighter(teal, 0.25f));
      c.FillPolygon(Star({Mid.x + 4, 26}, 7, 2, 4), Color::White());
      return;
    }
    // The area resources leave the switch here and are drawn from their numeric value below.
    default:
      break;
  }
  static const Color areaColors[] = {Color::Rgb8(0x5b, 0xb0, 0x4a), Color::Rgb8(0xd9, 0x8c, 0x2b),
                                     Color::Rgb8(0xe8, 0xc0, 0x6a), Color::Rgb8(0x5f, 0xb0, 0xa8),
                                     Color::Rgb8(0x9a, 0x6c, 0xc8), Color::Rgb8(0x9c, 0xd8, 0xf2)};
  // The hundreds pick the colour and the last two digits the shape: 203 would take the second
  // colour and shape 3. Values must be at least 100, as a smaller one gives a negative index.
  int v = static_cast<int>(type);
  Resource(c, areaColors[(v / 100 - 1) % 6], v % 100);
}

// Ten signature colours (also the magics' colours) that tint the numbered families.
Color TierColor(int idx) {
  static const Color tiers[] = {Color::Rgb8(0xf0, 0x8a, 0x3c), Color::Rgb8(0x9c, 0xe6, 0xf0),
                                Color::Rgb8(0x5c, 0xc8, 0x5a), Color::Rgb8(0xf2, 0xd8, 0x4a),
                                Color::Rgb8(0x3f, 0x8c, 0xf0), Color::Rgb8(0xa8, 0x74, 0x48),
                                Color::Rgb8(0xa8, 0x6c, 0xf0), Color::Rgb8(0xf4, 0xf4, 0xf4),
                                Color::Rgb8(0xf0, 0x6c, 0xc8), Color::Rgb8(0xe8, 0x44, 0x3c)};
  // The colours repeat every ten: 1 and 11 share the first. idx must be 1 or more, which
  // PaintGameIcon checks before it calls Numbered.
  return tiers[(idx - 1) % 10];
}

void Badge(IconCanvas& c, Color color) {
  c.FillCircle(Mid, 44, Darker(color, 0.35f));
  c.StrokeCircle(Mid, 44, 3, Darker(color, 0.6f));
}

void Numbered(IconCanvas& c, UpgradeType type, int idx) {
  Color col = TierColor(idx);
  // Portal types share the drawing of their plain counterparts and are told apart by a fixed
  // purple badge; the number still colours rings and figure.
  bool portal = type == UpgradeType::PortalStaff || type == UpgradeType::PortalSword ||
                type == UpgradeType::PortalArtifact || type == UpgradeType::PortalPolymorph ||
                type == UpgradeType::PortalRes;
  Badge(c, portal ? Color::Rgb8(0x8a, 0x4c, 0xd8) : col);
  // Higher numbers get more rings: one more every ten.
  for (int ring = 0; ring < std::min(3, (idx - 1) / 10); ++ring) {
    // The radii are 38, 34 and 30. Number 10 has no ring, 11 has one, and 31 to 99 all have three.
    c.StrokeCircle(Mid, 38.0f - float(ring) * 4, 2, Lighter(col, 0.3f));
  }
  switch (type) {
    case UpgradeType::Staff:
    case UpgradeType::PortalStaff:
      c.StrokePolyline(std::vector<Vec2>{{30, 78}, {62, 34}}, 8, Color::Rgb8(0x8a, 0x5a, 0x32),
                       false);
      c.FillCircle({64, 30}, 13, col);
      c.StrokeCircle({64, 30}, 13, 3, Darker(col, 0.5f));
      break;
    case UpgradeType::Sword:
    case UpgradeType::PortalSword:
      Shape(c, {{68, 18}, {76, 20}, {42, 62}, {36, 56}}, Lighter(col, 0.5f));
      c.StrokePolyline(std::vector<Vec2>{{28, 52}, {46, 70}}, 7, Darker(col, 0.7f), false);
      c.StrokePolyline(std::vector<Vec2>{{38, 62}, {24, 76}}, 7, Color::Rgb8(0x8a, 0x5a, 0x32),
                       false);
      break;
    case UpgradeType::Artifact:
    case UpgradeType::PortalArtifact:
      Shape(c, Regular(Mid, 26, 8, 22.5f), col);
      c.FillCircle(Mid, 9, Lighter(col, 0.7f));
      break;
    case UpgradeType::Magic:
      // The star has 4 to 7 points, repeating every four numbers while the colour repeats every
      // ten, so 1 and 21 differ only in their rings.
      Shape(c, Star(Mid, 30, 13, 4 + (idx - 1) % 4), col);
      break;
    case UpgradeType::Polymorph:
    case UpgradeType::PortalPolymorph:
    case UpgradeType::Fellow:
    case UpgradeType::Animal:
    case UpgradeType::Servant:
      // A chunky head-and-shoulders figure.
      c.FillRoundedRect({26, 56, 44, 26}, 12, Darker(col, 0.8f));
      c.FillCircle({48, 40}, 17, col);
      c.FillCircle({42, 38}, 3, Ink);
      c.FillCircle({55, 38}, 3, Ink);
      // The ears have the head's colour and overlap it, so they merge into one outline.
      if (type == UpgradeType::Animal) {
        c.FillPolygon(std::vector<Vec2>{{32, 30}, {36, 14}, {44, 26}}, col);
        c.FillPolygon(std::vector<Vec2>{{64, 30}, {60, 14}, {52, 26}}, col);
      }
      break;
    case UpgradeType::Equipment:
      Shape(c, {{24, 24}, {72, 24}, {70, 52}, {48, 76}, {26, 52}}, col);
      break;
    default:  // Stat, PortalRes: an upward arrow
      Shape(c, {{48, 16}, {74, 46}, {58, 46}, {58, 78}, {38, 78}, {38, 46}, {22, 46}}, col);
      break;
  }
}

// Returns false with the canvas untouched for an unknown name, which makes the caller drop it.
bool Symbol(IconCanvas& c, std::string_view name) {
  const Color white = Color::Rgb8(0xf2, 0xf4, 0xf8);
  if (name == "Close") {
    c.StrokePolyline(std::vector<Vec2>{{26, 26}, {70, 70}}, 10, white, false);
    c.StrokePolyline(std::vector<Vec2>{{70, 26}, {26, 70}}, 10, white, false);
  } else if (name == "Check") {
    c.StrokePolyline(std::vector<Vec2>{{20, 50}, {40, 70}, {76, 28}}, 10, white, false);
  } else if (name == "Back") {
    c.StrokePolyline(std::vector<Vec2>{{60, 20}, {32, 48}, {60, 76}}, 10, white, false);
  } else if (name == "Star") {
    Shape(c, Star(Mid, 40, 17, 5), Color::Rgb8(0xf2, 0xc1, 0x4e));
  } else if (name == "Key") {
    Color k = Color::Rgb8(0xf2, 0xc1, 0x4e);
    c.StrokeCircle({32, 40}, 16, 8, k);
    c.StrokePolyline(std::vector<Vec2>{{46, 48}, {80, 70}}, 8, k, false);
    c.StrokePolyline(std::vector<Vec2>{{70, 64}, {64, 74}}, 7, k, false);
  } else if (name == "Lock") {
    Color l = Color::Rgb8(0xa8, 0xb0, 0xc0);
    c.StrokeCircle({48, 40}, 16, 7, l);
    // Painted after the ring, the body hides its lower half and leaves the upper arc as the
    // shackle.
    c.FillRoundedRect({24, 42, 48, 38}, 8, l);
    c.FillCircle({48, 58}, 5, Ink);
  } else {
    return false;
  }
  return true;
}

std::optional<int> NumberAfter(std::string_view text) {
  int n = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be a number: "12a" stops early and is refused, and an empty text is an
  // error. A minus sign does parse, so the caller has to check the range.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return n;
}

}  // namespace

Sprite PaintGameIcon(std::string_view name) {
  if (Sprite slot = PaintEmptySlotIcon(name)) return slot;
  if (Sprite boss = PaintBossIcon(name)) return boss;
  IconCanvas canvas(Icon_Size, Icon_Size);
  if (auto money = TryParseEnum<MoneyType>(name)) {
    Money(canvas, *money);
  } else if (size_t cut = name.rfind('_'); cut != std::string_view::npos) {
    // The cut is at the last underscore, so a type name may itself contain one. A name with an
    // underscore never reaches Symbol, even when its type is unknown.
    auto type = TryParseEnum<UpgradeType>(name.substr(0, cut));
    auto idx = NumberAfter(name.substr(cut + 1));
    if (!type || !idx || *idx < 1 || *idx > 99) return nullptr;
    Numbered(canvas, *type, *idx);
  } else if (!Symbol(canvas, name)) {
    return nullptr;
  }
  // Take moves the bitmap out, so the canvas must not be used after this.
  return std::make_shared<const engine::Bitmap>(canvas.Take());
}

}  // namespace bw
