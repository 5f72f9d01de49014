/*
 * Reads parts, frames and weapon mounts out of figure documents, and scales or mirrors finished
 * figures. ReadFigureParts filters parts by tag and resolves their colours through a
 * ColorResolver, which tries the entry's overrides, then the chosen palette, then "Common".
 * ReadFigureFrames takes the figure's own frames or else those of a shared motion. ScaleFigure and
 * FlipFigure change a figure in place and cover parts, poses and mounts together, so they belong
 * after the reading. Bad input is reported through the JsonReader nearest to the faulty value.
 */
#include "art/ArtReader.h"

#include <cmath>

#include "art/ArtLibrary.h"

namespace bw {

using engine::Color;
using engine::JsonReader;
using engine::SpriteShape;
using engine::Vec2;
using nlohmann::json;

// Leaves `out` untouched when it returns false, so Lookup can try the text as a hex colour first
// and then go on to treat it as a name.
bool ParseHexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 255, so the six-digit form gives an opaque colour.
  uint8_t v[4] = {0, 0, 0, 255};
  // `i` stands just before a pair of digits. In "#1a2b3c", i = 0 reads "1a" into v[0] as 26 and i
  // = 2 reads "2b" into v[1] as 43.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    int b = 0;
    for (size_t k = 1; k <= 2; ++k) {
      const char c = text[i + k];
      int d = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : -1;
      if (d < 0) return false;
      b = b * 16 + d;
    }
    v[i / 2] = uint8_t(b);
  }
  out = Color::Rgb8(v[0], v[1], v[2], v[3]);
  return true;
}

// Keeps a pointer to the palettes, not a copy, so the document must outlive the resolver.
ColorResolver::ColorResolver(const json& palettes, std::string palettesFile, std::string palette)
    : palettes_(&palettes), palettesFile_(std::move(palettesFile)), palette_(std::move(palette)) {}

// Stores the texts without resolving them. A wrong colour name is therefore reported when a part
// uses it, not here.
void ColorResolver::SetOverrides(const JsonReader& colors) {
  if (!colors.Value().is_object()) colors.Fail("expected an object of colour names");
  for (const auto& [k, v] : colors.Value().items()) {
    if (!v.is_string()) colors.FailAt(k, "expected a colour name or \"#rrggbb\"");
    overrides_[k] = v.get<std::string>();
  }
}

bool ColorResolver::Lookup(const std::string& name, Color& out, int depth) const {
  if (ParseHexColor(name, out)) return true;
  // Ends loops such as two palette colours naming each other. Names are followed at depths 0 to 4;
  // a hex colour is still accepted at depth 5, because that test comes first.
  if (depth > 4) return false;
  if (auto it = overrides_.find(name); it != overrides_.end()) {
    // The entry's names point into the palettes (so "claw": "claw" is fine).
    ColorResolver plain(*palettes_, palettesFile_, palette_);
    return plain.Lookup(it->second, out, depth + 1);
  }
  // The first palette holding the name as text decides. If that text leads nowhere the lookup
  // fails, without trying "Common" for the original name. A missing palette is skipped.
  for (const std::string& p : {palette_, std::string("Common")}) {
    auto pal = palettes_->find(p);
    if (pal == palettes_->end() || !pal->is_object()) continue;
    auto c = pal->find(name);
    if (c != pal->end() && c->is_string()) {
      // A palette colour may name another one of the same palettes (not the entry's).
      ColorResolver plain(*palettes_, palettesFile_, palette_);
      return plain.Lookup(c->get<std::string>(), out, depth + 1);
    }
  }
  return false;
}

Color ColorResolver::Named(const std::string& name, const JsonReader& where) const {
  Color c;
  if (!Lookup(name, c, 0)) {
    where.Fail("unknown colour \"" + name + "\" (not in the entry, the \"" + palette_ +
               "\" palette or \"Common\", and not \"#rrggbb\")");
  }
  return c;
}

