#pragma once
// A drawable figure built from an art description: flat shape parts in named groups, and
// frames that pose the groups (offset, turn, scale), fade the figure or flash it white.
// The figure's own space is world units with the origin at its feet (or its centre for
// effects), y up; characters face left, the hero faces right.
#include <map>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"

namespace bw {

/// The standard frame numbers of every character (enemies, bosses, the hero). A figure
/// without a frame of that name shows its first frame instead.
enum class ArtFrameIndex : int {
  Idle1 = 0,
  Idle2 = 1,
  Walk1 = 2,
  Walk2 = 3,
  Walk3 = 4,
  Walk4 = 5,
  Hurt1 = 6,  // squash with the white flash
  Hurt2 = 7,  // squash
  Dead1 = 8,
  Dead2 = 9,
  Dead3 = 10,
  Cast1 = 11,  // hero: staff drawn back
  Cast2 = 12,  // hero: staff thrust forward (the cast frame)
  Slash1 = 13,
  Slash2 = 14,
  Raise = 15,
};

/// How one frame places a group of parts: scaled and turned about `pivot`, then moved.
struct ArtPose {
  engine::Vec2 offset;
  float rotation = 0.0f;  // degrees, counter-clockwise
  engine::Vec2 scale{1.0f, 1.0f};
  engine::Vec2 pivot;
  bool hidden = false;
};

/// One frame: poses by group name, a pose of the whole figure, fade and white flash.
struct ArtFrame {
  std::string name;
  std::map<std::string, ArtPose> groups;
  ArtPose whole;
  float alpha = 1.0f;
  float flash = 0.0f;  // 0 = own colours, 1 = white
};

/// One shape of a figure with the group its frames move it by.
struct ArtPart {
  engine::SpritePart part;
  std::string group;
  bool weapon = false;     // the staff and sword of the hero, hidden by the weapon switch
  std::string weaponKind;  // "staff" or "sword" when the description names it
};

/// Where a figure holds one kind of weapon: the group that moves it, and the points of the
/// hand (the item's origin) and of the tip (the item's (0, 1)) in the figure's space.
struct ArtWeaponMount {
  std::string group;
  engine::Vec2 grip;
  engine::Vec2 tip;
};

/// A complete figure: parts in drawing order and its frames.
class ArtFigure {
 public:
  std::string key;
  std::vector<ArtPart> parts;
  std::vector<ArtFrame> frames;
  /// Weapon kind ("staff", "sword") -> where it is held.
  std::map<std::string, ArtWeaponMount> weaponMounts;
  int sortingOrder = 0;

  int FrameCount() const { return static_cast<int>(frames.size()); }
  /// The index of the frame with that name, or -1.
  int FrameIndex(const std::string& name) const;
  /// The sprite parts of frame `index` (clamped to the frames there are).
  std::vector<engine::SpritePart> BuildFrame(int index, bool showWeapons = true) const;
  /// The rectangle (left, bottom, width, height) the parts of a frame cover.
  engine::RectF Bounds(int index = 0, bool showWeapons = true) const;
};

/// Moves a part by a pose (scale and turn about the pivot, then offset).
void ApplyPose(engine::SpritePart& part, const ArtPose& pose);
/// The outline points of a part in the figure's space (no outline width).
std::vector<engine::Vec2> PartPoints(const engine::SpritePart& part, float detail = 40.0f);

}  // namespace bw
