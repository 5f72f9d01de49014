#pragma once
// The portal boss keys (a key every 4 hours up to a cap of 6), the countdown to the next
// key, the first-clear rewards claimed stage by stage, and subjugation.
#include <cstdint>
#include <string>

#include "core/BigDouble.h"
#include "data/StatSheet.h"
#include "rules/Outcome.h"
#include "rules/Rewards.h"

namespace bw {
class UserBattleDataBase;
class UserInfoDataBase;
}  // namespace bw
namespace bw::engine {
class IRandom;
}

namespace bw::rules {

/// The key cap: the portal boss key count and 2.
int32_t PortalBossKeyCap();
/// Adds every key due by now up to the cap, each moving the due time on by 4 hours.
void RefreshPortalBossKeys(UserBattleDataBase& progress);
/// "hh:mm:ss" to the next key below the cap (for example "03:59:59"); empty at the cap.
std::string PortalBossKeyCountdown(UserBattleDataBase& progress);

/// The first-clear reward of the next unclaimed boss stage: Money2, claimed in order. Refused
/// with "PortalHint-2" (the screen names stage `firstRewarded` + 1) until that stage is
/// cleared. On success `paid` holds the amount.
Outcome ClaimPortalBossFirstReward(UserInfoDataBase& profile, UserBattleDataBase& progress,
                                   Farcount::BigDouble* paid);

/// Monsters an instant portal boss victory counts toward the kill achievement.
inline constexpr int Portal_Subjugation_Kills = 42;

/// One portal boss victory's payout on the best boss stage, on a random area.
void PayPortalBossVictory(UserInfoDataBase& profile, Rewards& rewards, int64_t stage,
                          const StatSheet& stats, engine::IRandom& random);

/// Keys spent on instant victories over the best boss stage: one key (`all` false) or every
/// key. Refused with "InvasionHint-3" before any boss stage is cleared and "StageHint-5"
/// without a key. Each victory draws its own area; the kills count 42 monsters and a boss
/// each. At a full stock the key clock restarts from now.
struct PortalSubjugation {
  Outcome outcome;
  int32_t victories = 0;
};
PortalSubjugation SubjugatePortalBoss(UserInfoDataBase& profile, UserBattleDataBase& progress,
                                      Rewards& rewards, const StatSheet& stats,
                                      engine::IRandom& random, bool all);

}  // namespace bw::rules
