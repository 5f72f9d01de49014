/*
 * Runs the crafting screen of one area: the chosen area, level and part are kept in fields, the
 * button handlers change them or ask the rules to craft or buy, and RefreshView draws the result
 * from the records in `context`. BindLayout has to come before LateStart, which dereferences the
 * bound objects to attach the handlers. A successful craft or purchase takes the same path: the
 * rules act on the profile, SavePurchase is called, then the screen and the money bar are
 * refreshed. The purchase panel is a second layer with its own back-key entry, so it is opened and
 * closed through its own pair of methods.
 */
#include "ui/EquipmentView.h"

#include <string>

#include "core/EnumTraits.h"
#include "rules/EquipmentCraft.h"
#include "rules/ResourcePurchase.h"
#include "ui/ColorSystem.h"
#include "ui/CraftEffect.h"
#include "ui/EquipmentPanels.h"
#include "ui/PopupView.h"
#include "ui/PurchaseSteps.h"
#include "ui/ScreenText.h"
#include "ui/SorvikStatView.h"
#include "ui/SpriteSystem.h"
#include "ui/StageSelectView.h"
#include "ui/ViewButtons.h"
#include "ui/ViewLookup.h"

namespace bw {

namespace {

std::string D(const Farcount::BigDouble& v) { return v.ToDisplayText(); }

/// Calls `fn` on the view behind `self` when it still lives.
template <class Fn>
auto OnView(engine::Component& view, Fn fn) {
  // The lambda keeps a Ref instead of a plain pointer, so a click that comes after the view is
  // destroyed finds null and does nothing. The cast below is unchecked: pass nothing but an
  // EquipmentView as `view`.
  engine::Ref<engine::Component> self(&view);
  return [self, fn] {
    if (auto* v = static_cast<EquipmentView*>(self.Get())) fn(*v);
  };
}

}  // namespace

void EquipmentView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<EquipmentView>::BindLayout(b);
  b.Component("nameText", nameText);
  b.Component("closeButton", closeButton);
  b.Object("equipmentRootTrans", equipmentRootTrans);
  b.Object("levelButtonsRootTrans", levelButtonsRootTrans);
  b.Object("setInfoRootTrans", setInfoRootTrans);
  b.Object("detailInfoRootTrans", detailInfoRootTrans);
  b.Object("resourcesRootTrans", resourcesRootTrans);
  b.Object("resourcesPurchaseTrans", resourcesPurchaseTrans);
  b.Object("createEffect", createEffect);
  // The layout may already carry the effect component; the check keeps a second one from being
  // added beside it.
  if (createEffect && createEffect->GetComponent<CraftEffect>() == nullptr)
    createEffect->AddComponent<CraftEffect>();
}

