#pragma once
// The boss screen of an area: the three bosses of the chosen level, each with keys that
// regenerate every 30 minutes on the server clock, the fight, the one-time first-clear
// reward, and subjugation (keys spent on instant victories paid at once).
#include <cstdint>
#include <string>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "data/StatSheet.h"
#include "engine/time/Routine.h"
#include "rules/BossKeys.h"
#include "rules/Rewards.h"
#include "rules/Subjugation.h"
#include "ui/BaseViewEscapeStatic.h"
#include "ui/ScreenContext.h"

namespace bw {

/// A back-key view; closing it reopens the area screen and stops the key timer. It is also
/// the key rules the battle and the result screen ask.
class BossStageSelectView : public BaseViewEscapeStatic<BossStageSelectView>,
                            public rules::IBossKeyRules {
 public:
  using BigDouble = Farcount::BigDouble;
  /// Key counts above this are paid by multiplication rather than one victory at a time.
  static constexpr int32_t Max_Rewards_One_By_One = rules::Max_Rewards_One_By_One;

  AreaType curSelectAreaIdx = AreaType::Forest;
  StageLevelType curSelectLevel = StageLevelType::Level1;
  int64_t curSelectStageIdx = 1;
  engine::Ref<engine::Text> nameText;
  /// One row per boss, boss 1 first: "BossButton" (with "Title"), "KeyText", "KeyTimeText",
  /// "Icon", "SubjugationButton" and "FirstRewardButton" (with "Amount").
  engine::Ref<engine::GameObject> contentRootTrans;
  engine::Ref<engine::GameObject> levelButtonsRootTrans;
  /// The subjugation panel: all bosses, this area, this area and level.
  engine::Ref<engine::GameObject> subjugationObj;
  engine::Ref<engine::Image> stageLevelBackImage;
  engine::Ref<engine::Button> subjugationButton;
  engine::Ref<engine::Button> closeButton;
  /// What the subjugation being paid gave, in the order of first gain.
  rules::Rewards rewards;
  /// The stat sheet the caps and rewards read (renewed when the screen opens).
  StatSheet allStats;
  /// The records and data the screen reads and its rules change.
  ScreenContext context;

  static constexpr BattleSystemType battleSystemType() { return BattleSystemType::Adventure; }
  static constexpr BattleModeType battleModeType() { return BattleModeType::Boss; }

  void BindLayout(LayoutBinder& binder) override;

  /// Opens on an area, renews the stats, redraws and starts the one-second key timer.
  void Open(AreaType idx);
  /// Closes the screen, reopens the area screen and stops the key timer.
  void Close() override;

  int32_t GetMaxBossKeyCount(AreaType area) override;
  void RefreshAllKeyCount() override;

  void ButtonLevelSelect(int idx);
  void ButtonStageSelect(int64_t idx);
  void ButtonSubjugationView();
  void ButtonSubjugationTypeSelectSingle(int64_t idx);
  /// 1 every area and level, 2 the shown area, 3 the shown area and level.
  void ButtonSubjugationViewTypeSelectAll(int idx);
  void ButtonGetFirstRewards(int64_t idx);
  /// Pays one boss victory into `rewards` and the profile.
  void AddReward(AreaType area, StageLevelType level, int64_t stageIdx);
  /// Pays `count` victories over one boss.
  void PayVictories(AreaType area, StageLevelType level, int64_t stageIdx, int32_t count);
  /// Triples, rounds up, records in `rewards` and adds to the profile.
  void AddMoney(MoneyType moneyType, BigDouble amount);

  void RefreshView();
  void RefreshSubjugationView();
  void RefreshKeyTime();

  /// The countdown text of a wait in ticks: minutes and seconds without leading zeros ("7:5");
  /// a wait already over reads "0:0".
  static std::string KeyTimeText(int64_t ticks);
  /// Whether the key timer is running.
  bool KeyTimerRunning() const { return keyTimerRunning_; }

 private:
  engine::Routine KeyTimer();
  void StopKeyTimer();
  engine::GameObject* Row(int64_t n) const;
  void Finish();
  void ShowHint(std::string_view key);
  rules::SubjugationContext Subjugation();
  engine::RoutineHandle keyTimer_{};
  bool keyTimerRunning_ = false;
};

}  // namespace bw
