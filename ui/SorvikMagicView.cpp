/*
 * Shows the magics and sells their upgrades. Clicks change the selection or the profile and then
 * redraw from the profile, so the widgets hold no state of their own. The panel passes through
 * four stages by level: below awakening, at it, above it, and at the maximum. Prices, experience
 * needs and purchases all read the sheet that Stats picks. LateStart connects the clicks, and
 * BindLayout must have run before it so that the buttons exist.
 */
#include "ui/SorvikMagicView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/EnumTraits.h"
#include "data/GameDataBase.h"
#include "data/MagicFormulas.h"
#include "engine/ui/RectTransform.h"
#include "rules/MagicPurchase.h"
#include "save/UserInfoDataBase.h"
#include "ui/ColorSystem.h"
#include "ui/PopupView.h"
#include "ui/PurchaseSteps.h"
#include "ui/ScreenText.h"
#include "ui/SorvikMagicSlotView.h"
#include "ui/SorvikStatView.h"
#include "ui/SpriteSystem.h"
#include "ui/ViewLookup.h"

namespace bw {

namespace {

using Farcount::BigDouble;
using F = MagicFormulas;

using rules::Awakening_Level;

UserInfoDataBase& Profile() { return UserDataBase<UserInfoDataBase>::Inst(); }
int64_t MagicLevel(int32_t idx) { return Profile().GetUpgradeData(UpgradeType::Magic, idx).level; }
std::string D(const BigDouble& v) { return v.ToDisplayText(); }
/// A per-second rate: one decimal while small, the display text beyond.
std::string RateText(const BigDouble& v) {
  // The value 12.34 becomes 12.3, while 1000 already goes to the display text. The limit also
  // keeps large numbers out of the small buffer.
  if (v >= BigDouble(1000.0)) return D(v);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v.ToDouble());
  return buf;
}
std::string Lv(int64_t level) { return FormatText("Lv.{0}", {std::to_string(level)}); }
std::string MagicKey(int32_t n) { return FormatText("Magic-{0}", {std::to_string(n)}); }

Sprite MagicIcon(int32_t n) {
  SpriteSystem* sprites = SpriteSystem::Inst();
  return sprites ? sprites->GetUIIcon(MagicKey(n)) : nullptr;
}

// Accepts a null button, so the optional info button needs no test by the caller. The handler gets
// the view through a tested Ref rather than a captured pointer.
template <class Fn>
void OnClick(engine::Button* button, engine::Component& view, Fn fn) {
  if (button == nullptr) return;
  engine::Ref<engine::Component> self(&view);
  button->AddListener([self, fn] {
    if (auto* v = static_cast<SorvikMagicView*>(self.Get())) fn(*v);
  });
}

void Show(engine::Text* t, std::string text) {
  if (t) SetText(*t, std::move(text));
}

}  // namespace

void SorvikMagicView::BindLayout(LayoutBinder& b) {
  ToggleViewBase<SorvikMagicView>::BindLayout(b);
  b.Object("contentsRootTrans", contentsRootTrans);
  b.Object("upgradeRootTrans", upgradeRootTrans);
  b.Component("iconImage", iconImage);
  b.Component("titleText", titleText);
  b.Component("damageText", damageText);
  b.Component("bonusText", bonusText);
  b.Object("priceRoot", priceRoot);
  b.Component("priceIcon", priceIcon);
  b.Component("priceText", priceText);
  b.Component("upgradeButton", upgradeButton);
  b.Component("upgradeLabel", upgradeLabel);
  b.Component("selectLevelText", selectLevelText);
  b.Component("castManaText", castManaText);
  b.Component("upSelectButton", upSelectButton);
  b.Component("downSelectButton", downSelectButton);
  b.Component("equipButton", equipButton);
  b.Component("equipLabel", equipLabel);
  b.OptionalComponent("infoButton", infoButton);
  b.Object("expBarRoot", expBarRoot);
  b.Component("expFill", expFill);
  b.Component("expText", expText);
  // The row's home is read once, before ShowExpBar can move it. Reading it later could take a
  // shifted position as home. priceRoot must be bound by now.
  if (auto* rect = priceRoot->GetComponent<engine::RectTransform>())
    priceRowHome = rect->anchoredPosition;
}

