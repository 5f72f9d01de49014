/*
 * Checks how a rectangle follows from anchors, pivot, position and size inside its parent, and how
 * a scale alters the screen rectangle of an object and of its children. The first test feeds a
 * table straight to RectTransform, while the second builds a small tree and reads its frames
 * without drawing.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace bw::engine {
namespace {

// The expected rectangle is in the same space as the parent's, not relative to the parent's
// corner.
struct LayoutCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  RectF expected;
};

TEST(UiLayoutTest, RectTransformPlacesInTheParent) {
  const RectF parent{100, 50, 400, 200};
  const LayoutCase cases[] = {
      {"centred fixed size",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 40},
       {250, 130, 100, 40}},
      {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}, {110, 70, 50, 50}},
      {"bottom-right, pivot at its corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {50, 30},
       {440, 210, 50, 30}},
      {"stretch with margins", {0, 0}, {1, 1}, {0, 0}, {8, 8}, {-16, -16}, {108, 58, 384, 184}},
      {"stretch across the top", {0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 60}, {100, 50, 400, 60}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    // For the bottom-right case the anchor is (500, 250), the offset of -10 gives (490, 240), and
    // a pivot of 1 takes off the whole size of 50 by 30, which leaves (440, 210). With stretched
    // anchors the size is added to the anchor span: 400 - 16 = 384.
    EXPECT_EQ(rt.Compute(parent), c.expected);
  }
}

TEST(UiLayoutTest, ScaleShrinksAboutThePivotAndCarriesToChildren) {
  Scene scene("ui");
  GameObject& canvas = testing_ui::AddCanvas(scene, "Canvas", 0);
  GameObject& bar = testing_ui::AddPanel(scene, canvas, "Bar", {100, 100, 400, 20});
  // A pivot at the left edge keeps x at 100 while the width goes from 400 to 200.
  bar.GetComponent<RectTransform>()->pivot = {0, 0};
  bar.GetTransform().SetLocalScale({0.5f, 1.0f, 1.0f});  // a progress bar half full
  GameObject& mark = testing_ui::AddPanel(scene, bar, "Mark", {200, 0, 100, 20});
  EXPECT_EQ(FrameOf(bar).Screen(), (RectF{100, 100, 200, 20}));
  // The parent's scale halves both offset and width: x is 100 + 200 * 0.5 = 200 and the width is
  // 100 * 0.5 = 50.
  EXPECT_EQ(FrameOf(mark).Screen(), (RectF{200, 100, 50, 20}));
  EXPECT_EQ(FrameOf(canvas).Screen(), (RectF{0, 0, 1280, 720}));
}

}  // namespace
}  // namespace bw::engine
