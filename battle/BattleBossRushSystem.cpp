/*
 * Runs a climb of stages in which clearing one loads the next and a failure ends the rush.
 * OnBattleInit and LoadNextStageAction both draw the area, map and enemy kinds first, since
 * CreateMap and CreateEnemy read them. StageComplete moves stageIdx on, and StageFailed leads
 * through the view's give-up to the end popup. There the player's answer, taken once per showing,
 * decides between a payout and going home. Outside StageComplete, stageIdx is the stage being
 * fought, so the highest one cleared is one below it.
 */
#include "battle/BattleBossRushSystem.h"

#include "battle/BattleTemplates.h"
#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "core/EnumTraits.h"
#include "data/BossRushFormulas.h"
#include "data/StageFormulas.h"
#include "engine/scene/Scene.h"
#include "rules/BossRushKeys.h"
#include "rules/BossRushRewards.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw {

using Farcount::BigDouble;

void BattleBossRushSystem::LateStart() {
  BattleModeSystem::LateStart();
  ShowEndPopup(false);
}

void BattleBossRushSystem::ShowEndPopup(bool shown) {
  // The flag is kept apart from the popup object, so the answer logic works even when the scene
  // has set no popup.
  endPopupShown_ = shown;
  if (engine::GameObject* popup = bossRushEndPopup.Get()) popup->SetActive(shown);
}

void BattleBossRushSystem::OnBattleInit(BattleModeType modeType, AreaType /*area*/,
                                        StageLevelType /*level*/, int64_t /*stage*/) {
  battleModeType = modeType;
  stageIdx = 1;
  curWaveNum = 1;
  bossRushType = rules::BossRushTypeOf(modeType);
  ShowEndPopup(false);
  battleView->services.Sound().PlayBgm("BossBattle", 0.4f);
  // elapsedTime holds the time left, not the time gone: it is filled here, and Report subtracts it
  // from stageTime.
  elapsedTime = stageTime;
  const UserBattleDataBase& progress = UserBattleDataBase::Inst();
  PlayerBehavior& hero = *battleView->playerBehavior;
  hero.Object().SetActive(true);
  hero.InitBehavior(progress.bRushFastSpeed, progress.bRushAutoPotion);
  SetRandomAreaAndEnemys();
  CreateMap();
  CreateEnemy();
}

void BattleBossRushSystem::SetRandomAreaAndEnemys() {
  engine::IRandom& random = GetScene().Random();
  areaType = static_cast<AreaType>(random.Range(1, 7));
  mapNumber = random.Range(1, 7);
  enemyIdxs[0] = random.Range(1, 7);
  // The second draw may equal the first, and the stage then has a single kind of normal enemy.
  enemyIdxs[1] = random.Range(1, 7);
}

void BattleBossRushSystem::CreateMap() {
  ShowMap(EnumName(areaType) + "Map" + std::to_string(mapNumber),
          [&] { return battleView->templates->FindMap(areaType, mapNumber); });
}

void BattleBossRushSystem::CalculateEnemyStats() {
  curExp = BossRushFormulas::CalculateBossRushEnemyExp(stageIdx) *
           (BigDouble(1.0) + HeroStat(StatType::ExpBonus) * PlayerBehavior::Percent());
  curHp = BossRushFormulas::CalculateBossRushStageEnemyHp(stageIdx, MonsterGradeType::Normal);
  curHpBoss = BossRushFormulas::CalculateBossRushStageEnemyHp(stageIdx, MonsterGradeType::Boss);
}

void BattleBossRushSystem::CreateEnemy() {
  CalculateEnemyStats();
  engine::IRandom& random = GetScene().Random();
  BattleTemplates& templates = *battleView->templates;
  const std::string area = EnumName(areaType);
  auto addBoss = [&] {
    const int32_t kind = random.Range(1, 4);
    SpawnEnemy(
        area + "Boss" + std::to_string(kind), [&] { return templates.FindBoss(areaType, kind); },
        battleView->enemyCreateAreaMax.y - 1.0f, curHpBoss, MonsterGradeType::Boss);
  };
  // A Money3 stage is two bosses and nothing else; the other rush has enemyCount normal enemies
  // and one boss, 15 in all when enemyCount is 14.
  if (bossRushType == BossRushType::Money3) {
    addBoss();
    addBoss();
  } else {
    for (int i = 0; i < enemyCount; ++i) {
      // Range leaves out its upper bound, so 0 to 2 yields index 0 or 1 of the two drawn kinds.
      const int32_t kind = enemyIdxs[static_cast<size_t>(random.Range(0, 2))];
      SpawnEnemy(
          area + "Enemy" + std::to_string(kind),
          [&] { return templates.FindEnemy(areaType, kind); }, battleView->enemyCreateAreaMax.y,
          curHp, MonsterGradeType::Normal);
    }
    addBoss();
  }
  battleView->services.PowerSaving().EnableEnemySprites();
}

void BattleBossRushSystem::OnDieEnemy(EnemyBehavior& enemy) { RemoveDeadEnemy(enemy); }

void BattleBossRushSystem::OnBattleStep() { StepStageTimer(GetScene().Clock().DeltaTime()); }

