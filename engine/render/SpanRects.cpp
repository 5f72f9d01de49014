/*
 * Merges coverage spans, top to bottom, into rectangles of one 8-bit alpha level each. Build turns
 * each span into a level and collects a row's runs, EndRow matches them against the rectangles
 * still growing from above, and Close files a finished one under its level. The match walks both
 * lists once by x, so it needs spans row by row and left to right.
 */
#include "engine/render/SpanRects.h"

#include <cmath>
#include <limits>

#include "engine/platform/Geometry.h"

namespace bw::engine {

size_t SpanRects::RectCount() const {
  size_t n = 0;
  for (uint8_t level : used) n += byLevel[level].size();
  return n;
}

void SpanRects::Close(const Open& o) {
  std::vector<PixelRect>& bucket = byLevel[o.level];
  if (bucket.empty()) used.push_back(o.level);
  bucket.push_back(o.rect);
}

// Joins this row's runs (`current`) to the rectangles open above them: a run exactly under
// an open rectangle of the same alpha makes it one row taller, every other open rectangle
// is finished.
void SpanRects::EndRow(int row) {
  next.clear();
  size_t j = 0;
  for (const Open& run : current) {
    while (j < open.size() && open[j].rect.x < run.rect.x) Close(open[j++]);
    if (j < open.size() && open[j].rect.x == run.rect.x) {
      Open& above = open[j++];
      // Rows without spans never reach EndRow, hence the row test: a rectangle with y 3 and h 2
      // can grow on row 5, but a run on row 6 starts a new one.
      if (above.rect.w == run.rect.w && above.level == run.level &&
          above.rect.y + above.rect.h == row) {
        ++above.rect.h;
        next.push_back(above);
        continue;
      }
      Close(above);
    }
    next.push_back(run);
  }
  while (j < open.size()) Close(open[j++]);
  open.swap(next);
  current.clear();
}

void SpanRects::Build(std::span<const CoverageSpan> spans, float alpha, bool soft) {
  for (uint8_t level : used) byLevel[level].clear();
  used.clear();
  open.clear();
  current.clear();
  const uint8_t full = ToByte(alpha);
  if (full == 0) return;
  int row = std::numeric_limits<int>::min();
  for (const CoverageSpan& s : spans) {
    if (s.width <= 0) continue;
    if (s.y != row) {
      if (row != std::numeric_limits<int>::min()) EndRow(row);
      row = s.y;
    }
    float coverage = soft ? s.coverage : (s.coverage >= 0.5f ? 1.0f : 0.0f);
    // With `full` 200, coverage 0.5 gives level 100, while 0.002 rounds to 0 and is dropped.
    uint8_t level = coverage >= 0.999f ? full
                                       : uint8_t(std::lround(coverage * float(full)));
    if (level == 0) continue;
    if (!current.empty() && current.back().level == level &&
        current.back().rect.x + current.back().rect.w == s.x) {
      current.back().rect.w += s.width;
      continue;
    }
    current.push_back({{s.x, s.y, s.width, 1}, level});
  }
  if (row != std::numeric_limits<int>::min()) EndRow(row);
  for (const Open& o : open) Close(o);
  open.clear();
}

}  // namespace bw::engine
