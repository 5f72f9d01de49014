// Designs of the magic sounds, the enemy hit variants and the advanced-stage music.
#include "engine/audio/GameSounds.h"

#include <array>
#include <charconv>

#include "engine/audio/SynthVoices.h"

namespace bw::engine {

namespace {

constexpr Envelope Snap{0.001f, 0.04f, 0.3f, 0.08f};
constexpr Envelope Swell{0.06f, 0.08f, 0.7f, 0.15f};
constexpr Envelope Ring{0.002f, 0.1f, 0.4f, 0.3f};

// The character of one magic family: a tone, its sweep and a noise colour.
struct Family {
  // Also shapes the impact and child sounds, though Impact swaps a saw for a sine.
  Waveform wave;
  float castFrom, castTo;  // Hz
  float impactFrom, impactTo;
  float noiseLow, noiseHigh;  // band of the noise layer (0: open)
  float noiseVolume;
  // Used by Cast alone; 0 also sets the vibrato depth to 0.
  float vibratoHz;
  // Impact and Child ignore this and use fixed short times.
  float length;  // seconds of the cast
};

// 1 fire, 2 blade, 3 thorns, 4 lightning, 5 water, 6 rock, 7 stars, 8 light, 9 laser, 10 flame.
constexpr std::array<Family, 10> Families{{
    {Waveform::Saw, 180, 420, 160, 40, 1800, 0, 0.8f, 0.0f, 0.20f},
    {Waveform::Triangle, 900, 1800, 2400, 1200, 9000, 2500, 0.5f, 0.0f, 0.16f},
    {Waveform::Triangle, 220, 520, 300, 90, 2200, 300, 0.6f, 0.0f, 0.18f},
    {Waveform::Square, 1600, 300, 2200, 400, 12000, 3000, 0.6f, 40.0f, 0.14f},
    {Waveform::Sine, 300, 600, 500, 150, 1400, 200, 0.8f, 6.0f, 0.30f},
    {Waveform::Sine, 120, 60, 140, 35, 900, 0, 0.9f, 0.0f, 0.24f},
    {Waveform::Sine, 1200, 2400, 1800, 2600, 0, 6000, 0.15f, 12.0f, 0.18f},
    {Waveform::Sine, 660, 880, 1320, 1320, 14000, 5000, 0.2f, 5.0f, 0.32f},
    {Waveform::Saw, 200, 1600, 900, 700, 0, 4000, 0.2f, 30.0f, 0.28f},
    {Waveform::Saw, 90, 160, 120, 50, 2600, 200, 0.9f, 0.0f, 0.26f},
}};

// Layers a tone sweeping from castFrom to castTo over noise at half the family's volume and 80% of
// its length. For fire that is a 0.20 s tone with 0.16 s of noise at volume 0.4.
SoundDesign Cast(const Family& f, uint32_t seed) {
  SoundDesign d;
  SynthVoice tone = Tone(f.wave, 0, f.length, f.castFrom, f.castTo, 0.35f, Swell);
  tone.lowpassHz = 5000;
  tone.vibratoHz = f.vibratoHz;
  tone.vibratoSemitones = f.vibratoHz > 0 ? 0.8f : 0.0f;
  d.voices = {
      tone, Noise(0, f.length * 0.8f, f.noiseVolume * 0.5f, f.noiseLow, f.noiseHigh, Swell, seed)};
  return d;
}

SoundDesign Impact(const Family& f, uint32_t seed) {
  SoundDesign d;
  // Fire, laser and flame are the saw families, so their impacts get a sine body; the others keep
  // their own wave.
  SynthVoice body = Tone(f.wave == Waveform::Saw ? Waveform::Sine : f.wave, 0, 0.08f, f.impactFrom,
                         f.impactTo, 0.6f, Ring);
  body.lowpassHz = 6000;
  d.voices = {body, Noise(0, 0.06f, f.noiseVolume, f.noiseLow, f.noiseHigh, Snap, seed)};
  return d;
}

SoundDesign Child(const Family& f, uint32_t seed) {
  SoundDesign d;
  // The impact sweep raised by half, followed at 0.04 s by a sine falling to castTo, which
  // overlaps the first voice by 0.01 s. For blade that is 3600 to 1800 Hz, then 2250 to 1800 Hz.
  SynthVoice a = Tone(f.wave, 0, 0.05f, f.impactFrom * 1.5f, f.impactTo * 1.5f, 0.3f, Snap);
  SynthVoice b = Tone(Waveform::Sine, 0.04f, 0.08f, f.castTo * 1.25f, f.castTo, 0.25f, Ring);
  a.lowpassHz = b.lowpassHz = 7000;
  d.voices = {a, b, Noise(0, 0.04f, f.noiseVolume * 0.6f, f.noiseLow, f.noiseHigh, Snap, seed)};
  return d;
}

// A steady driving loop for the advanced stages: minor chords, bass and drums at 140 bpm.
SoundDesign AdvancedMusic() {
  SoundDesign d;
  const float beat = 60.0f / 140.0f;
  // Four bars of four beats: 16 * 60 / 140 is about 6.86 seconds.
  d.length = beat * 16.0f;
  d.loop = true;
  d.peak = 0.6f;
  constexpr std::array<int, 4> roots{-5, -9, -2, -7};
  // Each noise voice takes the next seed. A bar uses six, so the loop runs through 31 to 54 and
  // sounds the same on every build.
  uint32_t seed = 31;
  for (int bar = 0; bar < 4; ++bar) {
    const int root = roots[static_cast<size_t>(bar)];
    const float t0 = beat * 4.0f * static_cast<float>(bar);
    // Root, minor third and fifth, an octave down; the first bar plays -17, -14 and -10.
    for (int n : {0, 3, 7}) {
      const float hz = NoteHz(root + n - 12);
      d.voices.push_back(
          Tone(Waveform::Triangle, t0, beat * 3.6f, hz, hz, 0.07f, {0.2f, 0.3f, 0.7f, 0.5f}));
    }
    for (int e = 0; e < 8; ++e) {
      // Eighth notes two octaves below the root, with every fourth one raised an octave: in the
      // first bar -29 three times, then -17.
      const float hz = NoteHz(root - 24 + ((e % 4) == 3 ? 12 : 0));
      SynthVoice bass = Tone(Waveform::Saw, t0 + beat * 0.5f * static_cast<float>(e), beat * 0.35f,
                             hz, hz, 0.2f, Snap);
      bass.lowpassHz = 600;
      d.voices.push_back(bass);
    }
    for (int b = 0; b < 4; ++b) {
      const float t = t0 + beat * static_cast<float>(b);
      d.voices.push_back(Tone(Waveform::Sine, t, 0.06f, 160.0f, 45.0f, 0.5f, Snap));
      // Falls on the second and fourth beats, while the shorter noise below sits halfway between
      // beats.
      if (b % 2 == 1) d.voices.push_back(Noise(t, 0.05f, 0.2f, 4500.0f, 900.0f, Snap, seed++));
      d.voices.push_back(Noise(t + beat * 0.5f, 0.02f, 0.1f, 0, 7000.0f, Snap, seed++));
    }
  }
  return d;
}

// "Magic<n><Kind>" -> (n, kind).
bool ParseMagicName(std::string_view name, int* num, MagicSoundKind* kind) {
  constexpr std::string_view prefix = "Magic";
  if (name.substr(0, prefix.size()) != prefix) return false;
  name.remove_prefix(prefix.size());
  const char* first = name.data();
  // A sign or leading zeros are accepted here, so "Magic04Cast" means magic 4, and "Magic-1Cast"
  // parses but is refused by the range check in MagicSoundDesign. num may be written even when the
  // suffix then fails, so it counts only after a true result.
  auto [ptr, ec] = std::from_chars(first, first + name.size(), *num);
  if (ec != std::errc() || ptr == first) return false;
  // The whole remainder must match, so "Magic3Casts" is refused.
  const std::string_view rest(ptr, static_cast<size_t>(first + name.size() - ptr));
  if (rest == "Cast")
    *kind = MagicSoundKind::Cast;
  else if (rest == "Impact")
    *kind = MagicSoundKind::Impact;
  else if (rest == "Child")
    *kind = MagicSoundKind::Child;
  else
    return false;
  return true;
}

}  // namespace

std::optional<SoundDesign> MagicSoundDesign(int magicNum, MagicSoundKind kind) {
  if (magicNum < 1 || magicNum > static_cast<int>(Families.size())) return std::nullopt;
  const Family& f = Families[static_cast<size_t>(magicNum - 1)];
  // Three seeds per magic, one per kind, so no two magic sounds share one: magic 1 uses 103 to
  // 105, magic 10 uses 130 to 132.
  const auto seed = static_cast<uint32_t>(100 + magicNum * 3 + static_cast<int>(kind));
  switch (kind) {
    case MagicSoundKind::Cast:
      return Cast(f, seed);
    case MagicSoundKind::Impact:
      return Impact(f, seed);
    case MagicSoundKind::Child:
      return Child(f, seed);
  }
  return std::nullopt;
}

std::string MagicSoundName(int magicNum, MagicSoundKind kind) {
  // The order must follow MagicSoundKind, whose value is the index, and the words must match those
  // ParseMagicName accepts. The magic number is not checked here.
  static constexpr std::array<const char*, 3> Kinds{"Cast", "Impact", "Child"};
  return "Magic" + std::to_string(magicNum) + Kinds[static_cast<size_t>(kind)];
}

std::optional<SoundDesign> GameSoundDesign(std::string_view name) {
  // Presets are tried first, so a preset name would win over any name handled below.
  if (auto preset = SoundPresetByName(name)) return PresetDesign(*preset);
  int num = 0;
  MagicSoundKind kind{};
  if (ParseMagicName(name, &num, &kind)) return MagicSoundDesign(num, kind);
  if (name == "EnemyHit2" || name == "EnemyHit3") {
    // The two variants share one recipe; the third has brighter noise and a higher starting tone
    // than the second.
    const bool second = name == "EnemyHit2";
    SoundDesign d;
    d.voices = {Noise(0, 0.03f, 0.6f, second ? 1800.0f : 3500.0f, 120, Snap, second ? 41u : 43u),
                Tone(Waveform::Sine, 0, 0.04f, second ? 180.0f : 260.0f, 70, 0.6f, Snap)};
    return d;
  }
  if (name == "MusicAdvanced") return AdvancedMusic();
  return std::nullopt;
}

bool IsMusicSound(std::string_view name) {
  if (auto preset = SoundPresetByName(name)) return IsMusicPreset(*preset);
  // A new music bed outside the presets must be added both here and in GameSoundDesign.
  return name == "MusicAdvanced";
}

}  // namespace bw::engine
