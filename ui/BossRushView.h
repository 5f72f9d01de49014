#pragma once
// The boss rush screen: the Money2 rush and the Money3 rush, each with its best stage, the
// reward one key pays, its keys (a key every 8 hours on the server clock, counted down while
// the screen is open), the battle start and subjugation of all its keys; and the rush's
// battle settings.
#include <cstdint>
#include <string>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "data/StatSheet.h"
#include "engine/time/Routine.h"
#include "rules/Rewards.h"
#include "ui/BaseViewEscapeStatic.h"
#include "ui/ScreenContext.h"

namespace bw {

/// A back-key view; closing it stops the key timer and reopens no other screen.
class BossRushView : public BaseViewEscapeStatic<BossRushView> {
 public:
  using BigDouble = Farcount::BigDouble;

  // The Money2 rush.
  engine::Ref<engine::Text> highStageNumText;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::Text> keyCountText;
  engine::Ref<engine::Text> keyAddTimeText;
  // The Money3 rush.
  engine::Ref<engine::Text> highStageNumText2;
  engine::Ref<engine::Text> rewardText2;
  engine::Ref<engine::Text> keyCountText2;
  engine::Ref<engine::Text> keyAddTimeText2;
  /// The battle settings: automatic potion, attack speed.
  engine::Ref<engine::GameObject> battleSettingPopup;
  engine::Ref<engine::Button> battleSettingButton;
  engine::Ref<engine::Button> autoPotionButton;
  engine::Ref<engine::Button> attackSpeedNormalButton;
  engine::Ref<engine::Button> attackSpeedFastButton;
  engine::Ref<engine::Button> battleStartButton, battleStartButton2;
  engine::Ref<engine::Button> subjugationButton, subjugationButton2;
  engine::Ref<engine::Button> infoButton;
  engine::Ref<engine::Button> closeButton;
  /// What the subjugation being paid gave, in the order of first gain.
  rules::Rewards rewards;
  /// The stat sheet the rewards read (renewed when the screen opens).
  StatSheet allStats;
  ScreenContext context;

  static constexpr BattleSystemType battleSystemType() { return BattleSystemType::BossRush; }
  /// The key cap of either rush (3).
  static int32_t maxKeyCount();

  void BindLayout(LayoutBinder& binder) override;

  /// Opens after 50 normal stages of Ruins level 1 ("BossRushHint-1" before), renews the
  /// stats, redraws and restarts the one-second key timer; explains the mode until the first
  /// Money2 rush stage is cleared.
  void Open() override;
  /// Closes the screen and stops the key timer.
  void Close() override;

  /// Starts rush 1 (Money2) or 2 (Money3) at stage 1 when it holds a key ("StageHint-5").
  void ButtonBattleStart(int idx);
  void ButtonShowBattleSetting();
  void ButtonAutoPotion();
  void ButtonAttackSpeed(bool fast);
  void RefreshAutoOptionView();
  void ButtonInfo();
  /// Spends every key of rush 1 (Money2) or 2 (Money3) on the reward of its best stage.
  void ButtonSubjugationViewTypeSelectAll(int idx);
  /// Pays one reward of `stageIdx` of rush 1 (Money2) or another (Money3) into `rewards`.
  void AddReward(int rushType, int64_t stageIdx);
  /// Triples, rounds up, records in `rewards` and adds to the profile.
  void AddMoney(MoneyType moneyType, BigDouble amount);
  void RefreshView();
  void RefreshAllKeyCount();
  void RefreshKeyTime();

  bool KeyTimerRunning() const { return keyTimerRunning_; }

 private:
  engine::Routine KeyTimer();
  void StopKeyTimer();
  void ShowHint(std::string_view key);
  engine::RoutineHandle keyTimer_{};
  bool keyTimerRunning_ = false;
};

}  // namespace bw
