// The weapon and portal weapon tabs through their real layouts, over the game's data: the
// make/upgrade labels and prices, the refusals each tab shows, the shared equip slots and the
// recycling grid.
#include <gtest/gtest.h>

#include <string>

#include "data/PortalWeaponFormulas.h"
#include "data/WeaponFormulas.h"
#include "tests/ui/HeroScreenFixture.h"
#include "ui/PortalStaffView.h"
#include "ui/PortalSwordView.h"
#include "ui/ScreenText.h"
#include "ui/ViewLookup.h"
#include "ui/WeaponArtifactView.h"
#include "ui/WeaponStaffView.h"
#include "ui/WeaponSwordView.h"

namespace bw {
namespace {

using test::HeroScreenTest;
using W = WeaponFormulas;

// The five views are member initialisers, so they are built while the fixture is constructed,
// before SetUp runs. Their late start waits until the base fixture's SetUp has finished.
class WeaponViewTest : public HeroScreenTest {
 protected:
  void SetUp() override {
    HeroScreenTest::SetUp();
    // The views have unrelated types, and a braced list in a range-for needs one element type,
    // hence the casts to ILateStart.
    for (ILateStart* v :
         {static_cast<ILateStart*>(&staff), static_cast<ILateStart*>(&sword),
          static_cast<ILateStart*>(&portalStaff), static_cast<ILateStart*>(&portalSword),
          static_cast<ILateStart*>(&artifact)}) {
      v->LateStart();
    }
  }
  /// Opens a tab, lays its grid out and selects item idx by pressing its cell.
  template <class Tab>
  void OpenOn(Tab& tab, int idx) {
    // Shows the tab before laying it out. Arrange is called by hand because no frame runs in this
    // helper to do it.
    tab.ActiveAction();
    tab.List()->Arrange(472.0f);
    tab.ButtonDetailInfo(idx);
  }
  // A missing label reads as an empty string, so it fails as a text mismatch instead of a null
  // dereference.
  static std::string Of(const engine::Text* t) { return t ? GetText(*t) : ""; }
  // Sets the three currencies to 1e1000, so that a refusal in a test comes from some other rule
  // than the price.
  static void Rich() {
    for (MoneyType m : {MoneyType::Money1, MoneyType::Money2, MoneyType::Money3})
      SetMoney(m, BigDouble(1.0, 1000));
  }

