/*
 * Runs the portal boss stage screen: it steps the selected stage, shows level, power and
 * first-clear reward, and starts a battle or subjugates the boss for rewards. Selection, cleared
 * stage, keys and claimed rewards live in the progress's portalBossStageData, which the buttons
 * change directly or through the rules. Open takes the allStats snapshot that the power text and
 * subjugation use, so it comes before both. It also starts a one-second coroutine for the key
 * texts, which Close and a battle start stop.
 */
#include "ui/PortalBossStageSelectView.h"

#include "core/EnumTraits.h"
#include "data/GameDataBase.h"
#include "data/PortalStageFormulas.h"
#include "rules/PortalKeys.h"
#include "rules/PortalStages.h"
#include "save/DataBaseRoot.h"
#include "save/UserBattleDataBase.h"
#include "ui/AdventureLinks.h"
#include "ui/ColorSystem.h"
#include "ui/PopupView.h"
#include "ui/PortalStageSelectView.h"
#include "ui/PortalStageText.h"
#include "ui/ScreenText.h"
#include "ui/SpriteSystem.h"
#include "ui/ViewButtons.h"

namespace bw {

int32_t PortalBossStageSelectView::maxKeyCount() { return rules::PortalBossKeyCap(); }

void PortalBossStageSelectView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<PortalBossStageSelectView>::BindLayout(b);
  b.Component("highStageNumText", highStageNumText);
  b.Component("stageNumText", stageNumText);
  b.Component("stageLevelText", stageLevelText);
  b.Component("keyCountText", keyCountText);
  b.Component("keyAddTimeText", keyAddTimeText);
  b.Component("stageApproriateAntiDPowerText", stageApproriateAntiDPowerText);
  b.Component("firstRewardStageText", firstRewardStageText);
  b.Component("firstRewardText", firstRewardText);
  b.Component("firstRewardButton", firstRewardButton);
  b.Component("closeButton", closeButton);
  engine::Ref<engine::Component> self(this);
  // Wraps a handler so that the view is resolved at click time; if the Ref gives null, the click
  // is dropped.
  auto with = [self](std::function<void(PortalBossStageSelectView&)> fn) {
    return [self, fn = std::move(fn)] {
      if (auto* v = static_cast<PortalBossStageSelectView*>(self.Get())) fn(*v);
    };
  };
  AddClick(*closeButton, with([](PortalBossStageSelectView& v) { v.Close(); }));
  AddClick(*firstRewardButton,
           with([](PortalBossStageSelectView& v) { v.ButtonGetFirstReward(); }));
  // These buttons are needed just for their clicks, so they are bound to local references by name;
  // another one takes a single row in this table.
  const std::pair<const char*, void (PortalBossStageSelectView::*)()> buttons[] = {
      {"leftButton", &PortalBossStageSelectView::ButtonLeft},
      {"rightButton", &PortalBossStageSelectView::ButtonRight},
      {"infoButton", &PortalBossStageSelectView::ButtonInfo},
      {"battleStartButton", &PortalBossStageSelectView::ButtonBattleStart},
  };
  for (const auto& entry : buttons) {
    engine::Ref<engine::Button> button;
    b.Component(entry.first, button);
    // The method pointer is copied into the listener because the table is a local that is gone by
    // the time of a click.
    AddClick(*button, with([op = entry.second](PortalBossStageSelectView& v) { (v.*op)(); }));
  }
  // The handler receives this index and turns 2 into the "all" flag for the rules, 1 into its
  // opposite.
  for (int idx : {1, 2}) {
    engine::Ref<engine::Button> button;
    b.Component(idx == 1 ? "subjugationOneButton" : "subjugationAllButton", button);
    AddClick(*button, with([idx](PortalBossStageSelectView& v) {
      v.ButtonSubjugationViewTypeSelectAll(idx);
    }));
  }
}

void PortalBossStageSelectView::Notice(const std::string& text) {
  if (PopupView* popup = context.Popups()) popup->OpenTextPopup(text);
}

engine::IRandom& PortalBossStageSelectView::Random() {
  // A supplied generator wins. Otherwise one is seeded by time on first use and kept, so later
  // draws continue its sequence instead of seeding again.
  if (random != nullptr) return *random;
  if (!ownRandom_) ownRandom_ = engine::MakeTimeSeededRandom();
  return *ownRandom_;
}

