// The guild tabs and the servant tab through their real layouts, over the game's data: a
// companion at level 0, an upgrade with exactly the amounts, the cap, the boss keys of a
// key bonus, each tab's own selection; servants bought in order, the first equipped, the
// Snow gate.
#include <gtest/gtest.h>

#include <string>

#include "data/ServantFormulas.h"
#include "rules/GuildUpgrade.h"
#include "tests/ui/HeroScreenFixture.h"
#include "ui/GuildAnimalView.h"
#include "ui/GuildFellowView.h"
#include "ui/ScreenText.h"
#include "ui/ServantNormalView.h"
#include "ui/ViewLookup.h"

namespace bw {
namespace {

using test::HeroScreenTest;

class GuildViewTest : public HeroScreenTest {
 protected:
  // The tabs are built as members before this runs, and their late start has to wait until the
  // base fixture is set up. The casts give the braced list one element type, since the three views
  // are different classes.
  void SetUp() override {
    HeroScreenTest::SetUp();
    for (ILateStart* v : {static_cast<ILateStart*>(&fellows), static_cast<ILateStart*>(&animals),
                          static_cast<ILateStart*>(&servants)}) {
      v->LateStart();
    }
  }
  // A missing text reads as "", so a wrong path shows up as a failed comparison instead of a null
  // dereference.
  static std::string Of(const engine::Text* t) { return t ? GetText(*t) : ""; }
  template <class Tab>
  static engine::GameObject* Row(Tab& tab, int i) {
    return RowAt(tab.contentsRootTrans.Get(), i);
  }
  // k counts from 0 while the labels count from 1: k = 3 is the line that starts with "Lv.4". The
  // template keyword is required because the type of bonusRoot depends on Tab.
  template <class Tab>
  static engine::Text* Bonus(Tab& tab, int k) {
    return tab.bonusRoot->Child(static_cast<size_t>(k)).template GetComponent<engine::Text>();
  }
  const FellowData& Companion(UpgradeType family, int idx) const {
    return *rules::FindCompanion(*data, family, idx);
  }
  // Adds to the balance rather than setting it, so a balance of exactly the cost depends on
  // starting from zero.
  static void Give(const ResourcesData& r) { Profile().AddMoney(r.moneyType, r.point); }
  // The default of 50 just meets the Snow gate; 49 is the highest count that is still refused.
  void OpenServants(int64_t snowCleared = 50) {
    UserBattleDataBase::Inst()
        .GetClearStageData(AreaType::Snow, BattleModeType::Normal, StageLevelType::Level2)
        .clearStageNum = snowCleared;
  }
  /// Opens the servant tab, lays its grid out and selects servant n.
  void ServantsOn(int n) {
    servants.ActiveAction();
    // Opening the tab below the Snow gate raises a notice of its own. It is taken here so that a
    // later TakePopup() reports what the click under test did.
    TakePopup();
    // The rows have to be laid out before ServantCell can find any cells in them.
    servants.List()->Arrange(472.0f);
    servants.ButtonDetailInfo(n);
  }
  // Searches by the item number a cell currently shows, not by its place in the hierarchy, and
  // gives null when no cell found shows n.
  engine::GameObject* ServantCell(int n) {
    for (auto* cell : servants.scrollView->GetComponentsInChildren<ServantContentChild>(false))
      if (cell->idx == n) return &cell->Object();
    return nullptr;
  }

