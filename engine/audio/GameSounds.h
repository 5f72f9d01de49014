#pragma once
// The sounds of the game beyond the named presets: a cast, an impact and a child-strike
// sound for each of the ten magics, extra enemy hit variants and the music bed of the
// advanced stages. All are synthesised from descriptions, like the presets.
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/Synth.h"

namespace bw::engine {

/// The three sounds of one magic.
enum class MagicSoundKind { Cast, Impact, Child };

/// The design of a magic's sound (magic 1 to 10); nothing for other numbers.
std::optional<SoundDesign> MagicSoundDesign(int magicNum, MagicSoundKind kind);
/// The clip name of a magic's sound: "Magic3Cast", "Magic3Impact", "Magic3Child".
std::string MagicSoundName(int magicNum, MagicSoundKind kind);

/// Any sound by name: a preset ("Hit", "MusicHome"), a magic sound ("Magic4Child"),
/// "EnemyHit2", "EnemyHit3" or "MusicAdvanced". Nothing for unknown names.
std::optional<SoundDesign> GameSoundDesign(std::string_view name);
/// Whether a named sound is a music bed meant to loop.
bool IsMusicSound(std::string_view name);

}  // namespace bw::engine
