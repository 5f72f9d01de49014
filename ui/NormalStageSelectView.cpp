/*
 * Lets the player pick a level and an entry stage of one area and set the options for automatic
 * battles. Open stores the area and repaints; level buttons change curSelectLevel and repaint; a
 * stage button checks the player's progress, closes the screen and starts the battle. The battle
 * options live in the user's profile, not in this view, so the refresh methods read them from
 * there each time. RefreshView paints levels and stages, RefreshAutoOptionView the options panel,
 * and both colour the main auto button.
 */
#include "ui/NormalStageSelectView.h"

#include "core/EnumTraits.h"
#include "data/GameDataBase.h"
#include "data/StageFormulas.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "ui/AdventureLinks.h"
#include "ui/ColorSystem.h"
#include "ui/Localization.h"
#include "ui/PopupView.h"
#include "ui/StageSelectView.h"
#include "ui/ViewButtons.h"

namespace bw {

namespace {

void ShowHint(const char* key) {
  if (PopupView* popup = PopupView::Inst()) popup->OpenTextPopup(Translate(key));
}

// Accepts null so that callers can pass Ref::Get() straight in; a button without an image is left
// alone.
void Tint(engine::Button* button, engine::Color c) {
  if (button == nullptr) return;
  if (engine::Image* image = ButtonImage(*button)) SetColor(*image, c);
}

}  // namespace

void NormalStageSelectView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<NormalStageSelectView>::BindLayout(b);
  b.Component("nameText", nameText);
  b.Object("contentRootTrans", contentRootTrans);
  b.Object("levelButtonsRootTrans", levelButtonsRootTrans);
  b.Object("autoBattleObj", autoBattleObj);
  b.Component("stageLevelBackImage", stageLevelBackImage);
  b.Component("autoButtonImage", autoButtonImage);
  b.Object("autoOptionButtonsRootTrans", autoOptionButtonsRootTrans);
  b.Component("autoHelpButton", autoHelpButton);
  b.Component("attackSpeedNormalButton", attackSpeedNormalButton);
  b.Component("attackSpeedFastButton", attackSpeedFastButton);
  b.Component("closeButton", closeButton);
  engine::Ref<engine::Component> self(this);
  // Wraps a handler so that it holds a reference instead of a bare this pointer. The reference is
  // resolved at each click, and the click does nothing if the view is gone.
  auto with = [self](std::function<void(NormalStageSelectView&)> fn) {
    return [self, fn = std::move(fn)] {
      if (auto* v = static_cast<NormalStageSelectView*>(self.Get())) fn(*v);
    };
  };
  AddClick(*closeButton, with([](NormalStageSelectView& v) { v.Close(); }));
  if (auto* autoButton = autoButtonImage->GetComponent<engine::Button>()) {
    AddClick(*autoButton, with([](NormalStageSelectView& v) { v.ButtonAutoRetry(); }));
  }
  ForEachChildButton(*levelButtonsRootTrans, [&](engine::Button& button, int i) {
    // Child buttons count from 0 while levels and options count from 1, hence i + 1 here and
    // below. The order of the children in the layout therefore decides what each button does.
    AddClick(button, with([i](NormalStageSelectView& v) { v.ButtonLevelSelect(i + 1); }));
  });
  ForEachChildButton(*autoOptionButtonsRootTrans, [&](engine::Button& button, int i) {
    AddClick(button, with([i](NormalStageSelectView& v) { v.ButtonAutoBattleOption(i + 1); }));
  });
  AddClick(*autoHelpButton, with([](NormalStageSelectView& v) { v.ButtonAutoBattleOption(5); }));
  AddClick(*attackSpeedNormalButton,
           with([](NormalStageSelectView& v) { v.ButtonAttackSpeed(false); }));
  AddClick(*attackSpeedFastButton,
           with([](NormalStageSelectView& v) { v.ButtonAttackSpeed(true); }));
}

void NormalStageSelectView::LateStart() {
  // AddClick adds a handler, so connecting the stage buttons a second time would make one press
  // run ButtonStageSelect twice. The flag keeps it to once, while the panel is hidden on every
  // call.
  if (!lateStarted_) {
    lateStarted_ = true;
    engine::Ref<engine::Component> self(this);
    ForEachChildButton(*contentRootTrans, [self](engine::Button& button, int i) {
      // Button 0 enters stage 1, button 1 stage 6 and button 3 stage 16. The cast makes the
      // product 64-bit, like the stage numbers.
      const int64_t stage = 1 + static_cast<int64_t>(Stage_Step) * i;
      AddClick(button, [self, stage] {
        if (auto* v = static_cast<NormalStageSelectView*>(self.Get())) v->ButtonStageSelect(stage);
      });
    });
  }
  autoBattleObj->SetActive(false);
}

void NormalStageSelectView::Open(AreaType idx) {
  BaseViewEscapeStatic<NormalStageSelectView>::Open();
  // The area must be stored before RefreshView, which looks up the clear data by it. The level is
  // not reset, so the last one chosen stays selected.
  curSelectAreaIdx = idx;
  SetText(*nameText, Translate(EnumName(idx)));
  RefreshView();
}

void NormalStageSelectView::Close() {
  // Hiding the panel first also takes its close action off the back key, so none is left behind
  // for a closed screen.
  ShowAutoBattlePanel(false);
  BaseViewEscapeStatic<NormalStageSelectView>::Close();
  if (StageSelectView* area = StageSelectView::Inst()) area->Open(curSelectAreaIdx);
}

void NormalStageSelectView::ButtonLevelSelect(int idx) {
  if (!IsDefined<StageLevelType>(idx)) return;
  curSelectLevel = static_cast<StageLevelType>(idx);
  RefreshView();
}

