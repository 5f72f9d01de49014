#include "engine/draw/SpanPainter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bw::engine {

void SpanPainter::SetColor(Color color, bool softEdges) {
  r = ToByte(color.r);
  g = ToByte(color.g);
  b = ToByte(color.b);
  a = ToByte(color.a);
  opaque = 0xFF000000u | (r << 16) | (g << 8) | b;
  soft = softEdges;
}

#if defined(__SSE2__)
namespace {
// Blends four pixels at once in 16-bit lanes, one lane a channel, with the same arithmetic
// as SpanPainter::Blend, so the result is the same to the bit. `source` holds the colour
// as four lanes (blue, green, red, 255) twice.
void BlendFour(uint32_t* pixels, __m128i source, const uint32_t* alpha) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i half = _mm_set1_epi16(128);
  auto blendTwo = [&](__m128i under, uint32_t a0, uint32_t a1) {
    __m128i al = _mm_set_epi16(short(a1), short(a1), short(a1), short(a1), short(a0), short(a0),
                               short(a0), short(a0));
    __m128i v =
        _mm_add_epi16(_mm_mullo_epi16(under, _mm_sub_epi16(full, al)), _mm_mullo_epi16(source, al));
    v = _mm_add_epi16(v, half);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  };
  __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
  __m128i lo = blendTwo(_mm_unpacklo_epi8(px, zero), alpha[0], alpha[1]);
  __m128i hi = blendTwo(_mm_unpackhi_epi8(px, zero), alpha[2], alpha[3]);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_packus_epi16(lo, hi));
}
}  // namespace
#endif

void SpanPainter::FillMasked(int x, int y, const uint8_t* coverage, int count) {
  if (y < 0 || y >= height || a == 0) return;
  int x0 = std::max(x, 0), x1 = std::min(x + count, width);
  uint32_t* row = Row(y);
  if (maskAlphaFor != a) {  // the alpha of each coverage value in this colour
    for (uint32_t c = 0; c < 256; ++c) maskAlpha[c] = (c * a + 127) / 255;
    maskAlphaFor = a;
  }
  // Most of a line's mask is the empty space between and around glyphs: it is skipped eight
  // pixels at a time. Blending by 0 keeps a pixel exactly and by 255 gives the opaque colour,
  // so the pixels of a group with ink are blended without a test each.
#if defined(__SSE2__)
  const __m128i source = _mm_set1_epi64x(
      int64_t((uint64_t(255) << 48) | (uint64_t(r) << 32) | (uint64_t(g) << 16) | uint64_t(b)));
#endif
  int i = x0;
  for (; i + 8 <= x1; i += 8) {
    const uint8_t* group = coverage + (i - x);
    uint64_t eight;
    std::memcpy(&eight, group, sizeof eight);
    if (eight == 0) continue;
    uint32_t alpha[8];
    for (int k = 0; k < 8; ++k) alpha[k] = maskAlpha[group[k]];
#if defined(__SSE2__)
    BlendFour(row + i, source, alpha);
    BlendFour(row + i + 4, source, alpha + 4);
#else
    for (int k = 0; k < 8; ++k) Blend(row[i + k], alpha[k]);
#endif
  }
  for (; i < x1; ++i) {
    uint32_t c = coverage[i - x];
    if (c != 0) Blend(row[i], maskAlpha[c]);
  }
}

}  // namespace bw::engine