void SorvikMagicView::ActiveAction() {
  ToggleViewBase<SorvikMagicView>::ActiveAction();
  // The sheet comes first because the redraw reads prices, mana and experience needs from it.
  if (SorvikStatView* stats = SorvikStatView::Inst()) stats->RefreshAllStats();
  RefreshView();
}

void SorvikMagicView::InactiveAction() { ToggleViewBase<SorvikMagicView>::InactiveAction(); }

void SorvikMagicView::LateStart() {
  // Running twice would add the listeners twice, and one click on the upgrade button would then
  // buy two steps.
  if (lateStarted) return;
  lateStarted = true;
  const int rows = contentsRootTrans ? static_cast<int>(contentsRootTrans->ChildCount()) : 0;
  for (int n = 1; n <= rows; ++n) {
    engine::GameObject* row = RowAt(contentsRootTrans.Get(), n);
    // Icons depend only on the row number, so they are set here once and RefreshContents leaves
    // them alone.
    if (auto* icon = PartAt<engine::Image>(row, "Icon")) SetSprite(*icon, MagicIcon(n));
    OnClick(PartAt<engine::Button>(row, ""), *this, [n](SorvikMagicView& v) {
      v.curSelectIdx = n;
      v.RefreshView();
    });
  }
  OnClick(upgradeButton.Get(), *this, [](SorvikMagicView& v) { v.ButtonUpgrade(); });
  OnClick(upSelectButton.Get(), *this, [](SorvikMagicView& v) { v.ButtonUpSelectSkillLevel(); });
  OnClick(downSelectButton.Get(), *this,
          [](SorvikMagicView& v) { v.ButtonDownSelectSkillLevel(); });
  OnClick(equipButton.Get(), *this, [](SorvikMagicView& v) { v.ButtonEquip(); });
  OnClick(infoButton.Get(), *this, [](SorvikMagicView& v) { v.ButtonInfo(); });
}

void SorvikMagicView::RefreshView() {
  // Brings a selection from outside back into range before it is used: 0 becomes 1, and a number
  // past the last magic becomes the last.
  curSelectIdx = std::clamp(curSelectIdx, 1, F::GetMagicCount());
  const int rows = contentsRootTrans ? static_cast<int>(contentsRootTrans->ChildCount()) : 0;
  for (int n = 1; n <= rows; ++n) RefreshContents(n);
  RefreshUpgradeInfo(curSelectIdx);
}

void SorvikMagicView::RefreshContents(int n) {
  engine::GameObject* row = RowAt(contentsRootTrans.Get(), n);
  if (row == nullptr) return;
  const int64_t level = MagicLevel(n);
  if (auto* text = PartAt<engine::Text>(row, "Level")) {
    SetText(*text, Lv(level));
    text->color = LevelColors::ForLevel(level);
  }
  const ColorSystem* colors = ColorSystem::Inst();
  // Level 0 wins over the selection: a magic not yet learned keeps the level-zero colour even
  // while it is selected.
  if (auto* image = PartAt<engine::Image>(row, ""); image && colors) {
    SetColor(*image, level == 0 ? colors->toggleDisableColorLightBlueLevelZero
                                : colors->GetActiveColorLightBlue(n == curSelectIdx));
  }
}

const StatSheet& SorvikMagicView::Stats() const {
  if (stats != nullptr) return *stats;
  if (const SorvikStatView* tab = SorvikStatView::Inst()) return tab->allStats;
  // The sheet is kept in a member so that the returned reference outlives this call. Each call
  // that gets here rebuilds it and overwrites what an earlier reference sees.
  builtStats_ = context.BuildStats();  // no stat tab in this scene: the sheet as it stands now
  return builtStats_;
}

// Uses the same sheet that ButtonUpgrade hands to the purchase rules, so the shown price and the
// purchase work from the same discounts.
SorvikMagicView::BigDouble SorvikMagicView::UpgradePrice(int32_t idx, int64_t level) const {
  return rules::MagicUpgradePrice(idx, level, Stats());
}

