/*
 * Checks where the canvas lies in windows of various sizes and how window points map to the 1280
 * by 720 reference space and back. Both main tests run tables through a fresh Viewport for each
 * row, with and without keeping the aspect ratio.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Viewport.h"

namespace bw::engine {
namespace {

// The expected canvas is in window pixels. With keep set it holds the 16:9 shape and is centred;
// otherwise it fills the window.
struct ViewportCase {
  int w, h;
  bool keep;
  RectF canvas;
};

TEST(ViewportTest, PlacesTheCanvasForWindowSizes) {
  const ViewportCase cases[] = {
      {1280, 720, false, {0, 0, 1280, 720}},
      {1280, 720, true, {0, 0, 1280, 720}},
      {1920, 1080, true, {0, 0, 1920, 1080}},
      {1000, 1000, false, {0, 0, 1000, 1000}},
      {1000, 1000, true, {0, 218.75f, 1000, 562.5f}},  // bars above and below
      {2560, 1080, true, {320, 0, 1920, 1080}},        // bars left and right
      {800, 600, true, {0, 75, 800, 450}},
  };
  for (const ViewportCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " keep=" << c.keep);
    // For 1000x1000 with keep, the scale is the smaller of 1000 / 1280 and 1000 / 720, which is
    // 0.78125. The height becomes 720 * 0.78125 = 562.5, and the remaining 437.5 is split into two
    // bars of 218.75.
    RectF r = Viewport(c.w, c.h, c.keep).CanvasRect();
    EXPECT_NEAR(r.x, c.canvas.x, 0.01f);
    EXPECT_NEAR(r.y, c.canvas.y, 0.01f);
    EXPECT_NEAR(r.w, c.canvas.w, 0.01f);
    EXPECT_NEAR(r.h, c.canvas.h, 0.01f);
  }
}

struct MappingCase {
  int w, h;
  bool keep;
  Vec2 window;
  Vec2 reference;
  bool onCanvas;
};

TEST(ViewportTest, MapsWindowPointsToReferencePoints) {
  const MappingCase cases[] = {
      {1280, 720, false, {640, 360}, {640, 360}, true},
      {2560, 1440, false, {2560, 0}, {1280, 0}, false},  // the right edge is outside
      {640, 720, false, {320, 360}, {640, 360}, true},   // stretched horizontally
      {2560, 1080, true, {320, 0}, {0, 0}, true},
      {2560, 1080, true, {1280, 540}, {640, 360}, true},
      {2560, 1080, true, {100, 540}, {-146.67f, 360}, false},  // on the left bar
      {1000, 1000, true, {500, 218.75f}, {640, 0}, true},
      {1000, 1000, true, {500, 100}, {640, -152}, false},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " keep=" << c.keep << " at "
                                    << c.window.x << "," << c.window.y);
    Viewport vp(c.w, c.h, c.keep);
    // For 2560x1080 with keep, the scale is 1.5 and the left bar is 320 wide, so window x 100
    // becomes (100 - 320) / 1.5 = -146.67. Points on the bars are not clamped.
    Vec2 r = vp.WindowToReference(c.window);
    EXPECT_NEAR(r.x, c.reference.x, 0.05f);
    EXPECT_NEAR(r.y, c.reference.y, 0.05f);
    // The left and top edges belong to the canvas, the right edge does not: x 320 is on it in the
    // wide window, x 2560 is off it in the 2560x1440 one.
    EXPECT_EQ(vp.OnCanvas(c.window), c.onCanvas);
    // The way back must hold for points on the bars too, which a clamped mapping would break.
    Vec2 back = vp.ReferenceToWindow(r);
    EXPECT_NEAR(back.x, c.window.x, 0.05f);
    EXPECT_NEAR(back.y, c.window.y, 0.05f);
  }
}

TEST(ViewportTest, DegenerateWindowDoesNotDivideByZero) {
  // A window of size zero would give a scale of zero, and dividing by that would yield infinity or
  // NaN.
  Viewport vp(0, 0, true);
  Vec2 r = vp.WindowToReference({0, 0});
  EXPECT_TRUE(std::isfinite(r.x));
  EXPECT_TRUE(std::isfinite(r.y));
}

}  // namespace
}  // namespace bw::engine
