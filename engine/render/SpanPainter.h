#pragma once
// Paints runs of pixels of one colour straight into a 32-bit ARGB image (0xAARRGGBB per
// pixel) that someone else owns, blending as "source over": colour x alpha + what is under
// it x (1 - alpha), alpha likewise. Fully covered opaque runs are plain fills.
#include <cstdint>

#include "engine/platform/Geometry.h"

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
};

}  // namespace bw::engine
