#pragma once
// The component kinds of the magic templates (assets/templates/Skills/): the ten magics and
// their children, the animation-event listener, and "ShapeSprite", a sprite of flat shapes.
#include "engine/templates/ComponentRegistry.h"

namespace bw {

/// Adds "PlayerSkill1" … "PlayerSkill10", "PlayerSkill4_2", "PlayerSkill8_2",
/// "PlayerSkill10_2", "PlayerSkillAnimationEventListener" and "ShapeSprite" to `registry`.
void RegisterSkillKinds(engine::ComponentRegistry& registry);

/// The engine's kinds, the art's "ArtSprite" and the skill kinds (built once).
const engine::ComponentRegistry& SkillRegistry();

}  // namespace bw
