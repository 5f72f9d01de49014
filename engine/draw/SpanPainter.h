#pragma once
// Paints runs of pixels of one colour straight into a 32-bit ARGB image (0xAARRGGBB per
// pixel) that someone else owns, blending as "source over": colour x alpha + what is under
// it x (1 - alpha), alpha likewise. Fully covered opaque runs are plain fills.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/Geometry.h"

namespace bw::engine {

/// Fills spans of one colour on one ARGB image.
class SpanPainter {
 public:
  /// `pixels` holds `height` rows of `width` pixels, `pitch` bytes apart.
  SpanPainter(uint32_t* pixels, int width, int height, int pitch)
      : pixels(pixels), width(width), height(height), pitch(pitch) {}
  /// The colour of the following spans; `soft` off inks a pixel fully once it is at least
  /// half covered, and not at all below that.
  void SetColor(Color color, bool soft);
  /// Pixels [x, x + count) of row y, each covered by `coverage` (0..1) of its area; parts
  /// outside the image are left out.
  void Fill(int x, int y, int count, float coverage);
  /// Pixels [x, x + count) of row y, pixel i covered by `coverage[i]` / 255 (a line of text);
  /// parts outside the image are left out.
  void FillMasked(int x, int y, const uint8_t* coverage, int count);

 private:
  uint32_t* Row(int y) const;
  void Blend(uint32_t& pixel, uint32_t alpha) const;

  uint32_t* pixels;
  int width, height, pitch;
  uint32_t r = 0, g = 0, b = 0, a = 0;
  uint32_t opaque = 0;  // the colour as a pixel when it is fully opaque
  bool soft = true;
  // The alpha of each text coverage value for colour alpha `maskAlphaFor` (256: none yet).
  uint32_t maskAlpha[256] = {};
  uint32_t maskAlphaFor = 256;
};

// Fill, Row and Blend are inline: a shape hands over one short run per edge pixel.
inline void SpanPainter::Fill(int x, int y, int count, float coverage) {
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

inline uint32_t* SpanPainter::Row(int y) const {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) +
                                     std::ptrdiff_t(y) * pitch);
}

// Two channels at a time, 16 bits each: red and blue, then alpha and green. Each lane holds
// at most 255 * 255, and (v + 128 + ((v + 128) >> 8)) >> 8 is v / 255 rounded.
inline void SpanPainter::Blend(uint32_t& pixel, uint32_t alpha) const {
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
