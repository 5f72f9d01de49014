/*
 * Appends vertices and index triples for filled shapes, strokes and bands to a mesh the caller
 * owns. Fill and Stroke first pass their points through Cleaned, because edge directions need
 * edges of some length. Fill then picks a fan or ear clipping by IsConvex, while Stroke offsets
 * its points along Normals and hands the two rows to Band. Where edges are soft, rows of
 * transparent vertices are stitched to the coloured ones. The mesh is not cleared here, so several
 * shapes can share it, each indexing from the vertices already present.
 */
#include "engine/draw/Tessellator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bw::engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Fringe = 0.5f;  // half of the one-unit soft edge

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
// A vector too short to have a direction gives zero instead of dividing by almost nothing; Normals
// tests for that zero.
Vec2 Normalized(Vec2 v) {
  float l = Length(v);
  return l > 1e-6f ? Vec2{v.x / l, v.y / l} : Vec2{0, 0};
}
// Positive for outlines that run clockwise on screen (y down): (0,0), (1,0), (1,1), (0,1) gives
// +1.
float SignedArea(std::span<const Vec2> p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

int AddVertex(Mesh& mesh, Vec2 pos, Color color) {
  mesh.vertices.push_back({pos, color});
  return int(mesh.vertices.size()) - 1;
}
void AddTriangle(Mesh& mesh, int a, int b, int c) {
  mesh.indices.push_back(a);
  mesh.indices.push_back(b);
  mesh.indices.push_back(c);
}
// Quads between two index rows of equal length.
void Stitch(Mesh& mesh, const std::vector<int>& a, const std::vector<int>& b, bool closed) {
  // The rows must not be empty, or n - 1 would wrap round for an open strip. A closed strip gets
  // one more quad, from the last pair back to the first.
  size_t n = a.size();
  size_t count = closed ? n : n - 1;
  for (size_t i = 0; i < count; ++i) {
    size_t j = (i + 1) % n;
    AddTriangle(mesh, a[i], a[j], b[j]);
    AddTriangle(mesh, a[i], b[j], b[i]);
  }
}

// Drops consecutive duplicates (and a closing duplicate) that would give zero-length edges.
std::vector<Vec2> Cleaned(std::span<const Vec2> pts, bool closed) {
  std::vector<Vec2> out;
  for (Vec2 p : pts) {
    // Compares with the last point kept, not the last one read, so a run of tiny steps still
    // yields a point once it has moved far enough.
    if (out.empty() || Length(p - out.back()) > 1e-4f) out.push_back(p);
  }
  if (closed && out.size() > 2 && Length(out.front() - out.back()) <= 1e-4f) out.pop_back();
  return out;
}

// Per-point offset direction of a polyline (unit normal scaled by the miter, limited).
std::vector<Vec2> Normals(const std::vector<Vec2>& p, bool closed) {
  size_t n = p.size();
  std::vector<Vec2> normals(n);
  auto edgeNormal = [&](size_t i) {  // normal of edge i -> i+1
    Vec2 d = Normalized(p[(i + 1) % n] - p[i]);
    return Vec2{-d.y, d.x};
  };
  for (size_t i = 0; i < n; ++i) {
    bool hasPrev = closed || i > 0;
    bool hasNext = closed || i + 1 < n;
    Vec2 prev = hasPrev ? edgeNormal((i + n - 1) % n) : edgeNormal(i);
    Vec2 next = hasNext ? edgeNormal(i) : prev;
    Vec2 m = Normalized(prev + next);
    // Where the line doubles back on itself the two normals cancel out, so the next edge's normal
    // is used alone.
    if (Length(m) < 1e-6f) m = next;
    // Dividing by the cosine of half the turn keeps the offset edges at full distance. At a right
    // angle cosHalf is 0.707 and the scale 1.414, so edges going right then down give (-1, 1), one
    // unit from both. Open ends have prev equal to next and scale 1.
    float cosHalf = m.x * next.x + m.y * next.y;
    float scale = 1.0f / std::max(cosHalf, 0.25f);  // miter limit of 4
    normals[i] = m * scale;
  }
  return normals;
}

}  // namespace

int CircleSegments(float radius, float sweepDeg) {
  // Aims at segments about 3 units long. Radius 30 gives 62 for a full circle, and a 90 degree
  // sweep takes 15.5 of them, rounded up to 16.
  int full = std::clamp(int(2.0f * Pi * radius / 3.0f), 16, 160);
  return std::max(2, int(std::ceil(float(full) * std::fabs(sweepDeg) / 360.0f)));
}

