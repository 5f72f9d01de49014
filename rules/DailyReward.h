#pragma once
// The daily reward: one key refill a UTC day, chosen among five modes, the time of the next
// choice, and the key refills themselves (also used by the save upgrades).
#include <cstdint>
#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "data/StatSheet.h"
#include "rules/Outcome.h"

namespace bw {
class UserInfoDataBase;
class UserBattleDataBase;
}  // namespace bw

namespace bw::rules {

/// Keys each refill sets (the key caps of the modes' entry screens).
inline constexpr int32_t Invasion_Full_Keys = 8;
inline constexpr int32_t Boss_Rush_Full_Keys = 3;
inline constexpr int32_t Portal_Boss_Full_Keys = 6;
/// Normal stages of Desert level 1 to clear before the daily reward opens.
inline constexpr int64_t Daily_Reward_Open_Stage = 50;
/// The choices: 1 adventure bosses, 2 invasion, 3 Money2 boss rush, 4 Money3 boss rush,
/// 5 portal bosses.
inline constexpr int Daily_Reward_Choice_Count = 5;

/// Whether Desert level 1 has its 50 normal stages cleared.
bool IsDailyRewardOpen(UserBattleDataBase& progress);
/// When the choice after one taken at `claimed` is allowed: the start of the next UTC day,
/// plus the fraction of a second of `claimed`.
DateTime NextDailyRewardTime(DateTime claimed);
/// Whether a new choice is allowed at `now`.
bool AllowDailyReward(const UserInfoDataBase& profile, DateTime now);
/// "label : hh:mm:ss (UTC)" for the time from `now` to `next` (hours may pass 99).
std::string DailyCountdownText(std::string_view label, DateTime next, DateTime now);

/// Every adventure boss of every area and level, beaten or not: keys to its area's cap
/// (from `stats`), next key due `now`.
void BossKeyReset(UserBattleDataBase& progress, const StatSheet* stats, DateTime now);
void DevildomInvasionKeyReset(UserBattleDataBase& progress, DateTime now);
void BossRushMoney2KeyReset(UserBattleDataBase& progress, DateTime now);
void BossRushMoeny3KeyReset(UserBattleDataBase& progress, DateTime now);
void PortalBossKeyReset(UserBattleDataBase& progress, DateTime now);
/// The five refills in that order.
void AllKeyReset(UserBattleDataBase& progress, const StatSheet* stats, DateTime now);

/// Takes choice `num` (1 to 5; another number refills nothing but still uses the day) at
/// `now`. Refused silently when a choice was already taken in the current day.
Outcome ChooseDailyReward(UserInfoDataBase& profile, UserBattleDataBase& progress, int num,
                          const StatSheet* stats, DateTime now);
/// Opens the choice again once its day has come; true when it did.
bool ReopenDailyReward(UserInfoDataBase& profile, DateTime now);

}  // namespace bw::rules