namespace {

SpriteShape ParseShape(const JsonReader& p) {
  static const std::map<std::string, SpriteShape> shapes = {
      {"rect", SpriteShape::Rect},     {"round", SpriteShape::RoundedRect},
      {"circle", SpriteShape::Circle}, {"ellipse", SpriteShape::Ellipse},
      {"arc", SpriteShape::Arc},       {"poly", SpriteShape::Polygon},
      {"line", SpriteShape::Line}};
  const std::string s = p.RequireString("shape");
  auto it = shapes.find(s);
  if (it == shapes.end()) {
    p.FailAt("shape",
             "unknown shape \"" + s + "\" (rect, round, circle, ellipse, arc, poly, line)");
  }
  return it->second;
}

// Lets a description write one number for both axes: 0.5 means (0.5, 0.5). Part sizes and pose
// scales both use this.
Vec2 ReadSize(const JsonReader& p, const std::string& key, Vec2 fallback) {
  if (!p.Has(key)) return fallback;
  if (p.At(key).Value().is_number()) {
    const float d = p.At(key).Value().get<float>();
    return {d, d};
  }
  return p.Vector2(key, fallback);
}

std::vector<Vec2> ReadPoints(const JsonReader& p) {
  std::vector<Vec2> pts;
  JsonReader list = p.At("points");
  if (!list.IsArray()) list.Fail("expected a list of [x, y] points");
  for (size_t i = 0; i < list.Size(); ++i) {
    const json& v = list.At(i).Value();
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      list.At(i).Fail("expected [x, y]");
    pts.push_back({v[0].get<float>(), v[1].get<float>()});
  }
  return pts;
}

// `defaultLine` and `defaultWidth` are the figure's outline settings, used where the part gives
// none of its own.
ArtPart ReadPart(const JsonReader& p, const ColorResolver& colors, const std::string& defaultLine,
                 float defaultWidth) {
  ArtPart out;
  engine::SpritePart& sp = out.part;
  sp.shape = ParseShape(p);
  sp.offset = p.Vector2("at", {});
  sp.size = ReadSize(p, "size", {0.2f, 0.2f});
  // A rounded rectangle without "r" gets a quarter of its shorter side: 0.4 x 0.2 gives a radius
  // of 0.05. This needs `size` to be read first.
  sp.radius = p.Float(
      "r", sp.shape == SpriteShape::RoundedRect ? std::min(sp.size.x, sp.size.y) * 0.25f : 0.0f);
  sp.rotationDeg = p.Float("rot", 0.0f);
  // The pair is start and sweep, not start and end: [90, 180] runs from 90 to 270 degrees.
  if (p.Has("arc")) {
    Vec2 a = p.Vector2("arc", {0, 360});
    sp.startDeg = a.x;
    sp.sweepDeg = a.y;
  }
  if (sp.shape == SpriteShape::Polygon || sp.shape == SpriteShape::Line) {
    sp.points = ReadPoints(p);
    if (sp.points.size() < (sp.shape == SpriteShape::Line ? 2u : 3u))
      p.FailAt("points", "too few points");
  }
  sp.color = colors.Named(p.RequireString("fill"), p.At("fill"));
  // "alpha" multiplies the colour's own alpha instead of replacing it, so a half-transparent
  // palette colour with "alpha": 0.5 ends at about a quarter.
  sp.color.a *= p.Float("alpha", 1.0f);
  // A line has no outline of its own: its stroke takes the fill colour, and "lw" is stored in
  // `outlineWidth` as the thickness of the line itself.
  if (sp.shape == SpriteShape::Line) {
    sp.outlineWidth = p.Float("lw", 3.0f);
  } else {
    const std::string line = p.String("line", defaultLine);
    if (!line.empty() && line != "none") {
      // When the outline name came from the figure's default, there is no "line" field to point
      // at, so an unknown colour is reported at the part.
      sp.outlineColor = colors.Named(line, p.Has("line") ? p.At("line") : p);
      sp.outlineWidth = p.Float("lw", defaultWidth);
    }
  }
  out.group = p.String("group", "");
  // "weapon" may be a plain true or false, or name the kind. A kind implies that the part is a
  // weapon.
  if (p.Has("weapon") && p.At("weapon").Value().is_string()) {
    out.weaponKind = p.RequireString("weapon");
    if (out.weaponKind != "staff" && out.weaponKind != "sword")
      p.FailAt("weapon", "expected true, \"staff\" or \"sword\"");
    out.weapon = true;
  } else {
    out.weapon = p.Bool("weapon", false);
  }
  return out;
}

// Offset and pivot are distances and grow with the figure; turn and scale factors are relative and
// stay the same.
void ScalePose(ArtPose& pose, float s) {
  pose.offset = pose.offset * s;
  pose.pivot = pose.pivot * s;
}

// Mirroring left and right negates the x distances and also reverses the direction of the turn.
void FlipPose(ArtPose& pose) {
  pose.offset.x = -pose.offset.x;
  pose.pivot.x = -pose.pivot.x;
  pose.rotation = -pose.rotation;
}

// A pose without its own "pivot" takes the figure's pivot for that group, with "*" standing for
// the whole figure. A group without one turns about the origin.
ArtFrame ReadFrame(const JsonReader& f, const std::string& name,
                   const std::map<std::string, Vec2>& pivots) {
  ArtFrame frame;
  frame.name = name;
  auto pivotOf = [&](const std::string& g) {
    auto it = pivots.find(g);
    return it == pivots.end() ? Vec2{} : it->second;
  };
  if (f.Has("whole")) frame.whole = ReadPose(f.At("whole"), pivotOf("*"));
  if (f.Has("groups")) {
    JsonReader g = f.At("groups");
    if (!g.Value().is_object()) g.Fail("expected an object of group poses");
    for (const auto& [k, v] : g.Value().items()) frame.groups[k] = ReadPose(g.At(k), pivotOf(k));
  }
  frame.alpha = f.Float("alpha", 1.0f);
  frame.flash = f.Float("flash", 0.0f);
  return frame;
}

}  // namespace

