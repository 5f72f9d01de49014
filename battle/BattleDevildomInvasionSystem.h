#pragma once
// The Devildom invasion: endless numbered stages of three waves. A `Normal` stage spends a
// key when it is won and moves the chosen stage on after a first clear; a `Boss` stage adds
// boss `stageIdx` to the third wave, spends no key and counts the boss's clears, each making
// the next fight of that boss harder. Rewards are paid once, after the third wave.
#include <cstdint>

#include "battle/BattleWaveModeSystem.h"

namespace bw {

class BattleDevildomInvasionSystem : public BattleWaveModeSystem {
 public:
  BattleSystemType battleSystemType() const override { return BattleSystemType::DevildomInvasion; }
  void OnBattleInit(BattleModeType modeType, AreaType area, StageLevelType level,
                    int64_t stage) override;
  void CalculateEnemyStats() override;
  void RefreshStageText() override;
  void OnLoadRetry() override;
  void OnLoadNextStage() override;

  void CreateMap();
  void CreateEnemy();
  void AddReward();

  /// The clears of boss `stageIdx` (0 in `Normal` mode, where it plays no part).
  int64_t bossClearCount() const;
  /// Called when a `Normal` clear has counted the keys (the entry screen's key refresh).
  std::function<void()> refreshAllKeyCount;

 protected:
  void BuildWave() override;
  void OnLastWaveCleared() override;
  void OnWaveFailed() override;

 private:
  /// `bossClearCount()` in `Boss` mode, else 0: the k of the formulas.
  int64_t FormulaClears() const;
};

}  // namespace bw
