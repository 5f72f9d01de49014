/*
 * Runs the portal normal stage screen: choosing a stage, starting its battle and setting the
 * options for automatic battles. The chosen stage and the options live in the player's battle
 * progress, not in the view, so a handler changes them through the portal rules and then redraws
 * from there. RefreshView covers the level, stage and power texts, while RefreshAutoOptionView
 * covers the option buttons. Open must renew the stat sheet before the first redraw, because the
 * power check reads it. Closing goes back to the hub, but starting a battle does not.
 */
#include "ui/PortalNormalStageSelectView.h"

#include "data/GameDataBase.h"
#include "data/PortalStageFormulas.h"
#include "rules/PortalStages.h"
#include "save/UserBattleDataBase.h"
#include "ui/AdventureLinks.h"
#include "ui/ColorSystem.h"
#include "ui/PopupView.h"
#include "ui/PortalStageSelectView.h"
#include "ui/PortalStageText.h"
#include "ui/ScreenText.h"
#include "ui/ViewButtons.h"

namespace bw {

namespace {

// Colours the image on a named child and quietly skips a missing root, child or image, so a layout
// without one of the options still works.
void Tint(engine::GameObject* root, const char* name, engine::Color c) {
  if (root == nullptr) return;
  engine::GameObject* child = root->FindChild(name);
  if (child == nullptr) return;
  if (auto* image = child->GetComponent<engine::Image>()) SetColor(*image, c);
}

}  // namespace

void PortalNormalStageSelectView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<PortalNormalStageSelectView>::BindLayout(b);
  b.Component("plevelText", plevelText);
  b.Component("plevelExpPerText", plevelExpPerText);
  b.Component("plevelExpBarImage", plevelExpBarImage);
  b.Component("plevelAntiDimensionPowerText", plevelAntiDimensionPowerText);
  b.Component("plevelMPowerText", plevelMPowerText);
  b.Component("normalHighStageNumText", normalHighStageNumText);
  b.Component("normalStageNumInputField", normalStageNumInputField);
  b.Component("normalStageLevelText", normalStageLevelText);
  b.Component("normalStageApproriateAntiDPowerText", normalStageApproriateAntiDPowerText);
  b.Object("autoSettingRootTrans", autoSettingRootTrans);
  b.Component("closeButton", closeButton);
  engine::Ref<engine::Component> self(this);
  // Turns a member function without arguments into a click handler. The view is fetched from the
  // Ref at each click, and nothing runs if it is gone.
  auto with = [self](void (PortalNormalStageSelectView::*op)()) {
    return [self, op] {
      if (auto* v = static_cast<PortalNormalStageSelectView*>(self.Get())) (v->*op)();
    };
  };
  AddClick(*closeButton, with(&PortalNormalStageSelectView::Close));
  const std::pair<const char*, void (PortalNormalStageSelectView::*)()> buttons[] = {
      {"leftButton", &PortalNormalStageSelectView::ButtonLeft},
      {"rightButton", &PortalNormalStageSelectView::ButtonRight},
      {"rankButton", &PortalNormalStageSelectView::ButtonShowRank},
      {"infoButton", &PortalNormalStageSelectView::ButtonInfo},
      {"battleStartButton", &PortalNormalStageSelectView::ButtonNormalBattleStart},
  };
  // These buttons have no field in the class: the local reference lasts just long enough to attach
  // the handler. The names must match the layout.
  for (const auto& [name, op] : buttons) {
    engine::Ref<engine::Button> button;
    b.Component(name, button);
    AddClick(*button, with(op));
  }
  const std::pair<const char*, void (PortalNormalStageSelectView::*)()> options[] = {
      {"ButtonAutoRetry", &PortalNormalStageSelectView::ButtonAutoRetry},
      {"ButtonLimitStageNum", &PortalNormalStageSelectView::ButtonLimitStageNum},
      {"ButtonAutoPotion", &PortalNormalStageSelectView::ButtonAutoPotion},
  };
  // The options are searched for below autoSettingRootTrans, so that root has to be bound first.
  // An option that isn't found is skipped.
  for (const auto& [name, op] : options) {
    if (auto* button = FindBelow<engine::Button>(*autoSettingRootTrans, name)) {
      AddClick(*button, with(op));
    }
  }
  // The speed buttons pass a value, which the helper above can't do, so they get their own
  // handler: the name ending in 0 passes false for normal speed, the one ending in 1 passes true
  // for fast.
  for (bool fast : {false, true}) {
    if (auto* button = FindBelow<engine::Button>(
            *autoSettingRootTrans, fast ? "ButtonAttackSpeed:1" : "ButtonAttackSpeed:0")) {
      AddClick(*button, [self, fast] {
        if (auto* v = static_cast<PortalNormalStageSelectView*>(self.Get()))
          v->ButtonAttackSpeed(fast);
      });
    }
  }
  // The submitted string is ignored because OnChangeStageNum reads the field itself.
  normalStageNumInputField->onSubmit = [self](const std::string&) {
    if (auto* v = static_cast<PortalNormalStageSelectView*>(self.Get())) v->OnChangeStageNum();
  };
}

