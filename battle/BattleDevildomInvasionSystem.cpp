/*
 * Runs the invasion mode: a stage of Max_Wave_Num waves that pays out when the last one is
 * cleared. OnBattleInit and BuildWave both go through CreateMap and then CreateEnemy, which
 * refreshes the stats before it spawns. battleModeType and stageIdx steer the map, the stats, the
 * boss and the reward, so they must be set before anything is built. Retry and next stage share
 * one path that stores the selected stage before restarting.
 */
#include "battle/BattleDevildomInvasionSystem.h"

#include "battle/BattleAdventureSystem.h"
#include "battle/BattleTemplates.h"
#include "battle/BattleView.h"
#include "battle/PlayerBehavior.h"
#include "core/EnumTraits.h"
#include "data/DevildomFormulas.h"
#include "data/GameDataBase.h"
#include "engine/scene/Scene.h"
#include "rules/InvasionRewards.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw {

using Farcount::BigDouble;

namespace {
constexpr BattleSystemType Invasion = BattleSystemType::DevildomInvasion;
}

int64_t BattleDevildomInvasionSystem::bossClearCount() const {
  return UserBattleDataBase::Inst().devildomInvasionStageData().GetBossData(stageIdx).clearCount;
}

// Only boss stages pass on their stored clears; a normal stage counts as 0. The stats and the
// payout both take their count from here, so difficulty and reward stay in step.
int64_t BattleDevildomInvasionSystem::FormulaClears() const {
  return battleModeType == BattleModeType::Boss ? bossClearCount() : 0;
}

void BattleDevildomInvasionSystem::OnBattleInit(BattleModeType modeType, AreaType /*area*/,
                                                StageLevelType /*level*/, int64_t stage) {
  battleModeType = modeType;
  stageIdx = stage;
  curWaveNum = 1;
  battleView->services.Sound().PlayBgm("BossBattle", 0.4f);
  elapsedTime = stageTime;
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  PlayerBehavior& hero = *battleView->playerBehavior;
  hero.Object().SetActive(true);
  hero.InitBehavior(info.autoAttackFastDevildom, info.autoManaPotionDevildom);
  CreateMap();
  CreateEnemy();
}

void BattleDevildomInvasionSystem::BuildWave() {
  CreateMap();
  CreateEnemy();
}

void BattleDevildomInvasionSystem::CreateMap() {
  // A boss stage draws a map from 1 to 6 again for each wave, while a normal stage gets its map
  // from the stage number.
  const int32_t number = battleModeType == BattleModeType::Boss
                             ? GetScene().Random().Range(1, 7)
                             : GameDataBase::GetStageMapIdx(stageIdx);
  ShowMap(EnumName(Invasion) + "Map" + std::to_string(number),
          [&] { return battleView->templates->FindMapDevildom(Invasion, number); });
}

void BattleDevildomInvasionSystem::CalculateEnemyStats() {
  const int64_t k = FormulaClears();
  // The hero's bonus is added to 1, so a bonus of zero leaves the experience as the formula gives
  // it.
  curExp = DevildomFormulas::CalculateDevildomEnemyExp(Invasion, battleModeType, stageIdx, k) *
           (BigDouble(1.0) + HeroStat(StatType::ExpBonus) * PlayerBehavior::Percent());
  curHp = DevildomFormulas::CalculateDevildomStageEnemyHp(Invasion, battleModeType, stageIdx, k,
                                                          MonsterGradeType::Normal);
  curHpBoss = DevildomFormulas::CalculateDevildomStageEnemyHp(Invasion, battleModeType, stageIdx, k,
                                                              MonsterGradeType::Boss);
}

void BattleDevildomInvasionSystem::CreateEnemy() {
  CalculateEnemyStats();
  const std::string system = EnumName(Invasion);
  for (int i = 0; i < enemyCount; ++i) {
    // The kind is asked for anew for each enemy, through the adventure mode's own rule, so a
    // change there changes this mode too.
    const int32_t kind =
        BattleAdventureSystem::ChooseEnemyKind(battleModeType, stageIdx, GetScene().Random());
    SpawnEnemy(
        system + "Enemy" + std::to_string(kind),
        [&] { return battleView->templates->FindEnemyDevildom(Invasion, kind); },
        battleView->enemyCreateAreaMax.y, curHp, MonsterGradeType::Normal);
  }
  // The boss joins the normal enemies of the last wave rather than replacing them; its number is
  // the stage number.
  if (battleModeType == BattleModeType::Boss && curWaveNum == Max_Wave_Num) {
    SpawnEnemy(
        system + "Boss" + std::to_string(stageIdx),
        [&] { return battleView->templates->FindBossDevildom(Invasion, stageIdx); },
        battleView->enemyCreateAreaMax.y - 1.0f, curHpBoss, MonsterGradeType::Boss);
  }
  battleView->services.PowerSaving().EnableEnemySprites();
}

void BattleDevildomInvasionSystem::OnLastWaveCleared() {
  // Paying comes before recording: the payout of a boss stage reads the stored clear count, which
  // has to be the one this fight was built with.
  AddReward();
  UserBattleDataBase& progress = UserBattleDataBase::Inst();
  rules::RecordInvasionClear(progress, battleModeType, stageIdx);
  if (battleModeType == BattleModeType::Normal && refreshAllKeyCount) refreshAllKeyCount();
  battleView->OnBattleEnd(true);
}

void BattleDevildomInvasionSystem::OnWaveFailed() { battleView->OnBattleEnd(false); }

void BattleDevildomInvasionSystem::OnLoadRetry() {
  UserBattleDataBase::Inst().devildomInvasionStageData().selectStageNum = stageIdx;
  RestartStage();
}

void BattleDevildomInvasionSystem::OnLoadNextStage() {
  // Raised first, so that OnLoadRetry stores and restarts the new stage.
  stageIdx += 1;
  OnLoadRetry();
}

void BattleDevildomInvasionSystem::AddReward() {
  for (const rules::Payout& p : rules::InvasionStagePayout(
           battleModeType, stageIdx, FormulaClears(), HeroStats(), GetScene().Random())) {
    battleView->AddMoney(p.type, p.amount);
  }
  battleView->services.Display().RefreshMoneys();
}

void BattleDevildomInvasionSystem::RefreshStageText() {
  const std::string name =
      battleView->services.Localization().FindLocalizationsText(EnumName(Invasion));
  const std::string waves = std::to_string(curWaveNum) + "/" + std::to_string(Max_Wave_Num);
  battleView->services.Display().SetStageText(name + " " + std::to_string(stageIdx) + " - " +
                                              waves);
  battleView->services.Display().SetWaveText("WAVE " + waves);
  battleView->services.Display().SetBossMarkVisible(battleModeType == BattleModeType::Boss);
}

}  // namespace bw
