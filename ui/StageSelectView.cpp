/*
 * Shows one adventure area and leads on to its equipment, normal and boss screens. The selected
 * area is the state everything shares: opening stores it, the title and button colours are drawn
 * from it, and the sub-screens receive it. Area buttons and the home entry come in by number,
 * which is checked and may bring up the tutorial; reopening by AreaType skips both steps. Each way
 * onward closes this screen only once its destination is known to exist.
 */
#include "ui/StageSelectView.h"

#include "core/EnumTraits.h"
#include "data/GameDataBase.h"
#include "save/UserInfoDataBase.h"
#include "ui/AdventureLinks.h"
#include "ui/BossStageSelectView.h"
#include "ui/ColorSystem.h"
#include "ui/Localization.h"
#include "ui/NormalStageSelectView.h"
#include "ui/PopupView.h"
#include "ui/ViewButtons.h"

namespace bw {

namespace {
constexpr const char* Coming_Soon_Key = LocKey("EquipmentComingSoon");
}

void StageSelectView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<StageSelectView>::BindLayout(b);
  b.Component("nameText", nameText);
  b.Object("areaButtonsRootTrans", areaButtonsRootTrans);
  b.Component("equipmentButton", equipmentButton);
  b.Component("normalStageButton", normalStageButton);
  b.Component("bossStageButton", bossStageButton);
  b.Component("closeButton", closeButton);
  // The handlers hold a reference to the component instead of a raw this, and check it on each
  // click, so a click after the view is gone does nothing.
  engine::Ref<engine::Component> self(this);
  auto call = [self](void (StageSelectView::*fn)()) {
    return [self, fn] {
      if (auto* v = static_cast<StageSelectView*>(self.Get())) (v->*fn)();
    };
  };
  AddClick(*equipmentButton, call(&StageSelectView::ButtonOpenEquipmentView));
  AddClick(*normalStageButton, call(&StageSelectView::ButtonOpenNormalStageView));
  AddClick(*bossStageButton, call(&StageSelectView::ButtonOpenBossStageView));
  AddClick(*closeButton, call(&StageSelectView::Close));
  ForEachChildButton(*areaButtonsRootTrans, [self](engine::Button& button, int i) {
    // Child indices start at 0 and area numbers at 1, so the first button (i = 0) opens area 1,
    // Forest. The order of the children in the layout therefore decides which area each button
    // opens.
    AddClick(button, [self, i] {
      if (auto* v = static_cast<StageSelectView*>(self.Get())) v->Open(i + 1);
    });
  });
}

void StageSelectView::Open(int idx) {
  // Must come before the cast, so that a number without an AreaType never becomes the selected
  // area.
  if (!IsDefined<AreaType>(idx)) return;
  Open(static_cast<AreaType>(idx));
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  if (!info.IsShowTutorialNum(Tutorial_Num)) {
    if (PopupView* popup = PopupView::Inst()) popup->OpenTextPopup(Translate(LocKey("Tutorial-2")));
    // Recorded even when no popup view exists, so the tutorial then counts as shown.
    info.AddShowedTutoralNum(Tutorial_Num);
  }
}

void StageSelectView::Open(AreaType idx) {
  BaseViewEscapeStatic<StageSelectView>::Open();
  curSelectAreaIdx = idx;
  SetText(*nameText, Translate(EnumName(idx)));
  RefreshView();
}

void StageSelectView::RefreshView() {
  ColorSystem* colors = ColorSystem::Inst();
  if (colors == nullptr) return;
  ForEachChildButton(*areaButtonsRootTrans, [&](engine::Button& button, int i) {
    if (engine::Image* image = ButtonImage(button)) {
      // Exactly the button whose number equals the selected area gets the selected colour: with
      // area 3 selected, that is the child at index 2.
      SetColor(*image,
               colors->GetToggleButtonColorBlue(i + 1 == static_cast<int>(curSelectAreaIdx)));
    }
  });
}

void StageSelectView::ButtonOpenEquipmentView() {
  AdventureLinks* links = AdventureLinks::Inst();
  // The link stays empty until someone sets it; until then the player gets the notice and this
  // screen remains open.
  if (links == nullptr || !links->openEquipmentView) {
    if (PopupView* popup = PopupView::Inst()) popup->OpenTextPopup(Translate(Coming_Soon_Key));
    return;
  }
  Close();
  links->openEquipmentView(curSelectAreaIdx);
}

void StageSelectView::ButtonOpenNormalStageView() {
  NormalStageSelectView* view = NormalStageSelectView::Inst();
  if (view == nullptr) return;
  Close();
  // Set before the stage screen opens, so the mode is already right for anything that reads it
  // during Open.
  curSelectBattleMode = BattleModeType::Normal;
  view->Open(curSelectAreaIdx);
}

void StageSelectView::ButtonOpenBossStageView() {
  BossStageSelectView* view = BossStageSelectView::Inst();
  if (view == nullptr) return;
  Close();
  curSelectBattleMode = BattleModeType::Boss;
  view->Open(curSelectAreaIdx);
}

}  // namespace bw
