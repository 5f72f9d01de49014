#pragma once
// An in-memory RGBA picture, 8 bits per channel, rows top to bottom, no padding.
#include <cstdint>
#include <vector>

namespace bw::engine {

/// One pixel of an Bitmap.
struct Rgba8 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

/// A width x height RGBA picture, used for sprite sources and captured frames.
class Bitmap {
 public:
  Bitmap() = default;
  /// A picture filled with `fill`; negative sizes become 0.
  Bitmap(int width, int height, Rgba8 fill = {});

  int Width() const { return width; }
  int Height() const { return height; }
  bool Empty() const { return width == 0 || height == 0; }
  /// The pixel at (x, y); outside the picture, a transparent black pixel.
  Rgba8 At(int x, int y) const;
  /// Sets the pixel at (x, y); outside the picture nothing happens.
  void Set(int x, int y, Rgba8 p);
  /// The raw bytes, 4 per pixel, row after row.
  const std::vector<uint8_t>& Bytes() const { return bytes; }
  std::vector<uint8_t>& Bytes() { return bytes; }

 private:
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bytes;
};

}  // namespace bw::engine
