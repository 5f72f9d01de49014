// The magic tab and the slot view through their real layouts: the upgrade steps and their
// refusals, the cast level and placing magics in slots.
#include <gtest/gtest.h>

#include "data/MagicFormulas.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/HeroScreenFixture.h"
#include "ui/ScreenText.h"
#include "ui/ViewLookup.h"

namespace bw {
namespace {

using test::HeroScreenTest;
using MF = MagicFormulas;

// The fixture adds no state of its own: its helpers drive the view through the same buttons a
// player presses and read back the widgets. Damage and Mp build expected texts from MagicFormulas
// and ToDisplayText, so the tests check which levels a text compares and how it is put together,
// not the formulas' numbers.
class SorvikMagicViewTest : public HeroScreenTest {
 protected:
  /// Opens the tab on magic n with plenty of mana for every step.
  void OpenOn(int n) {
    // The total mana is written after ActiveAction and before the row click, so the click draws
    // the magic against the new pool. A test that changes a stat after OpenOn has to call
    // RefreshView before it reads a drawn text.
    magic.ActiveAction();
    stat.allStats[StatType::TotalMana] = BigDouble(1.0, 100);
    SelectRow(n);
  }
  void SelectRow(int n) {
    // Rows count from 1 like the magics, and the empty path takes the button on the row object
    // itself, not on a child.
    PartAt<engine::Button>(RowAt(magic.contentsRootTrans.Get(), n), "")->Click();
  }
  void Upgrade() { magic.upgradeButton->Click(); }
  float PriceRowY() {
    // The parent rectangle is the same on each call, so a difference between two results can come
    // only from the row's own move.
    return magic.priceRoot->GetComponent<engine::RectTransform>()->Compute({0, 0, 784, 552}).y;
  }
  // The tint is how the view tells whether the step can be taken; the button can still be clicked
  // when it is off.
  engine::Color UpgradeColor() { return ButtonImage(*magic.upgradeButton)->color; }
  std::string Damage(int n, int64_t l) {
    return MF::CalculateMagicUpgradeDamage(n, l).ToDisplayText();
  }
  std::string Mp(int n, int64_t l) { return MF::CalculateMagicUpgradeMP(n, l).ToDisplayText(); }
};

// The balance is exactly the price, which proves two things at once: an equal amount is enough,
// and the step leaves exactly zero.
TEST_F(SorvikMagicViewTest, AStepBelowOneHundredPaysMoney2AndSaves) {
  SetLevel(UpgradeType::Magic, 1, 10);
  // The cast level is a separate record from the level reached. The text shows the "now → next"
  // arrows while both are equal, so they are set together here.
  Profile().selectSkillLevels.Set(1, 10);
  const BigDouble price = MF::CalculateMagicUpgradeCost(1, 10);
  SetMoney(MoneyType::Money2, price);
  OpenOn(1);
  EXPECT_EQ(GetText(*magic.titleText), "Lv.10 " + Text("Magic-1"));
  EXPECT_EQ(magic.titleText->color, LevelColors::White());
  EXPECT_EQ(GetText(*magic.priceText), price.ToDisplayText());
  EXPECT_EQ(magic.priceIcon->bitmap, sprites.GetMoneyIcon(MoneyType::Money2));
  EXPECT_EQ(GetText(*magic.upgradeLabel), "Upgrade");
  EXPECT_EQ(GetText(*magic.damageText), "Damage " + Damage(1, 10) + "% → " + Damage(1, 11) +
                                            "%\nMana Cost " + Mp(1, 10) + " → " + Mp(1, 11));
  EXPECT_EQ(UpgradeColor(), colors.GetToggleButtonColorGreen(true));
  EXPECT_FALSE(magic.expBarRoot->ActiveSelf());
  // Taken after opening the tab, so that the later comparison counts only the save made by the
  // step.
  const int flushes = store.FlushCount();
  // A marker no redraw would write: if the step left the currency bar alone, the bar would still
  // read "before" afterwards.
  SetText(*moneyBar.money2Text, "before");

  Upgrade();
  EXPECT_EQ(Level(UpgradeType::Magic, 1), 11);
  EXPECT_EQ(Profile().GetSelectSkillLevel(1), 11);  // the cast level follows
  EXPECT_EQ(Money(MoneyType::Money2), BigDouble(0.0));
  EXPECT_EQ(store.FlushCount(), flushes + 1);
  EXPECT_EQ(Bar(MoneyType::Money2), "0");  // the currency bar was redrawn
  EXPECT_EQ(GetText(*magic.titleText), "Lv.11 " + Text("Magic-1"));
  EXPECT_EQ(UpgradeColor(), colors.GetToggleButtonColorGreen(false));
  EXPECT_EQ(TakePopup(), "");

  Upgrade();  // short of Money2 now: silently nothing
  EXPECT_EQ(Level(UpgradeType::Magic, 1), 11);
  EXPECT_EQ(TakePopup(), "");
}

TEST_F(SorvikMagicViewTest, TheCostDiscountDividesPricesBelowOneHundredRoundingUp) {
  SetLevel(UpgradeType::Magic, 1, 40);
  OpenOn(1);
  // The discount arrives after the tab was drawn. UpgradePrice is asked directly first; the price
  // text needs the RefreshView below to show it.
  stat.allStats[StatType::MagicCostDiscount] = BigDouble(3.0);
  // The quotient is rounded up to a whole number: a cost of 100 with a discount of 3 would give
  // 33.33 and be charged as 34.
  const BigDouble price = BigDouble::Ceiling(MF::CalculateMagicUpgradeCost(1, 40) / BigDouble(3.0));
  EXPECT_EQ(magic.UpgradePrice(1, 40), price);
  magic.RefreshView();
  EXPECT_EQ(GetText(*magic.priceText), price.ToDisplayText());
  EXPECT_EQ(magic.titleText->color, LevelColors::Cyan());
  // Holding just the rounded price shows that the charge is the discounted amount, the same one
  // the text displays.
  SetMoney(MoneyType::Money2, price);
  Upgrade();
  EXPECT_EQ(Level(UpgradeType::Magic, 1), 41);
  EXPECT_EQ(Money(MoneyType::Money2), BigDouble(0.0));
}

TEST_F(SorvikMagicViewTest, TheAwakeningCostsTenThousandMoney3WhateverTheDiscount) {
  SetLevel(UpgradeType::Magic, 1, 100);
  Profile().selectSkillLevels.Set(1, 100);
  SetMoney(MoneyType::Money3, BigDouble(10000.0));
  // Plenty of Money2 is in hand so that a charge to the wrong currency would show; the balance is
  // compared again after the step.
  SetMoney(MoneyType::Money2, BigDouble(1.0, 14));
  OpenOn(1);
  // If the discount of 4 applied here, the price would read 2500 and the step would leave 7500 of
  // Money3 instead of zero.
  stat.allStats[StatType::MagicCostDiscount] = BigDouble(4.0);
  magic.RefreshView();
  EXPECT_EQ(GetText(*magic.priceText), BigDouble(10000.0).ToDisplayText());
  EXPECT_EQ(magic.priceIcon->bitmap, sprites.GetMoneyIcon(MoneyType::Money3));
  EXPECT_EQ(GetText(*magic.upgradeLabel), "Awaken");
  EXPECT_EQ(magic.titleText->color, LevelColors::Cyan());
  EXPECT_EQ(UpgradeColor(), colors.GetToggleButtonColorGreen(true));
  EXPECT_FALSE(magic.expBarRoot->ActiveSelf());
  // Measured while the magic is still at level 100, with the experience bar hidden; the step to
  // 101 shows the bar and shifts the row.
  const float priceRowY = PriceRowY();

  Upgrade();
  EXPECT_EQ(Level(UpgradeType::Magic, 1), 101);
  EXPECT_EQ(Money(MoneyType::Money3), BigDouble(0.0));
  EXPECT_EQ(Money(MoneyType::Money2), BigDouble(1.0, 14));
  EXPECT_EQ(TakePopup(), "Notice|" + Text("MagicHint-7"));
  EXPECT_EQ(magic.titleText->color, LevelColors::Awakened());
  EXPECT_TRUE(magic.expBarRoot->ActiveSelf());
  EXPECT_EQ(GetText(*magic.upgradeLabel), "Upgrade");
  EXPECT_EQ(magic.priceIcon->bitmap, sprites.GetMoneyIcon(MoneyType::Money2));
  // The price row moves up to make room for the experience bar.
  EXPECT_FLOAT_EQ(PriceRowY(), priceRowY - SorvikMagicView::Price_Row_Lift);
}

TEST_F(SorvikMagicViewTest, AnAwakenedStepPaysMoney2AndTheMagicsOwnExperience) {
  SetLevel(UpgradeType::Magic, 1, 150);
  Profile().selectSkillLevels.Set(1, 150);
  const BigDouble price = MF::CalculateMagicUpgradeCost(1, 150);
  ASSERT_EQ(price, BigDouble(500000000.0));
  const BigDouble need = MF::CalculateMagicExp(150);
  // The comparison goes through the display text, so a tiny rounding difference in the power does
  // not fail it.
  ASSERT_EQ(need.ToDisplayText(),
            (BigDouble(10000.0) * BigDouble::Pow(BigDouble(5.0), 49)).ToDisplayText());
  SetMoney(MoneyType::Money2, price);
  // The need is about 1.776e38, so its exponent is 38 and 1e35 is held back. That fills the bar to
  // about 0.9994, which looks complete although the step must still be refused.
  Profile().AddMagicExp(1, need - BigDouble(1.0, need.exponent - 3));
  OpenOn(1);
  EXPECT_EQ(GetText(*magic.expText),
            Profile().GetMagicExp(1).ToDisplayText() + "/" + need.ToDisplayText());
  EXPECT_NEAR(magic.expFill->fillAmount, 0.999f, 0.001f);
  EXPECT_EQ(UpgradeColor(), colors.GetToggleButtonColorGreen(false));
  // Only the damage has an arrow at this level; the mana cost stands as a single value, unlike the
  // text at level 10.
  EXPECT_EQ(GetText(*magic.damageText),
            "Damage " + Damage(1, 150) + "% → " + Damage(1, 151) + "%\nMana Cost " + Mp(1, 150));

  // Money2 covers the price exactly, so the missing experience alone stops the step, and neither
  // currency may be touched.
  Upgrade();  // a little short of experience: nothing is spent
  EXPECT_EQ(Level(UpgradeType::Magic, 1), 150);
  EXPECT_EQ(Money(MoneyType::Money2), price);
  EXPECT_EQ(TakePopup(), "");

  // The experience discount divides what is needed.
  stat.allStats[StatType::MagicExpDiscount] = BigDouble(2.0);
  // Half the need is about 8.88e37, well within the 1.775e38 already gathered, so the same press
  // now succeeds without any experience being added.
  const BigDouble discounted = BigDouble::Ceiling(need / BigDouble(2.0));
  EXPECT_EQ(magic.ExpNeed(150), discounted);
  const BigDouble had = Profile().GetMagicExp(1);
  Upgrade();
  EXPECT_EQ(Level(UpgradeType::Magic, 1), 151);
  EXPECT_EQ(Money(MoneyType::Money2), BigDouble(0.0));
  // Only the discounted need is taken; the rest of the magic's experience carries over to the next
  // level.
  EXPECT_EQ(Profile().GetMagicExp(1), had - discounted);
}

TEST_F(SorvikMagicViewTest, TheLastLevelShowsMaxAndStops) {
  SetLevel(UpgradeType::Magic, 1, 200);
  Profile().selectSkillLevels.Set(1, 200);
  SetMoney(MoneyType::Money2, BigDouble(1.0, 14));
  OpenOn(1);
  EXPECT_EQ(GetText(*magic.priceText), "Max");
  EXPECT_EQ(GetText(*magic.expText), "MAX");
  // The full bar is a special case of the last level and not a ratio, since this test gives the
  // magic no experience.
  EXPECT_FLOAT_EQ(magic.expFill->fillAmount, 1.0f);
  EXPECT_EQ(UpgradeColor(), colors.GetToggleButtonColorGreen(false));
  EXPECT_EQ(GetText(*magic.damageText), "Damage " + Damage(1, 200) + "%\nMana Cost " + Mp(1, 200));
  Upgrade();
  EXPECT_EQ(Level(UpgradeType::Magic, 1), 200);
  EXPECT_EQ(TakePopup(), "");
}

TEST_F(SorvikMagicViewTest, RefusalsAnswerWithTheirHint) {
  SetMoney(MoneyType::Money2, BigDouble(1.0, 14));
  // Magic 2 waits for magic 1 to reach level 5.
  SetLevel(UpgradeType::Magic, 1, 4);
  OpenOn(2);
  // The requirement is read when the button is pressed: with magic 1 at level 4 this press is
  // refused, and at level 5 the next one passes without reopening the tab.
  Upgrade();
  EXPECT_EQ(Level(UpgradeType::Magic, 2), 0);
  EXPECT_EQ(TakePopup(), "Notice|" + Text("MagicIHint-2"));
  SetLevel(UpgradeType::Magic, 1, 5);
  Upgrade();
  EXPECT_EQ(Level(UpgradeType::Magic, 2), 1);
  EXPECT_EQ(TakePopup(), "Notice|" + Text("MagicIHint-5"));  // an even magic learned

  // The next level's mana cost must fit in the total mana, even with the currencies in hand.
  stat.allStats[StatType::TotalMana] = MF::CalculateMagicUpgradeMP(2, 2) - BigDouble(1.0);
  // Remembered to show that the mana refusal comes before the payment.
  const BigDouble before = Money(MoneyType::Money2);
  Upgrade();
  EXPECT_EQ(Level(UpgradeType::Magic, 2), 1);
  EXPECT_EQ(Money(MoneyType::Money2), before);
  EXPECT_EQ(TakePopup(), "Notice|" + Text("MagicIHint-3"));
  stat.allStats[StatType::TotalMana] = MF::CalculateMagicUpgradeMP(2, 2);
  Upgrade();
  EXPECT_EQ(Level(UpgradeType::Magic, 2), 2);

  // Level 5 without the cost artifact suggests it.
  SetLevel(UpgradeType::Magic, 2, 4);
  // The pool is raised again so that the mana refusal cannot come in place of the artifact hint
  // when level 4 becomes 5.
  stat.allStats[StatType::TotalMana] = BigDouble(1.0, 100);
  Upgrade();
  EXPECT_EQ(TakePopup(), "Notice|" + Text("MagicIHint-4"));
  // Taking a popup clears it, so the second call proves that the step raised a single notice.
  EXPECT_EQ(TakePopup(), "");
}

TEST_F(SorvikMagicViewTest, TheCastLevelStaysBetweenOneAndTheLevelReached) {
  SetLevel(UpgradeType::Magic, 1, 10);
  Profile().selectSkillLevels.Set(1, 10);
  OpenOn(1);
  magic.downSelectButton->Click();
  EXPECT_EQ(Profile().GetSelectSkillLevel(1), 9);
  EXPECT_EQ(GetText(*magic.selectLevelText), "Lv.9");
  // Below the level reached, level 9's numbers without arrows.
  EXPECT_EQ(GetText(*magic.damageText), "Damage " + Damage(1, 9) + "%\nMana Cost " + Mp(1, 9));
  magic.upSelectButton->Click();
  // The first press returns from 9 to 10, the level reached; the second has to stop there.
  magic.upSelectButton->Click();
  EXPECT_EQ(Profile().GetSelectSkillLevel(1), 10);
  // Nine presses lead from 10 down to 1, and the three left over must not go below it.
  for (int i = 0; i < 12; ++i) magic.downSelectButton->Click();
  EXPECT_EQ(Profile().GetSelectSkillLevel(1), 1);

  // A magic not learned yet has no cast level to choose.
  SelectRow(7);
  magic.upSelectButton->Click();
  // Zero lies outside the range from 1 upwards, so raising it would give an unlearned magic a
  // level to cast.
  EXPECT_EQ(Profile().GetSelectSkillLevel(7), 0);
}

TEST_F(SorvikMagicViewTest, TheCastLevelsManaCostStandsBesideTheHerosPoolAndRegeneration) {
  SetLevel(UpgradeType::Magic, 1, 60);
  Profile().selectSkillLevels.Set(1, 60);
  // OpenOn is not used here because it would replace the pool with its huge one and every cost
  // would fit.
  magic.ActiveAction();
  stat.allStats[StatType::ManaRegen] = BigDouble(2.0);
  const BigDouble cost60 = MF::CalculateMagicUpgradeMP(1, 60);
  const BigDouble cost59 = MF::CalculateMagicUpgradeMP(1, 59);
  // If both levels cost the same, the pool chosen below would cover them both and the two colours
  // could not differ.
  ASSERT_GT(cost60, cost59);
  stat.allStats[StatType::TotalMana] = cost59;  // level 59 fits the pool, level 60 does not
  SelectRow(1);
  const std::string pool = cost59.ToDisplayText();
  // A pool this large regenerates past a thousand a second: the display text.
  const std::string regen = (cost59 * BigDouble(2.0) * BigDouble(0.01f)).ToDisplayText();
  auto line = [&](int64_t l, const BigDouble& cost) {
    return "Lv." + std::to_string(l) + " mana cost " + cost.ToDisplayText() + "\nHero mana " +
           pool + " · +" + regen + "/s";
  };
  EXPECT_EQ(GetText(*magic.castManaText), line(60, cost60));
  EXPECT_EQ(magic.castManaText->color, colors.GetAllowDPowerColor(false));
  magic.downSelectButton->Click();
  EXPECT_EQ(GetText(*magic.castManaText), line(59, cost59));
  // The pool equals the cost of level 59 exactly, so an equal amount counts as enough.
  EXPECT_EQ(magic.castManaText->color, colors.GetAllowDPowerColor(true));
}

TEST_F(SorvikMagicViewTest, ListRowsShowLevelsInTheirColours) {
  // The three levels fall into different colour bands: 30 is cyan, 120 awakened and 25 white.
  // Magic 4 stays unlearned to show the disabled row.
  SetLevel(UpgradeType::Magic, 1, 30);
  SetLevel(UpgradeType::Magic, 2, 120);
  SetLevel(UpgradeType::Magic, 3, 25);
  OpenOn(2);
  auto row = [&](int n) { return RowAt(magic.contentsRootTrans.Get(), n); };
  auto level = [&](int n) { return PartAt<engine::Text>(row(n), "Level"); };
  EXPECT_EQ(GetText(*level(1)), "Lv.30");
  EXPECT_EQ(level(1)->color, LevelColors::Cyan());
  EXPECT_EQ(level(2)->color, LevelColors::Awakened());
  EXPECT_EQ(level(3)->color, LevelColors::White());
  EXPECT_EQ(PartAt<engine::Image>(row(2), "")->color, colors.GetActiveColorLightBlue(true));
  EXPECT_EQ(PartAt<engine::Image>(row(1), "")->color, colors.GetActiveColorLightBlue(false));
  EXPECT_EQ(PartAt<engine::Image>(row(4), "")->color, colors.toggleDisableColorLightBlueLevelZero);
  EXPECT_EQ(PartAt<engine::Image>(row(4), "Icon")->bitmap, sprites.GetUIIcon("Magic-4"));
  magic.infoButton->Click();
  // TakePopup joins title and body with a bar, so the magic's own name is the title here, where
  // the hints use "Notice".
  EXPECT_EQ(TakePopup(), Text("Magic-2") + "|" + Text("MagicInfo-2") + "\n" + Text("MagicHint-6"));
}

TEST_F(SorvikMagicViewTest, PlacingAMagicSwapsItWithTheSlotsOldMagic) {
  SetLevel(UpgradeType::Magic, 2, 3);
  SetLevel(UpgradeType::Magic, 9, 1);
  OpenOn(9);
  EXPECT_EQ(GetText(*magic.equipLabel), "Equip");
  EXPECT_EQ(ButtonImage(*magic.equipButton)->color, colors.GetToggleButtonColorBlue(true));
  // The magic tab places nothing itself. It opens the slot view for the chosen magic, and the slot
  // clicked there does the placing and closes the view.
  magic.equipButton->Click();
  ASSERT_TRUE(slots.IsActive());
  auto slot = [&](int k) { return RowAt(slots.contentsRootTrans.Get(), k); };
  EXPECT_EQ(PartAt<engine::Image>(slot(3), "Icon")->bitmap, sprites.GetUIIcon("Magic-3"));
  PartAt<engine::Button>(slot(3), "")->Click();
  EXPECT_FALSE(slots.IsActive());
  EXPECT_EQ(Profile().GetPlacedMagicNum(3), 9);
  EXPECT_FALSE(Profile().IsPlacedMagic(3));  // magic 9 came from no slot: magic 3 is out
  EXPECT_EQ(GetText(*magic.equipLabel), "Equipped");
  EXPECT_EQ(ButtonImage(*magic.equipButton)->color, colors.GetToggleButtonColorBlue(false));

  // A placed magic moved to another slot leaves that slot's old magic where it came from.
  SelectRow(2);
  // Being equipped does not lock the button: a placed magic opens the slot view again in order to
  // move.
  magic.ButtonEquip();
  slots.ButtonEquip(5);
  EXPECT_EQ(Profile().GetPlacedMagicNum(5), 2);
  EXPECT_EQ(Profile().GetPlacedMagicNum(2), 5);
  // Opened again to see that the slots are drawn from the new places, with magic 5 now in slot 2.
  magic.ButtonEquip();
  EXPECT_EQ(PartAt<engine::Image>(slot(2), "Icon")->bitmap, sprites.GetUIIcon("Magic-5"));
  // The slot holding the chosen magic stands out.
  EXPECT_EQ(PartAt<engine::Image>(slot(5), "")->color, colors.GetActiveColorLightBlue(true));
  EXPECT_EQ(PartAt<engine::Image>(slot(2), "")->color, colors.GetActiveColorLightBlue(false));
  ui.Back();  // the back key closes the slot view
  EXPECT_FALSE(slots.IsActive());
}

TEST_F(SorvikMagicViewTest, AMagicNotLearnedCannotBePlaced) {
  OpenOn(6);
  magic.equipButton->Click();
  EXPECT_FALSE(slots.IsActive());
  EXPECT_EQ(TakePopup(), "Notice|" + Text("WeaponHint-3"));
  // Slot 6 holds magic 6 although it was never learned, so a magic's presence in a slot does not
  // mean that it was.
  EXPECT_EQ(Profile().GetPlacedMagicNum(6), 6);
}

}  // namespace
}  // namespace bw
