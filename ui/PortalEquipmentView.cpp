/*
 * Draws the portal equipment screen and hands craft requests to the equipment rules. Two selection
 * numbers, a set and a part, both counted from 1, decide what is shown: a tap changes one of them,
 * then RefreshView redraws the set buttons, the part buttons and the set panel, and ends with
 * DrawDetail for the chosen part. BindLayout must fill the references before LateStart connects
 * the buttons, because LateStart dereferences them. A successful craft is saved first, and then
 * the stat tab, this screen and the money bar are renewed.
 */
#include "ui/PortalEquipmentView.h"

#include <string>

#include "rules/EquipmentCraft.h"
#include "ui/ColorSystem.h"
#include "ui/EquipmentPanels.h"
#include "ui/PopupView.h"
#include "ui/PurchaseSteps.h"
#include "ui/ScreenText.h"
#include "ui/SorvikStatView.h"
#include "ui/SpriteSystem.h"
#include "ui/ViewButtons.h"
#include "ui/ViewLookup.h"

namespace bw {

namespace {

template <class Fn>
auto OnView(engine::Component& view, Fn fn) {
  // The handler keeps a Ref and asks it for the view at each click, so a click that finds no view
  // does nothing instead of using a stale pointer.
  engine::Ref<engine::Component> self(&view);
  return [self, fn] {
    if (auto* v = static_cast<PortalEquipmentView*>(self.Get())) fn(*v);
  };
}

}  // namespace

void PortalEquipmentView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<PortalEquipmentView>::BindLayout(b);
  b.Component("closeButton", closeButton);
  b.Component("infoButton", infoButton);
  b.Object("equipmentRootTrans", equipmentRootTrans);
  b.Object("setIdxButtonsRootTrans", setIdxButtonsRootTrans);
  b.Object("setInfoRootTrans", setInfoRootTrans);
  b.Object("detailInfoRootTrans", detailInfoRootTrans);
}

void PortalEquipmentView::LateStart() {
  // A repeated call stops here, so the click handlers are not connected a second time.
  if (lateStarted_) return;
  lateStarted_ = true;
  AddClick(*closeButton, OnView(*this, [](PortalEquipmentView& v) { v.Close(); }));
  AddClick(*infoButton, OnView(*this, [](PortalEquipmentView& v) { v.ButtonInfo(); }));
  // Part numbers come from the order of the children, not from their names: the first child has i
  // = 0 and selects part 1. Reordering the layout therefore changes which part a button selects.
  ForEachChildButton(*equipmentRootTrans, [&](engine::Button& button, int i) {
    AddClick(button,
             OnView(*this, [i](PortalEquipmentView& v) { v.ButtonEquipmentSelect(i + 1); }));
  });
  ForEachChildButton(*setIdxButtonsRootTrans, [&](engine::Button& button, int i) {
    AddClick(button, OnView(*this, [i](PortalEquipmentView& v) { v.ButtonSetIdxSelect(i + 1); }));
  });
  // The craft button is looked up by name and may be absent; DrawDetail looks up the same name, so
  // the two must stay in step.
  if (auto* craft = FindBelow<engine::Button>(*detailInfoRootTrans, "ButtonUpgrade"))
    AddClick(*craft, OnView(*this, [](PortalEquipmentView& v) { v.ButtonUpgrade(); }));
}

void PortalEquipmentView::Open() {
  BaseViewEscapeStatic<PortalEquipmentView>::Open();
  // The selection is not reset on opening, so the screen comes back on the set and part chosen
  // last.
  RefreshView();
}

void PortalEquipmentView::Close() {
  BaseViewEscapeStatic<PortalEquipmentView>::Close();
  // The callback may be unset, and calling an empty std::function would throw.
  if (openPortalScreen) openPortalScreen();
}

void PortalEquipmentView::RefreshView() {
  const ColorSystem* colors = ColorSystem::Inst();
  const GameDataBase* data = context.Data();
  const UserBattleDataBase& progress = context.Progress();
  ForEachChildButton(*setIdxButtonsRootTrans, [&](engine::Button& button, int i) {
    const int32_t n = i + 1;
    if (engine::Image* image = ButtonImage(button); image && colors)
      SetColor(*image, colors->GetToggleButtonColorBlue(n == curSelectSetIdx));
    // A set that can't be found still gets its number: button 3 then reads "3. " with no name.
    const EquipmentSetData* set = data != nullptr ? data->FindPortalEquipmentSetData(n) : nullptr;
    SetTextBelow(button.Object(), "Label",
                 std::to_string(n) + ". " + (set != nullptr ? FindText(set->displayName) : ""));
    // The lock is a mark for the player and is hidden while there is no game data. Tapping a
    // locked set still selects it, so its parts and costs can be looked at.
    if (engine::GameObject* lock = button.Object().Find("Lock"))
      lock->SetActive(data != nullptr && !rules::IsPortalSetOpen(progress, *data, n));
  });
  const EquipmentSetData* set =
      data != nullptr ? data->FindPortalEquipmentSetData(curSelectSetIdx) : nullptr;
  // The part number may have been chosen in another set, so it is fitted to the current set before
  // the part buttons and DrawDetail use it. Moving this below them would draw with the old number.
  curSelectEquipmentIdx = rules::ClampPartSelection(curSelectEquipmentIdx, set);
  const int32_t setIdx = curSelectSetIdx;
  DrawPartButtons(
      *equipmentRootTrans, set, curSelectEquipmentIdx,
      [&](int32_t idx) { return rules::IsPortalEquipmentMade(progress, setIdx, idx); }, colors,
      SpriteSystem::Inst());
  const bool complete =
      data != nullptr && rules::IsPortalEquipmentSetComplete(progress, *data, setIdx);
  DrawSetInfo(*setInfoRootTrans, set, complete, colors);
  DrawDetail();
}

