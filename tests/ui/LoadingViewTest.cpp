// The full-screen fade through its real layout: dark, the pending step, clear again, closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/LayoutLoader.h"
#include "ui/LoadingView.h"

namespace bw {
namespace {

// Builds the view from its real layout under a stretched canvas and collects its log lines, so a
// test can drive the fade by ticking the scene.
struct LoadingViewTest : ::testing::Test {
  test::UiScene ui;
  LayoutLoader layouts;
  LoadingView* view = nullptr;
  std::vector<std::string> logged;

  LoadingViewTest() {
    engine::GameObject& canvas = ui.scene.CreateObject("MainCanvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    view = &layouts.BuildView<LoadingView>(ui.scene, "LoadingView", &canvas);
    view->log = [this](const std::string& line) { logged.push_back(line); };
  }
  // Runs whole frames of 1/60 second until the time is reached, so it may overshoot by up to about
  // a frame. Checks therefore keep away from exact fade boundaries.
  void Seconds(float s) {
    for (float t = 0; t < s; t += 1.0f / 60) ui.scene.Tick(1.0f / 60);
  }
  float Alpha() const { return view->fadeImage->color.a; }
};

TEST_F(LoadingViewTest, FadesInRunsTheStepOnceDarkThenFadesOutAndCloses) {
  EXPECT_FALSE(view->IsActive());
  int ran = 0;
  // Lies below any real alpha, so a step that never ran fails the darkness check.
  float alphaWhenRun = -1;
  view->FadeOpen([&] {
    ++ran;
    alphaWhenRun = Alpha();
  });
  EXPECT_TRUE(view->IsActive());
  Seconds(LoadingView::Fade_Seconds * 0.5f);
  EXPECT_EQ(ran, 0);
  EXPECT_GT(Alpha(), 0.2f);
  EXPECT_LT(Alpha(), 0.8f);
  // Together with the first half this makes 1.1 fade lengths: just past full dark, where the step
  // has run, and well before the fade out ends.
  Seconds(LoadingView::Fade_Seconds * 0.6f);
  EXPECT_EQ(ran, 1);
  EXPECT_GT(alphaWhenRun, 0.9f) << "the step runs behind a dark screen";
  Seconds(LoadingView::Fade_Seconds + 0.1f);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(view->IsActive());
  EXPECT_LT(Alpha(), 0.1f);
  EXPECT_FALSE(view->nextAction);
}

TEST_F(LoadingViewTest, ASecondFadeWhileOneIsPendingIsLoggedAndIgnored) {
  int first = 0, second = 0;
  view->FadeOpen([&] { ++first; });
  view->FadeOpen([&] { ++second; });
  EXPECT_EQ(logged.size(), 1u);
  // Fading in and out takes two lengths; the third is slack.
  Seconds(3 * LoadingView::Fade_Seconds);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // Once the first has run, a new fade is taken.
  view->FadeOpen([&] { ++second; });
  Seconds(3 * LoadingView::Fade_Seconds);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(view->IsActive());
}

}  // namespace
}  // namespace bw
