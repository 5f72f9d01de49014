#pragma once
// Turns closed outlines into horizontal pixel runs, each with the fraction of its pixels'
// area that the shape covers (exact area coverage: soft edges without a fringe mesh). Only
// the pixels an edge passes through are visited one by one; the inside of a shape comes out
// as long runs of coverage 1.
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace bw::engine {

/// Accumulates the outlines of one shape and sweeps them into spans. Overlapping outlines
/// count once (a pixel covered twice is still covered once), and an outline wound against
/// the others cuts a hole, so a ring is its outer outline plus its inner one reversed.
class CoverageRasterizer {
 public:
  /// Starts a new shape whose spans stay inside the pixel rectangle [x0, x1) x [y0, y1).
  void Begin(int x0, int y0, int x1, int y1);
  /// Adds a closed outline (the last point joins the first), in pixel units. Outlines with
  /// points that are not finite are left out.
  void AddContour(std::span<const Vec2> points);
  /// Adds a band `thickness` wide centred on a polyline, mitred at the joins (the mitre is
  /// cut at four times the half width); `closed` joins the last point to the first.
  void AddStroke(std::span<const Vec2> points, float thickness, bool closed);
  /// Hands the shape to `emit(x, y, width, coverage)` as runs of pixels [x, x + width) of
  /// row y covered by the same fraction (0..1] of their area, row by row and left to right,
  /// and empties the shape.
  template <class Emit>
  void Sweep(Emit&& emit);

 private:
  struct Cell {
    int x;
    float delta;  // change of the coverage from this column on
  };
  void AddEdge(Vec2 a, Vec2 b);
  void AddRowPiece(int row, float xa, float xb, float dy);
  void Add(int row, int x, float delta) {
    if (x < clipX1) rows[size_t(row)].push_back({std::max(x, clipX0), delta});
  }
  // Coverage below this is no ink (a sum of many cells is not exactly zero outside a shape).
  static constexpr float Least_Coverage = 1.0f / 1024.0f;

  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
  int rowMin = 0, rowMax = -1;  // rows that hold cells, relative to clipY0
  std::vector<std::vector<Cell>> rows;
  std::vector<Vec2> strokePoints, strokeOffsets, strokeOutline;
};

template <class Emit>
void CoverageRasterizer::Sweep(Emit&& emit) {
  for (int r = rowMin; r <= rowMax; ++r) {
    std::vector<Cell>& cells = rows[size_t(r)];
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.x < b.x; });
    float sum = 0.0f;
    size_t i = 0;
    while (i < cells.size()) {
      int x = cells[i].x;
      while (i < cells.size() && cells[i].x == x) sum += cells[i++].delta;
      int next = i < cells.size() ? cells[i].x : clipX1;
      float coverage = std::min(1.0f, std::fabs(sum));
      if (coverage >= Least_Coverage) emit(x, r + clipY0, next - x, coverage);
    }
    cells.clear();
  }
  rowMin = std::numeric_limits<int>::max();
  rowMax = -1;
}

}  // namespace bw::engine
