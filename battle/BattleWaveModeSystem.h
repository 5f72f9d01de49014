#pragma once
// The base of the modes whose stages are fought in `Max_Wave_Num` waves, each with its own
// time limit: a cleared wave leads to the next after a second, the last one ends the stage;
// the mana and the potion carry over between the waves of a stage.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "battle/BattleModeSystem.h"
#include "core/BigDouble.h"
#include "data/StatSheet.h"
#include "engine/time/Routine.h"
#include "rules/Rewards.h"

namespace bw {

namespace engine {
class GameObject;
}

/// What one finished wave gave (for tools and tests).
struct WaveReport {
  bool cleared = false;
  BattleModeType battleModeType = BattleModeType::Normal;
  int64_t stageIdx = 1;
  int wave = 1;
  float timeUsed = 0.0f;
  int64_t heroLevel = 1;
  std::map<MoneyType, Farcount::BigDouble> rewards;  // paid for this wave (after tripling)
};

/// A mode of three-wave stages. The mode builds a wave (`BuildWave`) and decides what the
/// last cleared wave and a time-out lead to.
class BattleWaveModeSystem : public BattleModeSystem {
 public:
  void OnDieEnemy(EnemyBehavior& enemy) override;
  void OnBattleStep() override;

  /// Cleared and failed waves and stages of this object, for the tools.
  int64_t clearedWaves = 0;
  int64_t failedWaves = 0;
  int64_t clearedStages = 0;
  int64_t failedStages = 0;
  /// Told about every cleared or failed wave.
  std::function<void(const WaveReport&)> onWaveEnd;

  void StageComplete() override;
  void StageFailed() override;
  /// Starts the next-wave routine.
  void LoadNextWave();
  engine::Routine LoadNextWaveAction();

 protected:
  /// Places the map and the enemies of the current wave.
  virtual void BuildWave() = 0;
  /// All waves are cleared (the state is `End`, `curWaveNum` is past the last wave).
  virtual void OnLastWaveCleared() = 0;
  /// The wave ran out of time (the state is `End`).
  virtual void OnWaveFailed() = 0;
  /// Whether the next-wave routine saves all records and waits a frame after its second.
  virtual bool SavesBetweenWaves() const { return true; }

  /// Plays the current stage again from wave 1: a fresh timer, wave and display, the potion
  /// back, full mana, the battle's rewards emptied (the result screen's retry and next).
  void RestartStage();

 private:
  void Report(bool cleared, int wave, const rules::Rewards& before);
};

}  // namespace bw
