/*
 * Plays a stage as a series of numbered waves against a clock. Clearing a wave loads the next
 * after a short pause, or calls OnLastWaveCleared once Max_Wave_Num is passed; a failure goes to
 * OnWaveFailed. battleState is End between waves and returns to Play only when the new wave
 * stands.
 */
#include "battle/BattleWaveModeSystem.h"

#include <algorithm>

#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "engine/scene/Scene.h"
#include "save/UserInfoDataBase.h"
#include "ui/ObjectPool.h"

namespace bw {

using Farcount::BigDouble;

void BattleWaveModeSystem::OnDieEnemy(EnemyBehavior& enemy) { RemoveDeadEnemy(enemy); }

void BattleWaveModeSystem::OnBattleStep() { StepStageTimer(GetScene().Clock().DeltaTime()); }

void BattleWaveModeSystem::Report(bool cleared, int wave, const rules::Rewards& before) {
  ++(cleared ? clearedWaves : failedWaves);
  if (!onWaveEnd) return;
  WaveReport r;
  r.cleared = cleared;
  r.battleModeType = battleModeType;
  r.stageIdx = stageIdx;
  r.wave = wave;
  // elapsedTime holds the time left, starting at stageTime: with 60 and 45 left, 15 were used.
  r.timeUsed = stageTime - elapsedTime;
  r.heroLevel = UserInfoDataBase::Inst().level;
  r.rewards = GainedSince(before);
  onWaveEnd(r);
}

void BattleWaveModeSystem::StageComplete() {
  battleView->battleState = BattleStateType::End;
  const int wave = curWaveNum;
  curWaveNum += 1;
  if (curWaveNum <= Max_Wave_Num) {
    Report(true, wave, battleView->rewards);
    LoadNextWave();
    return;
  }
  // Copied before OnLastWaveCleared, so rewards added there count as gained in the report.
  const rules::Rewards before = battleView->rewards;
  ++clearedStages;
  OnLastWaveCleared();
  Report(true, wave, before);
}

void BattleWaveModeSystem::StageFailed() {
  battleView->battleState = BattleStateType::End;
  ++failedStages;
  Report(false, curWaveNum, battleView->rewards);
  OnWaveFailed();
}

void BattleWaveModeSystem::LoadNextWave() { StartCoroutine(LoadNextWaveAction()); }

engine::Routine BattleWaveModeSystem::LoadNextWaveAction() {
  co_await engine::WaitSeconds(1.0f);
  if (SavesBetweenWaves()) {
    battleView->SaveUserDataAll();
    // Lets a frame pass between saving and building the wave.
    co_await engine::WaitFrame();
  }
  elapsedTime = stageTime;
  BuildWave();
  RefreshStageText();
  battleView->battleState = BattleStateType::Play;
}

void BattleWaveModeSystem::RestartStage() {
  curWaveNum = 1;
  elapsedTime = stageTime;
  // The old enemies must go before BuildWave, or the new wave would be cleared with them.
  battleView->ClearEnemys();
  BuildWave();
  RefreshStageText();
  battleView->ResetManaPotion();
  battleView->playerBehavior->RecoveryMPFull();
  battleView->rewards.clear();
  battleView->battlePlaying = true;
  battleView->battleState = BattleStateType::Play;
}

}  // namespace bw
