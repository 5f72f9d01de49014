#include "engine/draw/PictureBlit.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace bw::engine {

namespace {

// v / 255 rounded, two 16-bit lanes at a time (the arithmetic of SpanPainter::Blend).
inline uint32_t DivideLanes(uint32_t v) {
  v += 0x00800080u;
  return ((v + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

inline uint32_t Over(uint32_t under, uint32_t src) {
  const uint32_t keep = 255 - (src >> 24);
  uint32_t rb = DivideLanes((under & 0x00FF00FFu) * keep);
  uint32_t ag = DivideLanes(((under >> 8) & 0x00FF00FFu) * keep);
  return (rb | (ag << 8)) + src;
}

#if defined(__SSE2__)
// Four pixels at once, the same arithmetic as Over.
inline __m128i OverFour(__m128i under, __m128i src) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  // Each pixel's alpha in all four of its lanes.
  __m128i alpha = _mm_srli_epi32(src, 24);
  alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
  __m128i alphaLo = _mm_unpacklo_epi32(alpha, alpha), alphaHi = _mm_unpackhi_epi32(alpha, alpha);
  auto scale = [&](__m128i px, __m128i a) {
    __m128i v = _mm_add_epi16(_mm_mullo_epi16(px, _mm_sub_epi16(full, a)), half);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  };
  __m128i lo = scale(_mm_unpacklo_epi8(under, zero), alphaLo);
  __m128i hi = scale(_mm_unpackhi_epi8(under, zero), alphaHi);
  return _mm_add_epi8(_mm_packus_epi16(lo, hi), src);
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// Eight pixels at once where the processor has AVX2 (chosen when the program runs), the
// same arithmetic as Over, so the pixels are the same to the bit. The last group of fewer
// than eight is read and written through a mask.
#define BW_BLIT_AVX2 1
__attribute__((target("avx2"))) inline __m256i OverEight(__m256i under, __m256i src) {
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
  const __m256i half = _mm256_set1_epi16(128);
  // Each pixel's alpha in the four 16-bit lanes of its channels (pixels 0-1 and 2-3 of each
  // half, as unpacking splits them).
  const __m256i lowAlpha = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1,
                                            3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
  const __m256i highAlpha =
      _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1, 11,
                       -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
  auto scale = [&](__m256i px, __m256i a) __attribute__((target("avx2"))) {
    __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(px, _mm256_sub_epi16(full, a)), half);
    return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
  };
  __m256i lo = scale(_mm256_unpacklo_epi8(under, zero), _mm256_shuffle_epi8(src, lowAlpha));
  __m256i hi = scale(_mm256_unpackhi_epi8(under, zero), _mm256_shuffle_epi8(src, highAlpha));
  return _mm256_add_epi8(_mm256_packus_epi16(lo, hi), src);
}

__attribute__((target("avx2"))) inline __m256i FirstEight(int count) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

__attribute__((target("avx2"))) void BlendRowAvx2(uint32_t* dst, const uint32_t* src, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), OverEight(d, s));
  }
  if (i < count) {
    const __m256i mask = FirstEight(count - i);
    auto* to = reinterpret_cast<int*>(dst + i);
    __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), mask);
    _mm256_maskstore_epi32(to, mask, OverEight(_mm256_maskload_epi32(to, mask), s));
  }
}

__attribute__((target("avx2"))) void BlendSolidAvx2(uint32_t* dst, uint32_t colour, int count) {
  const __m256i s = _mm256_set1_epi32(int(colour));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), OverEight(d, s));
  }
  if (i < count) {
    const __m256i mask = FirstEight(count - i);
    auto* to = reinterpret_cast<int*>(dst + i);
    _mm256_maskstore_epi32(to, mask, OverEight(_mm256_maskload_epi32(to, mask), s));
  }
}

const bool Has_Avx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

#if defined(__SSE2__)
// The first `count` (0..4) lanes set.
inline __m128i FirstLanes(int count) {
  const __m128i lane = _mm_set_epi32(3, 2, 1, 0);
  return _mm_cmplt_epi32(lane, _mm_set1_epi32(count));
}
#endif