// Fields left out change nothing: an empty object gives no offset, no turn and a scale of 1.
ArtPose ReadPose(const JsonReader& p, Vec2 defaultPivot) {
  if (!p.Value().is_object()) p.Fail("expected a pose object");
  ArtPose pose;
  pose.offset = p.Vector2("at", {});
  pose.rotation = p.Float("rot", 0.0f);
  pose.scale = ReadSize(p, "scale", {1.0f, 1.0f});
  pose.pivot = p.Vector2("pivot", defaultPivot);
  pose.hidden = p.Bool("hidden", false);
  return pose;
}

// Keeps the order of the list, which is the drawing order. "line" and "lw" of the figure become
// the defaults for its parts.
std::vector<ArtPart> ReadFigureParts(const JsonReader& figure, const ColorResolver& colors,
                                     const std::set<std::string>& tags) {
  std::vector<ArtPart> parts;
  JsonReader list = figure.At("parts");
  if (!list.IsArray()) list.Fail("expected a list of parts");
  const std::string line = figure.String("line", "outline");
  const float width = figure.Float("lw", 2.5f);
  for (size_t i = 0; i < list.Size(); ++i) {
    JsonReader p = list.At(i);
    if (!p.Value().is_object()) p.Fail("expected a part object");
    const std::string tag = p.String("tag", "");
    if (!tag.empty()) {
      // "!name" shows the part only when the entry does not have the tag.
      const bool negate = tag[0] == '!';
      const bool has = tags.count(negate ? tag.substr(1) : tag) != 0;
      // With the tag "hat" set, "hat" gives has = true, negate = false and is kept, while "!hat"
      // gives true for both and is skipped. Without the tag the results swap.
      if (has == negate) continue;
    }
    parts.push_back(ReadPart(p, colors, line, width));
  }
  return parts;
}

