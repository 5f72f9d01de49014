/*
 * Draws two lists of rows from the player's profile and a cached stat sheet, and handles the
 * clicks that buy upgrades. BindLayout finds the two row roots; LateStart then connects the
 * buttons and records where the price labels sit. RefreshView renews the sheet before it redraws
 * the rows, because the stat rows read their values from that copy. A purchase goes through the
 * shared rules, then the money bar, the save and a full RefreshView.
 */
#include "ui/SorvikStatView.h"

#include "core/EnumTraits.h"
#include "data/ArtifactFormulas.h"
#include "data/GameDataBase.h"
#include "data/StatUpgradeFormulas.h"
#include "engine/ui/RectTransform.h"
#include "rules/StatPurchase.h"
#include "save/UserInfoDataBase.h"
#include "ui/ColorSystem.h"
#include "ui/PurchaseSteps.h"
#include "ui/ScreenText.h"
#include "ui/ViewLookup.h"

namespace bw {

namespace {

/// What stat rows 2 to 15 show: the name of one stat, the value of another, and a unit.
struct StatRowSpec {
  StatType name;
  // The stat whose value is read from the sheet. It can differ from the name: row 5 is labelled
  // CriticalPower but reads TotalCriPower.
  StatType entry;
  bool percent;
};
// Row n is read at index n - 2, so an entry inserted or moved shifts the rows after it, and the
// bounds in RowSpec must follow.
constexpr StatRowSpec Stat_Rows[] = {
    {StatType::TotalMagicPower, StatType::TotalMagicPower, false},  // row 2
    {StatType::TotalMana, StatType::TotalMana, false},
    {StatType::CriticalChance, StatType::CriticalChance, true},
    {StatType::CriticalPower, StatType::TotalCriPower, true},
    {StatType::ManaRegen, StatType::ManaRegen, true},
    {StatType::ExpBonus, StatType::ExpBonus, true},
    {StatType::Money1Bonus, StatType::Money1Bonus, true},
    {StatType::Money2Bonus, StatType::Money2Bonus, true},
    {StatType::Money3Bonus, StatType::Money3Bonus, true},
    {StatType::MagicExpBonus, StatType::MagicExpBonus, false},
    {StatType::DimensionPower, StatType::TotalDimensionPower, false},
    {StatType::SuperCriChance, StatType::SuperCriChance, true},
    {StatType::SuperCriPower, StatType::TotalSuperCriPower, true},
    {StatType::ServantMana, StatType::ServantMana, true},  // row 15
};

StatRowSpec RowSpec(int n) {
  if (n >= 2 && n <= 15) return Stat_Rows[n - 2];
  // Row 16 gives the stat numbered 14, shown with a percent sign. Row 1 would give -1, so
  // StatRowText handles it before calling here.
  const auto s = static_cast<StatType>(n - 2);  // rows from 16 on: the stat numbered n - 2
  return {s, s, true};
}

using rules::Stat_Upgrade_Count;

template <class Fn>
void OnClick(engine::Button* button, engine::Component& view, Fn fn) {
  if (button == nullptr) return;
  // The listener holds a Ref instead of a raw pointer, so a click that finds the view gone does
  // nothing. The cast below relies on callers passing a SorvikStatView.
  engine::Ref<engine::Component> self(&view);
  button->AddListener([self, fn] {
    if (auto* v = static_cast<SorvikStatView*>(self.Get())) fn(*v);
  });
}

}  // namespace

void SorvikStatView::BindLayout(LayoutBinder& b) {
  ToggleViewBase<SorvikStatView>::BindLayout(b);
  b.Object("contentsRootTrans", contentsRootTrans);
  b.Object("upgradeRootTrans", upgradeRootTrans);
  b.OptionalObject("statHint1", statHint1);
}

void SorvikStatView::ActiveAction() {
  ToggleViewBase<SorvikStatView>::ActiveAction();
  RefreshView();
  if (context.Profile().GetUpgradeData(UpgradeType::Artifact, 11).level > 0 && statHint1) {
    statHint1->SetActive(false);
  }
}

void SorvikStatView::InactiveAction() { ToggleViewBase<SorvikStatView>::InactiveAction(); }

void SorvikStatView::LateStart() {
  // A second run would add another listener to each button, so one click would try to buy two
  // levels.
  if (lateStarted) return;
  lateStarted = true;
  for (int n = 1; n <= StatRowCount(); ++n) {
    OnClick(PartAt<engine::Button>(RowAt(contentsRootTrans.Get(), n), ""), *this,
            [n](SorvikStatView& v) { v.ButtonDetailInfo(n); });
  }
  for (int n = 1; n <= UpgradeRowCount(); ++n) {
    // Recorded before RefreshUpgradeStats can stretch the label, so that the layout's own
    // placement can be put back.
    LabelRect home;
    if (auto* rect =
            PartAt<engine::RectTransform>(RowAt(upgradeRootTrans.Get(), n), "Button/Label")) {
      home = {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition,
              rect->sizeDelta};
    }
    // Added even for a row without a label, so that index n - 1 stays the placement of row n.
    priceLabelRects.push_back(home);
    OnClick(PartAt<engine::Button>(RowAt(upgradeRootTrans.Get(), n), "Button"), *this,
            [n](SorvikStatView& v) { v.ButtonUpgrade(n); });
  }
}

int SorvikStatView::StatRowCount() const {
  return contentsRootTrans ? static_cast<int>(contentsRootTrans->ChildCount()) : 0;
}

int SorvikStatView::UpgradeRowCount() const {
  return upgradeRootTrans ? static_cast<int>(upgradeRootTrans->ChildCount()) : 0;
}

void SorvikStatView::RefreshView() {
  RefreshAllStats();
  for (int n = 1; n <= StatRowCount(); ++n) RefreshStats(n);
  for (int n = 1; n <= UpgradeRowCount(); ++n) RefreshUpgradeStats(n);
}

void SorvikStatView::RefreshAllStats() {
  // Assigned in place, because the magic tab holds a pointer to this sheet. Without game data the
  // last sheet stays.
  if (const GameDataBase* data = context.Data()) allStats = data->GetAllStats();
}

SorvikStatView::BigDouble SorvikStatView::Stat(StatType statType) const {
  auto it = allStats.find(statType);
  return it == allStats.end() ? BigDouble(0.0, 0) : it->second;
}

std::string SorvikStatView::StatRowText(int n) const {
  if (n == 1) {
    return FormatText("{0} {1}",
                      {FindText(LocKey("Level")), std::to_string(context.Profile().level)});
  }
  const StatRowSpec row = RowSpec(n);
  return FindText(EnumName(row.name)) + " " + Stat(row.entry).ToDisplayText() +
         (row.percent ? "%" : "");
}

void SorvikStatView::RefreshStats(int n) {
  if (auto* text = PartAt<engine::Text>(RowAt(contentsRootTrans.Get(), n), "Text")) {
    SetText(*text, StatRowText(n));
  }
}

void SorvikStatView::RefreshUpgradeStats(int n) {
  engine::GameObject* row = RowAt(upgradeRootTrans.Get(), n);
  if (row == nullptr || n > Stat_Upgrade_Count) return;
  const int64_t level = context.Profile().GetUpgradeData(upgradeType, n).level;
  const int32_t cap = StatUpgradeFormulas::MaxNormalStatUpgradeLevel(n);
  const ColorSystem* colors = ColorSystem::Inst();
  if (auto* title = PartAt<engine::Text>(row, "Title")) {
    // Upgrade n is named after the stat numbered n - 1, so upgrade 1 takes the name of stat 0.
    SetText(*title, FormatText("Lv.{0} {1}", {std::to_string(level),
                                              FindText(EnumName(static_cast<StatType>(n - 1)))}));
  }
  auto* value = PartAt<engine::Text>(row, "Value");
  auto* image = PartAt<engine::Image>(row, "Button");
  auto* label = PartAt<engine::Text>(row, "Button/Label");
  // The coin shows while there is a price; "Max" then takes the whole button.
  if (engine::GameObject* coin = row->Find("Button/Money")) coin->SetActive(level < cap);
  // The size check covers a refresh that runs before LateStart has recorded the placements.
  if (auto* rect = PartAt<engine::RectTransform>(row, "Button/Label");
      rect && static_cast<size_t>(n) <= priceLabelRects.size()) {
    const LabelRect& home = priceLabelRects[static_cast<size_t>(n - 1)];
    if (level >= cap) {
      rect->Stretch();
    } else {
      rect->anchorMin = home.anchorMin, rect->anchorMax = home.anchorMax, rect->pivot = home.pivot;
      rect->anchoredPosition = home.anchoredPosition, rect->sizeDelta = home.sizeDelta;
    }
  }
  const BigDouble current = StatUpgradeFormulas::CalculateNormalStatUpgradePoint(n, level);
  // At the cap there is no next level, so this branch returns before a next value or a price is
  // worked out.
  if (level >= cap) {
    if (value) {
      std::string shown =
          "+";  // appended: GCC 12 warns wrongly (-Wrestrict) on "+" + std::string&&
      shown += current.ToDisplayText();
      SetText(*value, shown);
    }
    if (image && colors) SetColor(*image, colors->GetToggleButtonColorGreen(false));
    if (label) SetText(*label, "Max");
    return;
  }
  const BigDouble next = StatUpgradeFormulas::CalculateNormalStatUpgradePoint(n, level + 1);
  const BigDouble cost = rules::StatUpgradePrice(n, level);
  if (value) {
    std::string shown = "+";  // appended: GCC 12 warns wrongly (-Wrestrict) on "+" + std::string&&
    shown += current.ToDisplayText();
    shown += " → +";
    shown += next.ToDisplayText();
    SetText(*value, shown);
  }
  if (image && colors) {
    // Holding exactly the price counts as enough. The colour is display only: a click still goes
    // to BuyStatUpgrade, which decides.
    SetColor(*image, colors->GetToggleButtonColorGreen(
                         context.Profile().GetMoney(MoneyType::Money1) >= cost));
  }
  if (label) SetText(*label, cost.ToDisplayText());
}

void SorvikStatView::ButtonUpgrade(int n) {
  if (!rules::BuyStatUpgrade(context.Profile(), n).outcome) return;  // short or at the cap
  RefreshMoneyBar();
  SavePurchase();
  // The whole view is redrawn, since the purchase can change the sheet and also which other
  // upgrades the remaining money covers.
  RefreshView();
}

}  // namespace bw