void PortalNormalStageSelectView::Notice(std::string_view key) {
  // Without a popup view the message is dropped and the caller carries on.
  if (PopupView* popup = context.Popups()) popup->OpenTextPopup(FindText(key));
}

void PortalNormalStageSelectView::Open() {
  BaseViewEscapeStatic<PortalNormalStageSelectView>::Open();
  AdventureLinks* links = AdventureLinks::Inst();
  // The shared refresh is preferred when the links exist and have it set; otherwise the sheet is
  // built from this screen's own context. Both tests are needed, since either can be missing.
  allStats =
      links != nullptr && links->refreshAllStats ? links->refreshAllStats() : context.BuildStats();
  RefreshView();
  RefreshAutoOptionView();
  // The explanation comes up at each opening for as long as the level is still 1.
  if (context.Progress().plevel == 1) Notice(LocKey("PortalHint-1"));
}

void PortalNormalStageSelectView::Close() {
  BaseViewEscapeStatic<PortalNormalStageSelectView>::Close();
  PortalStageSelectView::Reopen();
}

void PortalNormalStageSelectView::ButtonLeft() {
  auto& normal = context.Progress().portalNormalStageData();
  // The reference points into the progress data, so the new choice outlasts this view and is what
  // the battle start reads.
  normal.selectStageNum = rules::PortalStageLeft(normal.selectStageNum);
  RefreshView();
}

void PortalNormalStageSelectView::ButtonRight() {
  auto& normal = context.Progress().portalNormalStageData();
  // The best cleared stage goes in as well, because the step to the right is limited by it, while
  // the step to the left needs just the current number.
  normal.selectStageNum = rules::PortalStageRight(normal.selectStageNum, normal.clearStageNum);
  RefreshView();
}

void PortalNormalStageSelectView::OnChangeStageNum() {
  auto& normal = context.Progress().portalNormalStageData();
  const rules::Outcome chosen = rules::ChooseTypedPortalStage(
      normalStageNumInputField->Value(), normal.clearStageNum, normal.selectStageNum);
  // A refused entry returns before the redraw, so the text the player typed isn't overwritten by
  // this method. An accepted one is redrawn, which puts the number really chosen back into the
  // field, for instance after clamping.
  if (!chosen) {
    Notice(chosen.notice);
    return;
  }
  RefreshView();
}

void PortalNormalStageSelectView::ButtonNormalBattleStart() {
  // The stage is copied before the view closes, so closing can't affect which battle is entered.
  const int64_t stage = context.Progress().portalNormalStageData().selectStageNum;
  // Leaving for the battle: the hub stays closed.
  BaseViewEscapeStatic<PortalNormalStageSelectView>::Close();
  // Area and level are the same for each portal stage, so the stage number alone tells the battles
  // apart. Both routes must pass the same arguments.
  if (loadBattleSystem) {
    loadBattleSystem(battleSystemType(), battleModeType(), AreaType::Forest, StageLevelType::Level1,
                     stage);
    return;
  }
  AdventureLinks::EnterBattle(battleSystemType(), battleModeType(), AreaType::Forest,
                              StageLevelType::Level1, stage);
}

void PortalNormalStageSelectView::ButtonAutoRetry() {
  // The option handlers redraw the option buttons alone, since the stage and level texts don't
  // depend on these flags.
  rules::TogglePortalAutoRetry(context.Progress());
  RefreshAutoOptionView();
}

