/*
 * Draws the boss rows of one area and level from the saved clear data and hands clicks to the
 * rules functions, which decide the outcome and pay. Opening takes a new stat sheet, read by the
 * key caps and rewards, then starts a one-second loop that regenerates keys and redraws the
 * countdowns. The selected area and level steer both redraws and clicks. RefreshView draws what
 * changes on a selection or payment, RefreshKeyTime the key texts, so a change of level needs
 * both. Subjugation empties the shared reward list, lets the rules fill it and ends in Finish,
 * which saves and shows it.
 */
#include "ui/BossStageSelectView.h"

#include <algorithm>

#include "core/AreaNumbering.h"
#include "core/EnumTraits.h"
#include "core/ServerTime.h"
#include "data/GameDataBase.h"
#include "data/StageFormulas.h"
#include "rules/StageRewards.h"
#include "save/DataBaseRoot.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "ui/AdventureLinks.h"
#include "ui/ColorSystem.h"
#include "ui/Localization.h"
#include "ui/PopupView.h"
#include "ui/SpriteSystem.h"
#include "ui/StageSelectView.h"
#include "ui/ViewButtons.h"

namespace bw {

namespace {

using Farcount::BigDouble;

// Accepts null so that callers can pass a lookup result unchecked; a button without an image is
// left as it is.
void Tint(engine::Button* button, engine::Color c) {
  if (button == nullptr) return;
  if (engine::Image* image = ButtonImage(*button)) SetColor(*image, c);
}

// Boss numbers count from 1, so 0 is refused as well as anything past the last boss.
bool IsBossNumber(int64_t n) { return n >= 1 && n <= StageFormulas::GetLastBossStageNum(); }

}  // namespace

// Row buttons are wired once, here, so the rows must already exist under the content root. Their
// handlers capture only the boss number; area and level are read at the moment of the click.
void BossStageSelectView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<BossStageSelectView>::BindLayout(b);
  b.Component("nameText", nameText);
  b.Object("contentRootTrans", contentRootTrans);
  b.Object("levelButtonsRootTrans", levelButtonsRootTrans);
  b.Object("subjugationObj", subjugationObj);
  b.Component("stageLevelBackImage", stageLevelBackImage);
  b.Component("subjugationButton", subjugationButton);
  b.Component("closeButton", closeButton);
  // Handlers hold a Ref rather than a bare this pointer and test it on each click, so a click that
  // finds no view does nothing.
  engine::Ref<engine::Component> self(this);
  auto with = [self](std::function<void(BossStageSelectView&)> fn) {
    return [self, fn = std::move(fn)] {
      if (auto* v = static_cast<BossStageSelectView*>(self.Get())) fn(*v);
    };
  };
  AddClick(*closeButton, with([](BossStageSelectView& v) { v.Close(); }));
  AddClick(*subjugationButton, with([](BossStageSelectView& v) { v.ButtonSubjugationView(); }));
  // Child indexes count from 0 and levels from 1, so the first button selects level 1.
  ForEachChildButton(*levelButtonsRootTrans, [&](engine::Button& button, int i) {
    AddClick(button, with([i](BossStageSelectView& v) { v.ButtonLevelSelect(i + 1); }));
  });
  // The order of the buttons in the panel sets the scope: index 0 sends 1, index 2 sends 3.
  ForEachChildButton(*subjugationObj, [&](engine::Button& button, int i) {
    AddClick(button,
             with([i](BossStageSelectView& v) { v.ButtonSubjugationViewTypeSelectAll(i + 1); }));
  });
  for (int64_t n = 1; n <= StageFormulas::GetLastBossStageNum(); ++n) {
    engine::GameObject* row = Row(n);
    if (row == nullptr) continue;
    if (auto* button = FindBelow<engine::Button>(*row, "BossButton")) {
      AddClick(*button, with([n](BossStageSelectView& v) { v.ButtonStageSelect(n); }));
    }
    if (auto* button = FindBelow<engine::Button>(*row, "SubjugationButton")) {
      AddClick(*button,
               with([n](BossStageSelectView& v) { v.ButtonSubjugationTypeSelectSingle(n); }));
    }
    if (auto* button = FindBelow<engine::Button>(*row, "FirstRewardButton")) {
      AddClick(*button, with([n](BossStageSelectView& v) { v.ButtonGetFirstRewards(n); }));
    }
  }
}

