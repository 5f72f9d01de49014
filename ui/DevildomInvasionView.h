#pragma once
// The Devildom invasion entry: the stage chosen for the next attempt with its enemy level,
// the best stage reached, the magic-power bonuses of stage and boss progress, the three
// bosses with their clear counts, the keys (a key every 30 minutes up to 8) with the
// countdown, the battle settings, the ranking and subjugation.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "data/StatSheet.h"
#include "engine/time/Routine.h"
#include "rules/Rewards.h"
#include "ui/BaseViewEscapeStatic.h"
#include "ui/ScreenContext.h"

namespace bw {

/// A back-key view, opened from the home screen once 50 Mine stages are cleared.
class DevildomInvasionView : public BaseViewEscapeStatic<DevildomInvasionView> {
 public:
  /// The notice of the ranking button: the game has no games service yet.
  static constexpr const char* Rank_Notice_Key = "InvasionRankNotice";

  engine::Ref<engine::Text> normalMPowerText, bossMPowerText;
  engine::Ref<engine::Text> normalHighStageNumText;
  engine::Ref<engine::Text> normalStageNumText, normalStageLevelText;
  engine::Ref<engine::Text> normalKeyCountText, normalKeyAddTimeText;
  /// One title per boss, boss 1 first (the "Title" texts of the boss buttons).
  std::vector<engine::Text*> bossNameTexts;
  /// What the subjugation being paid gave.
  rules::Rewards rewards;
  int32_t maxKeyCount = 0;
  engine::Ref<engine::GameObject> battleSettingPopup;
  engine::Ref<engine::GameObject> bossRootTrans;
  /// The panel holding every button of the screen.
  engine::Ref<engine::GameObject> panelRootTrans;
  engine::Ref<engine::Button> closeButton;
  /// The stat sheet the rewards read (renewed when the screen opens).
  StatSheet allStats;
  ScreenContext context;

  static constexpr BattleSystemType battleSystemType() {
    return BattleSystemType::DevildomInvasion;
  }

  void BindLayout(LayoutBinder& binder) override;

  /// Refused with "InvasionHint-6" before 50 Mine stages; else opens, renews the stats,
  /// redraws, restarts the key timer and, until the first clear, explains the mode.
  void Open() override;
  /// Closes the screen and stops the key timer.
  void Close() override;

  void ButtonLeft();
  void ButtonRight();
  void ButtonNormalBattleStart();
  void ButtonBossStageSelect(int64_t idx);
  /// Signs in to the games service, or posts the scores and shows the invasion's leaderboard
  /// (through showRank, set where the games service is built; without it a notice).
  void ButtonShowRank();
  std::function<void()> showRank;
  void ButtonInfo();
  void ButtonShowBattleSetting();
  void ButtonAutoPotion();
  void ButtonAttackSpeed(bool fast);
  void RefreshAutoOptionView();
  /// 1: one key, 2: every key, each paying the best stage's reward.
  void ButtonSubjugationViewTypeSelectAll(int idx);

  /// Pays one clear of invasion stage `stageIdx` into `rewards` and the profile.
  void AddReward(int64_t stageIdx);
  /// Triples, rounds up, records in `rewards` and adds to the profile.
  void AddMoney(MoneyType moneyType, const Farcount::BigDouble& amount);

  void RefreshView();
  void RefreshAllKeyCount();
  void RefreshKeyTime();
  bool KeyTimerRunning() const { return keyTimerRunning_; }

 private:
  engine::Routine KeyTimer();
  void StopKeyTimer();
  void ShowHint(std::string_view key);
  engine::Button* Find(const std::string& name) const;
  engine::RoutineHandle keyTimer_{};
  bool keyTimerRunning_ = false;
};

}  // namespace bw
