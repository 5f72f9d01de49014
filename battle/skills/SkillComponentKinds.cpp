/*
 * Registers the skill components under the names templates use and reads their settings from JSON.
 * Kinds with settings get a builder that adds the component and then overwrites its defaults; the
 * others are registered by name alone. Helpers in the unnamed namespace read path lists, colours
 * and sprite parts, and report bad data at the key or item concerned. SkillRegistry combines the
 * engine, art and skill kinds in one shared registry, which BuildSkillObjects hands to its
 * template library.
 */
#include "battle/skills/SkillComponentKinds.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "art/ArtSprite.h"
#include "battle/skills/PlayerSkill1.h"
#include "battle/skills/PlayerSkill10.h"
#include "battle/skills/PlayerSkill2.h"
#include "battle/skills/PlayerSkill3.h"
#include "battle/skills/PlayerSkill4.h"
#include "battle/skills/PlayerSkill5.h"
#include "battle/skills/PlayerSkill6.h"
#include "battle/skills/PlayerSkill7.h"
#include "battle/skills/PlayerSkill8.h"
#include "battle/skills/PlayerSkill9.h"
#include "battle/skills/PlayerSkillAnimationEventListener.h"
#include "engine/render/SpriteRenderer.h"

namespace bw {

using engine::GameObject;
using engine::JsonReader;

namespace {

// A missing key gives an empty list, but a key that is present must hold an array of strings.
// Items keep their JSON order.
std::vector<std::string> StringList(const JsonReader& j, const std::string& key) {
  std::vector<std::string> out;
  if (!j.Has(key)) return out;
  const JsonReader list = j.At(key);
  if (!list.IsArray()) j.FailAt(key, "expected an array of object paths");
  for (size_t i = 0; i < list.Size(); ++i) {
    const JsonReader item = list.At(i);
    if (!item.Value().is_string()) item.Fail("expected an object path");
    out.push_back(item.Value().get<std::string>());
  }
  return out;
}

// "#rrggbb" or "#rrggbbaa".
engine::Color ParseColor(const JsonReader& j, const std::string& key, engine::Color fallback) {
  if (!j.Has(key)) return fallback;
  const std::string s = j.String(key, "");
  // Checks the length and every digit before converting, because strtoul reports no error by
  // itself: it would read a pair such as "g0" as 0.
  const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!ok) j.FailAt(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", not \"" + s + "\"");
  // Converts the two hex digits at an offset: for "#ff8000", byte(1) is 255, byte(3) is 128 and
  // byte(5) is 0. Cutting out two characters keeps strtoul from running into the next pair, and
  // two digits never exceed 255, so the cast loses nothing.
  auto byte = [&](size_t at) {
    return static_cast<uint8_t>(std::strtoul(s.substr(at, 2).c_str(), nullptr, 16));
  };
  // Offset 7 exists only in the nine-character form; the short form is fully opaque.
  return engine::Color::Rgb8(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
}

// Matches the shape name exactly, including case, and takes a missing key as Rect.
engine::SpriteShape ParseShape(const JsonReader& j) {
  static const std::pair<const char*, engine::SpriteShape> Shapes[] = {
      {"Rect", engine::SpriteShape::Rect},     {"RoundedRect", engine::SpriteShape::RoundedRect},
      {"Circle", engine::SpriteShape::Circle}, {"Ellipse", engine::SpriteShape::Ellipse},
      {"Arc", engine::SpriteShape::Arc},       {"Polygon", engine::SpriteShape::Polygon},
      {"Line", engine::SpriteShape::Line}};
  const std::string s = j.String("shape", "Rect");
  for (const auto& [name, shape] : Shapes) {
    if (s == name) return shape;
  }
  // There is no shape to return at this point, so the function relies on FailAt not returning.
  j.FailAt("shape", "unknown shape \"" + s + "\"");
}

// Every setting is optional: an empty object gives a white 1 by 1 rectangle without an outline.
// The radius falls back to the default that SpritePart itself holds.
engine::SpritePart ReadPart(const JsonReader& j) {
  engine::SpritePart p;
  p.shape = ParseShape(j);
  p.offset = j.Vector2("offset", {});
  p.size = j.Vector2("size", {1.0f, 1.0f});
  p.radius = j.Float("radius", p.radius);
  p.startDeg = j.Float("startDeg", 0.0f);
  p.sweepDeg = j.Float("sweepDeg", 360.0f);
  p.rotationDeg = j.Float("rotation", 0.0f);
  p.color = ParseColor(j, "color", engine::Color::White());
  p.outlineColor = ParseColor(j, "outlineColor", engine::Color::Clear());
  p.outlineWidth = j.Float("outlineWidth", 0.0f);
  if (j.Has("points")) {
    const JsonReader list = j.At("points");
    if (!list.IsArray()) j.FailAt("points", "expected an array of [x, y] points");
    for (size_t i = 0; i < list.Size(); ++i) {
      const JsonReader pt = list.At(i);
      const auto& v = pt.Value();
      // A point needs exactly two numbers: [0.5, 1] is accepted, while [0.5] and [0.5, "1"] fail.
      // The tests come before the reads below, which depend on both elements being there.
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        pt.Fail("expected [x, y]");
      p.points.push_back({v[0].get<float>(), v[1].get<float>()});
    }
  }
  return p;
}

// The tint is set on the whole sprite, apart from the colour each part carries. Parts are appended
// in JSON order, and without the key none are added.
engine::SpriteRenderer& MakeShapeSprite(GameObject& o, const JsonReader& j) {
  auto& sprite = o.AddComponent<engine::SpriteRenderer>();
  sprite.sortingOrder = j.Int("sortingOrder", 0);
  sprite.color = ParseColor(j, "tint", engine::Color::White());
  if (j.Has("parts")) {
    const JsonReader list = j.At("parts");
    if (!list.IsArray()) j.FailAt("parts", "expected an array of shape parts");
    for (size_t i = 0; i < list.Size(); ++i) sprite.parts.push_back(ReadPart(list.At(i)));
  }
  return sprite;
}

// Serves the kinds for which no settings are read here, using the form of Register that takes no
// builder.
template <class T>
void RegisterPlain(engine::ComponentRegistry& r, const std::string& name) {
  r.Register<T>(name);
}

}  // namespace

// Templates refer to components by these strings, so a name changed here must also change in the
// templates that use it.
void RegisterSkillKinds(engine::ComponentRegistry& r) {
  r.Register<PlayerSkill1>("PlayerSkill1", [](GameObject& o, const JsonReader& j) -> PlayerSkill1& {
    auto& s = o.AddComponent<PlayerSkill1>();
    // Passing the member's current value as the fallback keeps the class default when the template
    // leaves the key out. The other builders with single settings do the same.
    s.damageAreaPath = j.String("damageArea", s.damageAreaPath);
    return s;
  });
  RegisterPlain<PlayerSkill2>(r, "PlayerSkill2");
  r.Register<PlayerSkill3>("PlayerSkill3", [](GameObject& o, const JsonReader& j) -> PlayerSkill3& {
    auto& s = o.AddComponent<PlayerSkill3>();
    s.transPartPaths = StringList(j, "transParts");
    return s;
  });
  RegisterPlain<PlayerSkill4>(r, "PlayerSkill4");
  RegisterPlain<PlayerSkill4_2>(r, "PlayerSkill4_2");
  r.Register<PlayerSkill5>("PlayerSkill5", [](GameObject& o, const JsonReader& j) -> PlayerSkill5& {
    auto& s = o.AddComponent<PlayerSkill5>();
    s.minX = j.Float("minX", s.minX);
    s.maxX = j.Float("maxX", s.maxX);
    // Compared after both reads, so a single overridden bound is tested against the other's
    // default: a minX of 9 alone fails against the default maxX of 8.5. The order matters because
    // the right-moving wave starts at minX and the left-moving one at maxX.
    if (s.minX >= s.maxX) j.FailAt("maxX", "must be greater than minX");
    return s;
  });
  RegisterPlain<PlayerSkill6>(r, "PlayerSkill6");
  RegisterPlain<PlayerSkill7>(r, "PlayerSkill7");
  RegisterPlain<PlayerSkill8>(r, "PlayerSkill8");
  RegisterPlain<PlayerSkill8_2>(r, "PlayerSkill8_2");
  r.Register<PlayerSkill9>("PlayerSkill9", [](GameObject& o, const JsonReader& j) -> PlayerSkill9& {
    auto& s = o.AddComponent<PlayerSkill9>();
    s.createEffectPath = j.String("createEffect", s.createEffectPath);
    s.beamPath = j.String("beam", s.beamPath);
    return s;
  });
  r.Register<PlayerSkill10>("PlayerSkill10",
                            [](GameObject& o, const JsonReader& j) -> PlayerSkill10& {
                              auto& s = o.AddComponent<PlayerSkill10>();
                              s.pillarPaths = StringList(j, "pillars");
                              return s;
                            });
  RegisterPlain<PlayerSkill10_2>(r, "PlayerSkill10_2");
  RegisterPlain<PlayerSkillAnimationEventListener>(r, "PlayerSkillAnimationEventListener");
  // This kind has no class of its own: it adds an ordinary SpriteRenderer and fills it with shapes
  // from the JSON.
  r.Register<engine::SpriteRenderer>("ShapeSprite", MakeShapeSprite);
}

const engine::ComponentRegistry& SkillRegistry() {
  // A function-local static is initialised on the first call, once even if several threads arrive
  // together. Callers share the same const registry, so kinds cannot be added through the returned
  // reference.
  static const engine::ComponentRegistry registry = [] {
    engine::ComponentRegistry r;
    r.RegisterEngineKinds();
    RegisterArtComponents(r);  // the magics draw the art's effect entries
    RegisterSkillKinds(r);
    return r;
  }();
  return registry;
}

}  // namespace bw
