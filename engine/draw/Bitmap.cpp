/*
 * Stores pixels as r, g, b, a bytes in one row-by-row array, with reads and writes checked against
 * the picture's bounds.
 */
#include "engine/draw/Bitmap.h"

#include <algorithm>
#include <cstddef>

namespace bw::engine {

Bitmap::Bitmap(int width, int height, Rgba8 fill)
    : width(std::max(0, width)), height(std::max(0, height)) {
  // Uses the clamped members, not the parameters, which may be negative; widening first keeps the
  // product from overflowing int.
  bytes.resize(static_cast<size_t>(this->width) * static_cast<size_t>(this->height) * 4);
  for (size_t i = 0; i < bytes.size(); i += 4) {
    bytes[i] = fill.r;
    bytes[i + 1] = fill.g;
    bytes[i + 2] = fill.b;
    bytes[i + 3] = fill.a;
  }
}

Rgba8 Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  // In a picture 10 wide, (3, 2) is pixel 23 and starts at byte 92.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]};
}

void Bitmap::Set(int x, int y, Rgba8 p) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  bytes[i] = p.r;
  bytes[i + 1] = p.g;
  bytes[i + 2] = p.b;
  bytes[i + 3] = p.a;
}

}  // namespace bw::engine