// Blends `count` pixels of `src` onto `dst`. Blending a clear pixel (0: premultiplied)
// keeps what is under it exactly, so a last group of fewer than four is blended as four with
// clear pixels after it, where `srcRoom` pixels may be read from `src` and `dstRoom`
// written from `dst`.
void BlendRow(uint32_t* dst, const uint32_t* src, int count, size_t srcRoom, int dstRoom) {
  int i = 0;
#if defined(BW_BLIT_AVX2)
  if (Has_Avx2) return BlendRowAvx2(dst, src, count);
#endif
#if defined(__SSE2__)
  for (; i + 4 <= count; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), OverFour(d, s));
  }
  if (i < count && size_t(i) + 4 <= srcRoom && i + 4 <= dstRoom) {
    __m128i s = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)),
                              FirstLanes(count - i));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), OverFour(d, s));
    return;
  }
#else
  (void)srcRoom;
  (void)dstRoom;
#endif
  for (; i < count; ++i) dst[i] = Over(dst[i], src[i]);
}

// std::fill_n compiles to one pixel a store here; a background is a row of these.
void FillRow(uint32_t* dst, uint32_t colour, int count) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i c = _mm_set1_epi32(int(colour));
  for (; i + 8 <= count; i += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), c);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), c);
  }
  for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), c);
#endif
  for (; i < count; ++i) dst[i] = colour;
}

// One colour blended over `count` pixels; the last group as in BlendRow.
void BlendSolid(uint32_t* dst, uint32_t colour, int count, int dstRoom) {
  int i = 0;
#if defined(BW_BLIT_AVX2)
  if (Has_Avx2) return BlendSolidAvx2(dst, colour, count);
#endif
#if defined(__SSE2__)
  const __m128i s = _mm_set1_epi32(int(colour));
  for (; i + 4 <= count; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), OverFour(d, s));
  }
  if (i < count && i + 4 <= dstRoom) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                     OverFour(d, _mm_and_si128(s, FirstLanes(count - i))));
    return;
  }
#else
  (void)dstRoom;
#endif
  for (; i < count; ++i) dst[i] = Over(dst[i], colour);
}

}  // namespace

void BlitPicture(const Picture& picture, const PixelTarget& target, int x, int y, int clipX0,
                 int clipY0, int clipX1, int clipY1) {
  if (!target.pixels || picture.width <= 0 || picture.height <= 0) return;
  clipX0 = std::max(clipX0, 0);
  clipY0 = std::max(clipY0, 0);
  clipX1 = std::min(clipX1, target.width);
  clipY1 = std::min(clipY1, target.height);
  const int left = x + picture.originX, top = y + picture.originY;
  const int row0 = std::max(0, clipY0 - top), row1 = std::min(picture.height, clipY1 - top);
  const int from = clipX0 - left, to = clipX1 - left;  // the clip in picture columns
  const int rowRoom = target.width - left;  // pixels of a target row from the picture's left
  if (picture.rowRuns.size() != size_t(picture.height) + 1) return;
  for (int r = row0; r < row1; ++r) {
    auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target.pixels) +
                                            std::ptrdiff_t(top + r) * target.pitch) +
                left;
    for (uint32_t k = picture.rowRuns[size_t(r)]; k < picture.rowRuns[size_t(r) + 1]; ++k) {
      const Picture::Run& run = picture.runs[k];
      const int a = std::max(int(run.x), from), b = std::min(int(run.x) + int(run.length), to);
      if (b <= a) continue;
      if (run.solid) {
        const uint32_t colour = picture.pixels[run.offset];
        if (run.opaque) {
          FillRow(row + a, colour, b - a);
        } else {
          BlendSolid(row + a, colour, b - a, rowRoom - a);
        }
        continue;
      }
      const uint32_t* src = picture.pixels.data() + run.offset + (a - run.x);
      if (run.opaque) {
        std::memcpy(row + a, src, size_t(b - a) * sizeof(uint32_t));
      } else {
        BlendRow(row + a, src, b - a, picture.pixels.size() - (run.offset + size_t(a - run.x)),
                 rowRoom - a);
      }
    }
  }
}

bool PictureCovers(const Picture& picture, int x, int y, int x0, int y0, int x1, int y1) {
  const int left = x + picture.originX, top = y + picture.originY;
  if (picture.rowRuns.size() != size_t(picture.height) + 1) return false;
  if (y0 < top || y1 > top + picture.height || x0 < left || x1 > left + picture.width) return false;
  for (int r = y0 - top; r < y1 - top; ++r) {
    bool covered = false;
    for (uint32_t k = picture.rowRuns[size_t(r)]; k < picture.rowRuns[size_t(r) + 1]; ++k) {
      const Picture::Run& run = picture.runs[k];
      if (run.opaque && left + run.x <= x0 && left + run.x + run.length >= x1) {
        covered = true;
        break;
      }
    }
    if (!covered) return false;
  }
  return true;
}

}  // namespace bw::engine
