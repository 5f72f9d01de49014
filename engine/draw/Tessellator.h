#pragma once
// Turns the drawing primitives into coloured triangles, so every backend draws shapes the
// same way. Soft edges are a one-unit fringe whose outer vertices are transparent.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Geometry.h"

namespace bw::engine {

/// A triangle corner with its own colour.
struct MeshVertex {
  Vec2 pos;
  Color color;
};

/// Triangles as a vertex list and index triples.
struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  size_t TriangleCount() const { return indices.size() / 3; }
};

/// Outline point generators (clockwise on screen, i.e. with y pointing down). `detail` is
/// how many canvas units one unit of the input covers (world units: the pixels per unit),
/// so curves get as many segments as their size on the canvas needs.
std::vector<Vec2> RoundedRectOutline(const RectF& rect, float radius, float detail = 1.0f);
std::vector<Vec2> CircleOutline(Vec2 center, float radius, float detail = 1.0f);
/// Points along an arc from `startDeg`, `sweepDeg` long, including both ends.
std::vector<Vec2> ArcPoints(Vec2 center, float radius, float startDeg, float sweepDeg,
                            float detail = 1.0f);
/// How many segments make a smooth circle of this radius (in canvas units).
int CircleSegments(float radius, float sweepDeg = 360.0f);

/// Builds triangle meshes; `antiAlias` adds the soft fringe.
class Tessellator {
 public:
  explicit Tessellator(bool antiAlias = true) : antiAlias(antiAlias) {}
  void SetAntiAlias(bool on) { antiAlias = on; }
  bool AntiAlias() const { return antiAlias; }

  /// A filled polygon. Convex or star-shaped from its first point: a fan; otherwise ear
  /// clipping (no fringe).
  void Fill(Mesh& mesh, std::span<const Vec2> outline, Color color) const;
  /// A band along a polyline, `thickness` wide, mitred at the joins.
  void Stroke(Mesh& mesh, std::span<const Vec2> points, float thickness, Color color,
              bool closed) const;
  /// The band between two point lists of equal length (`outer[i]` pairs with `inner[i]`).
  void Band(Mesh& mesh, std::span<const Vec2> outer, std::span<const Vec2> inner, Color color,
            bool closed) const;

  static bool IsConvex(std::span<const Vec2> outline);

 private:
  void FillConvex(Mesh& mesh, std::span<const Vec2> outline, Color color) const;
  void FillEarClip(Mesh& mesh, std::span<const Vec2> outline, Color color) const;
  bool antiAlias;
};

}  // namespace bw::engine
