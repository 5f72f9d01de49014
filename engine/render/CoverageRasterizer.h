#pragma once
// Turns closed outlines into horizontal pixel runs, each with the fraction of its pixels'
// area that the shape covers (exact area coverage: soft edges without a fringe mesh). Runs
// inside the shape have coverage 1, so a backend can fill them as plain rectangles.
#include <span>
#include <vector>

#include "engine/Math.h"

namespace bw::engine {

/// Pixels [x, x + width) of row y, all covered by the same fraction of their area.
struct CoverageSpan {
  int x = 0;
  int y = 0;
  int width = 0;
  float coverage = 0.0f;  // 0..1
};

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
  /// The spans of the shape so far, row by row and left to right, coverage above zero.
  const std::vector<CoverageSpan>& Sweep();

 private:
  struct Cell {
    int x;
    float delta;  // change of the coverage from this column on
  };
  void AddEdge(Vec2 a, Vec2 b);
  void AddRowPiece(int row, float xa, float xb, float dy);
  void Add(int row, int x, float delta);

  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
  int rowMin = 0, rowMax = -1;  // rows that hold cells, relative to clipY0
  std::vector<std::vector<Cell>> rows;
  std::vector<CoverageSpan> spans;
  std::vector<Vec2> strokePoints, strokeOffsets;
};

}  // namespace bw::engine
