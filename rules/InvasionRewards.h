#pragma once
// What an invasion stage pays: the stage's three coins with their bonuses and two of a
// random area's resource 3, 4 or 5 (by the enemy level); how a cleared stage is recorded
// (a boss beaten once more, or the selected stage moved on and a key spent).
#include <cstdint>
#include <vector>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "data/StatSheet.h"
#include "rules/Rewards.h"
#include "rules/StageRewards.h"

namespace bw {
class UserBattleDataBase;
class UserInfoDataBase;
}  // namespace bw
namespace bw::engine {
class IRandom;
}

namespace bw::rules {

/// The resource number (3, 4 or 5) an invasion stage of enemy level `level` pays: 2 plus
/// ceil(level / 300), at most 5.
int InvasionResourceNumber(const Farcount::BigDouble& level);

/// Clearing invasion stage `stage` (in `Boss` mode: boss `stage` beaten `clearCount` times
/// before): Money1, Money2 and Money3 with their bonuses, then two of resource 3, 4 or 5 of
/// an area drawn uniformly from 1 to 6 with that area's resource bonus.
std::vector<Payout> InvasionStagePayout(BattleModeType mode, int64_t stage, int64_t clearCount,
                                        const StatSheet& stats, engine::IRandom& random);

/// Pays one invasion stage through the tripling AddMoney.
void PayInvasionStage(UserInfoDataBase& profile, Rewards& rewards, BattleModeType mode,
                      int64_t stage, int64_t clearCount, const StatSheet& stats,
                      engine::IRandom& random);

/// Records a won invasion stage: in `Boss` mode boss `stage` counts one clear more; in
/// `Normal` mode a first clear of the selected stage records it and selects the next one,
/// the keys are brought up to date and one is spent (leaving a full stock restarts the key
/// clock from now).
void RecordInvasionClear(UserBattleDataBase& progress, BattleModeType mode, int64_t stage);

}  // namespace bw::rules