// Chooses one of three sources: the figure's own "frames", which win even if a motion is named
// too, a shared motion, or a single "still" frame when there is neither. Pivots are read first
// because the frames of either list need them as defaults.
std::vector<ArtFrame> ReadFigureFrames(const JsonReader& figure, const JsonReader& motions) {
  std::map<std::string, Vec2> pivots;
  if (figure.Has("pivots")) {
    JsonReader pv = figure.At("pivots");
    if (!pv.Value().is_object()) pv.Fail("expected an object of group pivots");
    for (const auto& [k, v] : pv.Value().items()) pivots[k] = pv.Vector2(k, {});
  }
  std::vector<ArtFrame> frames;
  if (figure.Has("frames")) {
    JsonReader list = figure.At("frames");
    if (!list.IsArray() || list.Size() == 0) list.Fail("expected a list of frames");
    for (size_t i = 0; i < list.Size(); ++i) {
      frames.push_back(ReadFrame(list.At(i), list.At(i).RequireString("name"), pivots));
    }
    return frames;
  }
  if (!figure.Has("motion")) return {ArtFrame{"still", {}, {}, 1.0f, 0.0f}};
  const std::string motion = figure.RequireString("motion");
  JsonReader all = motions.At("motions");
  if (!all.Has(motion)) figure.FailAt("motion", "unknown motion \"" + motion + "\"");
  // This shared list fixes the frame numbers: a name's position in it becomes the frame's index
  // for figures that use a motion, whatever order the motion itself is written in.
  JsonReader order = motions.At("frames");
  // A motion lists frames by name; "extends" takes the frames it does not list from another.
  std::vector<JsonReader> chain;
  for (std::string m = motion; !m.empty();) {
    // Allows a chain of five motions at most. The limit also stops motions that extend each other
    // in a circle, which would otherwise never end.
    if (!all.Has(m) || chain.size() > 4) all.Fail("bad motion chain at \"" + m + "\"");
    chain.push_back(all.At(m));
    m = chain.back().String("extends", "");
  }
  for (size_t i = 0; i < order.Size(); ++i) {
    const std::string name = order.At(i).Value().get<std::string>();
    bool found = false;
    // The chain starts with the figure's own motion, so its version of a frame wins and the
    // extended motions just fill the gaps.
    for (const JsonReader& m : chain) {
      if (m.Has(name)) {
        frames.push_back(ReadFrame(m.At(name), name, pivots));
        found = true;
        break;
      }
    }
    if (!found) {
      // A frame that no motion lists repeats the first frame under its own name. Leaving it out
      // would shift the numbers of the frames after it.
      ArtFrame copy = frames.empty() ? ArtFrame{} : frames.front();
      copy.name = name;
      frames.push_back(copy);
    }
  }
  return frames;
}

// Lengths grow by `s`, outline widths by its square root: at s = 4 a size of 0.5 becomes 2, but an
// outline of 2.5 becomes 5. `s` must not be negative.
void ScaleFigure(ArtFigure& figure, float s) {
  if (s == 1.0f) return;
  for (ArtPart& p : figure.parts) {
    engine::SpritePart& sp = p.part;
    sp.offset = sp.offset * s;
    sp.size = sp.size * s;
    sp.radius *= s;
    for (Vec2& v : sp.points) v = v * s;
    // Outlines grow a little with the figure so a boss keeps its weight.
    sp.outlineWidth *= std::sqrt(s);
  }
  for (ArtFrame& f : figure.frames) {
    ScalePose(f.whole, s);
    for (auto& [g, pose] : f.groups) ScalePose(pose, s);
  }
  for (auto& [kind, mount] : figure.weaponMounts) {
    mount.grip = mount.grip * s;
    mount.tip = mount.tip * s;
  }
}

void FlipFigure(ArtFigure& figure) {
  for (ArtPart& p : figure.parts) {
    engine::SpritePart& sp = p.part;
    sp.offset.x = -sp.offset.x;
    sp.rotationDeg = -sp.rotationDeg;
    for (Vec2& v : sp.points) v.x = -v.x;
    // Mirroring turns an angle a into 180 - a, so the old end becomes the new start and the sweep
    // keeps its sign. An arc from 0 over 90 degrees becomes one from 90 to 180.
    sp.startDeg = 180.0f - sp.startDeg - sp.sweepDeg;
  }
  for (ArtFrame& f : figure.frames) {
    FlipPose(f.whole);
    for (auto& [g, pose] : f.groups) FlipPose(pose);
  }
  for (auto& [kind, mount] : figure.weaponMounts) {
    mount.grip.x = -mount.grip.x;
    mount.tip.x = -mount.tip.x;
  }
}

// A figure without "weaponMounts" gives an empty map. The kinds are taken as written, without a
// check against known names.
std::map<std::string, ArtWeaponMount> ReadWeaponMounts(const JsonReader& figure) {
  std::map<std::string, ArtWeaponMount> mounts;
  if (!figure.Has("weaponMounts")) return mounts;
  JsonReader all = figure.At("weaponMounts");
  if (!all.Value().is_object()) all.Fail("expected an object of weapon mounts");
  for (const auto& [kind, v] : all.Value().items()) {
    JsonReader m = all.At(kind);
    if (!m.Value().is_object()) m.Fail("expected {\"group\", \"grip\", \"tip\"}");
    ArtWeaponMount mount{m.String("group", ""), m.Vector2("grip", {}), m.Vector2("tip", {})};
    // The step from grip to tip gives the held item its direction and length, which two equal
    // points cannot do.
    if (mount.grip.x == mount.tip.x && mount.grip.y == mount.tip.y)
      m.Fail("the grip and the tip are the same point");
    mounts[kind] = mount;
  }
  return mounts;
}

}  // namespace bw
