#pragma once
// Turns closed outlines into horizontal pixel runs, each with the fraction of its pixels'
// area that the shape covers (exact area coverage: soft edges without a fringe mesh). Only
// the pixels an edge passes through are visited one by one; the inside of a shape comes out
// as long runs of coverage 1.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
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
  /// Lets go of the work buffers when they have grown beyond `cells` pixels (after a shape
  /// larger than the canvas); they grow again when needed.
  void ReleaseBeyond(size_t cellCount) {
    if (cells.size() <= cellCount) return;
    cells = {};
    blocks = {};
  }
  /// Whether the outlines added since Begin reach beyond its rectangle (so the spans of the
  /// last sweep leave part of the shape out).
  bool Cropped() const {
    return boundsMin.x < float(clipX0) || boundsMin.y < float(clipY0) ||
           boundsMax.x > float(clipX1) || boundsMax.y > float(clipY1);
  }
  /// Moves every outline added from now on by `offset` (pixel units); none at first.
  void SetOffset(Vec2 by) { offset = by; }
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
  struct Edge {
    Vec2 a, b;
  };
  void Rasterize();
  void AddEdge(Vec2 a, Vec2 b);
  void AddRowPiece(int row, float xa, float xb, float dy);
  // `delta` changes the coverage of column x and every column right of it.
  void Add(int row, int x, float delta) {
    if (x >= areaX1) return;
    x = std::max(x, areaX0) - areaX0;
    cells[size_t(row) * size_t(stride) + size_t(x)] += delta;
    int block = x / Block_Width;
    blocks[size_t(row) * size_t(blockWords) + size_t(block / 64)] |= uint64_t(1) << (block % 64);
  }
  // Coverage below this is no ink (a sum of many cells is not exactly zero outside a shape).
  static constexpr float Least_Coverage = 1.0f / 1024.0f;

  // Columns are watched in blocks: a row's set bits name the blocks that hold changes, so a
  // sweep skips the inside of a shape without reading it.
  static constexpr int Block_Width = 16;
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
  Vec2 boundsMin, boundsMax;  // of the outlines added so far
  Vec2 offset;
  std::vector<Edge> edges;
  // The cells cover the shape's bounds inside the clip, `stride` (whole blocks) per row
  // from (areaX0, areaY0); one buffer serves every shape, so it stays in the cache, and it is all
  // zeros between shapes.
  int areaX0 = 0, areaY0 = 0, areaX1 = 0, areaY1 = 0;
  int stride = 0, blockWords = 0;
  std::vector<float> cells;
  std::vector<uint64_t> blocks;  // per row `blockWords` words, one bit per block of columns
  std::vector<Vec2> strokePoints, strokeOffsets, strokeOutline;
};

template <class Emit>
void CoverageRasterizer::Sweep(Emit&& emit) {
  Rasterize();
  const int rows = areaY1 - areaY0, width = areaX1 - areaX0;
  for (int r = 0; r < rows; ++r) {
    float* row = cells.data() + size_t(r) * size_t(stride);
    uint64_t* words = blocks.data() + size_t(r) * size_t(blockWords);
    float sum = 0.0f;
    int last = -1;  // the column of the last change, where the current run starts
    auto change = [&](int x) {
      if (last >= 0) {
        float coverage = std::min(1.0f, std::fabs(sum));
        if (coverage >= Least_Coverage) emit(areaX0 + last, areaY0 + r, x - last, coverage);
      }
      sum += row[x];
      row[x] = 0.0f;
      last = x;
    };
    for (int w = 0; w < blockWords; ++w) {
      for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
        const int from = (w * 64 + std::countr_zero(bits)) * Block_Width;
        // Rows are padded to whole blocks of zeros, so a whole block is tested at once and
        // only its changes are visited.
        uint32_t changed = 0;
        for (int i = 0; i < Block_Width; ++i) changed |= uint32_t(row[from + i] != 0.0f) << i;
        for (; changed != 0; changed &= changed - 1) change(from + std::countr_zero(changed));
      }
      words[w] = 0;
    }
    if (last >= 0) {  // past the last change the coverage holds to the end of the area
      float coverage = std::min(1.0f, std::fabs(sum));
      if (coverage >= Least_Coverage) emit(areaX0 + last, areaY0 + r, width - last, coverage);
    }
  }
  edges.clear();
  areaX1 = areaX0;
  areaY1 = areaY0;
}

}  // namespace bw::engine