void EquipmentView::LateStart() {
  // A second run would add each click handler again, and one press would then craft or buy twice.
  if (lateStarted_) return;
  lateStarted_ = true;
  AddClick(*closeButton, OnView(*this, [](EquipmentView& v) { v.Close(); }));
  if (auto* craft = FindBelow<engine::Button>(*detailInfoRootTrans, "ButtonUpgrade"))
    AddClick(*craft, OnView(*this, [](EquipmentView& v) { v.ButtonUpgrade(); }));
  // Children are counted from 0 and parts from 1, so the first child button selects part 1. The
  // number comes from the order of the children, not from their names; the level buttons below
  // work the same way.
  ForEachChildButton(*equipmentRootTrans, [&](engine::Button& button, int i) {
    AddClick(button, OnView(*this, [i](EquipmentView& v) { v.ButtonEquipmentSelect(i + 1); }));
  });
  ForEachChildButton(*levelButtonsRootTrans, [&](engine::Button& button, int i) {
    AddClick(button, OnView(*this, [i](EquipmentView& v) { v.ButtonLevelSelect(i + 1); }));
  });
  // The number appears in the row's name and again in its buttons' names: `row:2` holds
  // `ButtonSelectBuyResources:2`. The handlers capture `n` by value because the loop variable is
  // gone when they run.
  for (int n = 1; n <= rules::Area_Resource_Count; ++n) {
    engine::GameObject* row = resourcesRootTrans->Find("row:" + std::to_string(n));
    const std::string k = std::to_string(n);
    if (auto* buy = PartAt<engine::Button>(row, "ButtonSelectBuyResources:" + k))
      AddClick(*buy, OnView(*this, [n](EquipmentView& v) { v.ButtonSelectBuyResources(n); }));
    if (auto* info = PartAt<engine::Button>(row, "ButtonResourcesInfo:" + k))
      AddClick(*info, OnView(*this, [n](EquipmentView& v) { v.ButtonResourcesInfo(n); }));
  }
  for (int k = 1; k <= rules::Resource_Offer_Count; ++k) {
    const std::string name = "Box/ButtonResourcesPurchas:" + std::to_string(k);
    if (auto* offer = FindBelow<engine::Button>(*resourcesPurchaseTrans, name))
      AddClick(*offer, OnView(*this, [k](EquipmentView& v) { v.ButtonResourcesPurchas(k); }));
  }
  if (auto* close = FindBelow<engine::Button>(*resourcesPurchaseTrans, "Box/ButtonClosePurchase"))
    AddClick(*close, OnView(*this, [](EquipmentView& v) { v.ClosePurchasePanel(); }));
  // The panel is hidden directly, not through ClosePurchasePanel: its back-key entry is added when
  // a resource button opens it, so there is none to remove yet.
  resourcesPurchaseTrans->SetActive(false);
  createEffect->SetActive(false);
}

void EquipmentView::Open(AreaType idx) {
  OpenFromHome(idx);
  // Must follow OpenFromHome, which clears the flag.
  openedFromArea_ = true;
}

// Replaces the area but keeps the level and part selected last time. The kept part may not exist
// in the new area's set; RefreshView clamps it before drawing.
void EquipmentView::OpenFromHome(AreaType idx) {
  BaseViewEscapeStatic<EquipmentView>::Open();
  openedFromArea_ = false;
  curSelectAreaIdx = idx;
  SetText(*nameText, FindText(EnumName(idx)));
  RefreshStats();
  RefreshView();
}

// Closing also drops the purchase panel, and with it the panel's back-key entry, which would
// otherwise stay on the stack for a hidden screen. After that the way back depends on
// `openedFromArea_`.
void EquipmentView::Close() {
  BaseViewEscapeStatic<EquipmentView>::Close();
  ClosePurchasePanel();
  if (createEffect) createEffect->SetActive(false);
  if (!openedFromArea_) return;
  // Cleared before the area screen opens, so another Close without a new Open does not bring that
  // screen up again.
  openedFromArea_ = false;
  if (StageSelectView* area = StageSelectView::Inst()) area->Open(curSelectAreaIdx);
}

// Picks the sheet in a fixed order: the one set in `stats`, then the stat tab's shared sheet, then
// a fresh one. Without the first two, each call rebuilds `builtStats_`, so a reference kept from
// an earlier call shows the new values. The member is mutable because this const method fills it.
const StatSheet& EquipmentView::Stats() const {
  if (stats != nullptr) return *stats;
  if (const SorvikStatView* tab = SorvikStatView::Inst()) return tab->allStats;
  builtStats_ = context.BuildStats();
  return builtStats_;
}

void EquipmentView::RefreshStats() {
  // A crafted ring lowers the resource prices: the shared sheet is renewed before they show.
  if (SorvikStatView* tab = SorvikStatView::Inst()) tab->RefreshAllStats();
}

MoneyType EquipmentView::ToMoneyType(int idx) const {
  return rules::ToMoneyType(curSelectAreaIdx, idx);
}

