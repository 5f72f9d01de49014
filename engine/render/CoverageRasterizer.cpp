#include "engine/render/CoverageRasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bw::engine {

namespace {
// Points farther out than this are pulled in: nothing that far off the canvas is visible, and
// it keeps every product below finite in single precision.
constexpr float Far = 1.0e6f;
}  // namespace

void CoverageRasterizer::Begin(int x0, int y0, int x1, int y1) {
  for (int r = rowMin; r <= rowMax; ++r) rows[size_t(r)].clear();
  clipX0 = x0;
  clipY0 = y0;
  clipX1 = std::max(x0, x1);
  clipY1 = std::max(y0, y1);
  rows.resize(size_t(clipY1 - clipY0));
  rowMin = std::numeric_limits<int>::max();
  rowMax = -1;
}

void CoverageRasterizer::AddContour(std::span<const Vec2> points) {
  if (points.size() < 3 || clipX1 <= clipX0 || clipY1 <= clipY0) return;
  for (Vec2 p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  }
  auto pulled = [](Vec2 p) { return Vec2{std::clamp(p.x, -Far, Far), std::clamp(p.y, -Far, Far)}; };
  Vec2 prev = pulled(points.back());
  for (Vec2 p : points) {
    Vec2 cur = pulled(p);
    AddEdge(prev, cur);
    prev = cur;
  }
}

void CoverageRasterizer::AddStroke(std::span<const Vec2> points, float thickness, bool closed) {
  if (!(thickness > 0.0f)) return;
  strokePoints.clear();
  for (Vec2 p : points) {  // repeated points would give edges without a direction
    if (strokePoints.empty() || Vec2::Distance(p, strokePoints.back()) > 1e-4f) strokePoints.push_back(p);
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
  if (a.y == b.y) return;  // a level edge covers no height
  float sign = 1.0f;
  if (a.y > b.y) {
    std::swap(a, b);
    sign = -1.0f;
  }
  float top = std::max(a.y, float(clipY0)), bottom = std::min(b.y, float(clipY1));
  if (top >= bottom) return;
  float dxdy = (b.x - a.x) / (b.y - a.y);
  int r0 = int(std::floor(top)), r1 = int(std::ceil(bottom)) - 1;
  rowMin = std::min(rowMin, r0 - clipY0);
  rowMax = std::max(rowMax, r1 - clipY0);
  for (int r = r0; r <= r1; ++r) {
    float t = std::max(top, float(r)), u = std::min(bottom, float(r + 1));
    if (u <= t) continue;
    AddRowPiece(r - clipY0, a.x + (t - a.y) * dxdy, a.x + (u - a.y) * dxdy, sign * (u - t));
  }
}

// One piece of an edge inside a pixel row, `dy` high (signed by the edge's direction). Each
// column it crosses gets the part of the piece's height in it, split into the share of that
// pixel's area right of the piece and the rest, which counts for every pixel further right.
void CoverageRasterizer::AddRowPiece(int row, float xa, float xb, float dy) {
  float x0 = std::min(xa, xb), x1 = std::max(xa, xb);
  if (x0 >= float(clipX1)) return;  // only pixels right of the clip would change
  if (x1 <= float(clipX0)) {
    Add(row, clipX0, dy);
    return;
  }
  float width = x1 - x0;
  if (width < 1e-6f) {
    int c = int(std::floor(x0));
    float mid = x0 - float(c);
    Add(row, c, dy * (1.0f - mid));
    Add(row, c + 1, dy * mid);
    return;
  }
  float from = x0;
  if (from < float(clipX0)) {
    Add(row, clipX0, dy * (float(clipX0) - from) / width);
    from = float(clipX0);
  }
  float to = std::min(x1, float(clipX1));
  int c0 = int(std::floor(from)), c1 = std::min(int(std::floor(to)), clipX1 - 1);
  float carry = 0.0f;  // what the previous column passes on to this one
  for (int c = c0; c <= c1; ++c) {
    float s0 = std::max(from, float(c)), s1 = std::min(to, float(c + 1));
    float part = dy * std::max(0.0f, s1 - s0) / width;
    float mid = (s0 + s1) * 0.5f - float(c);
    Add(row, c, carry + part * (1.0f - mid));
    carry = part * mid;
  }
  Add(row, c1 + 1, carry);
}

}  // namespace bw::engine
