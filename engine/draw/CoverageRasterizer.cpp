#include "engine/draw/CoverageRasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bw::engine {

namespace {
// Points farther out than this are pulled in: nothing that far off the canvas is visible, and
// it keeps every product below finite in single precision.
constexpr float Far = 1.0e6f;

// std::floor is a library call on the baseline x86-64 instruction set; points are within
// +-Far, so a cast and a correction do.
int FloorToInt(float v) {
  int i = int(v);
  return float(i) > v ? i - 1 : i;
}
int CeilToInt(float v) {
  int i = int(v);
  return float(i) < v ? i + 1 : i;
}
}  // namespace

void CoverageRasterizer::Begin(int x0, int y0, int x1, int y1) {
  clipX0 = x0;
  clipY0 = y0;
  clipX1 = std::max(x0, x1);
  clipY1 = std::max(y0, y1);
  edges.clear();
  boundsMin = {Far, Far};
  boundsMax = {-Far, -Far};
}

void CoverageRasterizer::AddContour(std::span<const Vec2> points) {
  if (points.size() < 3 || clipX1 <= clipX0 || clipY1 <= clipY0) return;
  for (Vec2 p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  }
  auto pulled = [&](Vec2 p) {
    p = p + offset;
    return Vec2{std::clamp(p.x, -Far, Far), std::clamp(p.y, -Far, Far)};
  };
  Vec2 prev = pulled(points.back());
  for (Vec2 p : points) {
    Vec2 cur = pulled(p);
    if (cur.y != prev.y) edges.push_back({prev, cur});  // a level edge covers no height
    boundsMin = {std::min(boundsMin.x, cur.x), std::min(boundsMin.y, cur.y)};
    boundsMax = {std::max(boundsMax.x, cur.x), std::max(boundsMax.y, cur.y)};
    prev = cur;
  }
}

// Lays the cells over the shape's bounds inside the clip and adds every edge to them.
void CoverageRasterizer::Rasterize() {
  areaX0 = areaX1 = clipX0;
  areaY0 = areaY1 = clipY0;
  if (edges.empty()) return;
  // Columns left of the bounds hold nothing; the column after the bounds gets the last
  // changes of the rightmost edges.
  areaX0 = std::max(clipX0, FloorToInt(boundsMin.x));
  areaX1 = std::min(clipX1, FloorToInt(boundsMax.x) + 2);
  areaY0 = std::max(clipY0, FloorToInt(boundsMin.y));
  areaY1 = std::min(clipY1, CeilToInt(boundsMax.y));
  if (areaX1 <= areaX0 || areaY1 <= areaY0) {
    areaX1 = areaX0;
    areaY1 = areaY0;
    return;
  }
  // Rows are padded to whole blocks; the padding is never written, so it stays zero.
  stride = (areaX1 - areaX0 + Block_Width - 1) / Block_Width * Block_Width;
  blockWords = (stride + Block_Width * 64 - 1) / (Block_Width * 64);
  size_t rows = size_t(areaY1 - areaY0);
  // Grown to the size asked for, not doubled: one shape over the canvas sets the size.
  if (cells.size() < size_t(stride) * rows) {
    cells.reserve(size_t(stride) * rows);
    cells.resize(size_t(stride) * rows, 0.0f);
  }
  if (blocks.size() < size_t(blockWords) * rows) {
    blocks.reserve(size_t(blockWords) * rows);
    blocks.resize(size_t(blockWords) * rows, 0);
  }
  for (const Edge& e : edges) AddEdge(e.a, e.b);
}

