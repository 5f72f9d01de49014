/*
 * Runs portal battles, in which random draws choose the area, map, enemy kinds and boss of a
 * stage. CreateEnemy computes the stage's values and fills the enemy list, and OnDieEnemy empties
 * it again, paying portal experience. After the last wave a `Boss` battle ends, while a `Normal`
 * one records the clear and goes straight on to another stage. That step, like the automatic
 * restart after a failure, passes its target through `nextStageIdx_` to the LoadNextStageAction
 * coroutine.
 */
#include "battle/BattlePortalSystem.h"

#include <algorithm>

#include "battle/BattleTemplates.h"
#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "core/EnumTraits.h"
#include "data/PortalStageFormulas.h"
#include "engine/scene/Scene.h"
#include "rules/PortalRewards.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw {

using Farcount::BigDouble;

namespace {
// Used for both the area and the map number. The draws go from 1 to the count, hence the `+ 1` on
// the exclusive upper bound.
constexpr int Area_Count = 6;
constexpr int Kind_Count = 6;
constexpr int Boss_Count = 3;
}  // namespace

// The hero is activated and initialised before CreateEnemy, whose CalculateEnemyStats reads the
// hero's ExpBonus. `startStageIdx` keeps the entry stage, to which an automatic restart returns.
void BattlePortalSystem::OnBattleInit(BattleModeType modeType, AreaType /*area*/,
                                      StageLevelType /*level*/, int64_t stage) {
  battleModeType = modeType;
  stageIdx = stage;
  startStageIdx = stage;
  curWaveNum = 1;
  battleView->services.Sound().PlayBgm(
      modeType == BattleModeType::Boss ? "BossBattle" : "NormalBattle", 0.4f);
  elapsedTime = stageTime;
  UserBattleDataBase& progress = UserBattleDataBase::Inst();
  PlayerBehavior& hero = *battleView->playerBehavior;
  hero.Object().SetActive(true);
  hero.InitBehavior(progress.pFastSpeed, progress.pAutoPotion);
  SetRandomAreaAndEnemys();
  CreateMap();
  CreateEnemy();
}

// The two kinds are drawn independently, so both can be the same and the stage then has a single
// kind of enemy.
void BattlePortalSystem::SetRandomAreaAndEnemys() {
  engine::IRandom& random = GetScene().Random();
  areaType = static_cast<AreaType>(random.Range(1, Area_Count + 1));
  mapNumber = random.Range(1, Area_Count + 1);
  enemyIdxs[0] = random.Range(1, Kind_Count + 1);
  enemyIdxs[1] = random.Range(1, Kind_Count + 1);
  bossIdx = random.Range(1, Boss_Count + 1);
}

// Draws nothing new: the map, the two kinds and the boss stay as SetRandomAreaAndEnemys left them.
void BattlePortalSystem::BuildWave() {
  CreateMap();
  CreateEnemy();
}

// The pool name joins area and number, so area name "Forest" with map 2 gives "ForestMap2" and
// each map has its own pool.
void BattlePortalSystem::CreateMap() {
  ShowMap(EnumName(areaType) + "Map" + std::to_string(mapNumber),
          [&] { return battleView->templates->FindMap(areaType, mapNumber); });
}

// `curExp` is fixed here, so a level-up in the middle of a wave does not change what the remaining
// enemies pay until the next call.
void BattlePortalSystem::CalculateEnemyStats() {
  curExp = PortalStageFormulas::CalculatePortalEnemyExp(battleModeType, stageIdx) *
           (BigDouble(1.0) + HeroStat(StatType::ExpBonus) * PlayerBehavior::Percent());
  curHp = PortalStageFormulas::CalculatePortalStageEnemyHp(battleModeType, stageIdx,
                                                           MonsterGradeType::Normal);
  curHpBoss = PortalStageFormulas::CalculatePortalStageEnemyHp(battleModeType, stageIdx,
                                                               MonsterGradeType::Boss);
}

void BattlePortalSystem::CreateEnemy() {
  CalculateEnemyStats();
  const std::string area = EnumName(areaType);
  engine::IRandom& random = GetScene().Random();
  for (int i = 0; i < enemyCount; ++i) {
    // Draws 0 or 1, so each enemy is one of the stage's two kinds.
    const int kind = enemyIdxs[static_cast<size_t>(random.Range(0, 2))];
    SpawnEnemy(
        area + "Enemy" + std::to_string(kind),
        [&] { return battleView->templates->FindEnemy(areaType, kind); },
        battleView->enemyCreateAreaMax.y, curHp, MonsterGradeType::Normal);
  }
  // The boss comes on top of the normal enemies: with `enemyCount` at 14, the third wave of a
  // `Boss` stage has 15. Its area ends 1 unit lower at the top.
  if (battleModeType == BattleModeType::Boss && curWaveNum == Max_Wave_Num) {
    SpawnEnemy(
        area + "Boss" + std::to_string(bossIdx),
        [&] { return battleView->templates->FindBoss(areaType, bossIdx); },
        battleView->enemyCreateAreaMax.y - 1.0f, curHpBoss, MonsterGradeType::Boss);
  }
  battleView->services.PowerSaving().EnableEnemySprites();
  ShowRift();
}

void BattlePortalSystem::ShowRift() {
  if (engine::GameObject* rift = riftEffect.Get()) {
    rift->SetActive(false);  // shown again from its first frame
    rift->SetActive(true);
  }
  battleView->services.Display().ShowRiftEffect();
}

