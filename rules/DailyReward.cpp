/*
 * Runs the daily choice of a key refill and provides the refills themselves. A choice fills one
 * mode's keys, then stores its number and time in the profile. The stored number blocks further
 * choices until ReopenDailyReward sets it back to 0, which it does once NextDailyRewardTime has
 * passed. ChooseDailyReward looks only at that number and not at the clock, so the reopening has
 * to run before a new day's choice.
 */
#include "rules/DailyReward.h"

#include <cstdio>

#include "core/EnumTraits.h"
#include "data/StageFormulas.h"
#include "rules/BossKeys.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

namespace {
constexpr int64_t Day_Ticks = 24LL * 60 * 60 * DateTime::Ticks_Per_Second;

// A template so that one body serves the different key records; a type needs only `keyCount` and
// `keyAddTime`. The count is overwritten, not added to, so a stock above `count` is lowered.
template <class Keys>
void Fill(Keys& keys, int32_t count, DateTime now) {
  keys.keyCount = count;
  keys.keyAddTime = now;
}
}  // namespace

bool IsDailyRewardOpen(UserBattleDataBase& progress) {
  return progress
             .GetClearStageData(AreaType::Desert, BattleModeType::Normal, StageLevelType::Level1)
             .clearStageNum >= Daily_Reward_Open_Stage;
}

DateTime NextDailyRewardTime(DateTime claimed) {
  const int64_t ofDay = claimed.ticks % Day_Ticks;
  // Removes whole seconds only, so the fraction survives into the result: a claim at 15:30:20.5
  // gives 00:00:00.5 on the next day.
  const int64_t wholeSeconds = ofDay - ofDay % DateTime::Ticks_Per_Second;
  return {claimed.ticks + Day_Ticks - wholeSeconds, claimed.kind};
}

bool AllowDailyReward(const UserInfoDataBase& profile, DateTime now) {
  // The comparison is inclusive: a choice is allowed at the exact moment the next time is reached.
  return NextDailyRewardTime(profile.dailyRewardTime) <= now;
}

std::string DailyCountdownText(std::string_view label, DateTime next, DateTime now) {
  int64_t left = (next.ticks - now.ticks) / DateTime::Ticks_Per_Second;
  // Once the time has passed the text stays at 00:00:00 instead of showing negative fields.
  if (left < 0) left = 0;
  char clock[48];
  std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
  return std::string(label) + " : " + clock + " (UTC)";
}

void BossKeyReset(UserBattleDataBase& progress, const StatSheet* stats, DateTime now) {
  for (AreaType area : EnumValues<AreaType>()) {
    // The cap depends on the area alone, so one value serves its levels and bosses.
    const int32_t cap = MaxBossKeyCount(area, stats);
    for (StageLevelType level : EnumValues<StageLevelType>()) {
      auto& clear = progress.GetClearStageData(area, BattleModeType::Boss, level);
      // Boss numbers start at 1, and the last one is included.
      for (int64_t n = 1; n <= StageFormulas::GetLastBossStageNum(); ++n)
        Fill(clear.GetBossClearData(n), cap, now);
    }
  }
}

void DevildomInvasionKeyReset(UserBattleDataBase& progress, DateTime now) {
  Fill(progress.devildomInvasionStageData(), Invasion_Full_Keys, now);
}

void BossRushMoney2KeyReset(UserBattleDataBase& progress, DateTime now) {
  Fill(progress.bossRushStageDataM2(), Boss_Rush_Full_Keys, now);
}

void BossRushMoeny3KeyReset(UserBattleDataBase& progress, DateTime now) {
  Fill(progress.bossRushStageDataM3(), Boss_Rush_Full_Keys, now);
}

void PortalBossKeyReset(UserBattleDataBase& progress, DateTime now) {
  Fill(progress.portalBossStageData(), Portal_Boss_Full_Keys, now);
}

void AllKeyReset(UserBattleDataBase& progress, const StatSheet* stats, DateTime now) {
  BossKeyReset(progress, stats, now);
  DevildomInvasionKeyReset(progress, now);
  BossRushMoney2KeyReset(progress, now);
  BossRushMoeny3KeyReset(progress, now);
  PortalBossKeyReset(progress, now);
}

Outcome ChooseDailyReward(UserInfoDataBase& profile, UserBattleDataBase& progress, int num,
                          const StatSheet* stats, DateTime now) {
  // Zero means no choice has been taken, so any other stored number refuses before a key record is
  // touched.
  if (profile.selectDailyRewardNum != 0) return Outcome::Refused();
  switch (num) {
    case 1:
      BossKeyReset(progress, stats, now);
      break;
    case 2:
      DevildomInvasionKeyReset(progress, now);
      break;
    case 3:
      BossRushMoney2KeyReset(progress, now);
      break;
    case 4:
      BossRushMoeny3KeyReset(progress, now);
      break;
    case 5:
      PortalBossKeyReset(progress, now);
      break;
    default:
      break;
  }
  profile.selectDailyRewardNum = num;
  // The next opening is counted from this moment. A choice at 23:59 can therefore be followed by
  // another just after midnight.
  profile.dailyRewardTime = now;
  return Outcome::Done();
}

bool ReopenDailyReward(UserInfoDataBase& profile, DateTime now) {
  if (!AllowDailyReward(profile, now)) return false;
  // Only the number is cleared. The claim time stays, so AllowDailyReward remains true until the
  // next choice stores a new one.
  profile.selectDailyRewardNum = 0;
  return true;
}

}  // namespace bw::rules
