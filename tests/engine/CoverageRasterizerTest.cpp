#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "engine/draw/CoverageRasterizer.h"
#include "engine/draw/Tessellator.h"

namespace bw::engine {
namespace {

struct Span {
  int x, y, width;
  float coverage;
};

// The coverage of every pixel of one shape, checking the spans' order and bounds on the way.
struct Coverage {
  std::vector<Span> spans;
  std::map<std::pair<int, int>, float> pixels;  // (x, y) -> coverage
  float area = 0;

  float At(int x, int y) const {
    auto it = pixels.find({x, y});
    return it == pixels.end() ? 0.0f : it->second;
  }
};

Coverage SweepAll(CoverageRasterizer& r) {
  Coverage c;
  r.Sweep([&](int x, int y, int width, float coverage) {
    EXPECT_GT(width, 0);
    EXPECT_GT(coverage, 0.0f);
    EXPECT_LE(coverage, 1.0f);
    if (!c.spans.empty()) {  // row by row, left to right, never overlapping
      const Span& last = c.spans.back();
      EXPECT_TRUE(y > last.y || (y == last.y && x >= last.x + last.width));
    }
    c.spans.push_back({x, y, width, coverage});
    for (int i = 0; i < width; ++i) c.pixels[{x + i, y}] = coverage;
    c.area += coverage * float(width);
  });
  return c;
}

Coverage Rasterize(const std::vector<std::vector<Vec2>>& contours, RectF clip = {0, 0, 400, 300}) {
  CoverageRasterizer r;
  r.Begin(int(clip.x), int(clip.y), int(clip.Right()), int(clip.Bottom()));
  for (const auto& c : contours) r.AddContour(c);
  return SweepAll(r);
}

std::vector<Vec2> Box(float x, float y, float w, float h) {
  return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

std::vector<Vec2> Reversed(std::vector<Vec2> v) { return {v.rbegin(), v.rend()}; }

TEST(CoverageRasterizerTest, ShapesCoverTheirExactArea) {
  struct Case {
    const char* name;
    std::vector<std::vector<Vec2>> contours;
    float area;
  };
  const float pi = 3.14159265f;
  const Case cases[] = {
      {"whole-pixel square", {Box(10, 10, 20, 20)}, 400},
      {"square off the grid", {Box(10.3f, 10.6f, 20.5f, 19.25f)}, 20.5f * 19.25f},
      {"square wound the other way", {Reversed(Box(10.3f, 10.6f, 20.5f, 19.25f))}, 20.5f * 19.25f},
      {"triangle", {{{10, 10}, {110, 30}, {40, 90}}}, 3700},
      {"L shape", {{{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}}, 7500},
      {"circle", {CircleOutline({200, 150}, 60)}, pi * 3600},
      {"ring: inner outline reversed",
       {CircleOutline({200, 150}, 60), Reversed(CircleOutline({200, 150}, 30))},
       pi * 2700},
      {"two copies count once", {Box(10, 10, 20, 20), Box(10, 10, 20, 20)}, 400},
      {"sliver thinner than a pixel", {Box(50, 10.2f, 100, 0.3f)}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Coverage cov = Rasterize(c.contours);
    // Polygons stand in for circles, so allow a hair of their perimeter.
    EXPECT_NEAR(cov.area, c.area, 0.005f * c.area + 0.5f);
  }
}

TEST(CoverageRasterizerTest, PixelsGetTheShareOfTheirAreaThatIsCovered) {
  Coverage whole = Rasterize({Box(10, 20, 5, 3)});
  // Pixels [10, 15) x [20, 23) exactly, the inside as one run per row.
  ASSERT_EQ(whole.spans.size(), 3u);
  for (const Span& s : whole.spans) {
    EXPECT_EQ(s.x, 10);
    EXPECT_EQ(s.width, 5);
    EXPECT_FLOAT_EQ(s.coverage, 1.0f);
  }
  EXPECT_EQ(whole.spans.front().y, 20);
  EXPECT_EQ(whole.spans.back().y, 22);

  Coverage off = Rasterize({Box(10.25f, 20.5f, 5.5f, 3.0f)});
  EXPECT_NEAR(off.At(10, 21), 0.75f, 1e-4f);   // left edge column, full row
  EXPECT_NEAR(off.At(12, 21), 1.0f, 1e-4f);    // inside
  EXPECT_NEAR(off.At(15, 21), 0.75f, 1e-4f);   // right edge at 15.75
  EXPECT_NEAR(off.At(12, 20), 0.5f, 1e-4f);    // top edge at 20.5
  EXPECT_NEAR(off.At(10, 20), 0.375f, 1e-4f);  // corner: 0.75 x 0.5
  EXPECT_EQ(off.At(9, 21), 0.0f);
  EXPECT_EQ(off.At(16, 21), 0.0f);

  Coverage diagonal = Rasterize({{{0, 0}, {10, 0}, {0, 10}}});
  EXPECT_NEAR(diagonal.At(4, 5), 0.5f, 1e-4f);  // the hypotenuse halves the pixel
}

TEST(CoverageRasterizerTest, TheClipCutsShapesWithoutChangingTheirInside) {
  // The square reaches past every side of the clip [100, 200) x [50, 150).
  Coverage c = Rasterize({Box(50, 20, 300, 200)}, {100, 50, 100, 100});
  EXPECT_FLOAT_EQ(c.area, 100.0f * 100.0f);
  for (const Span& s : c.spans) {
    EXPECT_GE(s.x, 100);
    EXPECT_LE(s.x + s.width, 200);
    EXPECT_GE(s.y, 50);
    EXPECT_LT(s.y, 150);
    EXPECT_FLOAT_EQ(s.coverage, 1.0f);
  }
  // A slanted edge left of the clip still counts for the pixels right of it.
  Coverage slanted = Rasterize({{{0, 0}, {120, 0}, {150, 40}, {-30, 40}}}, {100, 0, 100, 40});
  EXPECT_NEAR(slanted.At(100, 20), 1.0f, 1e-4f);
  EXPECT_NEAR(slanted.At(134, 19), 0.625f, 1e-3f);  // the right edge crosses it from 134.25 to 135
  EXPECT_EQ(Rasterize({Box(10, 10, 50, 50)}, {0, 0, 0, 0}).spans.size(), 0u);
  EXPECT_EQ(Rasterize({Box(500, 10, 50, 50)}).spans.size(), 0u);  // right of the clip
}

TEST(CoverageRasterizerTest, BadOutlinesDrawNothingOrStayInTheClip) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(Rasterize({{{10, 10}, {nan, 10}, {10, 50}}}).spans.size(), 0u);
  EXPECT_EQ(Rasterize({{{10, 10}, {inf, 10}, {10, 50}}}).spans.size(), 0u);
  EXPECT_EQ(Rasterize({{{10, 10}, {50, 50}}}).spans.size(), 0u);  // two points: no area
  EXPECT_EQ(Rasterize({{}}).spans.size(), 0u);
  // Points absurdly far away are pulled in; what shows is still inside the clip.
  Coverage huge = Rasterize({{{-1e30f, -1e30f}, {1e30f, -1e30f}, {1e30f, 1e30f}, {-1e30f, 1e30f}}});
  EXPECT_FLOAT_EQ(huge.area, 400.0f * 300.0f);
  // A nearly level edge spanning a huge width does not walk every column outside the clip.
  Coverage flat = Rasterize({{{-1e6f, 100}, {1e6f, 101}, {1e6f, 200}, {-1e6f, 200}}});
  EXPECT_NEAR(flat.area, 400.0f * 99.5f, 1.0f);
}

TEST(CoverageRasterizerTest, ShapesOneAfterAnotherDoNotLeakIntoEachOther) {
  CoverageRasterizer shared;
  const std::vector<Vec2> small = CircleOutline({30, 30}, 12);
  // A wide shape, one never swept, then a small one: the last must come out as on its own.
  shared.Begin(0, 0, 400, 300);
  shared.AddContour(Box(0, 0, 390, 290));
  SweepAll(shared);
  shared.Begin(0, 0, 400, 300);
  shared.AddContour(Box(5, 5, 200, 100));
  shared.Begin(10, 10, 60, 60);
  shared.AddContour(small);
  Coverage after = SweepAll(shared);

  CoverageRasterizer fresh;
  fresh.Begin(10, 10, 60, 60);
  fresh.AddContour(small);
  Coverage alone = SweepAll(fresh);
  ASSERT_EQ(after.spans.size(), alone.spans.size());
  for (size_t i = 0; i < alone.spans.size(); ++i) {
    EXPECT_EQ(after.spans[i].x, alone.spans[i].x);
    EXPECT_EQ(after.spans[i].y, alone.spans[i].y);
    EXPECT_EQ(after.spans[i].width, alone.spans[i].width);
    EXPECT_FLOAT_EQ(after.spans[i].coverage, alone.spans[i].coverage);
  }
}

TEST(CoverageRasterizerTest, StrokesAreBandsOfTheirThickness) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    float thickness;
    bool closed;
    float area;
  };
  const Case cases[] = {
      {"level line", {{10, 10}, {110, 10}}, 4, false, 400},
      {"slanted line", {{10, 10}, {70, 90}}, 3, false, 300},
      {"hairline", {{10, 10.5f}, {110, 10.5f}}, 0.5f, false, 50},
      {"square outline", Box(50, 50, 100, 100), 4, true, 4 * 100 * 4},
      {"bent line", {{10, 100}, {60, 100}, {60, 150}}, 2, false, 200},
      {"repeated points", {{10, 10}, {10, 10}, {110, 10}, {110, 10}}, 4, false, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoverageRasterizer r;
    r.Begin(0, 0, 400, 300);
    r.AddStroke(c.points, c.thickness, c.closed);
    Coverage cov = SweepAll(r);
    EXPECT_NEAR(cov.area, c.area, 0.01f * c.area + 1.0f);
  }
  CoverageRasterizer r;
  r.Begin(0, 0, 400, 300);
  r.AddStroke(Box(50, 50, 100, 100), 4, true);
  Coverage ring = SweepAll(r);
  EXPECT_EQ(ring.At(100, 100), 0.0f);  // the outline leaves the middle empty
  EXPECT_NEAR(ring.At(50, 100), 1.0f, 1e-4f);
  for (float bad : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    r.Begin(0, 0, 400, 300);
    r.AddStroke(Box(50, 50, 100, 100), bad, true);
    EXPECT_EQ(SweepAll(r).spans.size(), 0u) << bad;
  }
}

}  // namespace
}  // namespace bw::engine