std::vector<Vec2> ArcPoints(Vec2 c, float radius, float startDeg, float sweepDeg, float detail) {
  // The detail factor changes only the number of points; the points themselves stay in the input's
  // units.
  int segs = CircleSegments(radius * detail, sweepDeg);
  std::vector<Vec2> pts;
  pts.reserve(size_t(segs) + 1);
  for (int i = 0; i <= segs; ++i) {
    float a = (startDeg + sweepDeg * float(i) / float(segs)) * Pi / 180.0f;
    pts.push_back({c.x + std::cos(a) * radius, c.y + std::sin(a) * radius});
  }
  return pts;
}

std::vector<Vec2> CircleOutline(Vec2 c, float radius, float detail) {
  std::vector<Vec2> pts = ArcPoints(c, radius, 0.0f, 360.0f, detail);
  // The point at 360 degrees repeats the one at 0, and a closed outline joins its ends by itself.
  pts.pop_back();
  return pts;
}

std::vector<Vec2> RoundedRectOutline(const RectF& r, float radius, float detail) {
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  if (radius * detail < 0.5f)
    return {{r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Bottom()}, {r.x, r.Bottom()}};
  std::vector<Vec2> pts;
  auto corner = [&](Vec2 c, float start) {
    std::vector<Vec2> arc = ArcPoints(c, radius, start, 90.0f, detail);
    pts.insert(pts.end(), arc.begin(), arc.end());
  };
  // With y down, 270 degrees is straight up and growing angles turn clockwise, so the arcs join in
  // the same winding as the plain rectangle above.
  corner({r.Right() - radius, r.y + radius}, 270.0f);
  corner({r.Right() - radius, r.Bottom() - radius}, 0.0f);
  corner({r.x + radius, r.Bottom() - radius}, 90.0f);
  corner({r.x + radius, r.y + radius}, 180.0f);
  // Neighbouring corners meet where the radius takes the whole side; drop doubled points.
  return Cleaned(pts, true);
}

