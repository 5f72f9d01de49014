#pragma once
// The look of battle feedback that is not a figure: damage numbers by hit kind (colour, text
// size and the pop of their show animation) read from assets/art/feedback.json.
#include <filesystem>

#include "engine/Geometry.h"
#include "engine/anim/AnimationClip.h"

namespace bw {

enum class DamageNumberKind { Normal, Critical, SuperCritical };

/// How one kind of damage number is drawn.
struct DamageNumberStyle {
  engine::Color color = engine::Color::White();
  float size = 26.0f;        // text size in canvas units at rest
  float popScale = 1.0f;     // scale at the top of the pop
  float popSeconds = 0.1f;   // time to the top of the pop
  float riseUnits = 0.35f;   // world units the number floats up while shown
  float showSeconds = 0.3f;  // length of the show animation
};

/// The kind of a hit from its two flags (super-critical wins).
inline DamageNumberKind DamageNumberKindOf(bool critical, bool superCritical) {
  return superCritical ? DamageNumberKind::SuperCritical
         : critical    ? DamageNumberKind::Critical
                       : DamageNumberKind::Normal;
}

/// The style of a kind from the packaged feedback.json (read once).
DamageNumberStyle GetDamageNumberStyle(DamageNumberKind kind);
/// Reads the styles of `file`; ArtError naming the file and field on bad data.
DamageNumberStyle ReadDamageNumberStyle(const std::filesystem::path& file, DamageNumberKind kind);

/// The "DamageTextShow" clip of a style: scale from 0.6 up to the pop and back to 1 on the
/// object itself ("" path), and a rise in y of its child "Text" (the object's own position is
/// where the battle puts the number, so it is left alone).
engine::AnimationClip MakeDamageTextClip(const DamageNumberStyle& style);

}  // namespace bw
