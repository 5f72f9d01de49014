#pragma once
// Short builders for the voices the sound designs are written with.
#include <cstdint>

#include "engine/audio/Synth.h"

namespace bw::engine {

/// A tone sweeping from f0 to f1 Hz over its hold time.
inline SynthVoice Tone(Waveform wave, float start, float hold, float f0, float f1, float volume,
                       Envelope env = {}) {
  SynthVoice v;
  v.wave = wave;
  v.start = start;
  v.hold = hold;
  v.freqStart = f0;
  v.freqEnd = f1;
  v.volume = volume;
  v.env = env;
  return v;
}

/// Filtered noise; the seed fixes its samples.
inline SynthVoice Noise(float start, float hold, float volume, float lowpass, float highpass,
                        Envelope env = {}, uint32_t seed = 7) {
  SynthVoice v = Tone(Waveform::Noise, start, hold, 0, 0, volume, env);
  v.lowpassHz = lowpass;
  v.highpassHz = highpass;
  v.seed = seed;
  return v;
}

}  // namespace bw::engine
