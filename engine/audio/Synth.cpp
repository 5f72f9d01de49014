/*
 * Renders voice descriptions into one block of 16-bit mono PCM. Each voice runs through an
 * oscillator or noise, a low-pass, a high-pass, then volume and envelope, and is added to a shared
 * buffer of doubles, so overlapping voices can exceed full scale without clipping. Only once the
 * last voice is in does a pass find the peak, scale the mix down if needed and convert it to
 * integers.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bw::engine {

namespace {

constexpr double Two_Pi = 2.0 * std::numbers::pi;

// The release fades from the level reached at `hold`, not from sustain, so a note cut off during
// its attack does not jump. With attack 0.1, hold 0.05 and release 0.08 the fade starts at 0.5 and
// is at 0.25 when t is 0.09.
double EnvelopeLevel(const Envelope& e, double t, double hold) {
  auto adsr = [&](double x) {
    if (x < e.attack) return e.attack > 0 ? x / e.attack : 1.0;
    x -= e.attack;
    if (x < e.decay) return 1.0 - (1.0 - e.sustain) * (e.decay > 0 ? x / e.decay : 1.0);
    return double(e.sustain);
  };
  if (t < hold) return adsr(t);
  double atRelease = adsr(hold);
  double r = t - hold;
  if (e.release <= 0 || r >= e.release) return 0.0;
  return atRelease * (1.0 - r / e.release);
}

double Oscillator(Waveform wave, double phase, float duty) {
  switch (wave) {
    case Waveform::Sine:
      return std::sin(phase * Two_Pi);
    case Waveform::Square:
      return phase < duty ? 1.0 : -1.0;
    case Waveform::Saw:
      return 2.0 * phase - 1.0;
    case Waveform::Triangle:
      return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Waveform::Noise:
      return 0.0;  // handled by the caller
  }
  return 0.0;
}

// Adds one voice into the mix buffer (wrapping past the end when looping).
void MixVoice(const SynthVoice& v, std::vector<double>& mix, int sampleRate, bool loop) {
  double total = double(v.hold) + double(v.env.release);
  auto count = size_t(total * sampleRate);
  auto first = size_t(std::max(0.0f, v.start) * float(sampleRate));
  double phase = 0.0;
  double low = 0.0, highLow = 0.0;
  // A coefficient of 1 passes the input through unchanged; for the high-pass, 0 skips the stage.
  double lowA = v.lowpassHz > 0 ? 1.0 - std::exp(-Two_Pi * v.lowpassHz / sampleRate) : 1.0;
  double highA = v.highpassHz > 0 ? 1.0 - std::exp(-Two_Pi * v.highpassHz / sampleRate) : 0.0;
  // The xorshift steps below would never leave a zero state.
  uint32_t rng = v.seed != 0 ? v.seed : 1;
  double held = 0.0;
  double ratio = v.freqStart > 0 ? double(v.freqEnd) / double(v.freqStart) : 1.0;
  for (size_t i = 0; i < count; ++i) {
    double t = double(i) / sampleRate;
    // A glide from 400 to 100 Hz passes 200 Hz at half time.
    double freq = v.freqStart * std::pow(ratio, t / total);
    if (v.vibratoHz > 0) {
      freq *= std::pow(2.0, v.vibratoSemitones / 12.0 * std::sin(Two_Pi * v.vibratoHz * t));
    }
    double prevPhase = phase;
    // Summing the phase, rather than deriving it from t, keeps the wave continuous while the pitch
    // changes.
    phase += freq / sampleRate;
    phase -= std::floor(phase);
    double s;
    if (v.wave == Waveform::Noise) {
      // A phase below the previous one means a period has just ended.
      bool next = v.freqStart <= 0 || phase < prevPhase;
      if (next) {
        rng ^= rng << 13;
        rng ^= rng >> 17;
        rng ^= rng << 5;
        held = double(rng) / 2147483647.5 - 1.0;
      }
      s = held;
    } else {
      s = Oscillator(v.wave, phase, v.duty);
    }
    low += lowA * (s - low);
    s = low;
    if (highA > 0) {
      highLow += highA * (s - highLow);
      s -= highLow;
    }
    s *= v.volume * EnvelopeLevel(v.env, t, v.hold);
    size_t at = first + i;
    if (at >= mix.size()) {
      if (!loop || mix.empty()) break;
      at %= mix.size();
    }
    mix[at] += s;
  }
}

}  // namespace

float NoteHz(int semitonesFromA4) { return float(440.0 * std::pow(2.0, semitonesFromA4 / 12.0)); }

PcmClip RenderSound(const SoundDesign& design, int sampleRate) {
  PcmClip clip;
  clip.sampleRate = sampleRate;
  clip.channels = 1;
  double length = design.length;
  if (length <= 0) {
    for (const SynthVoice& v : design.voices) {
      length = std::max(length, double(v.start + v.hold + v.env.release));
    }
  }
  std::vector<double> mix(size_t(std::max(0.0, length) * sampleRate), 0.0);
  if (mix.empty()) return clip;
  for (const SynthVoice& v : design.voices) MixVoice(v, mix, sampleRate, design.loop);
  double peak = 0.0;
  for (double s : mix) peak = std::max(peak, std::fabs(s));
  // Quiet mixes are not raised. A mix peak of 1.6 with a design peak of 0.8 gives a gain of 0.5.
  double gain = peak > design.peak ? design.peak / peak : 1.0;
  clip.samples.resize(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    double s = std::clamp(mix[i] * gain, -1.0, 1.0);
    clip.samples[i] = int16_t(std::lround(s * 32767.0));
  }
  return clip;
}

PcmClip RenderPreset(SoundPreset preset, int sampleRate) {
  return RenderSound(PresetDesign(preset), sampleRate);
}

}  // namespace bw::engine
