// The designs of the game's named sounds and music beds.
#include <array>
#include <utility>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthVoices.h"

namespace bw::engine {

namespace {

constexpr Envelope Pluck{0.002f, 0.08f, 0.3f, 0.12f};
constexpr Envelope Soft{0.01f, 0.1f, 0.6f, 0.2f};
constexpr Envelope Pad{0.3f, 0.4f, 0.7f, 0.6f};
constexpr Envelope Drum{0.001f, 0.05f, 0.2f, 0.1f};

// One chord of a music bed: its root in semitones from A4 and whether it is minor.
struct Chord {
  int root;
  bool minor;
};

// PresetDesign fills this by position, so reordering the fields changes every music bed. bpm and
// arpPerBeat are divisors and must not be 0.
struct MusicStyle {
  float bpm;
  std::array<Chord, 4> chords;  // one per bar of four beats
  Waveform arpWave;
  float arpLowpass;
  int arpPerBeat;  // 2: eighths, 4: sixteenths
  bool drums;
  float padVolume;
};

// Writes four bars, one per chord, as separate voices with absolute start times. Every style lasts
// 16 beats, so 120 bpm gives a loop of 8 seconds and 90 bpm about 10.67.
SoundDesign MusicBed(const MusicStyle& style) {
  SoundDesign d;
  float beat = 60.0f / style.bpm;
  d.length = beat * 16.0f;
  d.loop = true;
  d.peak = 0.6f;
  // Counted up for each noise voice, so the hits differ from one another yet the bed is the same
  // each time it is built. A bed with drums uses 11 to 34.
  uint32_t seed = 11;
  for (int bar = 0; bar < 4; ++bar) {
    Chord c = style.chords[size_t(bar)];
    // Root, third, fifth and octave; the third is 3 semitones up for minor and 4 for major. A
    // minor chord on 0 gives 0, 3, 7, 12. The pad uses the first three, the arpeggio all four.
    std::array<int, 4> notes{c.root, c.root + (c.minor ? 3 : 4), c.root + 7, c.root + 12};
    float barStart = beat * 4.0f * float(bar);
    // Pad: the triad held over the bar.
    for (int i = 0; i < 3; ++i) {
      float hz = NoteHz(notes[size_t(i)] - 12);
      // Held for 3.6 of the 4 beats, so the hold ends before the next chord starts.
      SynthVoice v = Tone(Waveform::Triangle, barStart, beat * 3.6f, hz, hz, style.padVolume, Pad);
      v.vibratoHz = 4.5f;
      v.vibratoSemitones = 0.05f;
      d.voices.push_back(v);
    }
    // Bass on every beat.
    for (int b = 0; b < 4; ++b) {
      // Two octaves below the root, moving up to the fifth on the third beat.
      float hz = NoteHz(c.root - 24 + (b == 2 ? 7 : 0));
      SynthVoice v =
          Tone(Waveform::Saw, barStart + beat * float(b), beat * 0.6f, hz, hz, 0.22f, Soft);
      v.lowpassHz = 500.0f;
      d.voices.push_back(v);
    }
    // Arpeggio up and down the chord.
    static constexpr std::array<int, 8> Pattern{0, 1, 2, 3, 2, 1, 2, 1};
    // With 2 steps per beat the eight-step pattern fills the bar once, with 4 it runs twice; the
    // modulo below wraps it.
    int steps = 4 * style.arpPerBeat;
    float step = beat / float(style.arpPerBeat);
    for (int s = 0; s < steps; ++s) {
      float hz = NoteHz(notes[size_t(Pattern[size_t(s) % Pattern.size()])]);
      SynthVoice v =
          Tone(style.arpWave, barStart + step * float(s), step * 0.5f, hz, hz, 0.16f, Pluck);
      v.lowpassHz = style.arpLowpass;
      v.duty = 0.3f;
      d.voices.push_back(v);
    }
    // Skips the rest of this bar's body, so any layer meant for drumless beds must be added above
    // this line.
    if (!style.drums) continue;
    for (int b = 0; b < 4; ++b) {
      float t = barStart + beat * float(b);
      d.voices.push_back(Tone(Waveform::Sine, t, 0.06f, 150.0f, 45.0f, 0.5f, Drum));
      // Off-beat noise, half a beat after each low drum.
      d.voices.push_back(Noise(t + beat * 0.5f, 0.02f, 0.12f, 0, 6000.0f, Drum, seed++));
      if (b % 2 == 1) d.voices.push_back(Noise(t, 0.05f, 0.2f, 4000.0f, 900.0f, Drum, seed++));
    }
  }
  return d;
}

// Notes of a short fanfare, each `gap` apart; the last rings longer.
SoundDesign Fanfare(std::initializer_list<int> notes, float gap, Waveform wave, float volume) {
  SoundDesign d;
  int i = 0;
  auto n = int(notes.size());
  for (int note : notes) {
    float hz = NoteHz(note);
    bool last = i == n - 1;
    float hold = last ? gap * 3.0f : gap * 0.9f;
    d.voices.push_back(Tone(wave, gap * float(i), hold, hz, hz, volume, Soft));
    d.voices.push_back(
        Tone(Waveform::Sine, gap * float(i), hold, hz * 2, hz * 2, volume * 0.3f, Soft));
    ++i;
  }
  return d;
}

// The one table behind both name lookups and the preset list. The size is written out, so a new
// preset needs it raised here and in All; a missing row would leave an entry with an empty name.
constexpr std::array<std::pair<SoundPreset, std::string_view>, 16> Names{{
    {SoundPreset::ButtonClick, "ButtonClick"},
    {SoundPreset::Hit, "Hit"},
    {SoundPreset::CriticalHit, "CriticalHit"},
    {SoundPreset::Death, "Death"},
    {SoundPreset::CastWhoosh, "CastWhoosh"},
    {SoundPreset::Explosion, "Explosion"},
    {SoundPreset::Coin, "Coin"},
    {SoundPreset::LevelUp, "LevelUp"},
    {SoundPreset::ManaPotion, "ManaPotion"},
    {SoundPreset::Upgrade, "Upgrade"},
    {SoundPreset::Success, "Success"},
    {SoundPreset::Failed, "Failed"},
    {SoundPreset::Result, "Result"},
    {SoundPreset::MusicHome, "MusicHome"},
    {SoundPreset::MusicBattle, "MusicBattle"},
    {SoundPreset::MusicBoss, "MusicBoss"},
}};

// Filled from Names at compile time, so the two cannot drift apart in content or order.
constexpr std::array<SoundPreset, 16> All = [] {
  std::array<SoundPreset, 16> a{};
  for (size_t i = 0; i < Names.size(); ++i) a[i] = Names[i].first;
  return a;
}();

}  // namespace

// The view refers to static storage and stays valid while the program runs.
std::span<const SoundPreset> AllSoundPresets() { return All; }

std::string_view SoundPresetName(SoundPreset preset) {
  for (const auto& [p, name] : Names) {
    if (p == preset) return name;
  }
  // Reached only for a value that has no row in Names.
  return "";
}

std::optional<SoundPreset> SoundPresetByName(std::string_view name) {
  for (const auto& [p, n] : Names) {
    // The match is exact, including upper and lower case.
    if (n == name) return p;
  }
  return std::nullopt;
}

// A new music preset must be listed here, or IsMusicSound will report it as an ordinary sound.
bool IsMusicPreset(SoundPreset preset) {
  return preset == SoundPreset::MusicHome || preset == SoundPreset::MusicBattle ||
         preset == SoundPreset::MusicBoss;
}

// Each case either fills the voices of d or replaces d with a finished fanfare or music bed. A
// value outside the cases yields a default design with nothing added.
SoundDesign PresetDesign(SoundPreset preset) {
  SoundDesign d;
  switch (preset) {
    case SoundPreset::ButtonClick: {
      SynthVoice v =
          Tone(Waveform::Square, 0, 0.012f, 1400, 900, 0.35f, {0.001f, 0.01f, 0.5f, 0.03f});
      v.lowpassHz = 5000;
      d.voices = {v, Noise(0, 0.004f, 0.15f, 8000, 2000, {0.0005f, 0.003f, 0.2f, 0.01f})};
      break;
    }
    case SoundPreset::Hit:
      d.voices = {Noise(0, 0.03f, 0.6f, 2500, 150, Drum),
                  Tone(Waveform::Sine, 0, 0.04f, 220, 80, 0.7f, Drum)};
      break;
    case SoundPreset::CriticalHit:
      // Built like Hit, with longer and louder layers plus a falling square tone that enters 0.01
      // s later.
      d.voices = {Noise(0, 0.05f, 0.7f, 4000, 200, Drum),
                  Tone(Waveform::Sine, 0, 0.06f, 260, 70, 0.8f, Drum),
                  Tone(Waveform::Square, 0.01f, 0.08f, 1200, 500, 0.25f, Pluck)};
      break;
    case SoundPreset::Death: {
      SynthVoice v = Tone(Waveform::Saw, 0, 0.3f, 420, 70, 0.5f, {0.005f, 0.1f, 0.6f, 0.25f});
      v.lowpassHz = 1400;
      v.vibratoHz = 9;
      v.vibratoSemitones = 0.6f;
      d.voices = {v, Noise(0, 0.1f, 0.25f, 900, 0, Soft, 3)};
      break;
    }
    case SoundPreset::CastWhoosh: {
      SynthVoice air = Noise(0, 0.22f, 0.7f, 3200, 500, {0.08f, 0.1f, 0.7f, 0.18f}, 5);
      SynthVoice tone =
          Tone(Waveform::Sine, 0.02f, 0.2f, 300, 900, 0.25f, {0.05f, 0.1f, 0.6f, 0.1f});
      d.voices = {air, tone};
      break;
    }
    case SoundPreset::Explosion: {
      SynthVoice rumble = Noise(0, 0.2f, 0.9f, 1500, 0, {0.002f, 0.15f, 0.5f, 0.6f}, 9);
      rumble.wave = Waveform::Noise;
      // The falling sweep is set on the voice directly, since the arguments passed to Noise give
      // only its band.
      rumble.freqStart = 1800;
      rumble.freqEnd = 120;
      d.voices = {rumble, Tone(Waveform::Sine, 0, 0.15f, 90, 30, 0.9f, {0.002f, 0.1f, 0.6f, 0.4f})};
      break;
    }
    case SoundPreset::Coin: {
      SynthVoice a = Tone(Waveform::Square, 0, 0.06f, NoteHz(14), NoteHz(14), 0.25f, Pluck);
      // Starts just as the first note's hold ends, five semitones higher.
      SynthVoice b = Tone(Waveform::Square, 0.06f, 0.18f, NoteHz(19), NoteHz(19), 0.25f, Pluck);
      a.duty = b.duty = 0.25f;
      d.voices = {a, b};
      break;
    }
    case SoundPreset::LevelUp:
      // A major chord climbing to its octave: 3, then 4, 7 and 12 semitones above it.
      d = Fanfare({3, 7, 10, 15}, 0.09f, Waveform::Triangle, 0.4f);
      break;
    case SoundPreset::ManaPotion: {
      SynthVoice a = Tone(Waveform::Sine, 0, 0.08f, 400, 900, 0.4f, Soft);
      // A second, higher sweep that starts 0.02 s after the first one's hold ends.
      SynthVoice b = Tone(Waveform::Sine, 0.1f, 0.1f, 500, 1200, 0.4f, Soft);
      a.vibratoHz = b.vibratoHz = 18;
      a.vibratoSemitones = b.vibratoSemitones = 1.0f;
      d.voices = {a, b};
      break;
    }
    case SoundPreset::Upgrade:
      d = Fanfare({10, 15}, 0.08f, Waveform::Triangle, 0.4f);
      // Must follow the Fanfare call, which replaces d. The start of 0.08 equals the gap, so the
      // shimmer arrives with the second note.
      d.voices.push_back(Noise(0.08f, 0.2f, 0.08f, 12000, 6000, Soft, 13));
      break;
    case SoundPreset::Success:
      d = Fanfare({3, 7, 10}, 0.12f, Waveform::Square, 0.22f);
      break;
    case SoundPreset::Failed:
      d = Fanfare({-2, -6, -9}, 0.16f, Waveform::Square, 0.22f);
      // Reaches all six voices, the octave layer included, which dulls the falling notes.
      for (SynthVoice& v : d.voices) v.lowpassHz = 1500;
      break;
    case SoundPreset::Result:
      d = Fanfare({-9, -5, -2, 3}, 0.05f, Waveform::Triangle, 0.35f);
      break;
    case SoundPreset::MusicHome:
      // Eighth-note arpeggio without drums at the slowest tempo of the three beds.
      d = MusicBed({90,
                    {{{3, false}, {0, true}, {-4, false}, {-2, false}}},
                    Waveform::Triangle,
                    3000,
                    2,
                    false,
                    0.08f});
      break;
    case SoundPreset::MusicBattle:
      // The same four chords as the home bed, but starting from the minor one, with sixteenths
      // 0.125 s apart and drums.
      d = MusicBed({120,
                    {{{0, true}, {-4, false}, {3, false}, {-2, false}}},
                    Waveform::Square,
                    1800,
                    4,
                    true,
                    0.06f});
      break;
    case SoundPreset::MusicBoss:
      // At 132 bpm the loop lasts about 7.27 seconds, the shortest of the three.
      d = MusicBed({132,
                    {{{-7, true}, {-11, false}, {-2, true}, {0, false}}},
                    Waveform::Saw,
                    1500,
                    4,
                    true,
                    0.07f});
      break;
  }
  return d;
}

}  // namespace bw::engine