// Redraws the whole screen from the current selection and the records; handlers change a field and
// then call this instead of touching widgets themselves. Without game data or a matching set,
// `set` is null and is passed on as such to the drawing helpers.
void EquipmentView::RefreshView() {
  const ColorSystem* colors = ColorSystem::Inst();
  SpriteSystem* sprites = SpriteSystem::Inst();
  ForEachChildButton(*levelButtonsRootTrans, [&](engine::Button& button, int i) {
    if (engine::Image* image = ButtonImage(button); image && colors)
      SetColor(*image, colors->GetToggleButtonColorBlue(i + 1 == static_cast<int>(curSelectLevel)));
  });
  const GameDataBase* data = context.Data();
  const EquipmentSetData* set =
      data != nullptr ? data->FindEquipmentSetData(curSelectAreaIdx, curSelectLevel) : nullptr;
  if (auto* back = equipmentRootTrans->GetComponent<engine::Image>(); back && colors)
    SetColor(*back, colors->GetStageLevelBackColor(curSelectLevel));
  // The clamped number is written back to the field before anything uses it, so the highlighted
  // button, the detail panel and a later craft all refer to the same part.
  curSelectEquipmentIdx = rules::ClampPartSelection(curSelectEquipmentIdx, set);

  const UserBattleDataBase& progress = context.Progress();
  const AreaType area = curSelectAreaIdx;
  const StageLevelType level = curSelectLevel;
  // The callback captures locals by reference, which is fine as long as DrawPartButtons calls it
  // during the draw and does not keep it.
  DrawPartButtons(
      *equipmentRootTrans, set, curSelectEquipmentIdx,
      [&](int32_t idx) { return rules::IsEquipmentMade(progress, area, level, idx); }, colors,
      sprites);
  const bool complete =
      data != nullptr && rules::IsEquipmentSetComplete(progress, *data, area, level);
  DrawSetInfo(*setInfoRootTrans, set, complete, colors);
  DrawDetail();
  DrawResources();
}

// Shows the part at `curSelectEquipmentIdx` with its costs and craft button. With no such part,
// `made` and `affordable` are both false, the cost rows are hidden and the button is not green.
void EquipmentView::DrawDetail() {
  const ColorSystem* colors = ColorSystem::Inst();
  SpriteSystem* sprites = SpriteSystem::Inst();
  const GameDataBase* data = context.Data();
  const EquipmentSetData* set =
      data != nullptr ? data->FindEquipmentSetData(curSelectAreaIdx, curSelectLevel) : nullptr;
  const EquipmentSetData::EquipmentData* part = rules::PartAt(set, curSelectEquipmentIdx);
  const bool made = part != nullptr && rules::IsEquipmentMade(context.Progress(), curSelectAreaIdx,
                                                              curSelectLevel, part->idx);
  DrawPartHead(*detailInfoRootTrans, part, made, sprites);

  if (engine::GameObject* costs = detailInfoRootTrans->Find("Costs")) {
    // The rows come from the layout and are reused: a part with two costs fills the first two and
    // hides the rest. Hidden rows keep their old content, which is why they are switched off and
    // not just skipped.
    for (size_t i = 0; i < costs->ChildCount(); ++i) {
      engine::GameObject& row = costs->Child(i);
      const bool shown = part != nullptr && i < part->costDatas.size();
      row.SetActive(shown);
      if (!shown) continue;
      const ResourcesData& cost = part->costDatas[i];
      if (auto* icon = PartAt<engine::Image>(&row, "Icon"); icon && sprites)
        SetSprite(*icon, sprites->GetMoneyIcon(cost.moneyType));
      if (auto* ring = PartAt<engine::Image>(&row, "Outline"))
        ring->SetEnabled(static_cast<int32_t>(cost.moneyType) > 100);
      SetTextBelow(row, "Text", D(cost.point));
    }
  }
  const bool affordable =
      part != nullptr && rules::CanAffordCosts(context.Profile(), part->costDatas);
  auto* craft = FindBelow<engine::Button>(*detailInfoRootTrans, "ButtonUpgrade");
  if (craft == nullptr) return;
  SetTextBelow(craft->Object(), "Label", FindText(rules::CraftLabelKey(made, affordable)));
  // Green needs both conditions, so a part already made is not green even when its costs could be
  // paid again. The colour is a hint and does not disable the button; CraftEquipment decides when
  // it is pressed.
  if (engine::Image* image = ButtonImage(*craft); image && colors)
    SetColor(*image, colors->GetToggleButtonColorGreen(!made && affordable));
}

