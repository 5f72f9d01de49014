/*
 * Checks the triangle meshes built for filled and stroked shapes by their area, so the tests do
 * not depend on how a shape is split into triangles. OpaqueArea adds up the fully opaque
 * triangles, and each test compares the sum with the area known from geometry. Convexity and
 * degenerate input are tested separately.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/draw/Tessellator.h"

namespace bw::engine {
namespace {

// The area the opaque triangles cover (fringe triangles fade out and are left aside).
float OpaqueArea(const Mesh& mesh) {
  float area = 0;
  // Written as i + 2 < size because size() - 2 would wrap round to a huge number for an empty
  // mesh.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const MeshVertex& a = mesh.vertices[size_t(mesh.indices[i])];
    const MeshVertex& b = mesh.vertices[size_t(mesh.indices[i + 1])];
    const MeshVertex& c = mesh.vertices[size_t(mesh.indices[i + 2])];
    if (a.color.a < 1 || b.color.a < 1 || c.color.a < 1) continue;
    // Half the cross product of two edges. The absolute value makes the winding irrelevant, but it
    // also means that overlapping triangles count twice and push the area too high.
    area += std::fabs((b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) -
                      (c.pos.x - a.pos.x) * (b.pos.y - a.pos.y)) *
            0.5f;
  }
  return area;
}

TEST(TessellatorTest, FilledShapesCoverTheirArea) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    float area;
  };
  const float pi = 3.14159265f;
  const Case cases[] = {
      {"square", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 10000},
      {"square ccw", {{0, 0}, {0, 100}, {100, 100}, {100, 0}}, 10000},
      {"L shape", {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}, 7500},
      {"circle", CircleOutline({0, 0}, 50), pi * 2500},
      {"rounded", RoundedRectOutline({0, 0, 200, 100}, 20), 20000 - (4 - pi) * 400},
  };
  for (bool aa : {false, true}) {
    Tessellator t(aa);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " aa=" << aa);
      Mesh mesh;
      t.Fill(mesh, c.outline, Color::White());
      ASSERT_GT(mesh.TriangleCount(), 0u);
      // The anti-aliased core is inset by half a unit, so allow the perimeter's worth.
      EXPECT_NEAR(OpaqueArea(mesh), c.area, c.area * 0.025f + (aa ? 400.0f : 1.0f));
    }
  }
}

TEST(TessellatorTest, ConvexityIsDetected) {
  std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // The last point, (1, 1), lies inside the triangle of the other three and makes the notch.
  std::vector<Vec2> arrow{{0, 0}, {2, 1}, {0, 2}, {1, 1}};
  EXPECT_TRUE(Tessellator::IsConvex(square));
  EXPECT_FALSE(Tessellator::IsConvex(arrow));
}

TEST(TessellatorTest, DegenerateInputDrawsNothing) {
  Tessellator t;
  Mesh mesh;
  std::vector<Vec2> two{{0, 0}, {1, 1}};
  std::vector<Vec2> samePoint{{5, 5}, {5, 5}, {5, 5}};
  t.Fill(mesh, two, Color::White());
  t.Fill(mesh, samePoint, Color::White());
  t.Stroke(mesh, samePoint, 3, Color::White(), false);
  // This outline is a valid one; it draws nothing because its colour is fully transparent.
  t.Fill(mesh, CircleOutline({0, 0}, 10), Color::Clear());
  EXPECT_EQ(mesh.TriangleCount(), 0u);
}

TEST(TessellatorTest, StrokeBandHasItsThickness) {
  Tessellator t(false);
  Mesh mesh;
  std::vector<Vec2> line{{0, 0}, {100, 0}};
  t.Stroke(mesh, line, 4, Color::White(), false);
  // 100 long times 4 thick: the thickness is the full width of the band, not the half on each
  // side, and the ends add no area.
  EXPECT_NEAR(OpaqueArea(mesh), 400.0f, 0.1f);
}

}  // namespace
}  // namespace bw::engine
