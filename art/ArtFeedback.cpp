/*
 * Reads damage number styles from JSON and turns a style into its show animation.
 * ReadDamageNumberStyle parses the file for one kind and rejects values the animation cannot use;
 * GetDamageNumberStyle keeps the three packaged styles in a static array; MakeDamageTextClip
 * relies on the checked times to place its keys in order.
 */
#include "art/ArtFeedback.h"

#include <array>
#include <fstream>
#include <sstream>

#include "art/ArtLibrary.h"
#include "art/ArtReader.h"

namespace bw {

namespace {

// These strings are the keys looked up under "damageNumbers", so they must match the JSON.
const char* KindName(DamageNumberKind kind) {
  switch (kind) {
    case DamageNumberKind::Normal:
      return "normal";
    case DamageNumberKind::Critical:
      return "critical";
    case DamageNumberKind::SuperCritical:
      return "superCritical";
  }
  return "normal";
}

}  // namespace

DamageNumberStyle ReadDamageNumberStyle(const std::filesystem::path& file, DamageNumberKind kind) {
  const std::string name = file.filename().string();
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ArtError(name + ": cannot open the file");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw ArtError(name + ": not valid JSON: " + e.what());
  }
  engine::JsonReader root(doc, name);
  engine::JsonReader numbers = root.At("damageNumbers");
  engine::JsonReader s = numbers.At(KindName(kind));
  DamageNumberStyle style;
  if (!ParseHexColor(s.RequireString("color"), style.color))
    s.FailAt("color", "expected \"#rrggbb\"");
  // The struct's defaults are passed as the fallback values.
  style.size = s.Float("size", style.size);
  style.popScale = s.Float("popScale", style.popScale);
  style.popSeconds = s.Float("popSeconds", style.popSeconds);
  // Rise and show time come from the parent object, so all three kinds share them.
  style.riseUnits = numbers.Float("riseUnits", style.riseUnits);
  style.showSeconds = numbers.Float("showSeconds", style.showSeconds);
  if (style.size < 18.0f) s.FailAt("size", "damage numbers are never smaller than 18");
  // Checked once both times are read. A pop at 0.3 in a show of 0.3 is refused, because the clip
  // needs time after the peak to settle.
  if (style.popScale < 1.0f || style.popSeconds <= 0.0f || style.popSeconds >= style.showSeconds) {
    s.Fail("the pop must scale up (popScale >= 1) and peak inside the show time");
  }
  return style;
}

DamageNumberStyle GetDamageNumberStyle(DamageNumberKind kind) {
  // Filled on the first call. If reading throws, the array stays uninitialised and the next call
  // tries again. The entries must follow the enum's order, as the kind is used as the index.
  static const std::array<DamageNumberStyle, 3> styles = [] {
    const auto file = ArtLibrary::DefaultRoot() / "feedback.json";
    return std::array<DamageNumberStyle, 3>{
        ReadDamageNumberStyle(file, DamageNumberKind::Normal),
        ReadDamageNumberStyle(file, DamageNumberKind::Critical),
        ReadDamageNumberStyle(file, DamageNumberKind::SuperCritical)};
  }();
  return styles[size_t(kind)];
}

engine::AnimationClip MakeDamageTextClip(const DamageNumberStyle& style) {
  engine::AnimationClip clip;
  clip.name = "DamageTextShow";
  clip.length = style.showSeconds;
  const float p = style.popSeconds, end = style.showSeconds;
  for (engine::TrackProperty prop :
       {engine::TrackProperty::ScaleX, engine::TrackProperty::ScaleY}) {
    engine::TransformTrack t;
    t.property = prop;
    // The settling key lies 40% of the way from the peak to the end: with p = 0.1 and end = 0.3
    // the keys fall at 0, 0.1, 0.18 and 0.3.
    t.curve.keys = {{0.0f, 0.6f}, {p, style.popScale}, {p + (end - p) * 0.4f, 1.0f}, {end, 1.0f}};
    clip.tracks.push_back(t);
  }
  engine::TransformTrack rise;
  rise.path = "Text";
  rise.property = engine::TrackProperty::PositionY;
  rise.curve.keys = {{0.0f, 0.0f}, {end, style.riseUnits}};
  clip.tracks.push_back(rise);
  clip.Normalize();
  return clip;
}

}  // namespace bw
