#pragma once
// Turns the coverage spans of one shape drawn in one colour into as few pixel rectangles as
// possible, grouped by their final alpha: runs of equal alpha side by side join, and runs
// repeated in the rows below grow into taller rectangles (a panel's inside is one rectangle,
// its straight edges a column each). A renderer that fills rectangles fast then draws the
// shape with one fill call per alpha level.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/CoverageRasterizer.h"

namespace bw::engine {

/// An axis-aligned block of whole pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const PixelRect&) const = default;
};

/// The rectangles of one shape, by 8-bit alpha.
class SpanRects {
 public:
  /// Rebuilds from spans (row by row, left to right, as CoverageRasterizer gives them) for a
  /// colour of alpha `alpha` (0..1). With `soft` off, a pixel is either inked at the full
  /// alpha (at least half covered) or not at all.
  void Build(std::span<const CoverageSpan> spans, float alpha, bool soft);
  /// The alpha levels that have rectangles, in no particular order.
  const std::vector<uint8_t>& Levels() const { return used; }
  const std::vector<PixelRect>& Rects(uint8_t level) const { return byLevel[level]; }
  size_t RectCount() const;

 private:
  struct Open {
    PixelRect rect;
    uint8_t level;
  };
  void Close(const Open& o);
  void EndRow(int row);

  std::vector<PixelRect> byLevel[256];
  std::vector<uint8_t> used;
  // Rectangles still growing downwards, this row's runs, and the open ones after this row.
  std::vector<Open> open, current, next;
};

}  // namespace bw::engine