// Maps boss n to child n - 1, or null when the root is unbound or has too few children. Without
// the n < 1 test, 0 would pass the size comparison and turn into a huge unsigned index.
engine::GameObject* BossStageSelectView::Row(int64_t n) const {
  if (!contentRootTrans || n < 1 || static_cast<size_t>(n) > contentRootTrans->ChildCount())
    return nullptr;
  return &contentRootTrans->Child(static_cast<size_t>(n - 1));
}

// The area and the stat sheet must be set before the redraw and the timer, which read them. The
// level is not reset, so the screen comes back on the one chosen last.
void BossStageSelectView::Open(AreaType idx) {
  BaseViewEscapeStatic<BossStageSelectView>::Open();
  curSelectAreaIdx = idx;
  SetText(*nameText, Translate(EnumName(idx)));
  AdventureLinks* links = AdventureLinks::Inst();
  // An installed hook supplies the sheet; otherwise it is built from this screen's own context.
  if (links != nullptr && links->refreshAllStats) {
    allStats = links->refreshAllStats();
  } else {
    allStats = context.BuildStats();
  }
  RefreshView();
  // Opening an already open screen would otherwise leave two loops running, with only the newer
  // handle left to stop.
  StopKeyTimer();
  keyTimer_ = StartCoroutine(KeyTimer());
}

// Also runs on the way into a fight, since ButtonStageSelect closes the screen first.
void BossStageSelectView::Close() {
  BaseViewEscapeStatic<BossStageSelectView>::Close();
  if (StageSelectView* area = StageSelectView::Inst()) area->Open(curSelectAreaIdx);
  StopKeyTimer();
}

// Regenerates before drawing, so a key that has just come due appears in the same pass. The loop
// has no exit of its own; StopKeyTimer ends it.
engine::Routine BossStageSelectView::KeyTimer() {
  keyTimerRunning_ = true;
  while (true) {
    RefreshAllKeyCount();
    RefreshKeyTime();
    co_await engine::WaitSeconds(1.0f);
  }
}

// The flag is cleared here because the endless loop never reaches a line after itself. Emptying
// the handle makes a second call harmless.
void BossStageSelectView::StopKeyTimer() {
  if (keyTimer_) StopCoroutine(keyTimer_);
  keyTimer_ = {};
  keyTimerRunning_ = false;
}

// The cap follows the stored sheet, which is renewed here only in Open.
int32_t BossStageSelectView::GetMaxBossKeyCount(AreaType area) {
  return rules::MaxBossKeyCount(area, &allStats);
}

// The cap is passed as a callback because it depends on the area, and the selected area plays no
// part here.
void BossStageSelectView::RefreshAllKeyCount() {
  rules::RefreshAllKeyCount(context.Progress(),
                            [this](AreaType area) { return GetMaxBossKeyCount(area); });
}

void BossStageSelectView::ShowHint(std::string_view key) {
  if (key.empty()) return;
  if (PopupView* popup = context.Popups()) popup->OpenTextPopup(Translate(key));
}

rules::SubjugationContext BossStageSelectView::Subjugation() {
  return {context.Profile(), context.Progress(), allStats};
}

// Undefined numbers are dropped before the cast, so curSelectLevel keeps a defined value.
// RefreshView leaves the key texts alone; without the second call they would show the old level
// until the next tick.
void BossStageSelectView::ButtonLevelSelect(int idx) {
  if (!IsDefined<StageLevelType>(idx)) return;
  curSelectLevel = static_cast<StageLevelType>(idx);
  RefreshView();
  RefreshKeyTime();
}

