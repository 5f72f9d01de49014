/*
 * Runs the adventure mode from one stage to the next. OnBattleInit stores the position and the
 * start position, then builds the map and the enemies from them. A cleared or failed stage sets
 * the battle state to End, is reported, and then either ends the battle or picks a new position
 * and starts the loading coroutine, which sets the state back to Play as its last step. The
 * position fields are shared by nearly every step, so they must be set before the map, enemies or
 * stage text are made.
 */
#include "battle/BattleAdventureSystem.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleTemplates.h"
#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "core/EnumTraits.h"
#include "data/GameDataBase.h"
#include "data/StageFormulas.h"
#include "engine/scene/Scene.h"
#include "rules/StageRewards.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw {

using Farcount::BigDouble;

rules::IBossKeyRules& BattleAdventureSystem::BossKeys() {
  return bossKeyRules != nullptr ? *bossKeyRules : plainKeys_;
}

void BattleAdventureSystem::SetPosition(StagePosition p) {
  areaType = p.areaType;
  stageLevelType = p.stageLevelType;
  stageIdx = p.stageIdx;
}

void BattleAdventureSystem::OnBattleInit(BattleModeType modeType, AreaType area,
                                         StageLevelType level, int64_t stage) {
  battleModeType = modeType;
  SetPosition({area, level, stage});
  // The start position is kept apart from the current one. An automatic run goes back to it after
  // a failed stage, or when its options leave nowhere further to go.
  startAreaType = area;
  startStageLevelType = level;
  startStageIdx = stage;
  battleView->services.Sound().PlayBgm(
      modeType == BattleModeType::Boss ? "BossBattle" : "NormalBattle", 0.4f);
  elapsedTime = stageTime;
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  PlayerBehavior& hero = *battleView->playerBehavior;
  hero.Object().SetActive(true);
  hero.InitBehavior(info.autoAttackFast, info.autoManaPotion);
  CreateMap();
  CreateEnemy();
  battleView->services.Display().SetWaveTextVisible(false);
}

void BattleAdventureSystem::CreateMap() {
  // A boss stage draws its map at random, so a retry may show another one; a normal stage's map
  // follows from its number.
  const int32_t number = battleModeType == BattleModeType::Boss
                             ? GetScene().Random().Range(1, 7)
                             : GameDataBase::GetStageMapIdx(stageIdx);
  ShowMap(EnumName(areaType) + "Map" + std::to_string(number),
          [&] { return battleView->templates->FindMap(areaType, number); });
}

void BattleAdventureSystem::CalculateEnemyStats() {
  const BigDouble c = PlayerBehavior::Percent();
  curExp = StageFormulas::CalculateEnemyExp(battleModeType, areaType, stageLevelType, stageIdx) *
           (BigDouble(1.0) + HeroStat(StatType::ExpBonus) * c);
  curHp = StageFormulas::CalculateStageEnemyHp(battleModeType, MonsterGradeType::Normal, areaType,
                                               stageLevelType, stageIdx);
  curHpBoss = StageFormulas::CalculateStageEnemyHp(battleModeType, MonsterGradeType::Boss, areaType,
                                                   stageLevelType, stageIdx);
}

int32_t BattleAdventureSystem::ChooseEnemyKind(BattleModeType mode, int64_t s,
                                               engine::IRandom& random) {
  if (mode == BattleModeType::Boss) {
    // Each boss stage has two enemy kinds of its own. Stage 3 draws from 5.0 to 7.0 and cuts off
    // the fraction, giving 5 or 6; a draw of exactly 7.0 is brought down to 6.
    const auto lo = static_cast<float>(2 * s - 1);
    const auto k = static_cast<int32_t>(random.Range(lo, lo + 2.0f));
    return std::min<int32_t>(k, static_cast<int32_t>(2 * s));  // the open end of the range
  }
  // Up to stage 30 the kind rises by one every five stages: stages 1 to 5 give 1, stage 6 gives 2
  // and stage 30 gives 6.
  if (s <= 30) return static_cast<int32_t>((s + 4) / 5);
  // The integer division gives 1 for stages 31 to 35, 2 for 36 to 40 and 3 for 41 to 45, and the
  // random draw is multiplied by it.
  if (s <= 45) return random.Range(1, 3) * static_cast<int32_t>((s - 30 + 4) / 5);
  return random.Range(1, 7);
}

