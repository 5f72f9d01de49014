#pragma once
// The readers of the art description format: colours by name, parts, poses and frames, and
// the whole-figure operations (scale, mirror) the library applies to entries.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "art/ArtFigure.h"
#include "engine/templates/JsonReader.h"

namespace bw {

/// Turns colour names into colours: the entry's own names first, then the area palette,
/// then the "Common" palette, then a "#rrggbb[aa]" literal.
class ColorResolver {
 public:
  ColorResolver(const nlohmann::json& palettes, std::string palettesFile, std::string palette);
  /// The entry's "colors" object (name -> colour name or literal).
  void SetOverrides(const engine::JsonReader& colors);
  /// The colour for `name`; `where` names the field in errors.
  engine::Color Named(const std::string& name, const engine::JsonReader& where) const;

 private:
  bool Lookup(const std::string& name, engine::Color& out, int depth) const;

  const nlohmann::json* palettes_;
  std::string palettesFile_;
  std::string palette_;
  std::map<std::string, std::string> overrides_;
};

/// The parts of a figure description (its "parts" list), without those whose "tag" is not
/// in `tags`.
std::vector<ArtPart> ReadFigureParts(const engine::JsonReader& figure, const ColorResolver& colors,
                                     const std::set<std::string>& tags);
/// The frames of a figure: its own "frames" list, or the standard frames of its "motion"
/// (with the figure's "pivots" for the groups). A figure with neither has one still frame.
std::vector<ArtFrame> ReadFigureFrames(const engine::JsonReader& figure,
                                       const engine::JsonReader& motions);
ArtPose ReadPose(const engine::JsonReader& pose, engine::Vec2 defaultPivot);

/// The figure's "weaponMounts" ({kind: {"group", "grip", "tip"}}); empty when it has none.
std::map<std::string, ArtWeaponMount> ReadWeaponMounts(const engine::JsonReader& figure);

/// Scales the whole figure (parts and poses) about its origin.
void ScaleFigure(ArtFigure& figure, float scale);
/// Mirrors the figure left to right.
void FlipFigure(ArtFigure& figure);

}  // namespace bw
