/*
 * Runs a weapon tab: a scrolling grid of items beside a panel with the selected item's power,
 * price and buttons. LateStart builds the list and connects the buttons; a pressed cell calls
 * ButtonDetailInfo, which moves curSelectIdx and redraws. Upgrading and equipping are decided by
 * the rules functions on the profile, and on success the tab saves and refreshes what changed.
 * Item numbers are 1-based throughout, and widgets the layout did not bind are skipped.
 */
#include "ui/WeaponListTab.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/EnumTraits.h"
#include "data/GameDataBase.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "rules/WeaponPurchase.h"
#include "save/UserInfoDataBase.h"
#include "ui/ColorSystem.h"
#include "ui/HomeView.h"
#include "ui/PopupView.h"
#include "ui/PortalStaffView.h"
#include "ui/PortalSwordView.h"
#include "ui/PurchaseSteps.h"
#include "ui/ScreenText.h"
#include "ui/SorvikStatView.h"
#include "ui/SpriteSystem.h"
#include "ui/WeaponStaffView.h"
#include "ui/WeaponSwordView.h"

namespace bw {

namespace {

using Farcount::BigDouble;

std::string D(const BigDouble& v) { return v.ToDisplayText(); }

void Show(engine::Text* t, std::string text) {
  if (t) SetText(*t, std::move(text));
}

/// A grid row that names itself after the row it shows ("row:1" first).
class WeaponGridRow : public InfinityBaseItemGridParent {
 public:
  void Reload(engine::ScrollList& target, int index) override {
    // The list counts rows from 0, the names from 1.
    Object().SetName("row:" + std::to_string(index + 1));
    InfinityBaseItemGridParent::Reload(target, index);
  }
};

}  // namespace

template <class T>
void WeaponListTab<T>::BindLayout(LayoutBinder& b) {
  ToggleViewBase<T>::BindLayout(b);
  b.Object("scrollView", scrollView);
  b.Object("rowTemplate", rowTemplate);
  b.Object("upgradeRootTrans", upgradeRootTrans);
  b.Component("iconImage", iconImage);
  b.Component("titleText", titleText);
  b.Component("infoButton", infoButton);
  b.Component("powerText", powerText);
  b.Component("price1Icon", price1Icon);
  b.Component("price1Text", price1Text);
  b.Component("price2Icon", price2Icon);
  b.Component("price2Text", price2Text);
  b.Component("upgradeButton", upgradeButton);
  b.Component("upgradeLabel", upgradeLabel);
  b.Component("equipButton", equipButton);
  b.Component("equipLabel", equipLabel);
}

// The stat sheet is refreshed before the view because Stats() may read its allStats, and the
// prices drawn by RefreshView depend on them.
template <class T>
void WeaponListTab<T>::ActiveAction() {
  ToggleViewBase<T>::ActiveAction();
  if (SorvikStatView* sheet = SorvikStatView::Inst()) sheet->RefreshAllStats();
  RefreshView();
}

template <class T>
void WeaponListTab<T>::InactiveAction() {
  ToggleViewBase<T>::InactiveAction();
}

template <class T>
int32_t WeaponListTab<T>::ItemCount() const {
  return rules::WeaponCount(upgradeType);
}

template <class T>
int64_t WeaponListTab<T>::LevelOf(int32_t idx) const {
  return context.Profile().GetUpgradeData(upgradeType, idx).level;
}

// The row template decides the grid's width: one cell per child. The result is at least 1 because
// RefreshView divides by it.
template <class T>
int WeaponListTab<T>::CellsPerRow() const {
  const int cells = rowTemplate ? static_cast<int>(rowTemplate->ChildCount()) : 0;
  return std::max(1, cells);
}

// Clones the template and makes every child a cell of this tab's family. Cells find their picture
// and label by the child names "Icon" and "Level"; a child without them still works, with that
// part left undrawn. The item number is not set here.
template <class T>
engine::GameObject& WeaponListTab<T>::MakeRow(engine::GameObject& parent) {
  engine::GameObject& row = this->GetScene().Instantiate(*rowTemplate, &parent);
  row.AddComponent<WeaponGridRow>();
  const bool portal =
      upgradeType == UpgradeType::PortalStaff || upgradeType == UpgradeType::PortalSword;
  for (size_t i = 0; i < row.ChildCount(); ++i) {
    engine::GameObject& cellObj = row.Child(i);
    WeaponContentChild& cell = portal ? cellObj.AddComponent<PortalWeaponContentChild>()
                                      : cellObj.AddComponent<WeaponContentChild>();
    cell.upgradeType = upgradeType;
    cell.owner = this;
    cell.backImage = cellObj.GetComponent<engine::Image>();
    if (engine::GameObject* icon = cellObj.FindChild("Icon"))
      cell.iconImage = icon->GetComponent<engine::Image>();
    if (engine::GameObject* level = cellObj.FindChild("Level"))
      cell.levelText = level->GetComponent<engine::Text>();
    if (auto* button = cellObj.GetComponent<engine::Button>()) {
      engine::Ref<WeaponContentChild> ref(&cell);
      // The listener holds a Ref and tests it on each press, so it does not depend on the cell
      // still being there.
      AddClick(*button, [ref] {
        if (ref) ref->ButtonClick();
      });
    }
  }
  return row;
}

// Takes effect once. A second run would add another ScrollList and register every button listener
// again, so that one press would buy twice.
template <class T>
void WeaponListTab<T>::LateStart() {
  if (lateStarted_) return;
  lateStarted_ = true;
  if (scrollView && rowTemplate) {
    engine::ScrollList& list = scrollView->AddComponent<engine::ScrollList>();
    if (auto* rect = rowTemplate->GetComponent<engine::RectTransform>())
      list.rowHeight = rect->sizeDelta.y > 0 ? rect->sizeDelta.y : list.rowHeight;
    list.spacing = 8.0f;
    list.createRow = [this](engine::GameObject& parent) -> engine::GameObject& {
      return MakeRow(parent);
    };
    BindRowsTo(list);
    list_ = &list;
  }
  engine::Ref<engine::Component> self(this);
  // Ties a button to a member function. The tab is reached through a Ref and a cast at press time,
  // and a press does nothing when that gives null.
  auto on = [self](engine::Button* button, void (WeaponListTab::*fn)()) {
    if (button == nullptr) return;
    AddClick(*button, [self, fn] {
      if (auto* v = dynamic_cast<WeaponListTab*>(self.Get())) (v->*fn)();
    });
  };
  on(upgradeButton.Get(), &WeaponListTab::ButtonUpgrade);
  on(equipButton.Get(), &WeaponListTab::ButtonEquip);
  on(infoButton.Get(), &WeaponListTab::ButtonInfo);
}

template <class T>
void WeaponListTab<T>::RefreshView() {
  // The inner max keeps the upper bound from falling below 1, as std::clamp needs an ordered
  // range; an empty family leaves the selection at 1.
  curSelectIdx = std::clamp(curSelectIdx, 1, std::max(1, ItemCount()));
  if (engine::ScrollList* list = List()) {
    // Rounds up so that a partly filled last row is counted: 10 items in rows of 4 give 2.5, so 3
    // rows. The two surplus cells hide themselves in their own Refresh.
    const float rows =
        std::ceil(static_cast<float>(ItemCount()) / static_cast<float>(CellsPerRow()));
    if (list->ItemCount() != static_cast<int>(rows)) list->SetItemCount(static_cast<int>(rows));
    // Rows already on screen redraw now; the list binds new ones as it lays them out.
    for (auto* row : scrollView->GetComponentsInChildren<InfinityBaseItemGridParent>(false))
      row->SelfReload();
  }
  RefreshUpgradeInfo(curSelectIdx);
}

// Looks for stats in order of preference: those set on the tab, those of the stat sheet, and
// finally a set built from the context. That last one lives in builtStats_ and is overwritten by
// the next call that gets this far, so callers should not keep the reference.
template <class T>
const StatSheet& WeaponListTab<T>::Stats() const {
  if (stats != nullptr) return *stats;
  if (const SorvikStatView* tab = SorvikStatView::Inst()) return tab->allStats;
  builtStats_ = context.BuildStats();
  return builtStats_;
}

// Redraws the panel for one item without touching the grid. The same Stats() source feeds the
// price, the affordability check and the purchase itself, so what is shown matches what
// ButtonUpgrade charges.
template <class T>
void WeaponListTab<T>::RefreshUpgradeInfo(int idx) {
  UserInfoDataBase& profile = context.Profile();
  const UpgradeType family = upgradeType;
  const int64_t level = LevelOf(idx);
  const int64_t cap = rules::WeaponCap(family);
  SpriteSystem* sprites = SpriteSystem::Inst();
  const ColorSystem* colors = ColorSystem::Inst();

  if (iconImage) {
    if (sprites) SetSprite(*iconImage, sprites->GetIcon(family, idx));
    SetColor(*iconImage, level > 0 ? engine::Color::White() : engine::Color::Black());
  }
  Show(titleText.Get(),
       FormatText("Lv.{0} {1} - {2}",
                  {std::to_string(level), FindText(EnumName(family)), std::to_string(idx)}));

  // Worked out even at the level cap, because the currency icons are still drawn there.
  const rules::WeaponPrice price = rules::WeaponUpgradePrice(family, idx, level, Stats());
  if (price1Icon && sprites) SetSprite(*price1Icon, sprites->GetMoneyIcon(price.firstCurrency));
  if (price2Icon && sprites) SetSprite(*price2Icon, sprites->GetMoneyIcon(price.secondCurrency));

  const std::string name = FindText(EnumName(rules::WeaponPowerStat(family, idx)));
  const std::string suffix = rules::WeaponPowerIsPercent(family) ? "%" : "";
  const std::string now = name + " +" + D(rules::WeaponPower(family, idx, level)) + suffix;
  // Stays false at the cap, so the upgrade button takes its disabled colour there without asking
  // about money.
  bool enable = false;
  if (level < cap) {
    // Shows the present and the next value, such as "name +5% → +6%". Level + 1 is asked for only
    // below the cap.
    Show(powerText.Get(), now + " → +" + D(rules::WeaponPower(family, idx, level + 1)) + suffix);
    Show(price1Text.Get(), D(price.first));
    Show(price2Text.Get(), D(price.second));
    enable = rules::CanAffordWeapon(profile, family, idx, Stats());
  } else {
    Show(powerText.Get(), now);
    Show(price1Text.Get(), "Max");
    Show(price2Text.Get(), "Max");
  }
  Show(upgradeLabel.Get(), FindText(rules::WeaponUpgradeLabelKey(level)));
  engine::Image* upgradeImage = upgradeButton ? ButtonImage(*upgradeButton) : nullptr;
  if (upgradeImage && colors) SetColor(*upgradeImage, colors->GetToggleButtonColorGreen(enable));

  const bool equipped = rules::IsWeaponEquipped(profile, family, idx);
  Show(equipLabel.Get(), FindText(equipped ? LocKey("장착중") : LocKey("장착")));
  engine::Image* equipImage = equipButton ? ButtonImage(*equipButton) : nullptr;
  // The colour is inverted on purpose: the button looks active while the item can still be
  // equipped.
  if (equipImage && colors) SetColor(*equipImage, colors->GetToggleButtonColorBlue(!equipped));
}

// Goes through the full RefreshView because two cells change their back colour: the one selected
// before and the new one.
template <class T>
void WeaponListTab<T>::ButtonDetailInfo(int idx) {
  curSelectIdx = idx;
  RefreshView();
}

template <class T>
void WeaponListTab<T>::Notice(std::string_view key) {
  PopupView* popup = context.Popups();
  if (popup) popup->OpenTextPopup(FindText(key), true, PopupView::Notice_Subject);
}

template <class T>
void WeaponListTab<T>::ButtonInfo() {
  PopupView* popup = context.Popups();
  if (popup == nullptr) return;
  popup->OpenTextPopup(
      FormatText("{0} {1}/{2}", {FindText(LocKey("Level")), std::to_string(LevelOf(curSelectIdx)),
                                 std::to_string(rules::WeaponCap(upgradeType))}),
      true, PopupView::Notice_Subject);
}

// The rules function decides on and carries out the purchase. A refusal changes nothing on screen,
// and a notice opens only when the outcome names one. After a success the grid is redrawn too,
// since the cell shows the new level.
template <class T>
void WeaponListTab<T>::ButtonUpgrade() {
  const rules::Purchase bought =
      rules::BuyWeaponUpgrade(context.Profile(), upgradeType, curSelectIdx, Stats());
  if (!bought.outcome) {
    if (!bought.outcome.notice.empty()) Notice(bought.outcome.notice);
    return;
  }
  SavePurchase();
  RefreshMoneyBar();
  RefreshView();
}

template <class T>
void WeaponListTab<T>::ButtonEquip() {
  const rules::Outcome equipped = rules::EquipWeapon(context.Profile(), upgradeType, curSelectIdx);
  if (!equipped) {
    if (!equipped.notice.empty()) Notice(equipped.notice);
    return;
  }
  SavePurchase();
  // Redrawing the panel is enough here: cells show level and selection, not which item is
  // equipped.
  RefreshUpgradeInfo(curSelectIdx);
  // The home scene shows the equipped staff and sword.
  if (HomeView* home = HomeView::Inst()) home->RefreshView();
}

// The member templates are defined in this source file, so each tab class needs its instantiation
// here; a new tab without one fails to link.
template class WeaponListTab<WeaponStaffView>;
template class WeaponListTab<WeaponSwordView>;
template class WeaponListTab<PortalStaffView>;
template class WeaponListTab<PortalSwordView>;

}  // namespace bw
