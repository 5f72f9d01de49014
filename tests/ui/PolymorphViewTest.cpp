// The polymorph tab, the portal form screen and the gacha through their real layouts, over the
// game's data: the gates and refusals they show, the disabled portal form below its stage, the
// reward popup of a bought form and the result grid of a batch.
#include <gtest/gtest.h>

#include <string>

#include "data/PolymorphFormulas.h"
#include "engine/Random.h"
#include "engine/scene/Transform.h"
#include "tests/ui/HeroScreenFixture.h"
#include "ui/GachaView.h"
#include "ui/PortalPolymorphView.h"
#include "ui/ScreenText.h"
#include "ui/SorvikPolymorphView.h"
#include "ui/ViewLookup.h"

namespace bw {
namespace {

using test::HeroScreenTest;

// The three views are member initializers, so each is already built into the scene when SetUp
// runs. The base class is constructed before them, which is what lets them use its scene and
// loader.
class PolymorphViewTest : public HeroScreenTest {
 protected:
  void SetUp() override {
    HeroScreenTest::SetUp();
    // LateStart is called by hand on each view before a test touches it.
    tab.LateStart();
    portal.LateStart();
    gacha.LateStart();
    // The draws come from a generator with a fixed seed that belongs to the fixture, so a batch
    // gives the same results on every run.
    gacha.random = &random;
  }
  // Writes stage 50 of the first Mine level straight into the record, without a battle. Both the
  // tab and the gacha refuse before this call and work after it.
  static void ClearMine() {
    UserBattleDataBase::Inst()
        .GetClearStageData(AreaType::Mine, BattleModeType::Normal, StageLevelType::Level1)
        .clearStageNum = 50;
  }
  // A missing label reads as an empty string, so a comparison with an expected text fails instead
  // of dereferencing null.
  static std::string Of(const engine::Text* t) { return t ? GetText(*t) : ""; }
  engine::Color ButtonColor(const engine::Button* b) const { return ButtonImage(*b)->color; }

