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

const StatSheet& BattleWaveModeSystem::HeroStats() const {
  static const StatSheet none;
  return battleView->playerBehavior != nullptr ? battleView->playerBehavior->allStats : none;
}

BigDouble BattleWaveModeSystem::HeroStat(StatType statType) const {
  return battleView->playerBehavior != nullptr ? battleView->playerBehavior->Stat(statType)
                                               : BigDouble(0.0, 0);
}

void BattleWaveModeSystem::OnDieEnemy(EnemyBehavior& enemy) {
  auto& list = battleView->enemys;
  list.erase(std::remove(list.begin(), list.end(), &enemy), list.end());
  battleView->playerBehavior->AddExp(curExp);
  battleView->RefreshExpBar();
  if (list.empty() && battleView->battleState != BattleStateType::End) StageComplete();
}

void BattleWaveModeSystem::OnBattleStep() { StepStageTimer(GetScene().Clock().DeltaTime()); }

void BattleWaveModeSystem::Report(bool cleared, int wave, const rules::Rewards& before) {
  ++(cleared ? clearedWaves : failedWaves);
  if (!onWaveEnd) return;
  WaveReport r;
  r.cleared = cleared;
  r.battleModeType = battleModeType;
  r.stageIdx = stageIdx;
  r.wave = wave;
  r.timeUsed = stageTime - elapsedTime;
  r.heroLevel = UserInfoDataBase::Inst().level;
  for (const auto& [type, total] : battleView->rewards) {
    const BigDouble* had = before.Find(type);
    const BigDouble gained = had == nullptr ? total : total - *had;
    if (gained > BigDouble(0.0, 0)) r.rewards[type] = gained;
  }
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
  battleView->ClearEnemys();
  BuildWave();
  RefreshStageText();
  battleView->ResetManaPotion();
  battleView->playerBehavior->RecoveryMPFull();
  battleView->rewards.clear();
  battleView->battlePlaying = true;
  battleView->battleState = BattleStateType::Play;
}

engine::GameObject* BattleWaveModeSystem::TakeFromPool(
    const std::string& poolName, const std::function<const engine::GameObject*()>& make,
    bool reuseActive) {
  ObjectPool& pool = *ObjectPool::Inst();
  engine::GameObject* obj =
      reuseActive ? pool.GetObjIfEmptyToCreate(poolName) : pool.GetInactiveObj(poolName);
  if (obj == nullptr && (!reuseActive || !pool.ContainsKey(poolName))) {
    if (const engine::GameObject* t = make()) {
      obj = &GetScene().Instantiate(*t);
      pool.CreatePool(poolName, *obj);
      obj->SetActive(true);
    }
  }
  return obj;
}

void BattleWaveModeSystem::ShowMap(const std::string& poolName,
                                   const std::function<const engine::GameObject*()>& make) {
  if (engine::GameObject* old = battleView->mapObj.Get()) old->SetActive(false);
  engine::GameObject* map = TakeFromPool(poolName, make, false);
  if (map != nullptr) map->SetActive(true);
  battleView->mapObj = map;
  battleView->services.PowerSaving().EnableMapSprites();
}

void BattleWaveModeSystem::SpawnEnemy(const std::string& poolName,
                                      const std::function<const engine::GameObject*()>& make,
                                      float yMax, const BigDouble& hp, MonsterGradeType grade) {
  engine::GameObject* obj = TakeFromPool(poolName, make, true);
  if (obj == nullptr) return;
  engine::IRandom& random = GetScene().Random();
  const float x = random.Range(battleView->enemyCreateAreaMin.x, battleView->enemyCreateAreaMax.x);
  const float y = random.Range(battleView->enemyCreateAreaMin.y, yMax);
  obj->GetTransform().SetPosition({x, y, 0.0f});
  auto* enemy = obj->GetComponent<EnemyBehavior>();
  if (enemy == nullptr) return;
  enemy->OnInitCharacter(hp, grade);
  battleView->enemys.push_back(enemy);
}

}  // namespace bw