// Without a ColorSystem nothing is redrawn, the subjugation buttons included.
void BossStageSelectView::RefreshView() {
  ColorSystem* colors = ColorSystem::Inst();
  if (colors == nullptr) return;
  ForEachChildButton(*levelButtonsRootTrans, [&](engine::Button& button, int i) {
    Tint(&button, colors->GetToggleButtonColorBlue(static_cast<int>(curSelectLevel) == i + 1));
  });
  const std::string areaName = Translate(EnumName(curSelectAreaIdx));
  const std::string boss = Translate(LocKey("Boss"));
  auto& clear =
      context.Progress().GetClearStageData(curSelectAreaIdx, BattleModeType::Boss, curSelectLevel);
  for (int64_t n = 1; n <= StageFormulas::GetLastBossStageNum(); ++n) {
    engine::GameObject* row = Row(n);
    if (row == nullptr) continue;
    const int64_t level =
        StageFormulas::GetEnemyLevel(BattleModeType::Boss, curSelectAreaIdx, curSelectLevel, n);
    SetTextBelow(
        *row, "BossButton/Title",
        areaName + " " + boss + " " + std::to_string(n) + "\n(Lv." + std::to_string(level) + ")");
    if (SpriteSystem* sprites = SpriteSystem::Inst()) {
      // Icons are numbered on through the areas, three to each: boss 2 of the area with value 3
      // gives 2 + 3 * 2 = 8, so "Boss_8".
      const int64_t number = n + 3 * (static_cast<int64_t>(curSelectAreaIdx) - 1);
      if (Sprite icon = sprites->GetUIIcon("Boss_" + std::to_string(number))) {
        if (auto* image = FindBelow<engine::Image>(*row, "Icon"))
          SetSprite(*image, std::move(icon));
      }
    }
    const auto& data = clear.GetBossClearData(n);
    if (engine::GameObject* reward = row->Find("FirstRewardButton")) {
      // Only the value 1 shows the claim button; any other value hides it.
      reward->SetActive(data.firstRewarded == 1);
      SetTextBelow(*reward, "Amount",
                   StageFormulas::CalculateBossFirstClearMoney2(BattleModeType::Boss,
                                                                curSelectAreaIdx, curSelectLevel, n)
                       .ToDisplayText());
    }
  }
  SetColor(*stageLevelBackImage, colors->GetStageLevelBackColor(curSelectLevel));
  RefreshSubjugationView();
}

// A row's button needs both the open panel and a beaten boss, so this must run after either
// changes.
void BossStageSelectView::RefreshSubjugationView() {
  auto& clear =
      context.Progress().GetClearStageData(curSelectAreaIdx, BattleModeType::Boss, curSelectLevel);
  const bool panelOpen = subjugationObj->ActiveSelf();
  for (int64_t n = 1; n <= StageFormulas::GetLastBossStageNum(); ++n) {
    engine::GameObject* row = Row(n);
    if (row == nullptr) continue;
    if (engine::GameObject* button = row->Find("SubjugationButton")) {
      button->SetActive(clear.IsClearStage(n) && panelOpen);
    }
  }
}

