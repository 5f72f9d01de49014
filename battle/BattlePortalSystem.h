#pragma once
// The portal (dimension) battles: stages of three waves, each stage on a random area and map
// with a random pair of enemy kinds. Kills raise the portal level instead of the hero's, the
// mana costs follow the anti-dimension rule, and clears pay the portal currencies. `Normal`
// stages chain by themselves (auto retry restarts a timed-out battle at its first stage, the
// stage limit repeats that stage); a `Boss` stage is one stage behind a portal boss key.
#include <array>
#include <cstdint>
#include <functional>

#include "battle/BattleWaveModeSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

namespace bw {

class BattlePortalSystem : public BattleWaveModeSystem {
 public:
  /// The map of the stage's area (1 to 6), the stage's two enemy kinds (1 to 6 each) and its
  /// boss (1 to 3), drawn anew for every stage, retry and next.
  int mapNumber = 1;
  std::array<int, 2> enemyIdxs{1, 1};
  int bossIdx = 1;
  /// Normal stages cleared and time-outs restarted by this object, for the tools.
  int64_t chainedStages = 0;
  int64_t restartedStages = 0;
  /// Called when a won boss stage has counted the keys (the boss screen's key refresh).
  std::function<void()> refreshAllKeyCount;
  /// The rift shown (restarted) whenever a wave's enemies are created; drawing only.
  engine::Ref<engine::GameObject> riftEffect;

  BattleSystemType battleSystemType() const override { return BattleSystemType::Portal; }
  void OnBattleInit(BattleModeType modeType, AreaType area, StageLevelType level,
                    int64_t stage) override;
  void OnDieEnemy(EnemyBehavior& enemy) override;
  void CalculateEnemyStats() override;
  void RefreshStageText() override;
  void OnLoadRetry() override;
  void OnLoadNextStage() override;

  void SetRandomAreaAndEnemys();
  void CreateMap();
  void CreateEnemy();
  void AddReward();
  /// Starts the next-stage routine: after a second it saves, then builds the next stage.
  void LoadNextStage();
  engine::Routine LoadNextStageAction();

 protected:
  void BuildWave() override;
  void OnLastWaveCleared() override;
  void OnWaveFailed() override;
  /// Waves of a stage follow each other without a save.
  bool SavesBetweenWaves() const override { return false; }

 private:
  /// Opens the rift at the enemies' side (no random draw, no simulated state).
  void ShowRift();
  /// The new stage's mana costs and skill icons.
  void RefreshMps();
  /// The stage the next-stage routine builds (the cleared one stays in `stageIdx` until then,
  /// so the reports name it).
  int64_t nextStageIdx_ = 0;
};

}  // namespace bw