void NormalStageSelectView::ButtonStageSelect(int64_t idx) {
  // A number outside the stage range is ignored silently; only a real stage that is still locked
  // earns the hint.
  if (idx < 1 || idx > StageFormulas::GetLastNormalStageNum()) return;
  auto& clear = UserBattleDataBase::Inst().GetClearStageData(
      curSelectAreaIdx, BattleModeType::Normal, curSelectLevel);
  if (!clear.AllowEnterStage(idx)) {
    ShowHint(LocKey("StageHint-1"));
    return;
  }
  curSelectStageIdx = idx;
  // Close also reopens the area screen, so it has to come before EnterBattle, which then acts
  // last. It leaves the selected area and level untouched, and they are still valid for the call
  // below.
  Close();
  AdventureLinks::EnterBattle(battleSystemType(), battleModeType(), curSelectAreaIdx,
                              curSelectLevel, idx);
}

void NormalStageSelectView::ButtonAutoRetry() {
  if (autoBattleObj->ActiveSelf()) {
    ShowAutoBattlePanel(false);
    return;
  }
  ShowAutoBattlePanel(true);
  RefreshAutoOptionView();
}

void NormalStageSelectView::ShowAutoBattlePanel(bool shown) {
  if (!autoBattleObj) return;
  autoBattleObj->SetActive(shown);
  EscapeSystem* escape = EscapeSystem::Inst();
  if (escape == nullptr) return;
  // Built from the same view, panel and callback whether showing or hiding, so that the action
  // given to RemoveView corresponds to the one given to AddView earlier.
  auto action = MakePanelCloseAction(*this, *autoBattleObj, [this] { ShowAutoBattlePanel(false); });
  if (shown) {
    escape->AddView(std::move(action));
  } else {
    escape->RemoveView(action);
  }
}

void NormalStageSelectView::ButtonAutoBattleOption(int idx) {
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  switch (idx) {
    case 1:
      info.autoRetry = !info.autoRetry;
      // Both limits depend on auto retry, so switching it off clears them too; switching it on
      // again does not bring them back. The potion option is independent.
      if (!info.autoRetry) {
        info.autoAreaLimit = false;
        info.autoLevelLimit = false;
      }
      break;
    case 2:
    case 3: {
      // A reference, so the check and the toggle below work on whichever of the two profile flags
      // was chosen.
      bool& limit = idx == 2 ? info.autoAreaLimit : info.autoLevelLimit;
      // A limit can always be switched off, and switched on only while auto retry is on.
      if (!info.autoRetry && !limit) {
        ShowHint(LocKey("StageHint-7"));
        return;
      }
      limit = !limit;
      break;
    }
    case 4:
      info.autoManaPotion = !info.autoManaPotion;
      break;
    case 5:
      if (PopupView* popup = PopupView::Inst()) {
        popup->OpenTextPopup(Translate(LocKey("StageHint-3")), true,
                             Translate(LocKey("StageHint-4")));
      }
      break;
    default:
      break;
  }
  RefreshAutoOptionView();
}

void NormalStageSelectView::ButtonAttackSpeed(bool fast) {
  UserInfoDataBase::Inst().autoAttackFast = fast;
  RefreshAutoOptionView();
}

void NormalStageSelectView::RefreshView() {
  ColorSystem* colors = ColorSystem::Inst();
  if (colors == nullptr) return;
  ForEachChildButton(*levelButtonsRootTrans, [&](engine::Button& button, int i) {
    Tint(&button, colors->GetToggleButtonColorBlue(static_cast<int>(curSelectLevel) == i + 1));
  });
  // Progress is kept per area, mode and level, so choosing another level can change which stages
  // are open.
  auto& clear = UserBattleDataBase::Inst().GetClearStageData(
      curSelectAreaIdx, BattleModeType::Normal, curSelectLevel);
  ForEachChildButton(*contentRootTrans, [&](engine::Button& button, int i) {
    // Must stay the same formula as in LateStart, or a button would be labelled with one stage and
    // enter another.
    const int64_t stage = 1 + static_cast<int64_t>(Stage_Step) * i;
    const bool open = clear.AllowEnterStage(stage);
    SetTextBelow(button.Object(), "Label", std::to_string(stage));
    Tint(&button, colors->GetToggleButtonColorBlue(open));
    if (engine::GameObject* lock = button.Object().FindChild("Lock")) lock->SetActive(!open);
  });
  SetColor(*stageLevelBackImage, colors->GetStageLevelBackColor(curSelectLevel));
  SetColor(*autoButtonImage, colors->GetToggleButtonColorBlue(UserInfoDataBase::Inst().autoRetry));
}

void NormalStageSelectView::RefreshAutoOptionView() {
  ColorSystem* colors = ColorSystem::Inst();
  if (colors == nullptr) return;
  const UserInfoDataBase& info = UserInfoDataBase::Inst();
  // The order follows the option numbers of ButtonAutoBattleOption less one: flags[0] is option 1.
  // Child buttons past the fourth have no flag and keep their colour.
  const bool flags[4] = {info.autoRetry, info.autoAreaLimit, info.autoLevelLimit,
                         info.autoManaPotion};
  ForEachChildButton(*autoOptionButtonsRootTrans, [&](engine::Button& button, int i) {
    if (i < 4) Tint(&button, colors->GetToggleButtonColorBlue(flags[i]));
  });
  // Repeated from RefreshView so that toggling auto retry in the panel recolours the main button
  // without repainting every stage.
  SetColor(*autoButtonImage, colors->GetToggleButtonColorBlue(info.autoRetry));
  Tint(attackSpeedNormalButton.Get(), colors->GetToggleButtonColorGreen(!info.autoAttackFast));
  Tint(attackSpeedFastButton.Get(), colors->GetToggleButtonColorGreen(info.autoAttackFast));
}

}  // namespace bw
