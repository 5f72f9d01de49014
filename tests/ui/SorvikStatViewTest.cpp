// The stat tab through its real layout: rows, breakdowns, and the Money1 stat upgrades.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/StatUpgradeFormulas.h"
#include "tests/ui/HeroScreenFixture.h"
#include "ui/ViewLookup.h"

namespace bw {
namespace {

using test::HeroScreenTest;
using SF = StatUpgradeFormulas;

// The helpers reach two separate lists, both numbered from 1: the upgrade rows with their title,
// value and button, and the stat rows, where the row itself is the button that opens a breakdown.
class SorvikStatViewTest : public HeroScreenTest {
 protected:
  engine::GameObject* UpgradeRow(int n) { return RowAt(stat.upgradeRootTrans.Get(), n); }
  std::string UpgradePart(int n, const char* part) {
    return GetText(*PartAt<engine::Text>(UpgradeRow(n), part));
  }
  engine::Color UpgradeButtonColor(int n) {
    return PartAt<engine::Image>(UpgradeRow(n), "Button")->color;
  }
  void PressUpgrade(int n) { PartAt<engine::Button>(UpgradeRow(n), "Button")->Click(); }
  std::string RowText(int n) {
    return GetText(*PartAt<engine::Text>(RowAt(stat.contentsRootTrans.Get(), n), "Text"));
  }
  void PressRow(int n) {
    PartAt<engine::Button>(RowAt(stat.contentsRootTrans.Get(), n), "")->Click();
  }
};

TEST_F(SorvikStatViewTest, RowsShowTheStatNamesWithTheirSheetEntries) {
  // The level is set before ActiveAction, which is when the sheet is renewed and the rows are
  // drawn.
  Profile().level = 12;
  stat.ActiveAction();
  ASSERT_EQ(stat.StatRowCount(), 16);
  EXPECT_EQ(RowText(1), "Level 12");
  // The expected values come from the view's own sheet, and the last check ties that sheet to the
  // data's, so a stale sheet cannot pass unnoticed.
  const auto value = [&](StatType s) { return stat.allStats.at(s).ToDisplayText(); };
  EXPECT_EQ(RowText(2), "Total Magic Power " + value(StatType::TotalMagicPower));
  // Row 5 names the critical power but shows the total; row 12 likewise for dimension power.
  EXPECT_EQ(RowText(5), "Crit Damage " + value(StatType::TotalCriPower) + "%");
  EXPECT_EQ(RowText(12), "Dimension Power " + value(StatType::TotalDimensionPower));
  EXPECT_EQ(RowText(11), "Magic EXP " + value(StatType::MagicExpBonus));
  EXPECT_EQ(RowText(16), "Rift Shard Bonus " + value(StatType::Money4Bonus) + "%");
  EXPECT_EQ(stat.allStats, data->GetAllStats());
}

TEST_F(SorvikStatViewTest, AnUpgradeThatCanBePaidBuysOneLevelAndSaves) {
  // The arguments are the upgrade's number and the level it has now, so this is the price of going
  // from 0 to 1.
  const BigDouble cost = SF::CalculateNormalStatUpgradeCost(2, 0);
  SetMoney(MoneyType::Money1, cost);
  stat.ActiveAction();
  EXPECT_EQ(UpgradePart(2, "Title"), "Lv.0 Mana");
  EXPECT_EQ(UpgradePart(2, "Button/Label"), cost.ToDisplayText());
  EXPECT_EQ(UpgradeButtonColor(2), colors.GetToggleButtonColorGreen(true));
  // A copy of the value, because the purchase renews the sheet it was read from.
  const BigDouble manaBefore = stat.allStats.at(StatType::TotalMana);
  const int flushes = store.FlushCount();
  // A marker that only a redraw of the bar replaces; the failing purchase further down uses it the
  // other way round and expects it to stay.
  SetText(*moneyBar.money1Text, "before");

  PressUpgrade(2);
  EXPECT_EQ(Level(UpgradeType::Stat, 2), 1);
  EXPECT_EQ(Money(MoneyType::Money1), BigDouble(0.0));
  EXPECT_EQ(store.FlushCount(), flushes + 1);
  EXPECT_EQ(Bar(MoneyType::Money1), "0");                        // the currency bar was redrawn
  EXPECT_GT(stat.allStats.at(StatType::TotalMana), manaBefore);  // the sheet was renewed
  EXPECT_EQ(UpgradePart(2, "Title"), "Lv.1 Mana");
  // The value text pairs the bonus now held with the next one, so after the first purchase it
  // reads from level 1 to level 2.
  EXPECT_EQ(UpgradePart(2, "Value"),
            "+" + SF::CalculateNormalStatUpgradePoint(2, 1).ToDisplayText() + " → +" +
                SF::CalculateNormalStatUpgradePoint(2, 2).ToDisplayText());
  EXPECT_EQ(UpgradeButtonColor(2), colors.GetToggleButtonColorGreen(false));  // Money1 is gone
  EXPECT_EQ(TakePopup(), "");
}

TEST_F(SorvikStatViewTest, AnUpgradeThatCannotBePaidChangesNothingAndSaysNothing) {
  const BigDouble cost = SF::CalculateNormalStatUpgradeCost(1, 3);
  SetLevel(UpgradeType::Stat, 1, 3);
  // One short of the price at level 3, the nearest miss: the button must be off, and a press must
  // neither save nor redraw the bar.
  SetMoney(MoneyType::Money1, cost - BigDouble(1.0));
  stat.ActiveAction();
  EXPECT_EQ(UpgradeButtonColor(1), colors.GetToggleButtonColorGreen(false));
  const int flushes = store.FlushCount();
  SetText(*moneyBar.money1Text, "before");
  PressUpgrade(1);
  EXPECT_EQ(Level(UpgradeType::Stat, 1), 3);
  EXPECT_EQ(Money(MoneyType::Money1), cost - BigDouble(1.0));
  EXPECT_EQ(store.FlushCount(), flushes);
  EXPECT_EQ(Bar(MoneyType::Money1), "before");
  EXPECT_EQ(TakePopup(), "");
}

TEST_F(SorvikStatViewTest, AnUpgradeAtItsCapShowsMaxAndCannotBeBought) {
  struct Case {
    int idx;
    int64_t cap;
  };
  for (const Case c : {Case{1, 10000}, Case{3, 100}, Case{4, 100}}) {
    SCOPED_TRACE(c.idx);
    ASSERT_EQ(SF::MaxNormalStatUpgradeLevel(c.idx), c.cap);
    SetLevel(UpgradeType::Stat, c.idx, c.cap);
    // So much Money1 is in hand that the cap, not the price, is what refuses the purchase.
    SetMoney(MoneyType::Money1, BigDouble(1.0, 300));
    // Each case draws the tab again, since the level and money were changed behind the view's
    // back.
    stat.ActiveAction();
    std::string shown = "+";  // appended: GCC 12 warns wrongly (-Wrestrict) on "+" + std::string&&
    // At the cap only the bonus held is shown; there is no next level to put behind an arrow.
    shown += SF::CalculateNormalStatUpgradePoint(c.idx, c.cap).ToDisplayText();
    EXPECT_EQ(UpgradePart(c.idx, "Value"), shown);
    EXPECT_EQ(UpgradePart(c.idx, "Button/Label"), "Max");
    EXPECT_EQ(UpgradeButtonColor(c.idx), colors.GetToggleButtonColorGreen(false));
    PressUpgrade(c.idx);
    EXPECT_EQ(Level(UpgradeType::Stat, c.idx), c.cap);
    EXPECT_EQ(Money(MoneyType::Money1), BigDouble(1.0, 300));
  }
  // Called directly because no row has these numbers; 0 and 5 lie just outside the upgrades 1 to
  // 4.
  stat.ButtonUpgrade(5);  // no such upgrade: nothing is bought for free
  stat.ButtonUpgrade(0);
  EXPECT_EQ(Money(MoneyType::Money1), BigDouble(1.0, 300));
}

TEST_F(SorvikStatViewTest, RowsOpenTheirBreakdownAndOnlyRowsOneToFifteenHaveOne) {
  Profile().level = 7;
  stat.ActiveAction();
  PressRow(1);
  EXPECT_EQ(TakePopup(), "Notice|Level\n7 / 500");
  // The mana breakdown multiplies by the first two mana percentages only.
  const std::string mana = stat.DetailInfoText(3);
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // text begins with the total and its opening bracket.
  EXPECT_EQ(mana.rfind("Total Mana\n" + stat.Stat(StatType::TotalMana).ToDisplayText() + " = (", 0),
            0u)
      << mana;
  // Each percentage factor writes one percent sign, so counting the signs counts the factors.
  EXPECT_EQ(std::count(mana.begin(), mana.end(), '%'), 2) << mana;
  // The magic-power breakdown multiplies by all twelve.
  const std::string power = stat.DetailInfoText(2);
  EXPECT_EQ(std::count(power.begin(), power.end(), '%'), 12) << power;
  // Plain values in the formats, display texts elsewhere; the hint closes the text.
  EXPECT_EQ(stat.DetailInfoText(6).find("= 0.5 "), stat.DetailInfoText(6).find('='))
      << stat.DetailInfoText(6);
  EXPECT_NE(stat.DetailInfoText(11).find(" = 1 + "), std::string::npos);
  EXPECT_NE(stat.DetailInfoText(15).rfind(Text("StatHint-6")), std::string::npos);
  // Row 1 was pressed above. Taking the popup after every press keeps one row's text from standing
  // in for the next row's.
  for (int n = 2; n <= 15; ++n) {
    PressRow(n);
    EXPECT_NE(TakePopup(), "") << "row " << n;
  }
  PressRow(16);
  // The number is far past the last row, so the method is called directly; like row 16 it must
  // open nothing.
  stat.ButtonDetailInfo(99);
  EXPECT_EQ(TakePopup(), "");
}

TEST_F(SorvikStatViewTest, CompanionSharesCountOnlyTheLevelsOwned) {
  FellowData fellow;
  // Each level owned opens the next entry of the list. At level 3 the experience entries 10 and 30
  // count for 40, while the fourth entry is still closed.
  fellow.idx = 1;
  fellow.statDatas = {{StatType::ExpBonus, BigDouble(10.0)},
                      {StatType::Money1Bonus, BigDouble(20.0)},
                      {StatType::ExpBonus, BigDouble(30.0)},
                      {StatType::ExpBonus, BigDouble(40.0)}};
  // Replacing both lists leaves this one companion as the only source, so the sums can be stated
  // exactly.
  data->fellowDatas = {fellow};
  data->animalDatas = {fellow};
  SetLevel(UpgradeType::Fellow, 1, 3);
  SetLevel(UpgradeType::Animal, 1, 1);
  EXPECT_EQ(SorvikStatView::GetFellowData(StatType::ExpBonus), BigDouble(40.0));
  EXPECT_EQ(SorvikStatView::GetFellowData(StatType::Money1Bonus), BigDouble(20.0));
  EXPECT_EQ(SorvikStatView::GetAnimalData(StatType::ExpBonus), BigDouble(10.0));
  SetLevel(UpgradeType::Fellow, 1, 9);  // more levels than bonuses: what exists
  // All four entries count now, 10 + 30 + 40 = 80, and the five levels beyond the list add
  // nothing.
  EXPECT_EQ(SorvikStatView::GetFellowData(StatType::ExpBonus), BigDouble(80.0));
  stat.ActiveAction();
  // The breakdown lists the fellows' share before the animals': 80, then the 10 from the single
  // animal level.
  EXPECT_EQ(stat.DetailInfoText(7).substr(stat.DetailInfoText(7).find('=')), "= 80 + 10");
}

TEST_F(SorvikStatViewTest, EquipmentSharesFindPartsByNumberAndAddTheSetBonusWhenComplete) {
  EquipmentSetData set;
  set.areaType = AreaType::Forest;
  set.level = StageLevelType::Level1;
  set.equipmentDatas.resize(2);
  set.equipmentDatas[0].idx = 2;  // listed out of order: found by number, not position
  set.equipmentDatas[0].statDatas = {{StatType::ManaRegen, BigDouble(1.0)}};
  set.equipmentDatas[1].idx = 1;
  set.equipmentDatas[1].statDatas = {{StatType::ManaRegen, BigDouble(2.0)}};
  set.statDatas = {{StatType::ManaRegen, BigDouble(4.0)},
                   {StatType::CriticalChance, BigDouble(8.0)}};
  data->equipmentSetDatas = {set};
  // Held by reference: parts added to a copy would never reach the stored record that the sums
  // read.
  auto& record =
      UserBattleDataBase::Inst().GetEquipmentData(AreaType::Forest, StageLevelType::Level1);
  record.AddMakedEquipment(2);
  // Only part 2 is made. It gives 1; taking the second list entry by position would give 2.
  EXPECT_EQ(SorvikStatView::GetEquipmentStatPoint(StatType::ManaRegen), BigDouble(1.0));
  record.AddMakedEquipment(1);
  // Both parts and the set bonus: 1 + 2 + 4 = 7. The critical chance below comes from the set
  // bonus alone.
  EXPECT_EQ(SorvikStatView::GetEquipmentStatPoint(StatType::ManaRegen), BigDouble(7.0));
  EXPECT_EQ(SorvikStatView::GetEquipmentStatPoint(StatType::CriticalChance), BigDouble(8.0));
  EXPECT_EQ(SorvikStatView::GetPortalEquipmentStatPoint(StatType::ManaRegen), BigDouble(0.0));
}

TEST_F(SorvikStatViewTest, TheHintMarkerHidesOnceArtifactElevenIsOwned) {
  stat.ActiveAction();
  EXPECT_TRUE(stat.statHint1->ActiveSelf());
  SetLevel(UpgradeType::Artifact, 11, 1);
  // The marker is decided when the tab is activated, so it is activated again after the artifact's
  // level changes.
  stat.ActiveAction();
  EXPECT_FALSE(stat.statHint1->ActiveSelf());
}

}  // namespace
}  // namespace bw