// Follows RemoveDeadEnemy but pays portal experience instead of player experience. The payment
// again comes before StageComplete, so the last kill counts first.
void BattlePortalSystem::OnDieEnemy(EnemyBehavior& enemy) {
  auto& list = battleView->enemys;
  list.erase(std::remove(list.begin(), list.end(), &enemy), list.end());
  // A portal level-up recomputes the hero's stats and mana costs at once.
  battleView->playerBehavior->AddPLevelExp(curExp);
  battleView->RefreshExpBar();
  if (list.empty() && battleView->battleState != BattleStateType::End) StageComplete();
}

// The payout depends on `areaType`, so it must be taken before the next stage draws a new area.
void BattlePortalSystem::AddReward() {
  for (const rules::Payout& p : rules::PortalStagePayout(battleModeType, stageIdx, areaType,
                                                         HeroStats(), GetScene().Random())) {
    battleView->AddMoney(p.type, p.amount);
  }
}

void BattlePortalSystem::OnLastWaveCleared() {
  AddReward();
  UserBattleDataBase& progress = UserBattleDataBase::Inst();
  // The clear is recorded before the key count and money displays are refreshed, so that they can
  // show the new values, and the battle ends last.
  if (battleModeType == BattleModeType::Boss) {
    rules::ClearPortalBossStage(progress, stageIdx);
    if (refreshAllKeyCount) refreshAllKeyCount();
    battleView->services.Display().RefreshMoneys();
    battleView->OnBattleEnd(true);
    return;
  }
  // Copied after AddReward and before the clear, so the difference below holds just what the clear
  // itself adds to Money4.
  const bool hadMoney4 = battleView->rewards.Find(MoneyType::Money4) != nullptr;
  const BigDouble money4Before =
      hadMoney4 ? *battleView->rewards.Find(MoneyType::Money4) : BigDouble(0.0, 0);
  nextStageIdx_ = rules::ClearPortalNormalStage(progress, UserInfoDataBase::Inst(),
                                                battleView->rewards, stageIdx, startStageIdx,
                                                {progress.pAutoRetry, progress.pLimitStage});
  // With 30 before and 45 after, an effect of 15 is queued; no gain queues nothing.
  if (const BigDouble* m4 = battleView->rewards.Find(MoneyType::Money4); m4 && *m4 > money4Before)
    battleView->moneyEffectDatas.push_back({MoneyType::Money4, *m4 - money4Before});
  ++chainedStages;
  battleView->services.Display().RefreshMoneys();
  LoadNextStage();
}

// With automatic retry on, a `Normal` run entered at stage 5 that fails at stage 8 starts again at
// 5. The survivors are cleared first, because CreateEnemy adds to the list and they would
// otherwise join the next stage.
void BattlePortalSystem::OnWaveFailed() {
  const UserBattleDataBase& progress = UserBattleDataBase::Inst();
  if (battleModeType == BattleModeType::Boss || !progress.pAutoRetry) {
    battleView->OnBattleEnd(false);
    return;
  }
  nextStageIdx_ = startStageIdx;
  ++restartedStages;
  battleView->ClearEnemys();
  LoadNextStage();
}

// `nextStageIdx_` must be set before this call, as the coroutine reads it after its waits.
void BattlePortalSystem::LoadNextStage() { StartCoroutine(LoadNextStageAction()); }

// The hero's costs are renewed first because the icons print them as a share of the maximum mana.
void BattlePortalSystem::RefreshMps() {
  battleView->playerBehavior->RefreshMps();
  battleView->services.Display().RefreshSkillIcons();
}

// Saves the finished stage's results before anything of the new one is set. OnStopRoutines can end
// it at either wait, leaving `stageIdx` unchanged.
engine::Routine BattlePortalSystem::LoadNextStageAction() {
  co_await engine::WaitSeconds(1.0f);
  battleView->SaveUserDataAll();
  co_await engine::WaitFrame();
  // The index and wave number must be in place before CreateEnemy, which derives health,
  // experience and the boss's presence from them.
  stageIdx = nextStageIdx_;
  curWaveNum = 1;
  elapsedTime = stageTime;
  SetRandomAreaAndEnemys();
  CreateMap();
  CreateEnemy();
  RefreshStageText();
  battleView->ResetManaPotion();
  battleView->playerBehavior->RecoveryMPFull();
  RefreshMps();
  // Set last, since StepStageTimer counts only in `Play` and the new enemies are standing by then.
  battleView->battleState = BattleStateType::Play;
}

// Stores the stage as the selected boss stage and draws a new area and enemies before the restart,
// so a retry need not look like the failed attempt.
void BattlePortalSystem::OnLoadRetry() {
  UserBattleDataBase::Inst().portalBossStageData().selectStageNum = stageIdx;
  SetRandomAreaAndEnemys();
  RestartStage();
  RefreshMps();
}

// Raises the index first, so OnLoadRetry stores the new stage: after stage 7 the selection becomes
// 8.
void BattlePortalSystem::OnLoadNextStage() {
  stageIdx += 1;
  OnLoadRetry();
}

// Stage 12 in wave 2 reads as the localized name followed by " 12 - 2/3", and the wave text as
// "WAVE 2/3".
void BattlePortalSystem::RefreshStageText() {
  const std::string name =
      battleView->services.Localization().FindLocalizationsText(EnumName(BattleSystemType::Portal));
  const std::string waves = std::to_string(curWaveNum) + "/" + std::to_string(Max_Wave_Num);
  battleView->services.Display().SetStageText(name + " " + std::to_string(stageIdx) + " - " +
                                              waves);
  battleView->services.Display().SetWaveText("WAVE " + waves);
  battleView->services.Display().SetBossMarkVisible(battleModeType == BattleModeType::Boss);
}

}  // namespace bw