void PortalNormalStageSelectView::ButtonLimitStageNum() {
  const rules::Outcome toggled = rules::TogglePortalLimitStage(context.Progress());
  // Turning the limit on or off can be refused, with a notice saying why. The buttons are redrawn
  // in both cases, so they show the stored flag.
  if (!toggled) Notice(toggled.notice);
  RefreshAutoOptionView();
}

void PortalNormalStageSelectView::ButtonAutoPotion() {
  rules::TogglePortalAutoPotion(context.Progress());
  RefreshAutoOptionView();
}

void PortalNormalStageSelectView::ButtonAttackSpeed(bool fast) {
  // This sets the speed instead of flipping it, so tapping the speed already in use changes
  // nothing.
  rules::SetPortalFastSpeed(context.Progress(), fast);
  RefreshAutoOptionView();
}

void PortalNormalStageSelectView::ButtonShowRank() {
  if (showRank) {
    showRank();
    return;
  }
  Notice(LocKey("ComingSoonNotice"));
}

void PortalNormalStageSelectView::ButtonInfo() { Notice(LocKey("PortalHint-1")); }

void PortalNormalStageSelectView::RefreshView() {
  UserBattleDataBase& progress = context.Progress();
  auto& normal = progress.portalNormalStageData();
  SetText(*plevelText, FormatText("{0} PLv.{1}",
                                  {FindText(LocKey("차원레벨")), std::to_string(progress.plevel)}));
  // One fraction feeds both the percent text and the bar, so the two can't disagree.
  const double f = rules::PLevelExpFraction(progress);
  SetText(*plevelExpPerText, rules::PLevelExpPercentText(f));
  plevelExpBarImage->fillAmount = static_cast<float>(f);
  SetText(*normalHighStageNumText, PortalHighStageText(normal.clearStageNum));
  // The field is rewritten from the stored choice, which keeps it right after the arrows as well
  // as after typing.
  normalStageNumInputField->SetValue(std::to_string(normal.selectStageNum));
  SetText(*normalStageLevelText, PortalEnemyLevelText(battleModeType(), normal.selectStageNum));
  SetText(*normalStageApproriateAntiDPowerText,
          PortalPowerText(allStats, battleModeType(), normal.selectStageNum));
  if (const ColorSystem* colors = ColorSystem::Inst()) {
    // The colour is judged from the same sheet, mode and stage as the text above it; change one
    // call and the other must follow. Without a colour system the text keeps the colour it has.
    normalStageApproriateAntiDPowerText->color = colors->GetAllowDPowerColor(
        PortalPowerAllows(allStats, battleModeType(), normal.selectStageNum));
  }
  // The two bonuses depend on the dimension level alone, so choosing another stage leaves them
  // unchanged.
  SetText(*plevelAntiDimensionPowerText,
          FindText("DimensionPower") + " +" +
              PortalStageFormulas::CalculatePLevelDimensionPower(progress.plevel).ToDisplayText());
  SetText(*plevelMPowerText,
          FindText("MagicPowerPer6") + " +" +
              PortalStageFormulas::CalculatePLevelBonusMagicPower(progress.plevel).ToDisplayText() +
              "%");
}

void PortalNormalStageSelectView::RefreshAutoOptionView() {
  const ColorSystem* colors = ColorSystem::Inst();
  // This method does nothing but tint, so without colours there is no work left.
  if (colors == nullptr) return;
  const UserBattleDataBase& p = context.Progress();
  engine::GameObject* root = autoSettingRootTrans.Get();
  Tint(root, "ButtonAutoRetry", colors->GetToggleButtonColorBlue(p.pAutoRetry));
  Tint(root, "ButtonLimitStageNum", colors->GetToggleButtonColorBlue(p.pLimitStage));
  Tint(root, "ButtonAutoPotion", colors->GetToggleButtonColorBlue(p.pAutoPotion));
  // The two speed buttons read one flag in opposite senses, so exactly one of them is lit; the
  // three blue options above are independent of each other.
  Tint(root, "ButtonAttackSpeed:0", colors->GetToggleButtonColorGreen(!p.pFastSpeed));
  Tint(root, "ButtonAttackSpeed:1", colors->GetToggleButtonColorGreen(p.pFastSpeed));
}

}  // namespace bw
