#pragma once
// What a victory pays and how it is paid: every amount is tripled, rounded up, recorded in
// the rewards and added to the profile with the currency cap. The battle and the boss
// screen's instant victories pay through the same functions.
#include <cstdint>
#include <vector>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "data/StatSheet.h"
#include "rules/Rewards.h"

namespace bw {
class UserBattleDataBase;
class UserInfoDataBase;
}  // namespace bw
namespace bw::engine {
class IRandom;
}

namespace bw::rules {

/// One currency of a victory's payout, before tripling.
struct Payout {
  MoneyType type{};
  Farcount::BigDouble amount;
};

/// The single-precision hundredth every percentage bonus is applied with.
Farcount::BigDouble Percent();

/// Triples `amount`, rounds it up, adds it to the currency's entry of `rewards` and to the
/// profile (which caps it). Returns the tripled amount.
Farcount::BigDouble AddMoney(UserInfoDataBase& profile, Rewards& rewards, MoneyType type,
                             const Farcount::BigDouble& amount);

/// Beating boss `stage` of an area and level: Money1, Money2 and Money3 of the stage with
/// their bonuses, then two of the level's area resource with the area's resource bonus.
std::vector<Payout> BossStagePayout(AreaType area, StageLevelType level, int64_t stage,
                                    const StatSheet& stats);
/// Clearing normal stage `stage`: Money1 and Money2 with their bonuses, then at most one area
/// resource, picked by one roll in [0, 100) drawn from `random` against the level's
/// thresholds.
std::vector<Payout> NormalStagePayout(AreaType area, StageLevelType level, int64_t stage,
                                      const StatSheet& stats, engine::IRandom& random);
/// The area resource thresholds of a level (single-precision values; 0 ends the list).
const float* ResourceThresholds(StageLevelType level);

/// Records a cleared stage in the progress: a first clear moves the cleared count on, and a
/// boss beaten the first time has its first-clear reward waiting.
void RecordStageClear(UserBattleDataBase& progress, BattleModeType mode, AreaType area,
                      StageLevelType level, int64_t stage);

/// Pays one boss victory (the battle's and an instant victory's payout) through AddMoney.
void PayBossVictory(UserInfoDataBase& profile, Rewards& rewards, AreaType area,
                    StageLevelType level, int64_t stage, const StatSheet& stats);

}  // namespace bw::rules
