/*
 * Turns a 64-bit seed into a repeatable stream of integers and floats. Seeding expands the seed
 * into four state words, and each draw reads a result from that state before moving it on. Both
 * Range overloads and Value01 take their bits from NextU64, so the order and number of calls
 * decide what every later call returns.
 */
#include "engine/Random.h"

#include <chrono>

namespace bw::engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// k must lie in 1 to 63, since a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

SeededRandom::SeededRandom(uint64_t seed) { Seed(seed); }

void SeededRandom::Seed(uint64_t seed) {
  // SplitMix advances its by-value seed on each call, so the four words come from different inputs
  // and cannot all be zero, a state the generator could never leave.
  for (auto& word : s_) word = SplitMix(seed);
}

uint64_t SeededRandom::NextU64() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, because INT_MIN to INT_MAX would overflow an int subtraction.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  // limit is a multiple of span; for a span of 10 the six highest 64-bit values are redrawn.
  uint64_t x = NextU64();
  while (x >= limit) x = NextU64();
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(x % span));
}

float SeededRandom::Value01() {
  // 24 random bits over 2^24 steps, both ends reachable.
  const uint32_t bits = static_cast<uint32_t>(NextU64() >> 40);
  // Dividing by 2^24 - 1 makes the largest draw exactly 1.
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float SeededRandom::Range(float minInclusive, float maxInclusive) {
  const float t = Value01();
  const float v = minInclusive + (maxInclusive - minInclusive) * t;
  // Guard the float rounding so the result stays within the bounds.
  const float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
  const float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
  return v < lo ? lo : (v > hi ? hi : v);
}

std::unique_ptr<IRandom> MakeTimeSeededRandom() {
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return std::make_unique<SeededRandom>(static_cast<uint64_t>(now));
}

}  // namespace bw::engine