SorvikMagicView::BigDouble SorvikMagicView::ExpNeed(int64_t level) const {
  return rules::MagicExpNeed(level, Stats());
}

// Compares this level with the next only when the selected cast level equals the owned level and a
// next level exists; otherwise it shows plain values. With 40 owned and 30 selected it shows level
// 30 alone; with 40 selected it shows 40 → 41.
std::string SorvikMagicView::DamageManaText(int32_t n, int64_t level, int64_t selected) const {
  const std::string damage = FindText(LocKey("Damage")) + " ";
  const std::string mana = FindText(LocKey("ManaCost")) + " ";
  const int64_t max = F::MaxMagicUpgradeLevel();
  auto plain = [&](int64_t l) {
    return damage + D(F::CalculateMagicUpgradeDamage(n, l)) + "%\n" + mana +
           D(F::CalculateMagicUpgradeMP(n, l));
  };
  if (selected != level) return plain(selected);
  if (level >= max) return plain(level);
  std::string text = damage + D(F::CalculateMagicUpgradeDamage(n, level)) + "% → " +
                     D(F::CalculateMagicUpgradeDamage(n, level + 1)) + "%\n" + mana +
                     D(F::CalculateMagicUpgradeMP(n, level));
  // The next mana cost appears up to and including the awakening level: level 100 shows the cost
  // of 101 too, level 101 shows only its own.
  if (level <= Awakening_Level) text += " → " + D(F::CalculateMagicUpgradeMP(n, level + 1));
  return text;
}

void SorvikMagicView::ShowCastMana(int32_t n, int64_t selected) {
  if (!castManaText) return;
  const BigDouble cost = F::CalculateMagicUpgradeMP(n, selected);
  const StatSheet& sheet = Stats();
  // A stat missing from the sheet counts as zero, so an incomplete sheet gives an empty pool
  // instead of a failed lookup.
  auto stat = [&](StatType t) {
    auto it = sheet.find(t);
    return it == sheet.end() ? BigDouble(0.0, 0) : it->second;
  };
  // With a pool of 2000 and a ManaRegen of 0.5, the rate is 2000 * 0.5 * 0.01 = 10 a second,
  // written as 10.0.
  const BigDouble pool = stat(StatType::TotalMana);
  // The hero regains this share (in percent) of the pool every second.
  const BigDouble regen = pool * stat(StatType::ManaRegen) * BigDouble(0.01f);
  SetText(*castManaText, FormatText(FindText(LocKey("CastManaLine")),
                                    {std::to_string(selected), D(cost), D(pool), RateText(regen)}));
  // Green while one cast fits the pool, red when it no longer does.
  if (const ColorSystem* colors = ColorSystem::Inst())
    castManaText->color = colors->GetAllowDPowerColor(cost <= pool);
}

// The offset is always taken from the stored home, so repeated calls don't add up: a home y of 100
// gives 56 with the bar and 100 again without it.
void SorvikMagicView::ShowExpBar(bool show) {
  if (expBarRoot) expBarRoot->SetActive(show);
  if (auto* rect = priceRoot ? priceRoot->GetComponent<engine::RectTransform>() : nullptr) {
    rect->anchoredPosition = {priceRowHome.x, priceRowHome.y - (show ? Price_Row_Lift : 0.0f)};
  }
}

// Changes the colour only. A click on a dimmed button still reaches ButtonUpgrade, where the
// purchase rules decide.
void SorvikMagicView::PaintUpgradeButton(bool enable) {
  const ColorSystem* colors = ColorSystem::Inst();
  engine::Image* image = upgradeButton ? ButtonImage(*upgradeButton) : nullptr;
  if (image && colors) SetColor(*image, colors->GetToggleButtonColorGreen(enable));
}

