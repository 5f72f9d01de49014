#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "tests/engine_sdl/SdlTestSupport.h"
#include "ui/EscapeSystem.h"
#include "ui/IconPainter.h"
#include "ui/LayoutLoader.h"
#include "ui/Localization.h"
#include "ui/PopupView.h"

namespace bw {
namespace {

using engine::Rgba8;
using engine::testing_sdl::InkPixels;

// A plain screen to show beneath the popup.
class SampleTabView : public BaseViewStatic<SampleTabView> {};

void RunFrames(engine::Application& app, int frames) {
  for (int i = 0; i < frames; ++i) app.RunFrame(1.0f / 60);
}

TEST(PopupScreenshot, QuestionPopupOverAScreen) {
  auto backend = engine::testing_sdl::MakeBackend();
  ASSERT_TRUE(backend);
  engine::Application app(*backend);
  engine::Scene scene("Main");
  scene.CreateObject("EscapeSystem").AddComponent<EscapeSystem>();
  LayoutLoader screens(std::string(BW_SOURCE_DIR) + "/tests/ui_sdl/layouts");
  LayoutLoader layouts;
  screens.BuildView<SampleTabView>(scene, "SampleTabView");
  PopupView& popup = layouts.BuildView<PopupView>(scene, "PopupView");
  SetUiTranslator(nullptr);  // keys are the Korean texts
  for (size_t i = 0; i < scene.RootCount(); ++i) LocalizeTexts(scene.Root(i));
  app.SetScene(&scene);

  RunFrames(app, 2);
  const engine::Bitmap before = backend->CaptureFrame();
  ASSERT_EQ(before.Width(), 1280);
  std::string error;
  ASSERT_TRUE(backend->SavePng(before, "/tmp/bw_view_without_popup.png", &error)) << error;

  bool answered = false;
  popup.OpenActionPopup("클라우드에 저장된 데이터를 불러올까요?\nLoad the cloud save?",
                        [&](bool) { answered = true; });
  RunFrames(app, 20);  // past the opening animation
  const engine::Bitmap after = backend->CaptureFrame();
  const std::string png = "/tmp/bw_popup_over_view.png";
  ASSERT_TRUE(backend->SavePng(after, png, &error)) << error;
  std::cout << "screenshot: " << png << "\n";

  // The screen beneath is dimmed, not hidden: a card outside the panel is still visible
  // but darker.
  Rgba8 cardBefore = before.At(150, 600), cardAfter = after.At(150, 600);
  EXPECT_LT(cardAfter.r + cardAfter.g + cardAfter.b, cardBefore.r + cardBefore.g + cardBefore.b);
  EXPECT_GT(cardAfter.g, 0);
  // The panel sits in the middle: 640 x 380 around (640, 360).
  Rgba8 panel = after.At(400, 330);
  EXPECT_LT(panel.r, 40);
  EXPECT_LT(panel.b, 60);
  // Yes is green, no is grey, at the bottom of the panel.
  Rgba8 yes = after.At(320 + 96 + 20, 170 + 300 + 10);
  Rgba8 no = after.At(320 + 336 + 20, 170 + 300 + 10);
  EXPECT_GT(yes.g, yes.r + 60);
  EXPECT_GT(yes.g, yes.b + 60);
  EXPECT_LT(std::abs(no.r - no.b), 40);
  // The title, the two-line message and the button labels have ink.
  const Rgba8 bar = after.At(330, 175);
  EXPECT_GT(InkPixels(after, 320 + 200, 170 + 10, 240, 48, bar), 80);       // "안내"
  EXPECT_GT(InkPixels(after, 320 + 44, 170 + 110, 552, 140, panel), 1500);  // message
  EXPECT_GT(InkPixels(after, 320 + 96 + 60, 170 + 308, 88, 40, yes), 40);   // "예"
  EXPECT_FALSE(answered);

  // Dismissed with "no", a waiting item reward shows next with its icon and outline.
  popup.OpenItemRewardPopup("Gold", Farcount::BigDouble(2500.0), PaintGameIcon("Money2"), true);
  popup.noButton->Click();
  EXPECT_TRUE(answered);
  RunFrames(app, 20);
  const engine::Bitmap reward = backend->CaptureFrame();
  ASSERT_TRUE(backend->SavePng(reward, "/tmp/bw_item_reward_popup.png", &error)) << error;
  Rgba8 coin = reward.At(640, 170 + 150);
  EXPECT_GT(coin.r, coin.b + 80);             // the gold coin icon
  Rgba8 ring = reward.At(640, 170 + 82 + 2);  // the gold outline ring
  EXPECT_GT(ring.r, 180);
  EXPECT_GT(ring.g, 140);
  EXPECT_LT(ring.b, 120);
  EXPECT_GT(InkPixels(reward, 320 + 200, 170 + 248, 240, 40, panel), 150);  // "+2.500a"
}

}  // namespace
}  // namespace bw