// The same rows serve all areas: ToMoneyType turns the row number into the current area's
// currency, so icons and amounts have to be redrawn when the area changes.
void EquipmentView::DrawResources() {
  SpriteSystem* sprites = SpriteSystem::Inst();
  UserInfoDataBase& profile = context.Profile();
  for (int n = 1; n <= rules::Area_Resource_Count; ++n) {
    engine::GameObject* row = resourcesRootTrans->Find("row:" + std::to_string(n));
    if (row == nullptr) continue;
    if (auto* icon =
            PartAt<engine::Image>(row, "ButtonSelectBuyResources:" + std::to_string(n) + "/Icon");
        icon && sprites) {
      SetSprite(*icon, sprites->GetMoneyIcon(ToMoneyType(n)));
    }
    SetTextBelow(*row, "ButtonSelectBuyResources:" + std::to_string(n) + "/Amount",
                 D(profile.GetMoney(ToMoneyType(n))));
  }
}

// Takes the number unchecked, since RefreshView clamps it before use.
void EquipmentView::ButtonEquipmentSelect(int idx) {
  curSelectEquipmentIdx = idx;
  RefreshView();
}

void EquipmentView::ButtonLevelSelect(int idx) {
  // A number without a matching level is dropped before the cast, and the current level stays
  // selected.
  if (!IsDefined<StageLevelType>(idx)) return;
  curSelectLevel = static_cast<StageLevelType>(idx);
  RefreshView();
}

// Without a popup view the notice is dropped silently.
void EquipmentView::Notice(std::string_view key, const std::string& subject) {
  if (PopupView* popup = context.Popups()) popup->OpenTextPopup(FindText(key), true, subject);
}

// Asks the rules to craft the selected part. A refusal returns before anything is saved or
// redrawn, so all steps after that check may assume the craft happened.
void EquipmentView::ButtonUpgrade() {
  const GameDataBase* data = context.Data();
  if (data == nullptr) return;
  const rules::Craft craft =
      rules::CraftEquipment(context.Profile(), context.Progress(), *data, curSelectAreaIdx,
                            curSelectLevel, curSelectEquipmentIdx);
  if (!craft.outcome) return;  // the label already says why
  if (craft.setCompleted) {
    // The set is looked up again just for its display name; the craft result itself reports that
    // this part completed it.
    const EquipmentSetData* set = data->FindEquipmentSetData(curSelectAreaIdx, curSelectLevel);
    if (PopupView* popup = context.Popups(); popup && set) {
      popup->OpenTextPopup(
          FindText(set->displayName) + " " + FindText(LocKey("세트가 완성되었습니다.")), true,
          PopupView::Notice_Subject);
    }
  }
  SavePurchase();
  // A new part can change the stats, so the shared sheet is renewed here; the purchase panel takes
  // its prices from it the next time it is drawn.
  RefreshStats();
  RefreshView();
  RefreshMoneyBar();
  if (createEffect) {
    createEffect->SetActive(false);  // a second craft restarts the effect
    createEffect->SetActive(true);
  }
}