void BattleAdventureSystem::CreateEnemy() {
  // Must come before the spawns below, which pass on the hit points it stores.
  CalculateEnemyStats();
  const std::string area = EnumName(areaType);
  for (int i = 0; i < enemyCount; ++i) {
    // The kind is drawn anew for each enemy, so one wave can mix kinds.
    const int32_t k = ChooseEnemyKind(battleModeType, stageIdx, GetScene().Random());
    SpawnEnemy(
        area + "Enemy" + std::to_string(k),
        [&] { return battleView->templates->FindEnemy(areaType, k); },
        battleView->enemyCreateAreaMax.y, curHp, MonsterGradeType::Normal);
  }
  if (battleModeType == BattleModeType::Boss) {
    SpawnEnemy(
        area + "Boss" + std::to_string(stageIdx),
        [&] { return battleView->templates->FindBoss(areaType, stageIdx); },
        battleView->enemyCreateAreaMax.y - 1.0f, curHpBoss, MonsterGradeType::Boss);
  }
  battleView->services.PowerSaving().EnableEnemySprites();
}

void BattleAdventureSystem::OnDieEnemy(EnemyBehavior& enemy) { RemoveDeadEnemy(enemy); }

void BattleAdventureSystem::OnBattleStep() { StepStageTimer(GetScene().Clock().DeltaTime()); }

void BattleAdventureSystem::Report(bool cleared, const rules::Rewards& before) {
  // Stages are counted even when nobody listens for the report.
  ++(cleared ? clearedStages : failedStages);
  if (!onStageEnd) return;
  StageReport r;
  r.cleared = cleared;
  r.battleModeType = battleModeType;
  r.position = Position();
  // elapsedTime starts at stageTime and holds the time left. With a stageTime of 30 and 12 left,
  // the report says 18.
  r.timeUsed = stageTime - elapsedTime;
  r.heroLevel = UserInfoDataBase::Inst().level;
  r.rewards = GainedSince(before);
  onStageEnd(r);
}

std::optional<StagePosition> BattleAdventureSystem::NextPositionAfterLastStage(StagePosition cur,
                                                                               StagePosition start,
                                                                               AutoRunOptions o) {
  const bool lastArea = cur.areaType == AreaType::Snow;
  const bool lastLevel = cur.stageLevelType == StageLevelType::Level3;
  auto nextArea = [](AreaType a) { return static_cast<AreaType>(static_cast<int>(a) + 1); };
  auto nextLevel = [](StageLevelType l) {
    return static_cast<StageLevelType>(static_cast<int>(l) + 1);
  };
  const bool noLimit = !o.autoAreaLimit && !o.autoLevelLimit;
  // Without autoRetry the two limits are ignored. The run goes through the areas on one level,
  // then starts again in Forest one level higher: Snow on Level1 leads to Forest on Level2, stage
  // 1. After Snow on Level3 it ends without autoRetry and returns to the start with it.
  if (!o.autoRetry || noLimit) {
    if (!lastArea) return StagePosition{nextArea(cur.areaType), cur.stageLevelType, 1};
    if (!lastLevel) return StagePosition{AreaType::Forest, nextLevel(cur.stageLevelType), 1};
    if (!o.autoRetry) return std::nullopt;
    return start;
  }
  if (o.autoAreaLimit && o.autoLevelLimit)
    return StagePosition{cur.areaType, cur.stageLevelType, start.stageIdx};
  // With only the area limit the run climbs the levels of one area, and after Level3 falls back to
  // the start level and stage.
  if (o.autoAreaLimit) {
    if (!lastLevel) return StagePosition{cur.areaType, nextLevel(cur.stageLevelType), 1};
    return StagePosition{cur.areaType, start.stageLevelType, start.stageIdx};
  }
  // With only the level limit the run goes through the areas on one level, and after Snow falls
  // back to the start area and stage.
  if (!lastArea) return StagePosition{nextArea(cur.areaType), cur.stageLevelType, 1};
  return StagePosition{start.areaType, cur.stageLevelType, start.stageIdx};
}

void BattleAdventureSystem::StageComplete() {
  battleView->battleState = BattleStateType::End;
  // This must be a copy taken before AddReward, because Report works out the stage's gain by
  // comparing it with the new totals.
  const auto before = battleView->rewards;
  AddReward();
  Report(true, before);
  if (battleModeType == BattleModeType::Boss) {
    rules::IBossKeyRules& keys = BossKeys();
    auto& record = UserBattleDataBase::Inst()
                       .GetClearStageData(areaType, BattleModeType::Boss, stageLevelType)
                       .GetBossClearData(stageIdx);
    // The counts are refreshed first, so the key is taken from an up-to-date count. Only a clear
    // spends a key here; StageFailed does not.
    keys.RefreshAllKeyCount();
    rules::SpendBossKey(record, keys.GetMaxBossKeyCount(areaType));
    battleView->OnBattleEnd(true);
    return;
  }
  // Before the last normal stage the run options play no part: the next number simply follows.
  if (stageIdx != StageFormulas::GetLastNormalStageNum()) {
    stageIdx += 1;
  } else {
    const UserInfoDataBase& info = UserInfoDataBase::Inst();
    auto next =
        NextPositionAfterLastStage(Position(), {startAreaType, startStageLevelType, startStageIdx},
                                   {info.autoRetry, info.autoAreaLimit, info.autoLevelLimit});
    if (!next) {
      battleView->OnBattleEnd(true);
      return;
    }
    SetPosition(*next);
  }
  LoadNextStage();
}

