#pragma once
// The base of the battle modes: the stage position, the per-stage enemy values and the stage
// timer shared by every mode.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "data/StatSheet.h"
#include "engine/scene/Component.h"
#include "rules/Rewards.h"

namespace bw {

class BattleView;
class EnemyBehavior;
namespace engine {
class GameObject;
}

/// One battle mode object, made once with the scene and reused by every battle of its system.
class BattleModeSystem : public engine::Component {
 public:
  static constexpr int Max_Wave_Num = 3;

  int enemyCount = 14;
  float stageTime = 30.0f;
  float elapsedTime = 0.0f;
  BattleView* battleView = nullptr;
  BattleModeType battleModeType = BattleModeType::Normal;
  AreaType areaType = AreaType::Forest;
  StageLevelType stageLevelType = StageLevelType::Level1;
  int64_t stageIdx = 1;
  AreaType startAreaType = AreaType::Forest;
  StageLevelType startStageLevelType = StageLevelType::Level1;
  int64_t startStageIdx = 1;
  Farcount::BigDouble curExp;
  Farcount::BigDouble curHp;
  Farcount::BigDouble curHpBoss;
  int curWaveNum = 1;

  virtual BattleSystemType battleSystemType() const = 0;
  /// Takes the battle controller (the scene's late start).
  virtual void LateStart();
  virtual void OnBattleInit(BattleModeType modeType, AreaType area, StageLevelType level,
                            int64_t stage) = 0;
  virtual void OnDieEnemy(EnemyBehavior& enemy) = 0;
  virtual void CalculateEnemyStats() = 0;
  virtual void RefreshStageText() = 0;
  virtual void OnBattleStep() = 0;
  virtual void OnLoadRetry() {}
  virtual void OnLoadNextStage() {}
  /// Opens the result screen as a loss.
  virtual void OnGiveUp();

  /// Stops every timed routine of the mode object.
  void OnStopRoutines() { StopAllCoroutines(); }

 protected:
  /// The last enemy of the stage or wave died.
  virtual void StageComplete() = 0;
  /// The stage or wave ran out of time.
  virtual void StageFailed() = 0;
  /// The shared stage timer: counts down while playing; at 0 it calls StageFailed. Then the
  /// time text is written.
  void StepStageTimer(float dt);
  /// The remaining time as the time text shows it ("00.00").
  static std::string FormatTime(float seconds);
  /// The shared kill rule: removes the enemy, gives the hero `curExp`, refreshes the
  /// experience bar and calls StageComplete when the last enemy died while not `End`.
  void RemoveDeadEnemy(EnemyBehavior& enemy);
  /// What the battle's rewards gained since `before` (positive gains only).
  std::map<MoneyType, Farcount::BigDouble> GainedSince(const rules::Rewards& before) const;
  /// The hero's stat sheet for this battle (empty without a hero) and one stat of it.
  const StatSheet& HeroStats() const;
  Farcount::BigDouble HeroStat(StatType statType) const;
  /// A pooled object: an inactive member of `poolName` (`reuseActive` false) or any free
  /// member (true); a new pool from `make()` when there is none yet.
  engine::GameObject* TakeFromPool(const std::string& poolName,
                                   const std::function<const engine::GameObject*()>& make,
                                   bool reuseActive);
  /// Puts the wave's map up (the old one hidden).
  void ShowMap(const std::string& poolName, const std::function<const engine::GameObject*()>& make);
  /// Adds an enemy from a pool at a random point of the enemy rectangle (y up to `yMax`),
  /// initialised with `hp` and `grade`.
  void SpawnEnemy(const std::string& poolName,
                  const std::function<const engine::GameObject*()>& make, float yMax,
                  const Farcount::BigDouble& hp, MonsterGradeType grade);
};

}  // namespace bw
