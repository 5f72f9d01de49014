#pragma once
// The boss rush battle mode: stage after stage of a random area with its bosses, climbing
// until a stage runs out of time, the last stage is passed or the player gives up; then the
// end popup offers the reward of the highest stage cleared for one key, or leaving.
#include <array>
#include <cstdint>
#include <functional>

#include "battle/BattleModeSystem.h"
#include "core/BigDouble.h"
#include "data/StatSheet.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

namespace bw {

/// What one finished rush stage was (for tools and tests).
struct BossRushStageReport {
  bool cleared = false;
  BossRushType bossRushType = BossRushType::Money2;
  int64_t stageIdx = 1;
  AreaType areaType = AreaType::Forest;
  float timeUsed = 0.0f;
  int64_t heroLevel = 1;
  /// What taking the reward would pay now (after tripling); nothing before a first clear.
  Farcount::BigDouble rewardIfTaken;
};

/// The boss rush mode object (both rushes; the battle mode number picks the rush).
class BattleBossRushSystem : public BattleModeSystem {
 public:
  BossRushType bossRushType = BossRushType::Money2;
  int32_t mapNumber = 1;
  std::array<int32_t, 2> enemyIdxs{1, 1};
  /// The end popup (take the reward or leave), set by the scene; none in headless battles.
  engine::Ref<engine::GameObject> bossRushEndPopup;

  BattleSystemType battleSystemType() const override { return BattleSystemType::BossRush; }
  /// The base step, then the end popup is hidden.
  void LateStart() override;
  /// Starts rush `modeType` (Normal: Money2, Boss: Money3) at stage 1; the rest is ignored.
  void OnBattleInit(BattleModeType modeType, AreaType area, StageLevelType level,
                    int64_t stage) override;
  void OnDieEnemy(EnemyBehavior& enemy) override;
  void CalculateEnemyStats() override;
  void OnBattleStep() override;
  /// The result screen's retry: home, then a new rush of the same kind from the entry screen.
  void OnLoadRetry() override;
  /// The give-up button, the back key and the end of a rush: the end popup.
  void OnGiveUp() override;
  void RefreshStageText() override;

  void SetRandomAreaAndEnemys();
  void CreateMap();
  void CreateEnemy();
  void StageComplete() override;
  void StageFailed() override;
  void LoadNextStage();
  engine::Routine LoadNextStageAction();
  /// The end popup's buttons: take the reward (true: with a stage cleared, one key spent and
  /// the highest stage cleared paid, then the result screen) or leave (false: home, nothing
  /// paid or spent).
  void ButtonBossRussEndActionSelect(bool rewarding);

  /// Whether the end popup is waiting for an answer.
  bool EndPopupShown() const { return endPopupShown_; }
  /// Starts a new rush of a kind (1 Money2, 2 Money3) when the entry screen is not in the
  /// scene; set by the scene. Empty: the battle starts the rush itself when a key is left.
  std::function<void(int)> startRush;
  /// Told when the end popup has been shown (the scene writes its texts).
  std::function<void()> onEndPopupShown;
  /// Cleared and failed stages of this object's battles, for the tools.
  int64_t clearedStages = 0;
  int64_t failedStages = 0;
  std::function<void(const BossRushStageReport&)> onStageEnd;

 private:
  void Report(bool cleared, int64_t stage);
  void ShowEndPopup(bool shown);
  bool endPopupShown_ = false;
};

}  // namespace bw