  WeaponStaffView& staff = Loader().BuildView<WeaponStaffView>(ui.scene, "WeaponStaffView");
  WeaponSwordView& sword = Loader().BuildView<WeaponSwordView>(ui.scene, "WeaponSwordView");
  PortalStaffView& portalStaff = Loader().BuildView<PortalStaffView>(ui.scene, "PortalStaffView");
  PortalSwordView& portalSword = Loader().BuildView<PortalSwordView>(ui.scene, "PortalSwordView");
  WeaponArtifactView& artifact =
      Loader().BuildView<WeaponArtifactView>(ui.scene, "WeaponArtifactView");
};

TEST_F(WeaponViewTest, LabelsAndPricesFollowTheLevelAndTheDiscount) {
  struct Case {
    int64_t level;
    double discount;  // 0: none
    const char* label;
  };
  // The cases without a discount must come first: the loop never clears the stat, so one placed
  // after a discounted case would still find the old divisor there.
  const Case cases[] = {{0, 0, "제작하기"},  {1, 0, "강화하기"}, {9, 0, "강화하기"},
                        {10, 0, "강화하기"}, {0, 2, "제작하기"}, {1, 2, "강화하기"},
                        {9, 3, "강화하기"},  {10, 2, "강화하기"}};
  for (const Case& c : cases) {
    SetLevel(UpgradeType::Sword, 3, c.level);
    // With no Money1 the upgrade button must take its disabled colour in every case, which the
    // last check of the loop relies on.
    SetMoney(MoneyType::Money1, BigDouble(0.0));
    OpenOn(sword, 3);
    // Set after the tab is opened, so RefreshView is needed to bring the discount into the labels.
    if (c.discount > 0) stat.allStats[StatType::WeaponCostDiscount] = BigDouble(c.discount);
    sword.RefreshView();
    const std::string name = "level " + std::to_string(c.level) + " discount " +
                             std::to_string(static_cast<int>(c.discount));
    EXPECT_EQ(Of(sword.upgradeLabel.Get()), Text(c.label)) << name;
    EXPECT_EQ(Of(sword.titleText.Get()),
              "Lv." + std::to_string(c.level) + " " + Text("Sword") + " - 3")
        << name;
    BigDouble p1 = W::CalculateSwordUpgradeCostMoney1(3, c.level);
    BigDouble p2 = W::CalculateSwordUpgradeCostMoney2(3, c.level);
    // The discount is a divisor and the result is rounded up: a price of 5 with discount 2 gives
    // 2.5 and shows as 3.
    if (c.discount > 0) {
      p1 = BigDouble::Ceiling(p1 / BigDouble(c.discount));
      p2 = BigDouble::Ceiling(p2 / BigDouble(c.discount));
    }
    // At the maximum level both prices read "Max" and the power line drops its arrow and next
    // value. The limit comes from the formulas, so the table does not fix it.
    const bool max = c.level >= W::GetMaxWeaponUpgradeLevel();
    EXPECT_EQ(Of(sword.price1Text.Get()), max ? "Max" : p1.ToDisplayText()) << name;
    EXPECT_EQ(Of(sword.price2Text.Get()), max ? "Max" : p2.ToDisplayText()) << name;
    const std::string now =
        Text("Mana") + " +" + W::CalculateSwordPower(3, c.level).ToDisplayText();
    EXPECT_EQ(Of(sword.powerText.Get()),
              max ? now : now + " → +" + W::CalculateSwordPower(3, c.level + 1).ToDisplayText())
        << name;
    EXPECT_EQ(ButtonImage(*sword.upgradeButton)->color, colors.GetToggleButtonColorGreen(false))
        << name;  // no Money1
  }
}

TEST_F(WeaponViewTest, TheDiscountIsChargedAsShown) {
  Rich();
  SetLevel(UpgradeType::Staff, 1, 3);
  OpenOn(staff, 1);
  stat.allStats[StatType::WeaponCostDiscount] = BigDouble(2.0);
  staff.RefreshView();
  // Priced at level 3, the level before the click. Computed from the level afterwards, it would be
  // the price of the next step.
  const BigDouble p1 =
      BigDouble::Ceiling(W::CalculateStaffUpgradeCostMoney1(1, 3) / BigDouble(2.0));
  EXPECT_EQ(Of(staff.price1Text.Get()), p1.ToDisplayText());
  EXPECT_EQ(ButtonImage(*staff.upgradeButton)->color, colors.GetToggleButtonColorGreen(true));
  const BigDouble before = Money(MoneyType::Money1);
  const int flushes = store.FlushCount();
  staff.upgradeButton->Click();
  EXPECT_EQ(Level(UpgradeType::Staff, 1), 4);
  EXPECT_EQ(Money(MoneyType::Money1), before - p1);
  // Asks for at least one more flush, not exactly one, so an upgrade may save more than once.
  EXPECT_GT(store.FlushCount(), flushes);  // saved
}

TEST_F(WeaponViewTest, RefusalsShowTheirNoticeAndChangeNothing) {
  struct Case {
    const char* name;
    UpgradeType family;
    int idx;
    // When true, staff 50 and sword 50 are put at level 10, so the portal family is open and the
    // refusal comes from the missing portal sword 1 instead.
    bool portalOpen;
    const char* notice;
  };
  const Case cases[] = {
      {"staff 2 before staff 1 at 10", UpgradeType::Staff, 2, false, "WeaponHint-2"},
      {"portal staff before staff 50", UpgradeType::PortalStaff, 1, false, "WeaponHint-6"},
      {"portal sword before sword 50", UpgradeType::PortalSword, 1, false, "WeaponHint-6"},
      {"portal sword 2 before 1", UpgradeType::PortalSword, 2, true, "WeaponHint-5"},
  };
  for (const Case& c : cases) {
    Rich();
    // Staff 1 stops one level short of the 10 that staff 2 needs. These levels are set again for
    // each case, because the last one opens the portal families and the others need them closed.
    SetLevel(UpgradeType::Staff, 1, 9);
    SetLevel(UpgradeType::Staff, 50, c.portalOpen ? 10 : 0);
    SetLevel(UpgradeType::Sword, 50, c.portalOpen ? 10 : 0);
    const BigDouble m1 = Money(MoneyType::Money1);
    engine::Button* upgrade = nullptr;
    if (c.family == UpgradeType::Staff) {
      OpenOn(staff, c.idx);
      upgrade = staff.upgradeButton.Get();
    } else if (c.family == UpgradeType::PortalStaff) {
      OpenOn(portalStaff, c.idx);
      upgrade = portalStaff.upgradeButton.Get();
    } else {
      OpenOn(portalSword, c.idx);
      upgrade = portalSword.upgradeButton.Get();
    }
    upgrade->Click();
    // The popup text comes back as subject, a bar and message, so one comparison covers both
    // parts.
    EXPECT_EQ(TakePopup(), Text("안내") + "|" + Text(c.notice)) << c.name;
    EXPECT_EQ(Level(c.family, c.idx), 0) << c.name;
    EXPECT_EQ(Money(MoneyType::Money1), m1) << c.name;
  }
}

TEST_F(WeaponViewTest, PortalSwordsAreMadeOnceAndNamedByTheirStat) {
  Rich();
  SetLevel(UpgradeType::Staff, 50, 10);
  SetLevel(UpgradeType::Sword, 50, 10);
  // Portal sword 20 has to exist before 21 can be made, just as staff 50 and sword 50 at level 10
  // open the family.
  SetLevel(UpgradeType::PortalSword, 20, 1);
  OpenOn(portalSword, 21);
  // Finding the text at position 0 is a starts-with test: the stat name and the +0% start are
  // fixed, while the value after the arrow is left open.
  EXPECT_EQ(Of(portalSword.powerText.Get()).rfind(Text("CriPowerPer1") + " +0% → +", 0), 0u)
      << Of(portalSword.powerText.Get());
  EXPECT_EQ(portalSword.price2Icon->bitmap, sprites.GetMoneyIcon(MoneyType::Money3));
  portalSword.upgradeButton->Click();
  EXPECT_EQ(Level(UpgradeType::PortalSword, 21), 1);
  // One make takes the sword from level 0 to 1, and both prices then read "Max", so there is no
  // second step to buy.
  EXPECT_EQ(Of(portalSword.price1Text.Get()), "Max");
  EXPECT_EQ(Of(portalSword.price2Text.Get()), "Max");
  // Number 20 shows a different stat from 21, so the name has to follow the selected item. It is
  // already made, so no +0% start is expected.
  portalSword.ButtonDetailInfo(20);
  EXPECT_EQ(Of(portalSword.powerText.Get()).rfind(Text("CriticalChance") + " +", 0), 0u);
}

// Both staff families share one equip slot, stored as a family and a number. Making number 3 in
// both shows that the label compares the family too, since the number alone would match on either
// tab.
TEST_F(WeaponViewTest, TheEquipLabelShowsOnlyOnTheEquippedFamily) {
  SetLevel(UpgradeType::Staff, 3, 1);
  SetLevel(UpgradeType::PortalStaff, 3, 1);
  OpenOn(staff, 3);
  EXPECT_EQ(Of(staff.equipLabel.Get()), Text("장착"));
  staff.equipButton->Click();
  EXPECT_EQ(Of(staff.equipLabel.Get()), Text("장착중"));
  // An equipped item gives its button the disabled colour.
  EXPECT_EQ(ButtonImage(*staff.equipButton)->color, colors.GetToggleButtonColorBlue(false));

  OpenOn(portalStaff, 3);
  portalStaff.equipButton->Click();
  EXPECT_EQ(Of(portalStaff.equipLabel.Get()), Text("장착중"));
  EXPECT_EQ(Profile().equipStaffType, UpgradeType::PortalStaff);
  OpenOn(staff, 3);
  EXPECT_EQ(Of(staff.equipLabel.Get()), Text("장착"));  // same number, other family

  // Staff 4 is still at level 0, so equipping it is refused and the slot keeps number 3.
  OpenOn(staff, 4);  // not made
  staff.equipButton->Click();
  EXPECT_EQ(TakePopup(), Text("안내") + "|" + Text("WeaponHint-3"));
  EXPECT_EQ(Profile().equipedStaffIdx, 3);
}

TEST_F(WeaponViewTest, TheGridShowsEveryItemOnceAndSelectsByCell) {
  SetLevel(UpgradeType::PortalSword, 1, 1);
  OpenOn(portalSword, 1);
  engine::ScrollList& list = *portalSword.List();
  // 102 divided by 5 is 20.4, so a 21st row is needed for the last two swords.
  EXPECT_EQ(list.ItemCount(), 21);  // 102 swords, 5 a row
  // The scroll index starts at 0 while row names start at 1, so index 20 is "row:21". The list is
  // arranged again before the row is looked up.
  list.ScrollToIndex(20);
  list.Arrange(472.0f);
  engine::GameObject* last = portalSword.scrollView->Find("row:21");
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->Find("cell:102")->ActiveSelf());
  int shown = 0;
  // Unused cells stay in the row as inactive children, so the active ones are counted rather than
  // ChildCount.
  for (size_t i = 0; i < last->ChildCount(); ++i) shown += last->Child(i).ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 2);  // 101 and 102; 103 to 105 hidden

