#pragma once
// What a portal stage pays: the coins of the stage, Money3, and in normal stages one area
// resource drawn by chance (boss stages pay Money4 and resource 5); the Money4 of a first
// normal clear on every tenth stage; where a cleared stage leads.
#include <cstdint>
#include <vector>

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

/// The resource number (1 to 5) a roll in [0, 100] picks: the first position whose threshold
/// (30, 60, 85, 95, 100) is at least the roll; a roll outside the range is taken as its end.
int PortalResourceForRoll(float roll);

/// The payout of portal stage `stage` fought on `area`. Normal stages draw one roll from
/// `random` for their area resource; boss stages draw nothing.
std::vector<Payout> PortalStagePayout(BattleModeType mode, int64_t stage, AreaType area,
                                      const StatSheet& stats, engine::IRandom& random);
/// Pays a payout through the tripling `AddMoney`.
void PayPortalStage(UserInfoDataBase& profile, Rewards& rewards, BattleModeType mode, int64_t stage,
                    AreaType area, const StatSheet& stats, engine::IRandom& random);

/// The options a normal portal battle runs with.
struct PortalChainOptions {
  bool autoRetry = false;
  bool limitStage = false;
};

/// Records the clear of normal stage `stage` and answers the next stage: a first clear is
/// recorded, and on every tenth stage pays one Money4 (tripled); with auto retry and the
/// stage limit both on, the battle's first stage `startStage` is repeated and the chosen stage
/// stays, otherwise the chosen stage moves on with a first clear and the next is `stage` + 1.
int64_t ClearPortalNormalStage(UserBattleDataBase& progress, UserInfoDataBase& profile,
                               Rewards& rewards, int64_t stage, int64_t startStage,
                               PortalChainOptions options);
/// Records a won boss stage: a first clear moves the chosen boss stage on; then one key is
/// spent (a full stock restarting the key clock from now). Keys are brought up to date first.
void ClearPortalBossStage(UserBattleDataBase& progress, int64_t stage);

}  // namespace bw::rules
