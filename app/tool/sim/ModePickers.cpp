/*
 * Picks battles for the invasion, the boss rushes and the portal from the loaded player records
 * and the career's game clock. A Pick is more than a query: it may refresh keys, spend them on an
 * instant clear, or write the selected stage into the record before it answers. The retry waits
 * live in the pickers, so starts, wins and losses have to be reported back for the battle that was
 * picked, or the next Pick works from stale waits.
 */
#include "ModePickers.h"

#include <algorithm>
#include <cmath>

#include "rules/BossRushKeys.h"
#include "rules/InvasionKeys.h"
#include "rules/PortalKeys.h"
#include "rules/PortalStages.h"
#include "rules/Rewards.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "ui/PortalStageSelectView.h"

namespace bw::sim {

namespace {

constexpr double Invasion_Retry_Seconds = 30.0 * 60.0;
constexpr double Rush_Retry_Seconds = 30.0 * 60.0;
constexpr double Portal_Boss_Retry_Seconds = 60.0 * 60.0;
constexpr double Longest_Wait_Seconds = 8.0 * 60.0 * 60.0;

// Area and level are the same for every choice made here; system, mode and stage number tell two
// choices apart.
BattleChoice WaveChoice(BattleSystemType system, BattleModeType mode, int64_t stage) {
  return {system, mode, {AreaType::Forest, StageLevelType::Level1, stage}};
}

}  // namespace

void RetryClock::Lost(double now, double base, double cap) {
  // The exponent is the number of losses before this one, so a base of 1800 s gives waits of 1800,
  // 3600, 7200, 14400 and then 28800 s, the eight-hour cap. Holding the exponent at 30 keeps the
  // power small enough however long the run of losses gets.
  Wait(now, std::min(cap, base * std::pow(2.0, std::min(losses, 30))));
  ++losses;
}

std::optional<BattleChoice> InvasionPicker::Pick(Career& career) {
  UserBattleDataBase& progress = UserBattleDataBase::Inst();
  if (!rules::CanOpenInvasion(progress)) return std::nullopt;
  rules::InvasionData& d = progress.devildomInvasionStageData();
  rules::RefreshInvasionKeys(d);
  for (int64_t n = 1; n <= rules::InvasionBossCount(); ++n) {
    // Indexing creates the clock of a boss not fought yet, and a new clock is ready at once.
    // Bosses go before the frontier stage, lowest number first.
    if (bosses_[n].Ready(career.GameSeconds()))
      return WaveChoice(BattleSystemType::DevildomInvasion, BattleModeType::Boss, n);
  }
  const int64_t frontier = d.clearStageNum + 1;
  if (!frontier_.Ready(career.GameSeconds())) {
    // Stuck at the frontier: the keys buy instant clears of the best stage instead.
    if (d.keyCount > 0 && d.clearStageNum > 0) {
      rules::Rewards rewards;
      rules::SubjugateInvasion(UserInfoDataBase::Inst(), progress, rewards,
                               static_cast<int>(rules::InvasionSubjugation::AllKeys),
                               career.Sheet(), career.Random());
      career.NoteSubjugation();
    }
    return std::nullopt;
  }
  // The check below gets only the record, so the frontier must be selected in it first.
  d.selectStageNum = frontier;
  if (!rules::CanStartInvasionStage(d)) return std::nullopt;
  return WaveChoice(BattleSystemType::DevildomInvasion, BattleModeType::Normal, frontier);
}

RetryClock& InvasionPicker::ClockOf(const BattleChoice& c) {
  return c.mode == BattleModeType::Boss ? bosses_[c.position.stageIdx] : frontier_;
}

void InvasionPicker::OnStarted(const BattleChoice& c, double gameSeconds) {
  // The wait is set at the start because a win only resets the loss count and leaves the ready
  // time alone. A loss replaces it with a longer or equal wait counted from the end of the battle.
  if (c.mode == BattleModeType::Boss) ClockOf(c).Wait(gameSeconds, Invasion_Retry_Seconds);
}

void InvasionPicker::OnWon(const BattleChoice& c, double) { ClockOf(c).Won(); }

void InvasionPicker::OnLost(const BattleChoice& c, double gameSeconds) {
  ClockOf(c).Lost(gameSeconds, Invasion_Retry_Seconds, Longest_Wait_Seconds);
}

std::optional<BattleChoice> BossRushPicker::Pick(Career& career) {
  UserBattleDataBase& progress = UserBattleDataBase::Inst();
  if (!rules::CanOpenBossRush(progress)) return std::nullopt;
  rules::RefreshBossRushKeys(progress);
  for (BattleModeType mode : {BattleModeType::Normal, BattleModeType::Boss}) {
    auto started = startedAt_.find(mode);
    // A rush started at 1000 s is passed over until 2800 s, won or lost; one never started has no
    // entry and is not held back.
    if (started != startedAt_.end() && career.GameSeconds() - started->second < Rush_Retry_Seconds)
      continue;
    if (rules::CanStartBossRush(progress, rules::BossRushTypeOf(mode)))
      return WaveChoice(BattleSystemType::BossRush, mode, 1);
  }
  return std::nullopt;
}

void BossRushPicker::OnStarted(const BattleChoice& c, double gameSeconds) {
  startedAt_[c.mode] = gameSeconds;
}

std::optional<BattleChoice> PortalBossPicker::Pick(Career& career) {
  if (!PortalStageSelectView::IsUnlocked()) return std::nullopt;
  UserInfoDataBase& profile = UserInfoDataBase::Inst();
  UserBattleDataBase& progress = UserBattleDataBase::Inst();
  while (rules::ClaimPortalBossFirstReward(profile, progress, nullptr)) {
  }
  rules::RefreshPortalBossKeys(progress);
  auto& boss = progress.portalBossStageData();
  if (boss.keyCount <= 0) return std::nullopt;
  // Keys are checked before the clock, so the instant clear below is reached only with a key in
  // hand.
  if (!clock_.Ready(career.GameSeconds())) {
    if (boss.clearStageNum > 0) {
      rules::Rewards rewards;
      rules::SubjugatePortalBoss(profile, progress, rewards, career.Sheet(), career.Random(), true);
      career.NoteSubjugation();
    }
    return std::nullopt;
  }
  boss.selectStageNum = boss.clearStageNum + 1;
  return WaveChoice(BattleSystemType::Portal, BattleModeType::Boss, boss.selectStageNum);
}

void PortalBossPicker::OnWon(const BattleChoice&, double) { clock_.Won(); }

void PortalBossPicker::OnLost(const BattleChoice&, double gameSeconds) {
  clock_.Lost(gameSeconds, Portal_Boss_Retry_Seconds, Longest_Wait_Seconds);
}

std::optional<BattleChoice> PortalNormalPicker::Pick(Career&) {
  if (!PortalStageSelectView::IsUnlocked()) return std::nullopt;
  UserBattleDataBase& progress = UserBattleDataBase::Inst();
  // The rule is a toggle, so it is called only while the setting is off; calling it on every pick
  // would switch it back off.
  if (!progress.pAutoRetry) rules::TogglePortalAutoRetry(progress);
  auto& normal = progress.portalNormalStageData();
  normal.selectStageNum = normal.clearStageNum + 1;
  return WaveChoice(BattleSystemType::Portal, BattleModeType::Normal, normal.selectStageNum);
}

}  // namespace bw::sim