  list.ScrollToIndex(0);
  list.Arrange(472.0f);
  engine::GameObject* made = portalSword.scrollView->Find("row:1/cell:1");
  engine::GameObject* unmade = portalSword.scrollView->Find("row:1/cell:2");
  ASSERT_TRUE(made && unmade);
  // Cell 1 has the active colour because OpenOn selected it; clicking cell 2 below must take that
  // colour away again.
  EXPECT_EQ(made->GetComponent<engine::Image>()->color, colors.GetActiveColorLightBlue(true));
  EXPECT_EQ(unmade->GetComponent<engine::Image>()->color,
            colors.toggleDisableColorLightBlueLevelZero);
  EXPECT_EQ(PartAt<engine::Image>(unmade, "Icon")->color, engine::Color::Black());
  EXPECT_EQ(Of(PartAt<engine::Text>(made, "Level")), "Lv.1");

  // Presses the cell's own button instead of calling ButtonDetailInfo, so the link from cell to
  // selection is tested as well.
  unmade->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(portalSword.curSelectIdx, 2);
  EXPECT_EQ(made->GetComponent<engine::Image>()->color, colors.GetActiveColorLightBlue(false));
}

TEST_F(WeaponViewTest, ArtifactsWaitForAnAwakenedMagic) {
  SetMoney(MoneyType::Money3, BigDouble(1.0, 9));
  for (int n : {13, 15}) {
    // Put back to 100 on each pass, because the previous pass left it at 101. Level 100 is refused
    // and 101 is accepted, which pins the boundary.
    SetLevel(UpgradeType::Magic, 2, 100);
    artifact.ActiveAction();
    // The empty path stands for the row itself, which carries the button.
    PartAt<engine::Button>(RowAt(artifact.contentsRootTrans.Get(), n), "")->Click();
    artifact.upgradeButton->Click();
    EXPECT_EQ(TakePopup(), Text("안내") + "|" + Text("WeaponHint-4")) << n;
    EXPECT_EQ(Level(UpgradeType::Artifact, n), 0) << n;
    SetLevel(UpgradeType::Magic, 2, 101);
    // Clicked again without reopening the tab, so the magic level has to be checked at the moment
    // of the click.
    artifact.upgradeButton->Click();
    // An empty string means no popup appeared, so the make went through without a notice.
    EXPECT_EQ(TakePopup(), "") << n;
    EXPECT_EQ(Level(UpgradeType::Artifact, n), 1) << n;
    EXPECT_EQ(Of(PartAt<engine::Text>(RowAt(artifact.contentsRootTrans.Get(), n), "Level")), "Lv.1")
        << n;
  }
  // The loop ends with artifact 15 selected at level 1, which is where the 1/100 comes from.
  artifact.infoButton->Click();  // artifact 15 adds its own line to the level notice
  EXPECT_EQ(TakePopup(),
            Text("MagicExpDiscount") + "|" + Text("Level") + " 1/100\n" + Text("ArtifactHint-15"));
  // Artifact 10 has not been made, so its present divisor reads 0 and the first level would bring
  // it to 2.
  artifact.ButtonDetailInfo(10);  // a discount stat reads as a divided price
  EXPECT_EQ(Of(artifact.powerText.Get()),
            Text("WeaponCostDiscount") + " (" + Text("비용") + ")/0 → (" + Text("비용") + ")/2");
}

}  // namespace
}  // namespace bw
