#include "engine/render/SpanPainter.h"

#include <algorithm>
#include <cstddef>

namespace bw::engine {

void SpanPainter::SetColor(Color color, bool softEdges) {
  r = ToByte(color.r);
  g = ToByte(color.g);
  b = ToByte(color.b);
  a = ToByte(color.a);
  opaque = 0xFF000000u | (r << 16) | (g << 8) | b;
  soft = softEdges;
}

void SpanPainter::Fill(int x, int y, int count, float coverage) {
  if (y < 0 || y >= height) return;
  int x0 = std::max(x, 0), x1 = std::min(x + count, width);
  if (x1 <= x0) return;
  if (!soft) coverage = coverage >= 0.5f ? 1.0f : 0.0f;
  uint32_t alpha = coverage >= 0.999f ? a : uint32_t(coverage * float(a) + 0.5f);
  if (alpha == 0) return;
  uint32_t* row = Row(y);
  if (alpha == 255) {
    std::fill(row + x0, row + x1, opaque);
    return;
  }
  for (int i = x0; i < x1; ++i) Blend(row[i], alpha);
}

void SpanPainter::FillMasked(int x, int y, const uint8_t* coverage, int count) {
  if (y < 0 || y >= height || a == 0) return;
  int x0 = std::max(x, 0), x1 = std::min(x + count, width);
  uint32_t* row = Row(y);
  for (int i = x0; i < x1; ++i) {
    uint32_t c = coverage[i - x];
    if (c == 0) continue;
    uint32_t alpha = (c * a + 127) / 255;
    if (alpha == 255) {
      row[i] = opaque;
    } else if (alpha != 0) {
      Blend(row[i], alpha);
    }
  }
}

uint32_t* SpanPainter::Row(int y) const {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) +
                                     std::ptrdiff_t(y) * pitch);
}

// Two channels at a time, 16 bits each: red and blue, then alpha and green. Each lane holds
// at most 255 * 255, and (v + 128 + ((v + 128) >> 8)) >> 8 is v / 255 rounded.
void SpanPainter::Blend(uint32_t& pixel, uint32_t alpha) const {
  const uint32_t keep = 255 - alpha;
  auto divide = [](uint32_t v) {
    v += 0x00800080u;
    return ((v + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  };
  uint32_t rb = divide((pixel & 0x00FF00FFu) * keep + ((r << 16) | b) * alpha);
  uint32_t ag = divide(((pixel >> 8) & 0x00FF00FFu) * keep + ((255u << 16) | g) * alpha);
  pixel = rb | (ag << 8);
}

}  // namespace bw::engine
