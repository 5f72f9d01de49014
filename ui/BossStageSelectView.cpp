#include "ui/BossStageSelectView.h"

#include <algorithm>

#include "core/AreaNumbering.h"
#include "core/EnumTraits.h"
#include "core/ServerTime.h"
#include "data/GameDataBase.h"
#include "data/StageFormulas.h"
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

void ShowHint(const char* key) {
  if (PopupView* popup = PopupView::Inst()) popup->OpenTextPopup(Translate(key));
}

void Tint(engine::Button* button, engine::Color c) {
  if (button == nullptr) return;
  if (engine::Image* image = ButtonImage(*button)) SetColor(*image, c);
}

bool IsBossNumber(int64_t n) { return n >= 1 && n <= StageFormulas::GetLastBossStageNum(); }

UserBattleDataBase::ClearStageData& BossClear(AreaType area, StageLevelType level) {
  return UserBattleDataBase::Inst().GetClearStageData(area, BattleModeType::Boss, level);
}

/// The single-precision hundredth every percentage bonus is applied with.
BigDouble Percent() { return BigDouble(0.01f); }

}  // namespace

void BossStageSelectView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<BossStageSelectView>::BindLayout(b);
  b.Component("nameText", nameText);
  b.Object("contentRootTrans", contentRootTrans);
  b.Object("levelButtonsRootTrans", levelButtonsRootTrans);
  b.Object("subjugationObj", subjugationObj);
  b.Component("stageLevelBackImage", stageLevelBackImage);
  b.Component("subjugationButton", subjugationButton);
  b.Component("closeButton", closeButton);
  engine::Ref<engine::Component> self(this);
  auto with = [self](std::function<void(BossStageSelectView&)> fn) {
    return [self, fn = std::move(fn)] {
      if (auto* v = static_cast<BossStageSelectView*>(self.Get())) fn(*v);
    };
  };
  AddClick(*closeButton, with([](BossStageSelectView& v) { v.Close(); }));
  AddClick(*subjugationButton, with([](BossStageSelectView& v) { v.ButtonSubjugationView(); }));
  ForEachChildButton(*levelButtonsRootTrans, [&](engine::Button& button, int i) {
    AddClick(button, with([i](BossStageSelectView& v) { v.ButtonLevelSelect(i + 1); }));
  });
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

engine::GameObject* BossStageSelectView::Row(int64_t n) const {
  if (!contentRootTrans || n < 1 || static_cast<size_t>(n) > contentRootTrans->ChildCount())
    return nullptr;
  return &contentRootTrans->Child(static_cast<size_t>(n - 1));
}

void BossStageSelectView::Open(AreaType idx) {
  BaseViewEscapeStatic<BossStageSelectView>::Open();
  curSelectAreaIdx = idx;
  SetText(*nameText, Translate(EnumName(idx)));
  AdventureLinks* links = AdventureLinks::Inst();
  if (links != nullptr && links->refreshAllStats) {
    allStats = links->refreshAllStats();
  } else if (GameDataBase* data = GameDataBase::Inst()) {
    allStats = data->GetAllStats();
  }
  RefreshView();
  StopKeyTimer();
  keyTimer_ = StartCoroutine(KeyTimer());
}

void BossStageSelectView::Close() {
  BaseViewEscapeStatic<BossStageSelectView>::Close();
  if (StageSelectView* area = StageSelectView::Inst()) area->Open(curSelectAreaIdx);
  StopKeyTimer();
}

engine::Routine BossStageSelectView::KeyTimer() {
  keyTimerRunning_ = true;
  while (true) {
    RefreshAllKeyCount();
    RefreshKeyTime();
    co_await engine::WaitSeconds(1.0f);
  }
}

void BossStageSelectView::StopKeyTimer() {
  if (keyTimer_) StopCoroutine(keyTimer_);
  keyTimer_ = {};
  keyTimerRunning_ = false;
}

int32_t BossStageSelectView::GetMaxBossKeyCount(AreaType area) {
  return BossKeyRules::MaxBossKeyCount(area, &allStats);
}

void BossStageSelectView::RefreshAllKeyCount() {
  BossKeyRules::RefreshAllKeyCount(UserBattleDataBase::Inst(),
                                   [this](AreaType area) { return GetMaxBossKeyCount(area); });
}

void BossStageSelectView::ButtonLevelSelect(int idx) {
  if (!IsDefined<StageLevelType>(idx)) return;
  curSelectLevel = static_cast<StageLevelType>(idx);
  RefreshView();
  RefreshKeyTime();
}

