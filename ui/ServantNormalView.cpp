/*
 * Runs the servant tab: a scrolling grid of cells, a detail panel for the selected servant, and
 * the buy and equip buttons. LateStart creates the list, and MakeRow clones a template row and
 * turns its children into cells that report to this view. curSelectIdx is the shared state: a cell
 * press sets it, RefreshView clamps it and redraws both grid and panel, and the buttons act on it.
 * Purchases and equips are decided by the rules functions, and a success is saved before the
 * screens are redrawn.
 */
#include "ui/ServantNormalView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/EnumTraits.h"
#include "data/GameDataBase.h"
#include "data/ServantFormulas.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "rules/ServantPurchase.h"
#include "save/UserInfoDataBase.h"
#include "ui/ColorSystem.h"
#include "ui/HomeView.h"
#include "ui/PopupView.h"
#include "ui/PurchaseSteps.h"
#include "ui/ScreenText.h"
#include "ui/SpriteSystem.h"

namespace bw {

namespace {

// Lets the refresh code write to labels that the layout may have left unbound.
void Show(engine::Text* t, std::string text) {
  if (t) SetText(*t, std::move(text));
}

/// A grid row that names itself after the row it shows ("row:1" first).
class ServantGridRow : public InfinityBaseItemGridParent {
 public:
  void Reload(engine::ScrollList& target, int index) override {
    Object().SetName("row:" + std::to_string(index + 1));
    InfinityBaseItemGridParent::Reload(target, index);
  }
};

}  // namespace

void ServantNormalView::BindLayout(LayoutBinder& b) {
  ToggleViewBase<ServantNormalView>::BindLayout(b);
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

// The notice does not block the tab: it still opens and shows the servants even while they are not
// yet available.
void ServantNormalView::ActiveAction() {
  if (!rules::ServantsOpen(context.Progress())) Notice(LocKey("ServantHint-5"));
  ToggleViewBase<ServantNormalView>::ActiveAction();
  RefreshView();
}

void ServantNormalView::InactiveAction() { ToggleViewBase<ServantNormalView>::InactiveAction(); }

int32_t ServantNormalView::ItemCount() const { return rules::ServantCount(); }

bool ServantNormalView::IsOwned(int32_t idx) const {
  return rules::IsServantOwned(context.Profile(), idx);
}

// The template decides the number of columns by its child count. The minimum of 1 also covers a
// missing template and keeps the row calculation in RefreshView from dividing by zero.
int ServantNormalView::CellsPerRow() const {
  const int cells = rowTemplate ? static_cast<int>(rowTemplate->ChildCount()) : 0;
  return std::max(1, cells);
}

// Needs a bound rowTemplate, which LateStart checks before it hands this function to the list.
// Each direct child of the clone becomes one cell. The "Icon" and "Level" children are optional,
// since a cell skips the parts it has no reference to.
engine::GameObject& ServantNormalView::MakeRow(engine::GameObject& parent) {
  engine::GameObject& row = GetScene().Instantiate(*rowTemplate, &parent);
  row.AddComponent<ServantGridRow>();
  for (size_t i = 0; i < row.ChildCount(); ++i) {
    engine::GameObject& cellObj = row.Child(i);
    auto& cell = cellObj.AddComponent<ServantContentChild>();
    cell.upgradeType = upgradeType;
    // The cell reads selection, count and ownership through this reference and reports its presses
    // the same way.
    cell.owner = this;
    cell.backImage = cellObj.GetComponent<engine::Image>();
    if (engine::GameObject* icon = cellObj.FindChild("Icon"))
      cell.iconImage = icon->GetComponent<engine::Image>();
    if (engine::GameObject* level = cellObj.FindChild("Level"))
      cell.levelText = level->GetComponent<engine::Text>();
    if (auto* button = cellObj.GetComponent<engine::Button>()) {
      // The listener holds a reference to the cell and tests it, so a press without a live cell
      // does nothing.
      engine::Ref<ServantContentChild> ref(&cell);
      AddClick(*button, [ref] {
        if (ref) ref->ButtonClick();
      });
    }
  }
  return row;
}

void ServantNormalView::LateStart() {
  // Runs its body once; a second pass would add another ScrollList and hook the buttons again.
  if (lateStarted_) return;
  lateStarted_ = true;
  if (scrollView && rowTemplate) {
    engine::ScrollList& list = scrollView->AddComponent<engine::ScrollList>();
    // Row height follows the template. A height of zero or less keeps the list's own default.
    if (auto* rect = rowTemplate->GetComponent<engine::RectTransform>())
      list.rowHeight = rect->sizeDelta.y > 0 ? rect->sizeDelta.y : list.rowHeight;
    list.spacing = 8.0f;
    // Captures the bare view pointer, so the list must not ask for rows after this view is gone.
    list.createRow = [this](engine::GameObject& parent) -> engine::GameObject& {
      return MakeRow(parent);
    };
    BindRowsTo(list);
    list_ = &list;
  }
  engine::Ref<engine::Component> self(this);
  // Buttons missing from the layout are skipped. The listener checks its reference to the view
  // before calling the member function.
  auto on = [self](engine::Button* button, void (ServantNormalView::*fn)()) {
    if (button == nullptr) return;
    AddClick(*button, [self, fn] {
      if (auto* v = dynamic_cast<ServantNormalView*>(self.Get())) (v->*fn)();
    });
  };
  on(upgradeButton.Get(), &ServantNormalView::ButtonUpgrade);
  on(equipButton.Get(), &ServantNormalView::ButtonEquip);
  on(infoButton.Get(), &ServantNormalView::ButtonInfo);
}

void ServantNormalView::RefreshView() {
  // Keeps the selection within 1 to ItemCount(), for instance turning 0 into 1. There must be at
  // least one servant, because std::clamp needs an upper bound no lower than the lower one.
  curSelectIdx = std::clamp(curSelectIdx, 1, ItemCount());
  if (engine::ScrollList* list = List()) {
    // Rounds up so that a partly filled last row is kept. With 23 servants and 5 cells per row,
    // 4.6 becomes 5 rows, and the two spare cells hide themselves. Without the float casts,
    // integer division would drop that row.
    const int rows = static_cast<int>(
        std::ceil(static_cast<float>(ItemCount()) / static_cast<float>(CellsPerRow())));
    // The count is set only when it differs, so a mere change of selection leaves it alone and
    // relies on the row reload below.
    if (list->ItemCount() != rows) list->SetItemCount(rows);
    // Rows already on screen redraw now; the list binds new ones as it lays them out.
    for (auto* row : scrollView->GetComponentsInChildren<InfinityBaseItemGridParent>(false))
      row->SelfReload();
  }
  RefreshUpgradeInfo(curSelectIdx);
}

// Expects idx to equal curSelectIdx, as RefreshView passes it: icon, price and power follow idx,
// while the equip state further down compares against the field.
void ServantNormalView::RefreshUpgradeInfo(int idx) {
  UserInfoDataBase& profile = context.Profile();
  const bool owned = IsOwned(idx);
  SpriteSystem* sprites = SpriteSystem::Inst();
  const ColorSystem* colors = ColorSystem::Inst();

  if (iconImage) {
    if (sprites) SetSprite(*iconImage, sprites->GetIcon(upgradeType, idx));
    SetColor(*iconImage, owned ? engine::Color::White() : engine::Color::Black());
  }
  Show(titleText.Get(),
       FormatText("{0} - {1}", {FindText(EnumName(UpgradeType::Servant)), std::to_string(idx)}));
  if (price1Icon && sprites) SetSprite(*price1Icon, sprites->GetMoneyIcon(MoneyType::Money2));
  if (price2Icon && sprites) SetSprite(*price2Icon, sprites->GetMoneyIcon(MoneyType::Money3));

  const rules::ServantPrice price = rules::ServantUpgradePrice(idx);
  const std::string name = FindText(EnumName(StatType::MagicPowerPer7));
  const std::string power = ServantFormulas::CalculateServantPower(idx).ToDisplayText();
  // Stays false for an owned servant, so the buy button takes its inactive colour both when the
  // servant is already bought and when the price is out of reach.
  bool enable = false;
  if (owned) {
    Show(powerText.Get(), name + " +" + power + "%");
    Show(price1Text.Get(), "Max");
    Show(price2Text.Get(), "Max");
    Show(upgradeLabel.Get(), FindText(LocKey("구매완료")));
  } else {
    Show(powerText.Get(), name + " +0% → +" + power + "%");
    Show(price1Text.Get(), price.money2.ToDisplayText());
    Show(price2Text.Get(), price.money3.ToDisplayText());
    Show(upgradeLabel.Get(), FindText(LocKey("구매하기")));
    enable = rules::CanAffordServant(profile, idx);
  }
  // Only the colour changes here. The button still takes presses, and ButtonUpgrade leaves the
  // decision to BuyServant.
  engine::Image* upgradeImage = upgradeButton ? ButtonImage(*upgradeButton) : nullptr;
  if (upgradeImage && colors) SetColor(*upgradeImage, colors->GetToggleButtonColorGreen(enable));

  // With servant 3 equipped and selected, the label reads "장착중" and the button gets the inactive
  // colour. Selecting servant 4 gives "장착" and the active one. Ownership does not enter into it.
  const bool equipped = profile.equipedServantIdx == curSelectIdx;
  Show(equipLabel.Get(), FindText(equipped ? LocKey("장착중") : LocKey("장착")));
  engine::Image* equipImage = equipButton ? ButtonImage(*equipButton) : nullptr;
  if (equipImage && colors) SetColor(*equipImage, colors->GetToggleButtonColorBlue(!equipped));
}

// Called by a pressed cell. The full refresh is needed because the previously selected cell has to
// lose its highlight as well as the new one gaining it.
void ServantNormalView::ButtonDetailInfo(int idx) {
  curSelectIdx = idx;
  RefreshView();
}

void ServantNormalView::Notice(std::string_view key) {
  if (PopupView* popup = context.Popups())
    popup->OpenTextPopup(FindText(key), true, PopupView::Notice_Subject);
}

void ServantNormalView::ButtonInfo() { Notice(LocKey("ServantHint-1")); }

// Buys the selected servant. A refusal shows the rule's notice, or nothing when that is empty, and
// returns before anything is saved or redrawn.
void ServantNormalView::ButtonUpgrade() {
  const rules::Outcome bought =
      rules::BuyServant(context.Profile(), context.Progress(), curSelectIdx);
  if (!bought) {
    if (!bought.notice.empty()) Notice(bought.notice);
    return;
  }
  // Saving comes after the rule has changed the records and before the redraws, which then read
  // the updated profile.
  SavePurchase();
  RefreshMoneyBar();
  RefreshView();
  // Servant 1 is equipped with its purchase, and the home scene shows it.
  if (HomeView* home = HomeView::Inst()) home->RefreshView();
}

// Follows the same path as a purchase, with refusal, save and redraw, but leaves the currency bar
// alone. The home screen is refreshed too, so it can reflect the newly equipped servant.
void ServantNormalView::ButtonEquip() {
  const rules::Outcome equipped = rules::EquipServant(context.Profile(), curSelectIdx);
  if (!equipped) {
    if (!equipped.notice.empty()) Notice(equipped.notice);
    return;
  }
  SavePurchase();
  RefreshView();
  if (HomeView* home = HomeView::Inst()) home->RefreshView();
}

}  // namespace bw
