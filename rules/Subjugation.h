#pragma once
// Subjugation: keys of beaten bosses spent on instant victories, each paid as beating the
// boss in battle pays, and the one-time first-clear reward of a boss.
#include <cstdint>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "data/StatSheet.h"
#include "rules/Outcome.h"
#include "rules/Rewards.h"

namespace bw {
class UserBattleDataBase;
class UserInfoDataBase;
}  // namespace bw

namespace bw::rules {

/// What subjugation works on: the records and the sheet the caps and bonuses read.
struct SubjugationContext {
  UserInfoDataBase& profile;
  UserBattleDataBase& progress;
  const StatSheet& stats;
};

/// The bosses a subjugate-all covers.
enum class SubjugationScope : int {
  Everything = 1,    // every area and level
  Area = 2,          // every level of one area
  AreaAndLevel = 3,  // one area and level
};

/// A subjugation's answer: done or refused, and the bosses beaten (the rewards are paid into
/// the caller's `rewards`, the profile has them, and `KillBossCount` counts the bosses).
struct SubjugationResult {
  Outcome outcome;
  int64_t killCount = 0;
};

/// Key counts above this are paid by multiplication rather than one victory at a time.
inline constexpr int32_t Max_Rewards_One_By_One = 1000;

/// Pays `count` victories over one boss into `rewards`; a damaged save holding an absurd key
/// count is paid in one step (the same sums, entries in the same order).
void PayVictories(UserInfoDataBase& profile, Rewards& rewards, AreaType area, StageLevelType level,
                  int64_t stage, int32_t count, const StatSheet& stats);

/// One key of beaten boss `n` spent on one victory. Refused when the boss is not beaten
/// ("StageHint-1") or has no key ("StageHint-5").
SubjugationResult SubjugateOne(const SubjugationContext& ctx, Rewards& rewards, AreaType area,
                               StageLevelType level, int64_t n);
/// Every key of every beaten boss in scope spent on victories; the shown area and level pick
/// the scope's bosses. Refused with "StageHint-6" when there is no key to spend (any other
/// scope number selects nothing).
SubjugationResult SubjugateAll(const SubjugationContext& ctx, Rewards& rewards, int scope,
                               AreaType area, StageLevelType level);

/// The first-clear reward of boss `n`: Money2, once, after its first victory. Refused (nothing
/// paid) unless it is waiting. On success `paid` holds the amount.
Outcome ClaimBossFirstReward(UserInfoDataBase& profile, UserBattleDataBase& progress, AreaType area,
                             StageLevelType level, int64_t n, Farcount::BigDouble* paid);

}  // namespace bw::rules