void BossStageSelectView::RefreshView() {
  ColorSystem* colors = ColorSystem::Inst();
  if (colors == nullptr) return;
  ForEachChildButton(*levelButtonsRootTrans, [&](engine::Button& button, int i) {
    Tint(&button, colors->GetToggleButtonColorBlue(static_cast<int>(curSelectLevel) == i + 1));
  });
  const std::string areaName = Translate(EnumName(curSelectAreaIdx));
  const std::string boss = Translate(LocKey("Boss"));
  auto& clear = BossClear(curSelectAreaIdx, curSelectLevel);
  for (int64_t n = 1; n <= StageFormulas::GetLastBossStageNum(); ++n) {
    engine::GameObject* row = Row(n);
    if (row == nullptr) continue;
    const int64_t level =
        StageFormulas::GetEnemyLevel(BattleModeType::Boss, curSelectAreaIdx, curSelectLevel, n);
    SetTextBelow(
        *row, "BossButton/Title",
        areaName + " " + boss + " " + std::to_string(n) + "\n(Lv." + std::to_string(level) + ")");
    if (SpriteSystem* sprites = SpriteSystem::Inst()) {
      const int64_t number = n + 3 * (static_cast<int64_t>(curSelectAreaIdx) - 1);
      if (Sprite icon = sprites->GetUIIcon("Boss_" + std::to_string(number))) {
        if (auto* image = FindBelow<engine::Image>(*row, "Icon"))
          SetSprite(*image, std::move(icon));
      }
    }
    const auto& data = clear.GetBossClearData(n);
    if (engine::GameObject* reward = row->Find("FirstRewardButton")) {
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

void BossStageSelectView::RefreshSubjugationView() {
  auto& clear = BossClear(curSelectAreaIdx, curSelectLevel);
  const bool panelOpen = subjugationObj->ActiveSelf();
  for (int64_t n = 1; n <= StageFormulas::GetLastBossStageNum(); ++n) {
    engine::GameObject* row = Row(n);
    if (row == nullptr) continue;
    if (engine::GameObject* button = row->Find("SubjugationButton")) {
      button->SetActive(clear.IsClearStage(n) && panelOpen);
    }
  }
}

std::string BossStageSelectView::KeyTimeText(int64_t ticks) {
  const int64_t seconds = std::max<int64_t>(0, ticks / DateTime::Ticks_Per_Second);
  return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

void BossStageSelectView::RefreshKeyTime() {
  ColorSystem* colors = ColorSystem::Inst();
  const int32_t cap = GetMaxBossKeyCount(curSelectAreaIdx);
  auto& clear = BossClear(curSelectAreaIdx, curSelectLevel);
  for (int64_t n = 1; n <= StageFormulas::GetLastBossStageNum(); ++n) {
    engine::GameObject* row = Row(n);
    if (row == nullptr) continue;
    const auto& data = clear.GetBossClearData(n);
    // Only beaten bosses regenerate keys, so only they count down.
    const bool counting = data.keyCount < cap && clear.IsClearStage(n);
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
  auto& clear = BossClear(curSelectAreaIdx, curSelectLevel);
  if (!clear.AllowEnterStage(idx)) {
    ShowHint(LocKey("StageHint-1"));
    return;
  }
  if (clear.GetBossClearData(idx).keyCount <= 0) {
    ShowHint(LocKey("StageHint-5"));
    return;
  }
  curSelectStageIdx = idx;
  Close();
  // The key is spent by the battle when the boss is beaten.
  AdventureLinks::EnterBattle(battleSystemType(), battleModeType(), curSelectAreaIdx,
                              curSelectLevel, idx);
}

void BossStageSelectView::ButtonSubjugationView() {
  subjugationObj->SetActive(!subjugationObj->ActiveSelf());
  RefreshSubjugationView();
}

void BossStageSelectView::ButtonSubjugationTypeSelectSingle(int64_t idx) {
  rewards.clear();
  if (!IsBossNumber(idx)) return;
  auto& clear = BossClear(curSelectAreaIdx, curSelectLevel);
  // Only a beaten boss can be subjugated (its button shows only then).
  if (!clear.IsClearStage(idx)) {
    ShowHint(LocKey("StageHint-1"));
    return;
  }
  auto& data = clear.GetBossClearData(idx);
  if (data.keyCount <= 0) {
    ShowHint(LocKey("StageHint-5"));
    return;
  }
  data.SpendKeys(1, GetMaxBossKeyCount(curSelectAreaIdx));
  AddReward(curSelectAreaIdx, curSelectLevel, idx);
  Finish(1);
}

void BossStageSelectView::ButtonSubjugationViewTypeSelectAll(int idx) {
  rewards.clear();
  std::vector<UserBattleDataBase::ClearStageData::BossClearData*> spent;
  int64_t total = 0;
  for (auto& clear : UserBattleDataBase::Inst().clearStageData) {
    if (clear.battleModeType != BattleModeType::Boss) continue;
    const bool inScope =
        (idx == 1) || (idx == 2 && clear.areaType == curSelectAreaIdx) ||
        (idx == 3 && clear.areaType == curSelectAreaIdx && clear.stageLevelType == curSelectLevel);
    if (!inScope) continue;
    for (auto& boss : clear.bossClearDatas) {
      if (!clear.IsClearStage(boss.idx)) continue;
      spent.push_back(&boss);
      const int32_t keys = std::max(0, boss.keyCount);
      PayVictories(clear.areaType, clear.stageLevelType, boss.idx, keys);
      total += keys;
    }
  }
  if (total == 0) {
    ShowHint(LocKey("StageHint-6"));
    return;
  }
  for (auto* boss : spent) {
    if (boss->keyCount >= GetMaxBossKeyCount(boss->areaType)) boss->AddKeyAddTimeByNow();
    boss->keyCount = 0;
  }
  Finish(total);
}

void BossStageSelectView::Finish(int64_t killCount) {
  UserInfoDataBase::Inst().AddAchievementCount(AchievementType::KillBossCount,
                                               BigDouble(killCount));
  AdventureLinks* links = AdventureLinks::Inst();
  if (links != nullptr && links->refreshMoneys) links->refreshMoneys();
  DataBaseRoot::SaveUserDataAll();
  RefreshView();
  RefreshKeyTime();
  if (links != nullptr && links->openResultView) {
    links->openResultView(rewards, false, battleSystemType(), true);
    return;
  }
  PopupView* popup = PopupView::Inst();
  SpriteSystem* sprites = SpriteSystem::Inst();
  if (popup == nullptr) return;
  for (const auto& [type, amount] : rewards) {
    popup->OpenItemRewardPopup(Translate(EnumName(type)), amount,
                               sprites != nullptr ? sprites->GetMoneyIcon(type) : Sprite{},
                               static_cast<int>(type) >= 100);
  }
}

void BossStageSelectView::ButtonGetFirstRewards(int64_t idx) {
  if (!IsBossNumber(idx)) return;
  auto& data = BossClear(curSelectAreaIdx, curSelectLevel).GetBossClearData(idx);
  if (data.firstRewarded != 1) return;
  data.firstRewarded = 2;
  const BigDouble amount = StageFormulas::CalculateBossFirstClearMoney2(
      BattleModeType::Boss, curSelectAreaIdx, curSelectLevel, idx);
  UserInfoDataBase::Inst().AddMoney(MoneyType::Money2, amount);
  if (PopupView* popup = PopupView::Inst()) {
    SpriteSystem* sprites = SpriteSystem::Inst();
    popup->OpenItemRewardPopup(
        Translate(LocKey("보스 최초 클리어 보상")), amount,
        sprites != nullptr ? sprites->GetMoneyIcon(MoneyType::Money2) : Sprite{}, false);
  }
  DataBaseRoot::SaveUserDataAll();
  AdventureLinks* links = AdventureLinks::Inst();
  if (links != nullptr && links->refreshMoneys) links->refreshMoneys();
  RefreshView();
}

void BossStageSelectView::AddReward(AreaType area, StageLevelType level, int64_t stageIdx) {
  auto stat = [this](StatType s) {
    auto it = allStats.find(s);
    return it != allStats.end() ? it->second : BigDouble(0.0, 0);
  };
  const BigDouble c = Percent();
  const BigDouble one(1.0);
  const BattleModeType mode = BattleModeType::Boss;
  AddMoney(MoneyType::Money1, StageFormulas::CalculateStageMoney1(mode, area, level, stageIdx) *
                                  (one + stat(StatType::Money1Bonus) * c));
  AddMoney(MoneyType::Money2, StageFormulas::CalculateStageMoney2(mode, area, level, stageIdx) *
                                  (one + stat(StatType::Money2Bonus) * c));
  AddMoney(MoneyType::Money3,
           StageFormulas::CalculateStageMoney3(mode, area, level, stageIdx) *
               (one + (stat(StatType::Money3Bonus) + stat(AreaStat(area, 4))) * c));
  AddMoney(AreaResource(area, 2 + static_cast<int>(level)),
           BigDouble(2.0) * (one + stat(AreaStat(area, 2)) * c));
}

void BossStageSelectView::PayVictories(AreaType area, StageLevelType level, int64_t stageIdx,
                                       int32_t count) {
  // One reward per key; a damaged save holding an absurd key count is paid in one step.
  if (count <= Max_Rewards_One_By_One) {
    for (int32_t k = 0; k < count; ++k) AddReward(area, level, stageIdx);
    return;
  }
  const auto before = rewards;
  rewards.clear();
  AddReward(area, level, stageIdx);  // the first victory, paid as usual
  const auto one = rewards;
  rewards = before;
  for (const auto& [type, paid] : one) {
    const BigDouble all = paid * BigDouble(static_cast<double>(count));
    auto [it, added] = rewards.try_emplace(type, all);
    if (!added) it->second += all;
    UserInfoDataBase::Inst().AddMoney(type, paid * BigDouble(static_cast<double>(count - 1)));
  }
}

void BossStageSelectView::AddMoney(MoneyType moneyType, BigDouble amount) {
  const BigDouble paid = BigDouble::Ceiling(amount * BigDouble(3.0));
  auto [it, added] = rewards.try_emplace(moneyType, paid);
  if (!added) it->second += paid;
  UserInfoDataBase::Inst().AddMoney(moneyType, paid);
}

}  // namespace bw
