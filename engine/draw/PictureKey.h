#pragma once
// A 64-bit fingerprint of everything a cached picture depends on (its shapes, colours, size on
// the canvas). Equal inputs give equal keys on every run; a change in any input changes the key
// (up to a 64-bit hash collision).
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "engine/Geometry.h"

namespace bw::engine {

/// Builds a picture key from the values it is fed, in order.
class PictureKey {
 public:
  PictureKey() = default;
  explicit PictureKey(uint64_t seed) { Add(seed); }

  PictureKey& Add(uint64_t v) {
    state = (state ^ (v * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    state ^= state >> 29;
    return *this;
  }
  PictureKey& Add(int v) { return Add(uint64_t(uint32_t(v)) | (uint64_t(1) << 40)); }
  PictureKey& Add(bool v) { return Add(uint64_t(v ? 3 : 2)); }
  /// 0 and -0 count as the same value.
  PictureKey& Add(float v) { return Add(uint64_t(std::bit_cast<uint32_t>(v == 0.0f ? 0.0f : v))); }
  PictureKey& Add(Vec2 v) { return Add(v.x).Add(v.y); }
  PictureKey& Add(const Color& c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
  PictureKey& Add(std::span<const Vec2> points) {
    Add(int(points.size()));
    for (Vec2 p : points) Add(p);
    return *this;
  }

  PictureKey& Add(std::string_view text) {
    Add(uint64_t(text.size()));
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
      uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      Add(word);
    }
    uint64_t rest = 0;
    std::memcpy(&rest, text.data() + i, text.size() - i);
    return Add(rest);
  }

  /// The key; never 0 (0 is "no picture").
  uint64_t Value() const {
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return z == 0 ? 1 : z;
  }

 private:
  uint64_t state = 0x6A09E667F3BCC908ull;
};

}  // namespace bw::engine
