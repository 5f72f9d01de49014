/*
 * Draws one guild tab and passes its taps on to the upgrade rules. LateStart connects the rows and
 * buttons once, and activating the tab or tapping a row ends in RefreshView, which redraws every
 * row and then the detail panel. The shared state is curSelectIdx, the 1-based companion that the
 * panel shows and the upgrade button buys for. Levels are read afresh from the profile at each
 * redraw, so a purchase only has to change the profile and redraw.
 */
#include "ui/GuildTab.h"

#include <algorithm>
#include <string>

#include "core/EnumTraits.h"
#include "data/GameDataBase.h"
#include "rules/GuildUpgrade.h"
#include "save/UserInfoDataBase.h"
#include "ui/ColorSystem.h"
#include "ui/GuildAnimalView.h"
#include "ui/GuildFellowView.h"
#include "ui/PopupView.h"
#include "ui/PurchaseSteps.h"
#include "ui/ScreenText.h"
#include "ui/SpriteSystem.h"
#include "ui/ViewLookup.h"

namespace bw {

namespace {

// Accepts null, so a text the layout did not bind is skipped.
void Show(engine::Text* t, std::string text) {
  if (t) SetText(*t, std::move(text));
}

/// Area resources (numbered above 100) wear a ring around their icon.
bool IsAreaResource(MoneyType type) { return static_cast<int32_t>(type) > 100; }

}  // namespace

template <class T>
void GuildTab<T>::BindLayout(LayoutBinder& b) {
  ToggleViewBase<T>::BindLayout(b);
  b.Object("contentsRootTrans", contentsRootTrans);
  b.Object("upgradeRootTrans", upgradeRootTrans);
  b.Component("iconImage", iconImage);
  b.Component("titleText", titleText);
  b.Component("infoButton", infoButton);
  b.Object("bonusRoot", bonusRoot);
  b.Component("cost1Icon", cost1Icon);
  b.Component("cost1Outline", cost1Outline);
  b.Component("cost1Text", cost1Text);
  b.Component("cost2Icon", cost2Icon);
  b.Component("cost2Outline", cost2Outline);
  b.Component("cost2Text", cost2Text);
  b.Component("upgradeButton", upgradeButton);
  b.Component("upgradeLabel", upgradeLabel);
}

template <class T>
void GuildTab<T>::ActiveAction() {
  ToggleViewBase<T>::ActiveAction();
  RefreshView();
}

template <class T>
void GuildTab<T>::InactiveAction() {
  ToggleViewBase<T>::InactiveAction();
}

template <class T>
int64_t GuildTab<T>::LevelOf(int32_t idx) const {
  return context.Profile().GetUpgradeData(upgradeType, idx).level;
}

// Null while the game data is not available, as well as when the rules find no companion, so
// callers check the result before using it.
template <class T>
const FellowData* GuildTab<T>::Companion(int32_t idx) const {
  const GameDataBase* data = context.Data();
  return data ? rules::FindCompanion(*data, upgradeType, idx) : nullptr;
}

template <class T>
int GuildTab<T>::RowCount() const {
  return contentsRootTrans ? static_cast<int>(contentsRootTrans->ChildCount()) : 0;
}

template <class T>
void GuildTab<T>::LateStart() {
  // Guards against a second call, which would connect the click handlers again.
  if (lateStarted_) return;
  lateStarted_ = true;
  // The handlers keep a Ref to the component instead of a raw `this`. If the Ref yields null, the
  // cast does too and the tap does nothing.
  engine::Ref<engine::Component> self(this);
  auto call = [self](auto fn) {
    return [self, fn] {
      if (auto* v = dynamic_cast<GuildTab*>(self.Get())) fn(*v);
    };
  };
  // Without a sprite system the row icons are left as they are, and the once-only guard means they
  // are not set here later.
  SpriteSystem* sprites = SpriteSystem::Inst();
  for (int i = 1; i <= RowCount(); ++i) {
    engine::GameObject* row = RowAt(contentsRootTrans.Get(), i);
    if (auto* icon = PartAt<engine::Image>(row, "Icon"); icon && sprites)
      SetSprite(*icon, sprites->GetIcon(upgradeType, i));
    if (auto* button = PartAt<engine::Button>(row, ""))
      AddClick(*button, call([i](GuildTab& v) { v.ButtonDetailInfo(i); }));
  }
  if (upgradeButton) AddClick(*upgradeButton, call([](GuildTab& v) { v.ButtonUpgrade(); }));
  if (infoButton) AddClick(*infoButton, call([](GuildTab& v) { v.ButtonInfo(); }));
}

template <class T>
void GuildTab<T>::RefreshView() {
  // The inner max keeps the upper bound at 1 or more. With no rows the bounds would otherwise be 1
  // and 0, which std::clamp does not allow. The selection is settled before the rows are drawn
  // because their colours depend on it.
  curSelectIdx = std::clamp(curSelectIdx, 1, std::max(1, RowCount()));
  for (int i = 1; i <= RowCount(); ++i) RefreshContents(i);
  RefreshUpgradeInfo(curSelectIdx);
}

template <class T>
void GuildTab<T>::RefreshContents(int idx) {
  engine::GameObject* row = RowAt(contentsRootTrans.Get(), idx);
  if (row == nullptr) return;
  const int64_t level = LevelOf(idx);
  if (auto* text = PartAt<engine::Text>(row, "Level"))
    SetText(*text, FormatText("Lv.{0}", {std::to_string(level)}));
  if (auto* name = PartAt<engine::Text>(row, "Name")) {
    const FellowData* companion = Companion(idx);
    SetText(*name, companion ? FindText(companion->displayName) : std::string());
  }
  const ColorSystem* colors = ColorSystem::Inst();
  // A companion at level 0 takes the level-zero colour even when it is selected; the selection
  // shows only from level 1 on.
  if (auto* image = PartAt<engine::Image>(row, ""); image && colors) {
    SetColor(*image, level > 0 ? colors->GetActiveColorLightBlue(idx == curSelectIdx)
                               : colors->toggleDisableColorLightBlueLevelZero);
  }
}

template <class T>
void GuildTab<T>::RefreshUpgradeInfo(int idx) {
  const FellowData* companion = Companion(idx);
  const int64_t level = LevelOf(idx);
  SpriteSystem* sprites = SpriteSystem::Inst();
  const ColorSystem* colors = ColorSystem::Inst();

  if (iconImage) {
    // The panel copies the bitmap the row already shows, so the two match. The sprite system is
    // asked only when the row has no icon part.
    engine::Image* rowIcon = PartAt<engine::Image>(RowAt(contentsRootTrans.Get(), idx), "Icon");
    if (rowIcon) {
      SetSprite(*iconImage, rowIcon->bitmap);
    } else if (sprites) {
      SetSprite(*iconImage, sprites->GetIcon(upgradeType, idx));
    }
  }
  const std::string name = companion ? FindText(companion->displayName) : std::string();
  Show(titleText.Get(), FormatText("Lv.{0} {1}", {std::to_string(level), name}));

  // One text per bonus; unlocked ones are shown active.
  const size_t bonuses = companion ? companion->statDatas.size() : 0;
  const size_t lines = bonusRoot ? bonusRoot->ChildCount() : 0;
  // The loop runs over the layout's lines, not the bonuses. Spare lines are hidden, and bonuses
  // beyond the last line are not shown.
  for (size_t k = 0; k < lines; ++k) {
    engine::GameObject& line = bonusRoot->Child(k);
    line.SetActive(k < bonuses);
    auto* text = line.GetComponent<engine::Text>();
    if (k >= bonuses || text == nullptr) continue;
    const StatData& bonus = companion->statDatas[k];
    // Boss key bonuses are plain amounts, the others percentages.
    const char* format =
        rules::IsBossKeyStat(bonus.statType) ? "Lv.{0} {1} +{2}" : "Lv.{0} {1} +{2}%";
    SetText(*text, FormatText(format, {std::to_string(k + 1), FindText(EnumName(bonus.statType)),
                                       bonus.point.ToString()}));
    // Bonus k (0-based) unlocks at level k + 1. At level 3 the lines k = 0, 1 and 2 are active,
    // while k = 3 still waits for level 4.
    if (colors) text->color = colors->GetActiveGreenColor(level >= static_cast<int64_t>(k) + 1);
  }

  // Stays false without companion data, at the cap, or when the costs cannot be paid.
  bool enable = false;
  if (companion != nullptr) {
    const int32_t cap = rules::CompanionCap(*companion);
    // Worked out before the cap check because the cost icons and rings are drawn at the cap too,
    // where only the amounts give way to "Max".
    const rules::CompanionCost cost = rules::CompanionStepCost(*companion, level);
    if (sprites) {
      if (cost1Icon) SetSprite(*cost1Icon, sprites->GetMoneyIcon(cost.first.moneyType));
      if (cost2Icon) SetSprite(*cost2Icon, sprites->GetMoneyIcon(cost.second.moneyType));
    }
    if (cost1Outline) cost1Outline->SetEnabled(IsAreaResource(cost.first.moneyType));
    if (cost2Outline) cost2Outline->SetEnabled(IsAreaResource(cost.second.moneyType));
    if (level < cap) {
      Show(cost1Text.Get(), cost.first.point.ToString());
      Show(cost2Text.Get(), cost.second.point.ToString());
      enable = rules::CanAffordCompanion(context.Profile(), cost);
    } else {
      Show(cost1Text.Get(), "Max");
      Show(cost2Text.Get(), "Max");
    }
  }
  Show(upgradeLabel.Get(), FindText(LocKey("강화하기")));
  engine::Image* image = upgradeButton ? ButtonImage(*upgradeButton) : nullptr;
  // Only the colour changes here. The button still takes taps, and ButtonUpgrade relies on the
  // purchase rules to refuse them.
  if (image && colors) SetColor(*image, colors->GetToggleButtonColorGreen(enable));
}

template <class T>
void GuildTab<T>::ButtonDetailInfo(int idx) {
  // The full redraw is needed because the previously selected row must lose its highlight as well.
  curSelectIdx = idx;
  RefreshView();
}

template <class T>
void GuildTab<T>::ButtonInfo() {
  PopupView* popup = context.Popups();
  const FellowData* companion = Companion(curSelectIdx);
  if (popup == nullptr || companion == nullptr) return;
  popup->OpenTextPopup(
      FormatText("{0} {1}/{2}", {FindText(LocKey("Level")), std::to_string(LevelOf(curSelectIdx)),
                                 std::to_string(rules::CompanionCap(*companion))}),
      true, FindText(companion->displayName));
}

template <class T>
void GuildTab<T>::ButtonUpgrade() {
  const GameDataBase* data = context.Data();
  if (data == nullptr) return;
  // The rules make the purchase and report the outcome. Saving and redrawing follow only on
  // success, so a refused tap leaves the screen as it was.
  const rules::Purchase bought = rules::BuyCompanionLevel(context.Profile(), context.Progress(),
                                                          *data, upgradeType, curSelectIdx);
  if (!bought.outcome) return;  // at the cap or short: nothing, and no message
  SavePurchase();
  RefreshMoneyBar();
  RefreshView();
}

// The member templates are defined in this source file, so each tab class needs its instantiation
// here. A new tab without one would fail to link.
template class GuildTab<GuildFellowView>;
template class GuildTab<GuildAnimalView>;

}  // namespace bw