// Fractions of a second are dropped and minutes are not carried into hours: 125.9 seconds reads
// "2:5" and 3600 seconds "60:0".
std::string BossStageSelectView::KeyTimeText(int64_t ticks) {
  const int64_t seconds = std::max<int64_t>(0, ticks / DateTime::Ticks_Per_Second);
  return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

void BossStageSelectView::RefreshKeyTime() {
  ColorSystem* colors = ColorSystem::Inst();
  const int32_t cap = GetMaxBossKeyCount(curSelectAreaIdx);
  auto& clear =
      context.Progress().GetClearStageData(curSelectAreaIdx, BattleModeType::Boss, curSelectLevel);
  for (int64_t n = 1; n <= StageFormulas::GetLastBossStageNum(); ++n) {
    engine::GameObject* row = Row(n);
    if (row == nullptr) continue;
    const auto& data = clear.GetBossClearData(n);
    // Only beaten bosses regenerate keys, so only they count down.
    const bool counting = data.keyCount < cap && clear.IsClearStage(n);
    // At the cap, or for an unbeaten boss, an empty text wipes the countdown left from before.
    SetTextBelow(
        *row, "KeyTimeText",
        counting ? KeyTimeText(data.keyAddTime.ticks - ServerTime::UtcTime.ticks) : std::string());
    SetTextBelow(*row, "KeyText", std::to_string(data.keyCount) + "/" + std::to_string(cap));
    if (colors != nullptr) {
      Tint(FindBelow<engine::Button>(*row, "BossButton"),
           colors->GetToggleButtonColorBlue(clear.AllowEnterStage(n)));
    }
  }
}

void BossStageSelectView::ButtonStageSelect(int64_t idx) {
  if (!IsBossNumber(idx)) return;
  const rules::Outcome entry = rules::CanEnterBoss(
      context.Progress().GetClearStageData(curSelectAreaIdx, BattleModeType::Boss, curSelectLevel),
      idx);
  if (!entry) {
    ShowHint(entry.notice);
    return;
  }
  // Close leaves the selected area and level unchanged, so they can still be passed to the battle
  // afterwards.
  curSelectStageIdx = idx;
  Close();
  // The key is spent by the battle when the boss is beaten.
  AdventureLinks::EnterBattle(battleSystemType(), battleModeType(), curSelectAreaIdx,
                              curSelectLevel, idx);
}

// The row buttons depend on the panel's active state, so they are redrawn after the flip.
void BossStageSelectView::ButtonSubjugationView() {
  subjugationObj->SetActive(!subjugationObj->ActiveSelf());
  RefreshSubjugationView();
}

void BossStageSelectView::ButtonSubjugationTypeSelectSingle(int64_t idx) {
  // Finish shows the whole list, so gains left from an earlier subjugation would appear again.
  rewards.clear();
  const rules::SubjugationResult result =
      rules::SubjugateOne(Subjugation(), rewards, curSelectAreaIdx, curSelectLevel, idx);
  if (!result.outcome) {
    ShowHint(result.outcome.notice);
    return;
  }
  Finish();
}

void BossStageSelectView::ButtonSubjugationViewTypeSelectAll(int idx) {
  rewards.clear();
  const rules::SubjugationResult result =
      rules::SubjugateAll(Subjugation(), rewards, idx, curSelectAreaIdx, curSelectLevel);
  if (!result.outcome) {
    ShowHint(result.outcome.notice);
    return;
  }
  Finish();
}

// Reached only after an accepted subjugation. Saving comes before the reward display, so the spent
// keys and the pay are stored by the time the player sees the list.
void BossStageSelectView::Finish() {
  AdventureLinks* links = AdventureLinks::Inst();
  if (links != nullptr && links->refreshMoneys) links->refreshMoneys();
  DataBaseRoot::SaveUserDataAll();
  RefreshView();
  RefreshKeyTime();
  AdventureLinks::ShowRewards(rewards, battleSystemType(), context.Popups());
}

void BossStageSelectView::ButtonGetFirstRewards(int64_t idx) {
  BigDouble amount;
  // A refused claim ends here, with no popup, save or redraw.
  if (!rules::ClaimBossFirstReward(context.Profile(), context.Progress(), curSelectAreaIdx,
                                   curSelectLevel, idx, &amount))
    return;
  if (PopupView* popup = context.Popups()) {
    SpriteSystem* sprites = SpriteSystem::Inst();
    popup->OpenItemRewardPopup(
        Translate(LocKey("보스 최초 클리어 보상")), amount,
        sprites != nullptr ? sprites->GetMoneyIcon(MoneyType::Money2) : Sprite{}, false);
  }
  // Stands outside the popup branch, so the claim is saved even when no popup can be shown.
  DataBaseRoot::SaveUserDataAll();
  AdventureLinks* links = AdventureLinks::Inst();
  if (links != nullptr && links->refreshMoneys) links->refreshMoneys();
  RefreshView();
}

// Like the two methods below, adds to `rewards` without emptying it or saving; that is left to the
// caller.
void BossStageSelectView::AddReward(AreaType area, StageLevelType level, int64_t stageIdx) {
  rules::PayBossVictory(context.Profile(), rewards, area, level, stageIdx, allStats);
}

void BossStageSelectView::PayVictories(AreaType area, StageLevelType level, int64_t stageIdx,
                                       int32_t count) {
  rules::PayVictories(context.Profile(), rewards, area, level, stageIdx, count, allStats);
}

void BossStageSelectView::AddMoney(MoneyType moneyType, BigDouble amount) {
  rules::AddMoney(context.Profile(), rewards, moneyType, amount);
}

}  // namespace bw
