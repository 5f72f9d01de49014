#pragma once
// The guild's companions (fellows and animals): the record of each, its cap, the two costs of
// each level step paid together, and the boss keys a boss-key bonus hands out at once to the
// nine boss stages of the companion's area.
#include <cstdint>
#include <optional>

#include "core/Enums.h"
#include "data/DataRecords.h"
#include "rules/StatPurchase.h"

namespace bw {
class GameDataBase;
class UserInfoDataBase;
class UserBattleDataBase;
}  // namespace bw

namespace bw::rules {

/// True for the two companion families, Fellow and Animal.
bool IsCompanionFamily(UpgradeType family);
/// Companion `idx` of the family, or null (no such companion, or another family).
const FellowData* FindCompanion(const GameDataBase& data, UpgradeType family, int32_t idx);
/// Companions in the family's data list.
int32_t CompanionCount(const GameDataBase& data, UpgradeType family);
/// The last level: one level per bonus.
int32_t CompanionCap(const FellowData& companion);
/// Whether a stat is a boss-key kind (its name holds "BossKey"): shown as "+n", not "+n%",
/// and unlocking it hands out keys.
bool IsBossKeyStat(StatType stat);

/// The two amounts of one step, paid together.
struct CompanionCost {
  ResourcesData first;
  ResourcesData second;
};
/// The step from `level`; at the cap (or past the lists) the last entries, which the screen
/// shows beside "Max".
CompanionCost CompanionStepCost(const FellowData& companion, int64_t level);
/// Whether the player holds both amounts of the step from `level` (the sum when both are
/// in one currency).
bool CanAffordCompanion(UserInfoDataBase& profile, const CompanionCost& cost);
/// The area whose boss keys companion `idx` hands out: the area numbered idx - 2 (Forest for
/// companion 3 ... Snow for 8); none for the others.
std::optional<AreaType> CompanionKeyArea(int32_t idx);

/// Raises companion `idx` one level: pays both costs (first, then second) and, when the bonus
/// just unlocked is a boss-key kind, adds one key to every boss stage (three levels, each boss
/// 1 to the last) of the companion's area. Refused without a notice when there is no such
/// companion, it is at its cap, or either amount is short; a refusal changes nothing.
Purchase BuyCompanionLevel(UserInfoDataBase& profile, UserBattleDataBase& progress,
                           const GameDataBase& data, UpgradeType family, int32_t idx);

}  // namespace bw::rules
