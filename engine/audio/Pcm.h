#pragma once
// Sound samples in memory: signed 16-bit, interleaved when there is more than one channel.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bw::engine {

/// A block of PCM samples with its rate and channel count.
struct PcmClip {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;

  bool Empty() const { return samples.empty() || channels <= 0 || sampleRate <= 0; }
  size_t FrameCount() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
  double DurationSeconds() const {
    return sampleRate > 0 ? double(FrameCount()) / double(sampleRate) : 0.0;
  }
};

}  // namespace bw::engine
