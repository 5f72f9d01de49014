#pragma once
// Our own sound synthesis: oscillators with envelopes, pitch sweeps and simple filters, mixed
// into PCM. Every sound of the game is described here, no recorded samples are used.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/Pcm.h"

namespace bw::engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

/// Attack, decay and release in seconds; sustain as a level from 0 to 1.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.08f;
};

/// One oscillator note. Its pitch glides exponentially from `freqStart` to `freqEnd` over
/// its whole sounding time (hold plus release). For noise, a positive frequency holds each
/// random value for one period, which gives a coarser, lower rumble.
struct SynthVoice {
  Waveform wave = Waveform::Sine;
  float start = 0.0f;  // seconds from the start of the sound
  float hold = 0.1f;   // seconds until the release begins
  float freqStart = 440.0f;
  float freqEnd = 440.0f;
  float volume = 0.5f;
  Envelope env;
  float duty = 0.5f;        // square waves: the share of the period spent high
  float lowpassHz = 0.0f;   // 0: no filter
  float highpassHz = 0.0f;  // 0: no filter
  float vibratoHz = 0.0f;
  float vibratoSemitones = 0.0f;
  uint32_t seed = 1;  // noise
};

/// A sound: voices mixed together. A looping sound is exactly `length` long and voices that
/// ring past its end continue at its start, so the loop has no seam.
struct SoundDesign {
  std::vector<SynthVoice> voices;
  float length = 0.0f;  // 0: until the last voice has faded
  bool loop = false;
  float peak = 0.8f;  // the loudest sample is scaled to this level when louder
};

/// Mixes the design into mono 16-bit samples.
PcmClip RenderSound(const SoundDesign& design, int sampleRate = 44100);

/// The named sounds of the game.
enum class SoundPreset {
  ButtonClick,
  Hit,
  CriticalHit,
  Death,
  CastWhoosh,
  Explosion,
  Coin,
  LevelUp,
  ManaPotion,
  Upgrade,
  Success,
  Failed,
  Result,
  MusicHome,
  MusicBattle,
  MusicBoss,
};

std::span<const SoundPreset> AllSoundPresets();
std::string_view SoundPresetName(SoundPreset preset);
std::optional<SoundPreset> SoundPresetByName(std::string_view name);
/// Whether the preset is a music bed meant to loop.
bool IsMusicPreset(SoundPreset preset);
SoundDesign PresetDesign(SoundPreset preset);
PcmClip RenderPreset(SoundPreset preset, int sampleRate = 44100);

/// The frequency of a note given in semitones from A4 (440 Hz).
float NoteHz(int semitonesFromA4);

}  // namespace bw::engine
