#include "engine/render/SpanPainter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace bw::engine {

void SpanPainter::SetColor(Color color, bool softEdges) {
  r = ToByte(color.r);
  g = ToByte(color.g);
  b = ToByte(color.b);
  a = ToByte(color.a);
  opaque = 0xFF000000u | (r << 16) | (g << 8) | b;
  soft = softEdges;
}

void SpanPainter::FillMasked(int x, int y, const uint8_t* coverage, int count) {
  if (y < 0 || y >= height || a == 0) return;
  int x0 = std::max(x, 0), x1 = std::min(x + count, width);
  uint32_t* row = Row(y);
  // Most of a line's mask is the empty space between and around glyphs: it is skipped eight
  // pixels at a time. Blending by 0 keeps a pixel exactly and by 255 gives the opaque colour,
  // so the pixels of a group with ink are blended without a test each.
  int i = x0;
  for (; i + 8 <= x1; i += 8) {
    const uint8_t* group = coverage + (i - x);
    uint64_t eight;
    std::memcpy(&eight, group, sizeof eight);
    if (eight == 0) continue;
    for (int k = 0; k < 8; ++k) Blend(row[i + k], (uint32_t(group[k]) * a + 127) / 255);
  }
  for (; i < x1; ++i) {
    uint32_t c = coverage[i - x];
    if (c != 0) Blend(row[i], (c * a + 127) / 255);
  }
}

}  // namespace bw::engine
