#pragma once
// The sounds of the magics, played through the scene's sound system when there is one.
#include "ui/SoundSystem.h"

namespace bw::skill_sound {

/// The cast sound of magic `num`.
inline void Cast(int num, bool longDelay = false) {
  if (SoundSystem* s = SoundSystem::Inst()) s->PlayAttackSound(num, longDelay);
}
/// The impact sound of magic `num`.
inline void Impact(int num, bool longDelay = false) {
  if (SoundSystem* s = SoundSystem::Inst()) s->PlayAttackSound2(num, longDelay);
}
/// The child-strike sound of magic `num`.
inline void Child(int num, bool longDelay = false) {
  if (SoundSystem* s = SoundSystem::Inst()) s->PlayAttackSound3(num, longDelay);
}

}  // namespace bw::skill_sound