void CoverageRasterizer::AddStroke(std::span<const Vec2> points, float thickness, bool closed) {
  if (!(thickness > 0.0f)) return;
  strokePoints.clear();
  for (Vec2 p : points) {  // repeated points would give edges without a direction
    if (strokePoints.empty() || Vec2::Distance(p, strokePoints.back()) > 1e-4f)
      strokePoints.push_back(p);
  }
  if (closed && strokePoints.size() > 2 &&
      Vec2::Distance(strokePoints.front(), strokePoints.back()) <= 1e-4f) {
    strokePoints.pop_back();
  }
  const size_t n = strokePoints.size();
  if (n < 2) return;
  closed = closed && n > 2;
  auto normal = [&](size_t i) {  // left of the edge from point i to the next
    Vec2 d = (strokePoints[(i + 1) % n] - strokePoints[i]).Normalized();
    return Vec2{-d.y, d.x};
  };
  const float half = thickness * 0.5f;
  strokeOffsets.resize(n);
  for (size_t i = 0; i < n; ++i) {
    bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    Vec2 next = hasNext ? normal(i) : normal(i - 1);
    Vec2 prev = hasPrev ? normal((i + n - 1) % n) : next;
    Vec2 m = (prev + next).Normalized();
    if (m.Length() < 1e-6f) m = next;
    float cosHalf = Vec2::Dot(m, next);
    strokeOffsets[i] = m * (half / std::max(cosHalf, 0.25f));
  }
  // A closed band is its outer outline and its inner one reversed; an open one goes out
  // along one side and back along the other. Where the inner side folds over itself
  // (inside a sharp turn) the pixels still count once.
  strokeOutline.clear();
  for (size_t i = 0; i < n; ++i) strokeOutline.push_back(strokePoints[i] + strokeOffsets[i]);
  if (closed) {
    AddContour(strokeOutline);
    strokeOutline.clear();
  }
  for (size_t i = n; i-- > 0;) strokeOutline.push_back(strokePoints[i] - strokeOffsets[i]);
  AddContour(strokeOutline);
}

void CoverageRasterizer::AddEdge(Vec2 a, Vec2 b) {
  float sign = 1.0f;
  if (a.y > b.y) {
    std::swap(a, b);
    sign = -1.0f;
  }
  float top = std::max(a.y, float(areaY0)), bottom = std::min(b.y, float(areaY1));
  if (top >= bottom) return;
  float dxdy = (b.x - a.x) / (b.y - a.y);
  int r0 = FloorToInt(top), r1 = CeilToInt(bottom) - 1;
  for (int r = r0; r <= r1; ++r) {
    float t = std::max(top, float(r)), u = std::min(bottom, float(r + 1));
    if (u <= t) continue;
    AddRowPiece(r - areaY0, a.x + (t - a.y) * dxdy, a.x + (u - a.y) * dxdy, sign * (u - t));
  }
}

// One piece of an edge inside a pixel row, `dy` high (signed by the edge's direction). Each
// column it crosses gets the part of the piece's height in it, split into the share of that
// pixel's area right of the piece and the rest, which counts for every pixel further right.
void CoverageRasterizer::AddRowPiece(int row, float xa, float xb, float dy) {
  float x0 = std::min(xa, xb), x1 = std::max(xa, xb);
  if (x0 >= float(areaX1)) return;  // only pixels right of the clip would change
  if (x1 <= float(areaX0)) {
    Add(row, areaX0, dy);
    return;
  }
  int first = FloorToInt(x0);
  if (float(first + 1) >= x1 && first >= areaX0) {  // inside one column: the common steep edge
    float mid = (x0 + x1) * 0.5f - float(first);
    Add(row, first, dy * (1.0f - mid));
    Add(row, first + 1, dy * mid);
    return;
  }
  const float dyPerX = dy / (x1 - x0);
  float from = x0;
  if (from < float(areaX0)) {
    Add(row, areaX0, dyPerX * (float(areaX0) - from));
    from = float(areaX0);
  }
  float to = std::min(x1, float(areaX1));
  int c0 = FloorToInt(from), c1 = std::min(FloorToInt(to), areaX1 - 1);
  float carry = 0.0f;  // what the previous column passes on to this one
  for (int c = c0; c <= c1; ++c) {
    float s0 = std::max(from, float(c)), s1 = std::min(to, float(c + 1));
    float part = dyPerX * std::max(0.0f, s1 - s0);
    float mid = (s0 + s1) * 0.5f - float(c);
    Add(row, c, carry + part * (1.0f - mid));
    carry = part * mid;
  }
  Add(row, c1 + 1, carry);
}

}  // namespace bw::engine