// Draws the parts common to all stages first, with Money2, the upgrade label and a hidden bar as
// defaults, then lets the stage for the level override them and return. A new stage must fit into
// this order of level tests, since each test relies on the earlier ones having returned.
void SorvikMagicView::RefreshUpgradeInfo(int n) {
  UserInfoDataBase& profile = Profile();
  const int64_t level = MagicLevel(n);
  const int64_t selected = profile.GetSelectSkillLevel(n);
  const int64_t max = F::MaxMagicUpgradeLevel();
  SpriteSystem* sprites = SpriteSystem::Inst();
  const ColorSystem* colors = ColorSystem::Inst();

  if (iconImage) SetSprite(*iconImage, MagicIcon(n));
  Show(titleText.Get(), FormatText("Lv.{0} {1}", {std::to_string(level), FindText(MagicKey(n))}));
  if (titleText) titleText->color = LevelColors::Awakened();

  const bool placed = profile.IsPlacedMagic(n);
  // The button takes its active colour while the magic is not placed. ButtonEquip doesn't look at
  // this, so a placed magic still opens the slot view.
  if (equipButton && colors) {
    if (engine::Image* image = ButtonImage(*equipButton)) {
      SetColor(*image, colors->GetToggleButtonColorBlue(!placed));
    }
  }
  Show(equipLabel.Get(), placed ? FindText(LocKey("장착중")) : FindText(LocKey("장착")));

  const BigDouble price = UpgradePrice(n, level);
  Show(priceText.Get(), D(price));
  if (priceIcon && sprites) SetSprite(*priceIcon, sprites->GetMoneyIcon(MoneyType::Money2));
  Show(selectLevelText.Get(), Lv(selected));
  Show(damageText.Get(), DamageManaText(n, level, selected));
  ShowCastMana(n, selected);
  Show(upgradeLabel.Get(), FindText(LocKey("강화하기")));
  // Icon, label and bar are reset on every draw because the magic shown before may have been in
  // another stage and left Money3 or the bar behind.
  ShowExpBar(false);

  const std::string per1 = FindText(EnumName(StatType::MagicPowerPer1));
  const std::string per5 = FindText(EnumName(StatType::MagicPowerPer5));
  // Both bonuses without a next value; used at the maximum level, where no step follows.
  const std::string heldBonus = per1 + " +" + D(F::CalculateMagicUpgradeMagicPowerPer(n, level)) +
                                "%\n" + per5 + " +" +
                                D(F::CalculateMagicUpgradeMagicPowerPer2(n, level)) + "%";
  if (level < Awakening_Level) {
    // The title is white up to level 25 and cyan from 26 until awakening; the awakened colour set
    // above stays only for levels beyond it.
    if (titleText) titleText->color = level > 25 ? LevelColors::Cyan() : LevelColors::White();
    Show(bonusText.Get(), per1 + " +" + D(F::CalculateMagicUpgradeMagicPowerPer(n, level)) +
                              "% → +" + D(F::CalculateMagicUpgradeMagicPowerPer(n, level + 1)) +
                              "%");
    PaintUpgradeButton(profile.GetMoney(MoneyType::Money2) >= price);
    return;
  }
  // From the awakening level on, the first bonus is shown as a fixed value and only the second
  // gets an arrow to the next level.
  const std::string nextBonus = per1 + " +" + D(F::CalculateMagicUpgradeMagicPowerPer(n, level)) +
                                "%\n" + per5 + " +" +
                                D(F::CalculateMagicUpgradeMagicPowerPer2(n, level)) + "% → +" +
                                D(F::CalculateMagicUpgradeMagicPowerPer2(n, level + 1)) + "%";
  // The awakening step is paid in Money3, so the icon, the label and the affordability test change
  // together. Changing one alone would show a price in the wrong money.
  if (level == Awakening_Level) {
    Show(bonusText.Get(), nextBonus);
    if (titleText) titleText->color = LevelColors::Cyan();
    if (priceIcon && sprites) SetSprite(*priceIcon, sprites->GetMoneyIcon(MoneyType::Money3));
    Show(upgradeLabel.Get(), FindText(LocKey("각성하기")));
    PaintUpgradeButton(profile.GetMoney(MoneyType::Money3) >= price);
    return;
  }
  // Only levels above awakening get here, and only they show experience.
  ShowExpBar(true);
  if (level < max) {
    Show(bonusText.Get(), nextBonus);
    const BigDouble need = ExpNeed(level);
    const BigDouble have = profile.GetMagicExp(n);
    // With 100 of 400 the bar is a quarter full. A need of zero counts as full, which avoids
    // dividing by zero.
    double fill = need > BigDouble(0.0, 0) ? (have / need).ToDouble() : 1.0;
    // The clamp below would pass NaN through unchanged, so it is turned into an empty bar first.
    if (std::isnan(fill)) fill = 0.0;
    if (expFill) expFill->fillAmount = static_cast<float>(std::clamp(fill, 0.0, 1.0));
    Show(expText.Get(), D(have) + "/" + D(need));
    // Both conditions must hold: enough Money2 and enough experience. Exactly the needed amount is
    // enough.
    PaintUpgradeButton(profile.GetMoney(MoneyType::Money2) >= price && have >= need);
    return;
  }
  // At the maximum there is nothing to buy, so this replaces the price written earlier and dims
  // the button.
  if (expFill) expFill->fillAmount = 1.0f;
  Show(expText.Get(), "MAX");
  Show(bonusText.Get(), heldBonus);
  Show(priceText.Get(), "Max");
  PaintUpgradeButton(false);
}

