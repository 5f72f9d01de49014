#pragma once
// What the boss rushes pay: the currency of the highest stage cleared, taken at the end of a
// rush for one key, or for every key at once by subjugation.
#include <cstdint>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "data/StatSheet.h"
#include "rules/Outcome.h"
#include "rules/Rewards.h"
#include "rules/StageRewards.h"

namespace bw {
class UserBattleDataBase;
class UserInfoDataBase;
}  // namespace bw

namespace bw::rules {

/// The currency a rush pays (Money2 or Money3).
MoneyType BossRushMoneyType(BossRushType type);
/// One reward of a rush for `stage` cleared, before tripling: the stage money with the
/// currency's bonus stat (Money2Bonus or Money3Bonus). Stage 0 pays 0.
Payout BossRushStagePayout(BossRushType type, int64_t stage, const StatSheet& stats);

/// The end of a rush whose stage `stageIdx` was being fought (so `stageIdx` − 1 stages were
/// cleared), the player taking the reward: with no stage cleared it is refused silently;
/// otherwise the keys are brought up to date and one key is spent (leaving a full stock
/// restarts the key clock), and the reward of the highest stage cleared is paid through
/// AddMoney into `rewards`. Refused with "StageHint-5", paying nothing, when no key is left.
Outcome TakeBossRushReward(UserInfoDataBase& profile, UserBattleDataBase& progress,
                           Rewards& rewards, BossRushType type, int64_t stageIdx,
                           const StatSheet& stats);

/// Subjugation of a rush: every key spent, each paid as the reward of the best stage reached.
/// Refused with "InvasionHint-3" before any stage was cleared and "StageHint-5" with no key.
/// A full stock restarts the key clock from now. Returns the keys spent in `spent`.
Outcome SubjugateBossRush(UserInfoDataBase& profile, UserBattleDataBase& progress, Rewards& rewards,
                          BossRushType type, const StatSheet& stats, int32_t* spent = nullptr);

}  // namespace bw::rules