void BattleBossRushSystem::Report(bool cleared, int64_t stage) {
  ++(cleared ? clearedStages : failedStages);
  if (!onStageEnd) return;
  BossRushStageReport r;
  r.cleared = cleared;
  r.bossRushType = bossRushType;
  r.stageIdx = stage;
  r.areaType = areaType;
  r.timeUsed = stageTime - elapsedTime;
  r.heroLevel = UserInfoDataBase::Inst().level;
  // A stage that failed does not count: failing stage 5 reports the reward of stage 4, and failing
  // stage 1 gives 0, which leaves rewardIfTaken at its default.
  const int64_t best = cleared ? stage : stage - 1;
  if (best > 0) {
    const rules::Payout p = rules::BossRushStagePayout(bossRushType, best, HeroStats());
    r.rewardIfTaken = BigDouble::Ceiling(p.amount * BigDouble(3.0));
  }
  onStageEnd(r);
}

void BattleBossRushSystem::StageComplete() {
  battleView->battleState = BattleStateType::End;
  UserBattleDataBase::Inst().bossRushStageData(bossRushType).SetFirstClearStage(stageIdx);
  Report(true, stageIdx);
  // The first clear and the report use the number just passed, so they must come before this step.
  stageIdx += 1;
  if (stageIdx > StageFormulas::GetBossRushMaxStage(bossRushType)) {
    StageFailed();  // the last stage is passed: the rush ends as a time-out would end it
    return;
  }
  LoadNextStage();
}

void BattleBossRushSystem::StageFailed() {
  // After the last stage is cleared stageIdx is one past the maximum, and no failure is reported
  // for a stage that was not fought.
  if (stageIdx <= StageFormulas::GetBossRushMaxStage(bossRushType)) Report(false, stageIdx);
  battleView->battleState = BattleStateType::End;
  battleView->ButtonGiveup();
}

void BattleBossRushSystem::OnGiveUp() {
  ShowEndPopup(true);
  if (onEndPopupShown) onEndPopupShown();
}

void BattleBossRushSystem::LoadNextStage() { StartCoroutine(LoadNextStageAction()); }

engine::Routine BattleBossRushSystem::LoadNextStageAction() {
  // battleState is left at End through both waits and the rebuild; it is set to Play only once the
  // new map, the enemies and a full timer are in place.
  co_await engine::WaitSeconds(1.0f);
  battleView->SaveUserDataAll();
  co_await engine::WaitFrame();
  curWaveNum = 1;
  elapsedTime = stageTime;
  SetRandomAreaAndEnemys();
  CreateMap();
  CreateEnemy();
  RefreshStageText();
  // Neither the mana nor the potion is renewed: one potion serves the whole rush.
  battleView->battleState = BattleStateType::Play;
}

void BattleBossRushSystem::ButtonBossRussEndActionSelect(bool rewarding) {
  if (!endPopupShown_) return;  // a second press of a button of the closing popup
  ShowEndPopup(false);
  // A stageIdx above 1 means that at least stage 1 was cleared; without that, asking for the
  // reward just goes home.
  if (rewarding && stageIdx > 1) {
    const rules::Outcome taken =
        rules::TakeBossRushReward(UserInfoDataBase::Inst(), UserBattleDataBase::Inst(),
                                  battleView->rewards, bossRushType, stageIdx, HeroStats());
    if (taken) {
      battleView->services.Display().RefreshMoneys();
      battleView->services.Display().OpenResultView(battleView->rewards, true,
                                                    BattleSystemType::BossRush, true);
      battleView->SaveUserDataAll();
      return;
    }
    // A refusal shows its notice, if it has one, and then goes home like a plain leave.
    if (!taken.notice.empty()) {
      battleView->services.Popups().OpenTextPopup(
          battleView->services.Localization().FindLocalizationsText(taken.notice), "안내");
    }
  }
  battleView->OnGoHome();
}

void BattleBossRushSystem::OnLoadRetry() {
  const int idx = bossRushType == BossRushType::Money3 ? 2 : 1;
  battleView->OnGoHome();
  if (startRush) {
    startRush(idx);
    return;
  }
  if (rules::CanStartBossRush(UserBattleDataBase::Inst(), bossRushType)) {
    // Only the mode matters here, since OnBattleInit ignores the area, level and stage and starts
    // at stage 1.
    battleView->OnLoadBattleSystem(BattleSystemType::BossRush,
                                   idx == 2 ? BattleModeType::Boss : BattleModeType::Normal,
                                   AreaType::Forest, StageLevelType::Level1, 1);
  }
}

void BattleBossRushSystem::RefreshStageText() {
  const ILocalization& loc = battleView->services.Localization();
  IBattleDisplay& display = battleView->services.Display();
  display.SetStageText(loc.FindLocalizationsText("BossRush") + " " +
                       loc.FindLocalizationsText(EnumName(bossRushType)) + " - " +
                       std::to_string(stageIdx));
  display.SetBossMarkVisible(true);
  display.SetWaveTextVisible(true);
  // curWaveNum is set to 1 for each stage, so the wave text carries the stage number instead.
  display.SetWaveText("WAVE " + std::to_string(stageIdx));
}

}  // namespace bw
