/*
 * Manages the portal boss key stock and what is gained from it: the time to the next key, rewards
 * for first clears, and instant victories paid for with keys. The key count, due time, cleared
 * stage and claimed stage all live in the portal boss stage data of the battle save. Payouts go
 * through PortalRewards, and the caller's Rewards collects them.
 */
#include "rules/PortalKeys.h"

#include <algorithm>
#include <cstdio>

#include "core/AreaNumbering.h"
#include "core/ServerTime.h"
#include "data/PortalStageFormulas.h"
#include "data/StageFormulas.h"
#include "engine/Random.h"
#include "rules/PortalRewards.h"
#include "rules/StageRewards.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

using Farcount::BigDouble;

namespace {

constexpr int Area_Count = 6;

// The range ends one past the last area; the clamp keeps the result a valid area even at that
// bound.
AreaType RandomArea(engine::IRandom& random) {
  return static_cast<AreaType>(std::clamp(random.Range(1, Area_Count + 1), 1, Area_Count));
}

}  // namespace

int32_t PortalBossKeyCap() { return StageFormulas::GetPortalBossKeyCount() + 2; }

void RefreshPortalBossKeys(UserBattleDataBase& progress) {
  progress.portalBossStageData().RegenerateKeys(PortalBossKeyCap());
}

// Only reads the due time and adds no key, so a time already past shows 00:00:00 until the keys
// are refreshed. For 14399 seconds the parts are 3, 239 % 60 = 59 and 59.
std::string PortalBossKeyCountdown(UserBattleDataBase& progress) {
  auto& boss = progress.portalBossStageData();
  if (boss.keyCount >= PortalBossKeyCap()) return {};
  const int64_t seconds = std::max<int64_t>(
      (boss.keyAddTime.ticks - ServerTime::UtcTime.ticks) / DateTime::Ticks_Per_Second, 0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}

Outcome ClaimPortalBossFirstReward(UserInfoDataBase& profile, UserBattleDataBase& progress,
                                   BigDouble* paid) {
  auto& boss = progress.portalBossStageData();
  if (boss.firstRewarded < 0) boss.firstRewarded = 0;  // a damaged save claims from stage 1
  // firstRewarded counts the stages already claimed: at 2 with 3 cleared, one claim is left, and
  // after it the next is refused.
  if (boss.firstRewarded >= boss.clearStageNum) return Outcome::Refused("PortalHint-2");
  // The formula takes the count before it is raised, so the first claim passes 0.
  const BigDouble amount = PortalStageFormulas::CalculatePortalBossFirstClearStageMoney2(
      BattleModeType::Boss, boss.firstRewarded);
  boss.firstRewarded += 1;
  profile.AddMoney(MoneyType::Money2, amount);
  if (paid != nullptr) *paid = amount;
  return Outcome::Done();
}

void PayPortalBossVictory(UserInfoDataBase& profile, Rewards& rewards, int64_t stage,
                          const StatSheet& stats, engine::IRandom& random) {
  const AreaType area = RandomArea(random);
  PayPortalStage(profile, rewards, BattleModeType::Boss, stage, area, stats, random);
}

// Works on the stock as it stands; keys that have fallen due count only if RefreshPortalBossKeys
// ran before.
PortalSubjugation SubjugatePortalBoss(UserInfoDataBase& profile, UserBattleDataBase& progress,
                                      Rewards& rewards, const StatSheet& stats,
                                      engine::IRandom& random, bool all) {
  auto& boss = progress.portalBossStageData();
  if (boss.clearStageNum <= 0) return {Outcome::Refused("InvasionHint-3"), 0};
  if (boss.keyCount <= 0) return {Outcome::Refused("StageHint-5"), 0};
  // Emptied only after both refusals, so a refused call keeps the earlier list; the victories
  // below then add up in it.
  rewards.clear();
  // Must come before UseKey, which takes the stock below the cap and would make this test fail.
  if (boss.keyCount >= PortalBossKeyCap()) boss.AddKeyAddTimeByNow();
  // Copied now because UseKey lowers keyCount, while the loop and the achievements still need the
  // number spent.
  const int32_t n = all ? boss.keyCount : 1;
  boss.UseKey(n);
  for (int32_t i = 0; i < n; ++i) {
    PayPortalBossVictory(profile, rewards, boss.clearStageNum, stats, random);
  }
  // Six keys count 6 × 42 = 252 monsters, and 6 bosses below.
  profile.AddAchievementCount(AchievementType::KillMonsterCount,
                              BigDouble(static_cast<double>(n) * Portal_Subjugation_Kills));
  profile.AddAchievementCount(AchievementType::KillBossCount, BigDouble(static_cast<double>(n)));
  return {Outcome::Done(), n};
}

}  // namespace bw::rules