bool Tessellator::IsConvex(std::span<const Vec2> p) {
  size_t n = p.size();
  if (n < 4) return true;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]);
    // A nearly straight corner has no reliable turning direction, so it does not count for either
    // side.
    if (std::fabs(c) < 1e-6f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

void Tessellator::Fill(Mesh& mesh, std::span<const Vec2> outline, Color color) const {
  std::vector<Vec2> pts = Cleaned(outline, true);
  if (pts.size() < 3 || color.a <= 0.0f) return;
  if (IsConvex(pts)) {
    FillConvex(mesh, pts, color);
  } else {
    FillEarClip(mesh, pts, color);
  }
}

void Tessellator::FillConvex(Mesh& mesh, std::span<const Vec2> p, Color color) const {
  size_t n = p.size();
  if (!antiAlias) {
    int base = int(mesh.vertices.size());
    for (Vec2 v : p) AddVertex(mesh, v, color);
    for (size_t i = 1; i + 1 < n; ++i) AddTriangle(mesh, base, base + int(i), base + int(i) + 1);
    return;
  }
  std::vector<Vec2> pts(p.begin(), p.end());
  std::vector<Vec2> normals = Normals(pts, true);
  // Normals point left of the direction of travel; flip them outward for either winding.
  float outward = SignedArea(pts) > 0 ? -1.0f : 1.0f;
  std::vector<int> inner(n), outer(n);
  Color clear = color.WithAlpha(0.0f);
  for (size_t i = 0; i < n; ++i) {
    // Moving half a unit in and half a unit out centres the fade on the true edge, so the shape
    // keeps its apparent size.
    Vec2 off = normals[i] * (Fringe * outward);
    inner[i] = AddVertex(mesh, pts[i] - off, color);
    outer[i] = AddVertex(mesh, pts[i] + off, clear);
  }
  for (size_t i = 1; i + 1 < n; ++i) AddTriangle(mesh, inner[0], inner[i], inner[i + 1]);
  Stitch(mesh, outer, inner, true);
}

void Tessellator::FillEarClip(Mesh& mesh, std::span<const Vec2> p, Color color) const {
  int base = int(mesh.vertices.size());
  for (Vec2 v : p) AddVertex(mesh, v, color);
  std::vector<int> idx(p.size());
  for (size_t i = 0; i < p.size(); ++i) idx[i] = int(i);
  // Multiplying by the orientation lets the corner and inside tests below work for both windings.
  float orient = SignedArea(p) > 0 ? 1.0f : -1.0f;
  // A point on the candidate ear's edge also blocks it (a reflex corner touching the cut).
  auto inside = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 q) {
    return Cross(b - a, q - a) * orient >= 0 && Cross(c - b, q - b) * orient >= 0 &&
           Cross(a - c, q - c) * orient >= 0;
  };
  size_t guard = 0;
  // Each pass removes one corner or leaves the loop, so a polygon of n points needs at most n - 3
  // passes; the guard is a second bound.
  while (idx.size() > 3 && guard < p.size() * p.size()) {
    ++guard;
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      // Adding the size before subtracting 1 keeps the unsigned index from wrapping at i = 0.
      int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      Vec2 a = p[size_t(ia)], b = p[size_t(ib)], c = p[size_t(ic)];
      if (Cross(b - a, c - b) * orient <= 0) continue;  // reflex corner
      bool empty = true;
      for (int j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        if (inside(a, b, c, p[size_t(j)])) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      AddTriangle(mesh, base + ia, base + ib, base + ic);
      // Removing the ear's tip gives both neighbours new angles, so the search starts again from
      // the first corner.
      idx.erase(idx.begin() + long(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon: draw what was found
  }
  if (idx.size() == 3) AddTriangle(mesh, base + idx[0], base + idx[1], base + idx[2]);
}

void Tessellator::Band(Mesh& mesh, std::span<const Vec2> outer, std::span<const Vec2> inner,
                       Color color, bool closed) const {
  // Points of the longer list without a partner are ignored.
  size_t n = std::min(outer.size(), inner.size());
  if (n < 2 || color.a <= 0.0f) return;
  std::vector<int> a(n), b(n);
  if (!antiAlias) {
    for (size_t i = 0; i < n; ++i) {
      a[i] = AddVertex(mesh, outer[i], color);
      b[i] = AddVertex(mesh, inner[i], color);
    }
    Stitch(mesh, a, b, closed);
    return;
  }
  std::vector<int> fa(n), fb(n);
  Color clear = color.WithAlpha(0.0f);
  for (size_t i = 0; i < n; ++i) {
    // At width 3 the full colour spans the middle 2 units and each side fades over 1. At width 0.4
    // both core rows fall on the middle with 0.4 of the alpha, and the fringes still reach 0.5
    // beyond each edge.
    Vec2 across = outer[i] - inner[i];
    float width = Length(across);
    Vec2 d = Normalized(across);
    // A band thinner than the fringe keeps its middle and fades by its width instead.
    float core = std::min(Fringe, width * 0.5f);
    Color c = width < 1.0f ? color.WithAlpha(color.a * std::max(width, 0.05f)) : color;
    Vec2 mid = (outer[i] + inner[i]) * 0.5f;
    a[i] = AddVertex(mesh, width < 1.0f ? mid : outer[i] - d * core, c);
    b[i] = AddVertex(mesh, width < 1.0f ? mid : inner[i] + d * core, c);
    fa[i] = AddVertex(mesh, outer[i] + d * Fringe, clear);
    fb[i] = AddVertex(mesh, inner[i] - d * Fringe, clear);
  }
  // The rows go from outside to inside: fringe, core, fringe. For a thin band the core strip has
  // no area.
  Stitch(mesh, fa, a, closed);
  Stitch(mesh, a, b, closed);
  Stitch(mesh, b, fb, closed);
}

void Tessellator::Stroke(Mesh& mesh, std::span<const Vec2> points, float thickness, Color color,
                         bool closed) const {
  std::vector<Vec2> pts = Cleaned(points, closed);
  if (pts.size() < 2 || thickness <= 0.0f) return;
  // Two points cannot enclose anything; closing them would only lay the same segment back over
  // itself.
  bool reallyClosed = closed && pts.size() > 2;
  std::vector<Vec2> normals = Normals(pts, reallyClosed);
  std::vector<Vec2> outer(pts.size()), inner(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    outer[i] = pts[i] + normals[i] * (thickness * 0.5f);
    inner[i] = pts[i] - normals[i] * (thickness * 0.5f);
  }
  Band(mesh, outer, inner, color, reallyClosed);
}

}  // namespace bw::engine
