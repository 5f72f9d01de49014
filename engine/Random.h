#pragma once
// Injectable randomness: game code draws through IRandom so that a seeded scene repeats
// exactly. The mapping from raw bits to ranges is our own, so results are the same with
// every standard library.
#include <cstdint>
#include <memory>

namespace bw::engine {

/// A source of random numbers for game rules.
class IRandom {
 public:
  virtual ~IRandom() = default;
  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  virtual int Range(int minInclusive, int maxExclusive) = 0;
  /// Uniform float in [minInclusive, maxInclusive] (the bounds may come in either order).
  virtual float Range(float minInclusive, float maxInclusive) = 0;
  /// Uniform float in [0, 1].
  virtual float Value01() = 0;
};

/// xoshiro256** seeded through splitmix64: fast, small state, identical on every platform.
class SeededRandom final : public IRandom {
 public:
  explicit SeededRandom(uint64_t seed = 0x5eed);
  void Seed(uint64_t seed);
  uint64_t NextU64();

  int Range(int minInclusive, int maxExclusive) override;
  float Range(float minInclusive, float maxInclusive) override;
  float Value01() override;

 private:
  uint64_t s_[4]{};
};

/// A generator seeded from the device (for play, not for tests).
std::unique_ptr<IRandom> MakeTimeSeededRandom();

}  // namespace bw::engine