// Finds the set and part again from the selection fields, so it relies on RefreshView having
// adjusted the part number. With no part the cost rows are hidden and the craft button is drawn as
// unavailable.
void PortalEquipmentView::DrawDetail() {
  const ColorSystem* colors = ColorSystem::Inst();
  SpriteSystem* sprites = SpriteSystem::Inst();
  const GameDataBase* data = context.Data();
  const EquipmentSetData* set =
      data != nullptr ? data->FindPortalEquipmentSetData(curSelectSetIdx) : nullptr;
  const EquipmentSetData::EquipmentData* part = rules::PartAt(set, curSelectEquipmentIdx);
  const bool made =
      part != nullptr &&
      rules::IsPortalEquipmentMade(context.Progress(), curSelectSetIdx, curSelectEquipmentIdx);
  DrawPartHead(*detailInfoRootTrans, part, made, sprites);

  UserInfoDataBase& profile = context.Profile();
  if (engine::GameObject* costs = detailInfoRootTrans->Find("Costs")) {
    for (size_t i = 0; i < costs->ChildCount(); ++i) {
      engine::GameObject& row = costs->Child(i);
      // The layout holds a fixed number of rows and the part decides how many are used: with two
      // rows and one cost, row 0 is shown and row 1 is hidden.
      const bool shown = part != nullptr && i < part->costDatas.size();
      row.SetActive(shown);
      if (!shown) continue;
      const rules::CostRow cost = rules::MakeCostRow(profile, part->costDatas[i]);
      if (auto* icon = PartAt<engine::Image>(&row, "Icon"); icon && sprites)
        SetSprite(*icon, sprites->GetMoneyIcon(cost.moneyType));
      if (auto* ring = PartAt<engine::Image>(&row, "Outline")) ring->SetEnabled(cost.outlined);
      auto* owned = PartAt<engine::Text>(&row, "Owned");
      auto* needed = PartAt<engine::Text>(&row, "Needed");
      // The amounts are drawn as a pair; a row that lacks one of the two texts keeps its icon and
      // outline but gets no numbers.
      if (owned == nullptr || needed == nullptr) continue;
      // The owned amount in the shortfall colour, then "/" and the amount needed.
      SetText(*owned, cost.owned.ToDisplayText());
      // The neighbouring text supplies the normal colour, so an owned amount that was drawn as
      // short returns to it on the next redraw once there is enough.
      owned->color = cost.shortfall ? Shortfall_Color : needed->color;
      SetText(*needed, "/" + cost.needed.ToDisplayText());
    }
  }
  // The null test comes first because the costs are read through the part; no part counts as not
  // affordable.
  const bool affordable = part != nullptr && rules::CanAffordCosts(profile, part->costDatas);
  auto* craft = FindBelow<engine::Button>(*detailInfoRootTrans, "ButtonUpgrade");
  if (craft == nullptr) return;
  SetTextBelow(craft->Object(), "Label", FindText(rules::CraftLabelKey(made, affordable)));
  // Green needs both conditions: a part already made stays unlit even when the player could pay
  // for it again.
  if (engine::Image* image = ButtonImage(*craft); image && colors)
    SetColor(*image, colors->GetToggleButtonColorGreen(!made && affordable));
}

void PortalEquipmentView::ButtonEquipmentSelect(int idx) {
  curSelectEquipmentIdx = idx;
  RefreshView();
}

void PortalEquipmentView::ButtonSetIdxSelect(int idx) {
  // The part number is kept when the set changes; RefreshView then fits it to the new set.
  curSelectSetIdx = idx;
  RefreshView();
}

void PortalEquipmentView::ButtonUpgrade() {
  const GameDataBase* data = context.Data();
  if (data == nullptr) return;
  // The rule gets both the profile and the progress, and its outcome decides whether anything is
  // saved or redrawn below.
  const rules::Craft craft = rules::CraftPortalEquipment(
      context.Profile(), context.Progress(), *data, curSelectSetIdx, curSelectEquipmentIdx);
  PopupView* popup = context.Popups();
  if (!craft.outcome) {
    // A refusal may carry no notice, in which case the tap ends silently. Either way nothing is
    // saved.
    if (!craft.outcome.notice.empty() && popup)
      popup->OpenTextPopup(FindText(craft.outcome.notice), true, PopupView::Notice_Subject);
    return;
  }
  // This message is shown just for the craft that completes the set, not for the parts before it.
  if (craft.setCompleted && popup) {
    if (const EquipmentSetData* set = data->FindPortalEquipmentSetData(curSelectSetIdx)) {
      popup->OpenTextPopup(
          FindText(set->displayName) + " " + FindText(LocKey("세트가 완성되었습니다.")), true,
          PopupView::Notice_Subject);
    }
  }
  SavePurchase();
  // The stat tab and the money bar lie outside this view, so RefreshView doesn't reach them and
  // each is renewed by its own call.
  if (SorvikStatView* tab = SorvikStatView::Inst()) tab->RefreshAllStats();
  RefreshView();
  RefreshMoneyBar();
}

void PortalEquipmentView::ButtonInfo() {
  if (PopupView* popup = context.Popups())
    popup->OpenTextPopup(FindText(LocKey("PortalHint-7")), true, PopupView::Notice_Subject);
}

}  // namespace bw