  SorvikPolymorphView& tab =
      Loader().BuildView<SorvikPolymorphView>(ui.scene, "SorvikPolymorphView");
  PortalPolymorphView& portal =
      Loader().BuildView<PortalPolymorphView>(ui.scene, "PortalPolymorphView");
  GachaView& gacha = Loader().BuildView<GachaView>(ui.scene, "GachaView");
  engine::SeededRandom random{42};
};

// Both currencies are filled first, so the refusals below come from the gate and the buying order,
// not from the price.
TEST_F(PolymorphViewTest, TheTabOpensBehindTheMineGateAndBuysInOrder) {
  Profile().AddMoney(MoneyType::Money2, BigDouble(1.0, 12));
  Profile().AddMoney(MoneyType::Money3, BigDouble(1.0, 12));
  tab.ActiveAction();
  EXPECT_EQ(TakePopup(), Text("안내") + "|" + Text("PolymorphHint-6"));
  EXPECT_TRUE(tab.IsActive()) << "the tab still opens";
  // Opening the tab does not bypass the gate: a purchase press repeats the same hint.
  tab.ButtonDetailInfo(2);
  tab.ButtonUpgrade();
  EXPECT_EQ(TakePopup(), Text("안내") + "|" + Text("PolymorphHint-6"));

  ClearMine();
  // With the gate open, form 3 is still refused, now with another hint, because form 2 has not
  // been bought. Form 2 then succeeds although this test never bought form 1.
  tab.ButtonDetailInfo(3);
  tab.ButtonUpgrade();
  EXPECT_EQ(TakePopup(), Text("안내") + "|" + Text("PolymorphHint-1"));
  EXPECT_FALSE(Profile().GetPolymorphData(3).isGetted);
  EXPECT_EQ(Of(tab.upgradeLabel.Get()), Text("구매하기"));

  tab.ButtonDetailInfo(2);
  tab.ButtonUpgrade();
  ASSERT_TRUE(popup.IsActive());
  EXPECT_EQ(GetText(*popup.itemNameText), Text("Polymorph") + " - 2");
  popup.Close();
  EXPECT_EQ(Of(tab.upgradeLabel.Get()), Text("구매완료"));
  EXPECT_EQ(Of(tab.price1Text.Get()), "Max");
  // A bought form has nothing left to buy, so its button takes the "off" colour and its price
  // reads Max. The equip button becomes the useful one.
  EXPECT_EQ(ButtonColor(tab.upgradeButton.Get()), colors.GetToggleButtonColorGreen(false));
  EXPECT_EQ(Of(tab.equipLabel.Get()), Text("장착"));
  tab.ButtonEquip();
  EXPECT_EQ(Of(tab.equipLabel.Get()), Text("장착중"));
  EXPECT_EQ(Profile().equipedPolymorphIdx(), 2);
}

TEST_F(PolymorphViewTest, APortalFormBelowItsStageIsOfferedDisabledAndAPressChangesNothing) {
  Profile().portalPolymorphLevel = 2;
  UserBattleDataBase::Inst().portalNormalStageData().clearStageNum = 30;  // form 3 needs 50
  portal.Open();
  portal.ButtonDetailInfo(3);
  EXPECT_EQ(Of(portal.upgradeLabel.Get()), Text("획득하기"));
  EXPECT_EQ(Of(portal.requirementText.Get()), "50 " + Text("스테이지 클리어"));
  EXPECT_EQ(ButtonColor(portal.upgradeButton.Get()), colors.GetToggleButtonColorGreen(false));
  // The press is silent: no popup and no change of level. Equipping the unowned form, in contrast,
  // explains itself with a hint.
  portal.ButtonUpgrade();
  EXPECT_EQ(TakePopup(), "");
  EXPECT_EQ(Profile().portalPolymorphLevel, 2);
  portal.ButtonEquip();
  EXPECT_EQ(TakePopup(), Text("안내") + "|" + Text("PolymorphHint-3"));

  // The record is changed behind the view's back, so the button keeps its old colour until
  // RefreshView. Exactly 50 is enough, so the requirement is inclusive.
  UserBattleDataBase::Inst().portalNormalStageData().clearStageNum = 50;
  portal.RefreshView();
  EXPECT_EQ(ButtonColor(portal.upgradeButton.Get()), colors.GetToggleButtonColorGreen(true));
  portal.ButtonUpgrade();
  EXPECT_EQ(Profile().portalPolymorphLevel, 3);
  EXPECT_EQ(Of(portal.upgradeLabel.Get()), Text("획득완료"));
  popup.Close();
  portal.ButtonEquip();
  // The type is checked with the index, since an index alone does not tell a portal form from one
  // of the other tab.
  EXPECT_EQ(Profile().equipedPolymorphType, UpgradeType::PortalPolymorph);
  EXPECT_EQ(Profile().equipedPolymorphIdx(), 3);
}

TEST_F(PolymorphViewTest, TheGachaIsGatedAndLaysItsResultsOutByBatchSize) {
  gacha.Open();
  EXPECT_FALSE(gacha.IsActive());
  EXPECT_EQ(TakePopup(), Text("안내") + "|" + Text("InvasionHint-6"));

  ClearMine();
  gacha.Open();
  ASSERT_TRUE(gacha.IsActive());
  EXPECT_FALSE(gacha.resultPopupObj->ActiveSelf());
  EXPECT_EQ(Of(gacha.levelText.Get()), "Lv.0 / 35");
  // The batch is refused here for lack of money, so the first paid batch below starts from an
  // empty result list.
  gacha.ButtonGacha(10);
  EXPECT_EQ(TakePopup(), Text("안내") + "|" + Text("MoneyHint-5"));

  // This is 18000 in all, the exact price of the two batches below together. The balance check
  // after the loop relies on it.
  Profile().AddMoney(MoneyType::Money3, BigDouble(15000.0 + 3000.0));
  struct Case {
    int draws;
    float scale;
  };
  // All 60 cells must exist for either batch size, and the unused ones are hidden. Cell k counts
  // from 1 and shows results[k - 1], so a batch of 10 fills cells 1 to 10 at full scale, while 60
  // shrinks each cell to 0.7.
  for (const Case& c : {Case{10, 1.0f}, Case{60, 0.7f}}) {
    SCOPED_TRACE(c.draws);
    gacha.ButtonGacha(c.draws);
    ASSERT_EQ(gacha.results.size(), static_cast<size_t>(c.draws));
    EXPECT_TRUE(gacha.resultPopupObj->ActiveSelf());
    int shown = 0;
    for (int k = 1; k <= 60; ++k) {
      engine::GameObject* cell = RowAt(gacha.resultListTrans.Get(), k);
      ASSERT_NE(cell, nullptr);
      if (!cell->ActiveSelf()) continue;
      ++shown;
      const GachaView::GachaResultData& r = gacha.results[static_cast<size_t>(k - 1)];
      EXPECT_EQ(cell->FindChild("New")->ActiveSelf(), r.isFirst);
      EXPECT_EQ(Of(PartAt<engine::Text>(cell, "Count")), "x1");
      EXPECT_FLOAT_EQ(cell->GetTransform().LocalScale().x, c.scale);
    }
    EXPECT_EQ(shown, c.draws);
  }
  EXPECT_EQ(Money(MoneyType::Money3), BigDouble(0.0, 0));
  // The layout switches exactly at 60 results: 59 still use 5 columns.
  EXPECT_EQ(GachaView::ResultColumns(59), 5);
  EXPECT_EQ(GachaView::ResultColumns(60), 15);
}

// At gacha level 0 the form looked at is number 1. Five copies of it block the upgrade and four
// let it through, so the pair pins the limit from both sides.
TEST_F(PolymorphViewTest, TheGachaUpgradeIsRefusedAtFiveCopiesOfTheNextForm) {
  ClearMine();
  Profile().AddMoney(MoneyType::Money2, BigDouble(1.0, 9));
  Profile().GetPolymorphData(1).count = 5;
  gacha.Open();
  gacha.ButtonUpgrade();
  EXPECT_EQ(TakePopup(), Text("안내") + "|" + Text("GachaHint-1"));
  EXPECT_EQ(Profile().polymorphGachaUpgradeLevel, 0);
  Profile().GetPolymorphData(1).count = 4;
  gacha.ButtonUpgrade();
  EXPECT_EQ(Profile().polymorphGachaUpgradeLevel, 1);
  EXPECT_EQ(Of(gacha.levelText.Get()), "Lv.1 / 35");
  // After the upgrade the label must show the price for level 1, the level just reached.
  EXPECT_EQ(Of(gacha.costText.Get()),
            PolymorphFormulas::CalculatePolymorphLevelCost2(1).ToDisplayText());
  // An upgrade is not a draw, so it leaves no results behind.
  EXPECT_TRUE(gacha.results.empty());
}

}  // namespace
}  // namespace bw