void PortalBossStageSelectView::Open() {
  BaseViewEscapeStatic<PortalBossStageSelectView>::Open();
  AdventureLinks* links = AdventureLinks::Inst();
  // Must come before RefreshView, which compares these stats with the selected stage. Without the
  // link's callback they are built from the screen's own context.
  allStats =
      links != nullptr && links->refreshAllStats ? links->refreshAllStats() : context.BuildStats();
  RefreshView();
  // keyTimer_ holds a single handle, so opening twice without this stop would leave the first
  // timer running with nothing to stop it by.
  StopKeyTimer();
  keyTimer_ = StartCoroutine(KeyTimer());
}

void PortalBossStageSelectView::Close() {
  BaseViewEscapeStatic<PortalBossStageSelectView>::Close();
  StopKeyTimer();
  PortalStageSelectView::Reopen();
}

engine::Routine PortalBossStageSelectView::KeyTimer() {
  while (true) {
    // Keys are brought up to date before the texts are written, so a key gained since the last
    // pass shows in the same pass as its new countdown.
    RefreshAllKeyCount();
    RefreshKeyTime();
    co_await engine::WaitSeconds(1.0f);
  }
}

void PortalBossStageSelectView::StopKeyTimer() {
  if (keyTimer_) StopCoroutine(keyTimer_);
  // Clearing the handle makes a repeated stop harmless, such as the one in Open after an earlier
  // Close.
  keyTimer_ = {};
}

void PortalBossStageSelectView::RefreshAllKeyCount() {
  rules::RefreshPortalBossKeys(context.Progress());
}

void PortalBossStageSelectView::RefreshKeyTime() {
  UserBattleDataBase& progress = context.Progress();
  SetText(*keyCountText,
          FormatText("{0}/{1}", {std::to_string(progress.portalBossStageData().keyCount),
                                 std::to_string(maxKeyCount())}));
  SetText(*keyAddTimeText, rules::PortalBossKeyCountdown(progress));
}

void PortalBossStageSelectView::ButtonLeft() {
  auto& boss = context.Progress().portalBossStageData();
  // boss refers into the progress itself, so the chosen stage is kept there and not in the view.
  boss.selectStageNum = rules::PortalStageLeft(boss.selectStageNum);
  RefreshView();
}

void PortalBossStageSelectView::ButtonRight() {
  auto& boss = context.Progress().portalBossStageData();
  // The step to the right depends on the cleared stage as well, so the rules get both numbers.
  boss.selectStageNum = rules::PortalStageRight(boss.selectStageNum, boss.clearStageNum);
  RefreshView();
}

void PortalBossStageSelectView::ButtonBattleStart() {
  auto& boss = context.Progress().portalBossStageData();
  // This only asks whether a key is there; the method itself does not take one.
  if (boss.keyCount <= 0) {
    Notice(FindText(LocKey("StageHint-5")));
    return;
  }
  const int64_t stage = boss.selectStageNum;
  // Calls the base Close because the view's own would reopen the stage select screen on the way
  // into battle. The timer therefore has to be stopped separately.
  BaseViewEscapeStatic<PortalBossStageSelectView>::Close();
  StopKeyTimer();
  // A set callback takes over the launch with the same arguments. Area and level are constants
  // here, so the stage number alone tells one boss stage from another.
  if (loadBattleSystem) {
    loadBattleSystem(battleSystemType(), battleModeType(), AreaType::Forest, StageLevelType::Level1,
                     stage);
    return;
  }
  AdventureLinks::EnterBattle(battleSystemType(), battleModeType(), AreaType::Forest,
                              StageLevelType::Level1, stage);
}

