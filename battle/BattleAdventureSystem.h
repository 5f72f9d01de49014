#pragma once
// The adventure battle mode: six areas of three levels, normal stages played one after
// another and boss stages entered with keys.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "battle/BattleModeSystem.h"
#include "data/StatSheet.h"
#include "engine/Random.h"
#include "engine/time/Routine.h"
#include "rules/BossKeys.h"
#include "rules/Rewards.h"

namespace bw {

/// Where the battle goes after a clear: an area, level and stage.
struct StagePosition {
  AreaType areaType = AreaType::Forest;
  StageLevelType stageLevelType = StageLevelType::Level1;
  int64_t stageIdx = 1;
  friend bool operator==(const StagePosition&, const StagePosition&) = default;
};

/// What one finished stage gave (for tools and tests).
struct StageReport {
  bool cleared = false;
  BattleModeType battleModeType = BattleModeType::Normal;
  StagePosition position;
  float timeUsed = 0.0f;
  int64_t heroLevel = 1;
  std::map<MoneyType, Farcount::BigDouble> rewards;  // paid for this stage (after tripling)
};

/// The options of an automatic run that decide the next stage.
struct AutoRunOptions {
  bool autoRetry = false;
  bool autoAreaLimit = false;
  bool autoLevelLimit = false;
};

/// The adventure mode object.
class BattleAdventureSystem : public BattleModeSystem {
 public:
  BattleSystemType battleSystemType() const override { return BattleSystemType::Adventure; }
  void OnBattleInit(BattleModeType modeType, AreaType area, StageLevelType level,
                    int64_t stage) override;
  void OnDieEnemy(EnemyBehavior& enemy) override;
  void CalculateEnemyStats() override;
  void RefreshStageText() override;
  void OnBattleStep() override;
  void OnLoadRetry() override;
  void OnLoadNextStage() override;

  void CreateMap();
  void CreateEnemy();
  void StageComplete() override;
  void StageFailed() override;
  void AddReward();
  void LoadNextStage();
  engine::Routine LoadNextStageAction();

  /// The enemy kind of one normal enemy of stage `s` (draws from `random` where the rule says).
  static int32_t ChooseEnemyKind(BattleModeType mode, int64_t s, engine::IRandom& random);
  /// The next position after clearing the last normal stage at `cur` (the other stages simply
  /// go on to the next number); nothing when the battle ends.
  static std::optional<StagePosition> NextPositionAfterLastStage(StagePosition cur,
                                                                 StagePosition start,
                                                                 AutoRunOptions options);

  /// The current position.
  StagePosition Position() const { return {areaType, stageLevelType, stageIdx}; }

  /// The boss key rules, given by the scene that builds the battle; null: the same rules on
  /// the loaded battle progress without a stat bonus.
  rules::IBossKeyRules* bossKeyRules = nullptr;
  /// The key rules in force (`bossKeyRules` or the plain ones).
  rules::IBossKeyRules& BossKeys();
  /// Cleared and failed stages of this battle, for the tools.
  int64_t clearedStages = 0;
  int64_t failedStages = 0;
  /// Told about every cleared or failed stage.
  std::function<void(const StageReport&)> onStageEnd;

 private:
  void Report(bool cleared, const rules::Rewards& before);
  void SetPosition(StagePosition p);
  rules::BossKeyRules plainKeys_{[]() -> UserBattleDataBase& { return UserBattleDataBase::Inst(); },
                                 {}};
};

}  // namespace bw