  // The three views are built into the base fixture's scene, which is already constructed when
  // these initialisers run.
  GuildFellowView& fellows = Loader().BuildView<GuildFellowView>(ui.scene, "GuildFellowView");
  GuildAnimalView& animals = Loader().BuildView<GuildAnimalView>(ui.scene, "GuildAnimalView");
  ServantNormalView& servants =
      Loader().BuildView<ServantNormalView>(ui.scene, "ServantNormalView");
};

TEST_F(GuildViewTest, TheRowsMatchTheRecords) {
  EXPECT_EQ(fellows.RowCount(), data->GetFellowCount());
  EXPECT_EQ(animals.RowCount(), data->GetAnimalCount());
}

TEST_F(GuildViewTest, ACompanionAtLevelZeroShowsItsFirstCostsAndNoActiveBonus) {
  struct Case {
    UpgradeType family;
    int idx;
  };
  const Case cases[] = {
      {UpgradeType::Fellow, 1}, {UpgradeType::Fellow, 4}, {UpgradeType::Animal, 3}};
  for (const Case& c : cases) {
    const std::string name = EnumName(c.family) + " " + std::to_string(c.idx);
    const FellowData& d = Companion(c.family, c.idx);
    // A generic lambda, because the two tabs are different types that share member names. The same
    // checks then run on either one, and name tells the failures apart.
    auto check = [&](auto& tab) {
      tab.ActiveAction();
      tab.ButtonDetailInfo(c.idx);
      EXPECT_EQ(Of(PartAt<engine::Text>(Row(tab, c.idx), "Level")), "Lv.0") << name;
      EXPECT_EQ(PartAt<engine::Image>(Row(tab, c.idx), "")->color,
                colors.toggleDisableColorLightBlueLevelZero)
          << name;
      EXPECT_EQ(Of(tab.titleText.Get()), "Lv.0 " + Text(d.displayName)) << name;
      for (size_t k = 0; k < d.statDatas.size(); ++k) {
        const StatData& b = d.statDatas[k];
        // A boss key bonus is a plain count and takes no percent sign, as in "+1"; the other stats
        // are shown as percentages.
        const std::string suffix = rules::IsBossKeyStat(b.statType) ? "" : "%";
        // Bonus k becomes active at level k + 1, so the first entry is labelled "Lv.1" and at
        // level 0 none of them may be green.
        EXPECT_EQ(Of(Bonus(tab, static_cast<int>(k))), "Lv." + std::to_string(k + 1) + " " +
                                                           Text(EnumName(b.statType)) + " +" +
                                                           b.point.ToString() + suffix)
            << name << " bonus " << k;
        EXPECT_EQ(Bonus(tab, static_cast<int>(k))->color, colors.GetActiveGreenColor(false))
            << name;
      }
      // The cost tables are indexed by the current level: entry 0 is the price of going from level
      // 0 to level 1.
      EXPECT_EQ(Of(tab.cost1Text.Get()), d.costDatas1[0].point.ToString()) << name;
      EXPECT_EQ(Of(tab.cost2Text.Get()), d.costDatas2[0].point.ToString()) << name;
      EXPECT_EQ(tab.cost1Icon->bitmap, sprites.GetMoneyIcon(d.costDatas1[0].moneyType)) << name;
      EXPECT_EQ(tab.cost2Icon->bitmap, sprites.GetMoneyIcon(d.costDatas2[0].moneyType)) << name;
      // Only area resources wear the ring.
      EXPECT_FALSE(tab.cost1Outline->Enabled()) << name;
      EXPECT_EQ(tab.cost2Outline->Enabled(), static_cast<int>(d.costDatas2[0].moneyType) > 100)
          << name;
      EXPECT_EQ(ButtonImage(*tab.upgradeButton)->color, colors.GetToggleButtonColorGreen(false))
          << name;
    };
    if (c.family == UpgradeType::Fellow) {
      check(fellows);
    } else {
      check(animals);
    }
  }
}

TEST_F(GuildViewTest, AnUpgradeWithExactlyTheAmountsLeavesNothing) {
  const FellowData& d = Companion(UpgradeType::Fellow, 2);
  Give(d.costDatas1[0]);
  Give(d.costDatas2[0]);
  fellows.ActiveAction();
  fellows.ButtonDetailInfo(2);
  // Holding exactly the price is enough: the button is already lit before the press, with nothing
  // to spare.
  EXPECT_EQ(ButtonImage(*fellows.upgradeButton)->color, colors.GetToggleButtonColorGreen(true));
  // Taken before the click, so that a rise in the count proves the purchase reached the store.
  const int flushes = store.FlushCount();
  fellows.upgradeButton->Click();
  EXPECT_EQ(Level(UpgradeType::Fellow, 2), 1);
  EXPECT_EQ(Money(d.costDatas1[0].moneyType), BigDouble(0.0));
  EXPECT_EQ(Money(d.costDatas2[0].moneyType), BigDouble(0.0));
  EXPECT_GT(store.FlushCount(), flushes);  // saved
  EXPECT_EQ(Bar(MoneyType::Money2), BigDouble(0.0).ToDisplayText());
  EXPECT_EQ(Of(PartAt<engine::Text>(Row(fellows, 2), "Level")), "Lv.1");
  EXPECT_EQ(PartAt<engine::Image>(Row(fellows, 2), "")->color,
            colors.GetActiveColorLightBlue(true));
  // At level 1 bonus 0 is reached and bonus 1, which needs level 2, is not. Checking both sides
  // catches an off-by-one in the comparison.
  EXPECT_EQ(Bonus(fellows, 0)->color, colors.GetActiveGreenColor(true));
  EXPECT_EQ(Bonus(fellows, 1)->color, colors.GetActiveGreenColor(false));
  // The price shown has moved on to entry 1, the step from level 1 to level 2.
  EXPECT_EQ(Of(fellows.cost1Text.Get()), d.costDatas1[1].point.ToString());
  // Short of the next step: the press does nothing and says nothing.
  fellows.upgradeButton->Click();
  EXPECT_EQ(Level(UpgradeType::Fellow, 2), 1);
  EXPECT_EQ(TakePopup(), "");
}

TEST_F(GuildViewTest, AtTheCapBothCostsReadMaxAndThePressDoesNothing) {
  const FellowData& d = Companion(UpgradeType::Animal, 5);
  const int cap = rules::CompanionCap(d);
  SetLevel(UpgradeType::Animal, 5, cap);
  // A large balance, so the unchanged amount after the press shows that the cap stopped it and not
  // a lack of Money2.
  SetMoney(MoneyType::Money2, BigDouble(1.0, 30));
  animals.ActiveAction();
  animals.ButtonDetailInfo(5);
  EXPECT_EQ(Of(animals.cost1Text.Get()), "Max");
  EXPECT_EQ(Of(animals.cost2Text.Get()), "Max");
  // No step follows the cap, so the icon stays with the last one, entry cap - 1, although the
  // amount reads "Max".
  EXPECT_EQ(animals.cost2Icon->bitmap, sprites.GetMoneyIcon(d.costDatas2[cap - 1].moneyType));
  EXPECT_TRUE(animals.cost2Outline->Enabled());
  EXPECT_EQ(ButtonImage(*animals.upgradeButton)->color, colors.GetToggleButtonColorGreen(false));
  // One bonus line is expected for each level up to the cap, and at the cap they are all active.
  for (int k = 0; k < cap; ++k)
    EXPECT_EQ(Bonus(animals, k)->color, colors.GetActiveGreenColor(true));
  const int flushes = store.FlushCount();
  animals.upgradeButton->Click();
  EXPECT_EQ(Level(UpgradeType::Animal, 5), cap);
  EXPECT_EQ(Money(MoneyType::Money2), BigDouble(1.0, 30));
  // A refused press must not write to the store either.
  EXPECT_EQ(store.FlushCount(), flushes);
  animals.ButtonInfo();
  // TakePopup() gives title and body joined by "|"; the body here is the level over the cap.
  EXPECT_EQ(TakePopup(), Text(d.displayName) + "|" + Text("Level") + " " + std::to_string(cap) +
                             "/" + std::to_string(cap));
}

TEST_F(GuildViewTest, TheBossKeyBonusOfCompanionFourAddsAKeyToEachOfMinesNineBossStages) {
  const FellowData& d = Companion(UpgradeType::Fellow, 4);
  // Starting at level 3 makes entry 3 the price of the next step, and bonus 3, the one labelled
  // "Lv.4", the reward it unlocks.
  SetLevel(UpgradeType::Fellow, 4, 3);
  Give(d.costDatas1[3]);
  Give(d.costDatas2[3]);
  fellows.ActiveAction();
  fellows.ButtonDetailInfo(4);
  EXPECT_EQ(Of(Bonus(fellows, 3)), "Lv.4 " + Text("MineBossKey") + " +1");
  fellows.upgradeButton->Click();
  // Stops here on failure, because the key counts below mean nothing unless the upgrade went
  // through.
  ASSERT_EQ(Level(UpgradeType::Fellow, 4), 4);
  UserBattleDataBase& b = UserBattleDataBase::Inst();
  int keys = 0, stages = 0;
  for (auto& clear : b.clearStageData) {
    for (auto& boss : clear.bossClearDatas) {
      EXPECT_EQ(clear.areaType, AreaType::Mine);
      EXPECT_EQ(boss.keyCount, 3);  // 2 to start with, one handed out
      keys += boss.keyCount - 2;
      ++stages;
    }
  }
  // The loops above would pass over empty data without checking anything, so the number of stages
  // is asserted as well. Nine stages with 3 - 2 = 1 extra key make 9 keys.
  EXPECT_EQ(stages, 9);
  EXPECT_EQ(keys, 9);
}

TEST_F(GuildViewTest, EachTabKeepsItsOwnSelection) {
  fellows.ActiveAction();
  fellows.ButtonDetailInfo(5);
  fellows.InactiveAction();
  animals.ActiveAction();
  animals.ButtonDetailInfo(3);
  animals.InactiveAction();
  // Fellows returns after the animals tab has been used with another index. Shared selection state
  // would show 3 here instead of 5.
  fellows.ActiveAction();
  EXPECT_EQ(fellows.curSelectIdx, 5);
  EXPECT_EQ(Of(fellows.titleText.Get()),
            "Lv.0 " + Text(Companion(UpgradeType::Fellow, 5).displayName));
  fellows.InactiveAction();
  animals.ActiveAction();
  EXPECT_EQ(animals.curSelectIdx, 3);
  EXPECT_EQ(Of(animals.titleText.Get()),
            "Lv.0 " + Text(Companion(UpgradeType::Animal, 3).displayName));
}

TEST_F(GuildViewTest, ServantOneIsEquippedWithItsPurchase) {
  OpenServants();
  // The prices come from the same formulas as the game, and the balances are set to exactly these
  // amounts, so both must end at zero.
  const auto p2 = ServantFormulas::CalculateServantUpgradeCostMoney2(1);
  const auto p3 = ServantFormulas::CalculateServantUpgradeCostMoney3(1);
  SetMoney(MoneyType::Money2, p2);
  SetMoney(MoneyType::Money3, p3);
  ServantsOn(1);
  EXPECT_EQ(Of(servants.upgradeLabel.Get()), Text("구매하기"));
  EXPECT_EQ(Of(servants.price1Text.Get()), p2.ToDisplayText());
  // With no servant owned the current power reads 0%, and the arrow leads to the power of servant
  // 1.
  EXPECT_EQ(Of(servants.powerText.Get()),
            Text("MagicPowerPer7") + " +0% → +" +
                ServantFormulas::CalculateServantPower(1).ToDisplayText() + "%");
  EXPECT_EQ(Of(servants.equipLabel.Get()), Text("장착"));
  servants.upgradeButton->Click();
  EXPECT_EQ(TakePopup(), "");
  // One click has two effects: the owned level rises to 1 and, as this is the first servant, it is
  // equipped without a press on the equip button.
  EXPECT_EQ(Profile().servantUpgradeLevel, 1);
  EXPECT_EQ(Profile().equipedServantIdx, 1);
  EXPECT_EQ(Money(MoneyType::Money2), BigDouble(0.0));
  EXPECT_EQ(Money(MoneyType::Money3), BigDouble(0.0));
  EXPECT_EQ(Of(servants.upgradeLabel.Get()), Text("구매완료"));
  EXPECT_EQ(Of(servants.price1Text.Get()), "Max");
  EXPECT_EQ(Of(servants.equipLabel.Get()), Text("장착중"));
  // The equip button shows its disabled colour once the selected servant is the one in use.
  EXPECT_EQ(ButtonImage(*servants.equipButton)->color, colors.GetToggleButtonColorBlue(false));
  // The cells: servant 1 owned and selected, servant 2 not owned.
  engine::GameObject* one = ServantCell(1);
  engine::GameObject* two = ServantCell(2);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(one->Name(), "cell:1");
  EXPECT_EQ(Of(PartAt<engine::Text>(two, "Level")), "2");
  EXPECT_EQ(PartAt<engine::Image>(one, "Icon")->color, engine::Color::White());
  // A servant not yet owned is tinted black, which leaves a silhouette; an owned one keeps its own
  // colours through white.
  EXPECT_EQ(PartAt<engine::Image>(two, "Icon")->color, engine::Color::Black());
  EXPECT_EQ(PartAt<engine::Image>(one, "")->color, colors.GetActiveColorLightBlue(true));
  EXPECT_EQ(PartAt<engine::Image>(two, "")->color, colors.toggleDisableColorLightBlueLevelZero);
  // Rounded up: 8 full rows hold 40 servants and a ninth holds the last 2.
  EXPECT_EQ(servants.List()->ItemCount(), 9);  // 42 servants, 5 a row
}

TEST_F(GuildViewTest, ServantRefusalsShowTheirNotice) {
  struct Case {
    const char* name;
    int64_t snowCleared;
    int32_t owned;
    int buy;
    const char* notice;  // "" : bought
  };
  const Case cases[] = {
      {"servant 3 with only servant 1", 50, 1, 3, "ServantHint-2"},
      {"the Snow gate", 49, 0, 1, "ServantHint-5"},
      {"equip what is not owned", 50, 1, 2, "ServantHint-3"},
  };
  for (const Case& c : cases) {
    OpenServants(c.snowCleared);
    // Profile, money and stage count are written afresh in each round, so the rows do not depend
    // on one another.
    Profile().servantUpgradeLevel = c.owned;
    Profile().equipedServantIdx = c.owned > 0 ? 1 : 0;
    SetMoney(MoneyType::Money2, BigDouble(1.0, 30));
    SetMoney(MoneyType::Money3, BigDouble(1.0, 30));
    ServantsOn(c.buy);
    // The expected notice also picks the button: ServantHint-3 belongs to equipping, the other two
    // to buying.
    if (std::string(c.notice) == "ServantHint-3") {
      servants.equipButton->Click();
    } else {
      servants.upgradeButton->Click();
    }
    EXPECT_EQ(TakePopup(), Text("안내") + "|" + Text(c.notice)) << c.name;
    // A refusal must leave the owned level, the equipped servant and the money as they were.
    EXPECT_EQ(Profile().servantUpgradeLevel, c.owned) << c.name;
    EXPECT_EQ(Profile().equipedServantIdx, c.owned > 0 ? 1 : 0) << c.name;
    EXPECT_EQ(Money(MoneyType::Money2), BigDouble(1.0, 30)) << c.name;
  }
}

TEST_F(GuildViewTest, TheServantTabOpensBeforeSnowIsClearedWithANotice) {
  OpenServants(49);
  servants.ActiveAction();
  EXPECT_EQ(TakePopup(), Text("안내") + "|" + Text("ServantHint-5"));
  // Below the gate the tab still opens, with the notice on top; the gate blocks buying, not
  // looking.
  EXPECT_TRUE(servants.rootView->ActiveSelf());
  OpenServants(50);
  servants.ActiveAction();
  EXPECT_EQ(TakePopup(), "");
}

}  // namespace
}  // namespace bw