// Takes the index unchecked; RefreshView clamps it before anything is drawn.
void SorvikMagicView::ButtonDetailInfo(int idx) {
  curSelectIdx = idx;
  RefreshView();
}

void SorvikMagicView::Notice(std::string_view key) {
  if (PopupView* popup = PopupView::Inst()) {
    popup->OpenTextPopup(FindText(key), true, PopupView::Notice_Subject);
  }
}

void SorvikMagicView::ButtonInfo() {
  const int32_t n = curSelectIdx;
  if (PopupView* popup = PopupView::Inst()) {
    popup->OpenTextPopup(FindText(FormatText("MagicInfo-{0}", {std::to_string(n)})) + "\n" +
                             FindText(LocKey("MagicHint-6")),
                         true, FindText(MagicKey(n)));
  }
}

// Buys one upgrade for the selected magic. A refusal shows its notice, if it has one, and leaves
// without saving or redrawing; a success saves, updates the money bar and the tab, and then gives
// any hint the new level calls for.
void SorvikMagicView::ButtonUpgrade() {
  const int32_t n = curSelectIdx;
  UserInfoDataBase& profile = context.Profile();
  const rules::Purchase bought = rules::BuyMagicUpgrade(profile, n, Stats());
  if (!bought.outcome) {
    if (!bought.outcome.notice.empty()) Notice(bought.outcome.notice);
    return;
  }
  const int64_t newLevel = bought.newLevel;
  SavePurchase();
  RefreshMoneyBar();
  RefreshView();

  // The hints test for exact levels, so each belongs to the purchase that lands there: 5 while
  // artifact 9 is at level 0, 1 for even-numbered magics, and the first level past awakening.
  if (profile.GetUpgradeData(UpgradeType::Artifact, 9).level == 0 && newLevel == 5) {
    Notice(LocKey("MagicIHint-4"));
  }
  if (n % 2 == 0 && newLevel == 1) Notice(LocKey("MagicIHint-5"));
  if (newLevel == Awakening_Level + 1) Notice(LocKey("MagicHint-7"));
}

// An unlearned magic has no cast level to change. Only the panel is redrawn, since the list rows
// show the owned level and not the selected one.
void SorvikMagicView::ButtonUpSelectSkillLevel() {
  if (MagicLevel(curSelectIdx) <= 0) return;
  Profile().UpSelectSkillLevel(curSelectIdx);
  RefreshUpgradeInfo(curSelectIdx);
}

void SorvikMagicView::ButtonDownSelectSkillLevel() {
  if (MagicLevel(curSelectIdx) <= 0) return;
  Profile().DownSelectSkillLevel(curSelectIdx);
  RefreshUpgradeInfo(curSelectIdx);
}

// Opens the slot view for a learned magic; the placing itself happens there. At level 0 the player
// gets a notice instead.
void SorvikMagicView::ButtonEquip() {
  if (MagicLevel(curSelectIdx) > 0) {
    if (SorvikMagicSlotView* slots = SorvikMagicSlotView::Inst()) slots->Open();
    return;
  }
  Notice(LocKey("WeaponHint-3"));
}

}  // namespace bw
