// The stat and magic tabs inside the hero screen's frame, built as the main scene builds them.
#include <gtest/gtest.h>

#include "tests/ui/HomeTestSupport.h"
#include "ui/SorvikMagicView.h"
#include "ui/SorvikStatView.h"
#include "ui/SorvikTabs.h"
#include "ui/ViewLookup.h"

namespace bw {
namespace {

TEST(SorvikTabs, TheFramesTabButtonsSwitchBetweenTheStatAndMagicTabs) {
  test::HomeScene home([](test::HomeScene& s) {
    std::string error;
    ASSERT_TRUE(BuildSorvikTabs(s.ui.scene, s.canvas, [&](const std::string& e) { error = e; }))
        << error;
  });
  SorvikStatView* stat = SorvikStatView::Inst();
  SorvikMagicView* magic = SorvikMagicView::Inst();
  ASSERT_TRUE(stat && magic);
  // Built into the frame's tab area, where the tab buttons look for them.
  EXPECT_EQ(&stat->Object(), home.canvas.Find("SorvikView/RootView/Panel/TabSlot/SorvikStatView"));
  EXPECT_EQ(&magic->Object(),
            home.canvas.Find("SorvikView/RootView/Panel/TabSlot/SorvikMagicView"));

  home.sorvik->Open();
  EXPECT_TRUE(stat->IsActive());
  EXPECT_FALSE(magic->IsActive());
  EXPECT_EQ(GetText(*PartAt<engine::Text>(RowAt(stat->contentsRootTrans.Get(), 1), "Text")),
            "Level 1");
  home.sorvik->tabButtons[1]->OnPointerClick();
  EXPECT_FALSE(stat->IsActive());
  EXPECT_TRUE(magic->IsActive());
  EXPECT_EQ(GetText(*magic->titleText), "Lv.1 Magic-1");  // keys untranslated in this scene
  home.sorvik->Close();
  EXPECT_FALSE(magic->IsActive());
  home.sorvik->Open();  // reopens on the tab shown last
  EXPECT_TRUE(magic->IsActive());
}

TEST(SorvikTabs, WithoutTheFrameTheTabsStandInItsPlace) {
  test::UiScene ui;
  engine::GameObject& canvas = test::HomeScene::MakeCanvas(ui.scene);
  ASSERT_TRUE(BuildSorvikTabs(ui.scene, canvas, {}));
  engine::GameObject* slot = canvas.Find("SorvikTabSlot");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(SorvikStatView::Inst()->Object().Parent(), slot);
}

}  // namespace
}  // namespace bw