void PortalBossStageSelectView::ButtonGetFirstReward() {
  BigDouble paid;
  auto& boss = context.Progress().portalBossStageData();
  const rules::Outcome claimed =
      rules::ClaimPortalBossFirstReward(context.Profile(), context.Progress(), &paid);
  if (!claimed) {
    // firstRewarded is the last stage already claimed, so the refusal names the one after it: with
    // 4 claimed, the text starts with 5.
    Notice(
        FormatText("{0} {1}", {std::to_string(boss.firstRewarded + 1), FindText(claimed.notice)}));
    return;
  }
  DataBaseRoot::SaveUserDataAll();
  if (PopupView* popup = context.Popups()) {
    SpriteSystem* sprites = SpriteSystem::Inst();
    popup->OpenItemRewardPopup(
        FindText(LocKey("최초 보상")), paid,
        sprites != nullptr ? sprites->GetMoneyIcon(MoneyType::Money2) : Sprite{}, false);
  }
  RefreshView();
  AdventureLinks* links = AdventureLinks::Inst();
  if (links != nullptr && links->refreshMoneys) links->refreshMoneys();
}

void PortalBossStageSelectView::ButtonSubjugationViewTypeSelectAll(int idx) {
  // Any other index leaves before the rules can touch the progress.
  if (idx != 1 && idx != 2) return;
  const rules::PortalSubjugation done = rules::SubjugatePortalBoss(
      context.Profile(), context.Progress(), rewards, allStats, Random(), idx == 2);
  if (!done.outcome) {
    Notice(FindText(done.outcome.notice));
    return;
  }
  AdventureLinks* links = AdventureLinks::Inst();
  if (links != nullptr && links->refreshMoneys) links->refreshMoneys();
  DataBaseRoot::SaveUserDataAll();
  RefreshView();
  // RefreshView leaves the key texts alone; without this call they would stay old until the next
  // timer pass.
  RefreshKeyTime();
  // A linked result view gets the rewards in one go. Without it each reward becomes its own popup,
  // and PopupView queues them so that they appear in turn.
  if (links != nullptr && links->openResultView) {
    links->openResultView(rewards, false, battleSystemType(), true);
    return;
  }
  PopupView* popup = context.Popups();
  SpriteSystem* sprites = SpriteSystem::Inst();
  if (popup == nullptr) return;
  for (const auto& [type, amount] : rewards) {
    // The last argument outlines the icon for money types numbered 100 and up: 99 gives false, 100
    // gives true.
    popup->OpenItemRewardPopup(FindText(EnumName(type)), amount,
                               sprites != nullptr ? sprites->GetMoneyIcon(type) : Sprite{},
                               static_cast<int>(type) >= 100);
  }
}

void PortalBossStageSelectView::ButtonInfo() { Notice(FindText(LocKey("PortalHint-3"))); }

void PortalBossStageSelectView::RefreshView() {
  auto& boss = context.Progress().portalBossStageData();
  SetText(*highStageNumText, PortalHighStageText(boss.clearStageNum));
  SetText(*stageNumText, std::to_string(boss.selectStageNum));
  SetText(*stageLevelText, PortalEnemyLevelText(battleModeType(), boss.selectStageNum));
  SetText(*stageApproriateAntiDPowerText,
          PortalPowerText(allStats, battleModeType(), boss.selectStageNum));
  // A reward waits while the claimed stage is behind the cleared one. With 3 claimed and 5
  // cleared, the text names stage 4 and the flag is true; with 5 and 5 it names stage 6 and the
  // flag is false.
  const bool waiting = boss.firstRewarded < boss.clearStageNum;
  SetText(*firstRewardStageText,
          FormatText("{0} {1}", {std::to_string(static_cast<int64_t>(boss.firstRewarded) + 1),
                                 FindText(LocKey("스테이지 클리어"))}));
  SetText(*firstRewardText, PortalStageFormulas::CalculatePortalBossFirstClearStageMoney2(
                                battleModeType(), boss.firstRewarded)
                                .ToDisplayText());
  // Without a colour system the texts above are still filled and just the colours stay as they
  // were. The waiting flag colours both the reward's stage text and its button, so the two agree.
  if (const ColorSystem* colors = ColorSystem::Inst()) {
    stageApproriateAntiDPowerText->color = colors->GetAllowDPowerColor(
        PortalPowerAllows(allStats, battleModeType(), boss.selectStageNum));
    firstRewardStageText->color = colors->GetActiveGreenColor(waiting);
    if (engine::Image* image = ButtonImage(*firstRewardButton))
      SetColor(*image, colors->GetToggleButtonColorBlue(waiting));
  }
}

}  // namespace bw