void BattleAdventureSystem::StageFailed() {
  battleView->battleState = BattleStateType::End;
  // No reward was added, so the current totals serve as the earlier ones and the report shows no
  // gain.
  Report(false, battleView->rewards);
  if (battleModeType == BattleModeType::Boss || !UserInfoDataBase::Inst().autoRetry) {
    battleView->OnBattleEnd(false);
    return;
  }
  SetPosition({startAreaType, startStageLevelType, startStageIdx});
  // Enemies may still be alive after a failure, and they must go before the next wave is created.
  battleView->ClearEnemys();
  LoadNextStage();
}

void BattleAdventureSystem::LoadNextStage() { StartCoroutine(LoadNextStageAction()); }

engine::Routine BattleAdventureSystem::LoadNextStageAction() {
  // The position has already moved on by now, while the old map stays up during the wait. The
  // state is still End, so Play must come last, when the map, enemies and mana are ready.
  co_await engine::WaitSeconds(1.0f);
  battleView->SaveUserDataAll();
  co_await engine::WaitFrame();
  elapsedTime = stageTime;
  CreateMap();
  CreateEnemy();
  RefreshStageText();
  battleView->ResetManaPotion();
  battleView->playerBehavior->RecoveryMPFull();
  battleView->battleState = BattleStateType::Play;
}

void BattleAdventureSystem::OnLoadRetry() {
  elapsedTime = stageTime;
  CreateMap();
  CreateEnemy();
  RefreshStageText();
  battleView->ResetManaPotion();
  battleView->playerBehavior->RecoveryMPFull();
  // Unlike LoadNextStageAction, this starts a fresh battle at once: nothing is saved here, and the
  // rewards count from zero again.
  battleView->rewards.clear();
  battleView->battlePlaying = true;
  battleView->battleState = BattleStateType::Play;
}

void BattleAdventureSystem::OnLoadNextStage() {
  elapsedTime = stageTime;
  stageIdx += 1;
  // Past the last boss stage the number returns to 1 in the next area. Snow wraps round to Forest
  // one level higher, except on Level3, where the level stays and Forest begins again on Level3.
  if (stageIdx > StageFormulas::GetLastBossStageNum()) {
    stageIdx = 1;
    const bool wrapped = areaType == AreaType::Snow;
    areaType = wrapped ? AreaType::Forest : static_cast<AreaType>(static_cast<int>(areaType) + 1);
    if (wrapped && stageLevelType != StageLevelType::Level3) {
      stageLevelType = static_cast<StageLevelType>(static_cast<int>(stageLevelType) + 1);
    }
  }
  OnLoadRetry();
}

void BattleAdventureSystem::AddReward() {
  // The clear is recorded before the payout is worked out. Only the normal payout draws from the
  // scene's random numbers.
  rules::RecordStageClear(UserBattleDataBase::Inst(), battleModeType, areaType, stageLevelType,
                          stageIdx);
  const std::vector<rules::Payout> payout =
      battleModeType == BattleModeType::Boss
          ? rules::BossStagePayout(areaType, stageLevelType, stageIdx, HeroStats())
          : rules::NormalStagePayout(areaType, stageLevelType, stageIdx, HeroStats(),
                                     GetScene().Random());
  for (const rules::Payout& p : payout) battleView->AddMoney(p.type, p.amount);
  battleView->services.Display().RefreshMoneys();
}

void BattleAdventureSystem::RefreshStageText() {
  // The enum names double as localization keys, and the level is printed as its enum number, so
  // changing either changes what the player reads.
  const std::string area =
      battleView->services.Localization().FindLocalizationsText(EnumName(areaType));
  battleView->services.Display().SetStageText(area + " " +
                                              std::to_string(static_cast<int>(stageLevelType)) +
                                              " - " + std::to_string(stageIdx));
  battleView->services.Display().SetBossMarkVisible(battleModeType == BattleModeType::Boss);
}

}  // namespace bw