// Serves two callers: a resource button opening the panel, and a finished purchase that redraws
// the open panel. The resource number is checked first, so a bad one leaves both selection and
// panel untouched.
void EquipmentView::ButtonSelectBuyResources(int idx) {
  if (!rules::IsAreaResourceIdx(idx)) return;
  curSelectPurchaseResourcesIdx = idx;
  // Read before the panel is switched on. The back-key entry is added only on the change from
  // hidden to shown, not on a redraw.
  const bool wasShown = resourcesPurchaseTrans->ActiveSelf();
  resourcesPurchaseTrans->SetActive(true);
  if (EscapeSystem* escape = EscapeSystem::Inst(); escape && !wasShown) {
    escape->AddView(
        MakePanelCloseAction(*this, *resourcesPurchaseTrans, [this] { ClosePurchasePanel(); }));
  }
  SpriteSystem* sprites = SpriteSystem::Inst();
  const MoneyType resource = ToMoneyType(idx);
  SetTextBelow(*resourcesPurchaseTrans, "Box/Title", FindText(EnumName(resource)));
  for (int k = 1; k <= rules::Resource_Offer_Count; ++k) {
    engine::GameObject* offer =
        resourcesPurchaseTrans->Find("Box/ButtonResourcesPurchas:" + std::to_string(k));
    if (offer == nullptr) continue;
    if (auto* icon = PartAt<engine::Image>(offer, "Icon"); icon && sprites)
      SetSprite(*icon, sprites->GetMoneyIcon(resource));
    SetTextBelow(*offer, "Count", "x" + std::to_string(rules::ResourceOfferCount(k)));
    // The price is worked out from the same Stats() that ButtonResourcesPurchas hands to the
    // purchase, so what is shown and what is charged have one source. Keep the two calls in step.
    SetTextBelow(*offer, "Price/Text",
                 D(rules::ResourceOfferPrice(curSelectAreaIdx, idx, k, Stats())));
  }
}

void EquipmentView::ClosePurchasePanel() {
  // A hidden panel returns at once, which lets Close call this whether or not the panel was
  // opened.
  if (!resourcesPurchaseTrans || !resourcesPurchaseTrans->ActiveSelf()) return;
  resourcesPurchaseTrans->SetActive(false);
  // The callback can be null here: actions are compared by target and operation, so this one still
  // matches the entry that was added with a real callback.
  if (EscapeSystem* escape = EscapeSystem::Inst())
    escape->RemoveView(MakePanelCloseAction(*this, *resourcesPurchaseTrans, nullptr));
}

// Buys offer `idx` of the resource the panel shows. A refusal with a notice is explained to the
// player, one without is ignored, and in both cases nothing is saved.
void EquipmentView::ButtonResourcesPurchas(int idx) {
  const int32_t resourceIdx = curSelectPurchaseResourcesIdx;
  const rules::ResourceBuy buy =
      rules::BuyResources(context.Profile(), curSelectAreaIdx, resourceIdx, idx, Stats());
  if (!buy.outcome) {
    if (!buy.outcome.notice.empty()) Notice(buy.outcome.notice, PopupView::Notice_Subject);
    return;
  }
  SavePurchase();
  if (PopupView* popup = context.Popups()) {
    SpriteSystem* sprites = SpriteSystem::Inst();
    popup->OpenItemRewardPopup(FindText(EnumName(buy.resource)), Farcount::BigDouble(buy.count),
                               sprites ? sprites->GetMoneyIcon(buy.resource) : nullptr, true);
  }
  // RefreshView redraws the amounts but not the panel's offers, so the panel is redrawn separately
  // with the resource that was just bought.
  RefreshView();
  ButtonSelectBuyResources(resourceIdx);
  RefreshMoneyBar();
}

void EquipmentView::ButtonResourcesInfo(int idx) {
  const std::string_view hint = rules::ResourceHintKey(idx);
  // An empty key means there is no hint for this number, and no popup opens.
  if (hint.empty()) return;
  Notice(hint, FindText(LocKey("획득 장소")));
}

}  // namespace bw
