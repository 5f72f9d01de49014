#pragma once
// Crafting equipment parts: the set and part a selection points at, whether the player's
// currencies cover a part's costs, the craft itself with its achievement counts, and the order
// in which the portal sets open (each after the previous one is complete).
#include <cstdint>
#include <span>
#include <string_view>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "data/DataRecords.h"
#include "rules/Outcome.h"

namespace bw {
class GameDataBase;
class UserInfoDataBase;
class UserBattleDataBase;
}  // namespace bw

namespace bw::rules {

/// The part at 1-based position `pos` of `set`, or null (no set, or no such position).
const EquipmentSetData::EquipmentData* PartAt(const EquipmentSetData* set, int32_t pos);
/// A selected position kept inside the set: the last part when `pos` is past it, 1 at least.
int32_t ClampPartSelection(int32_t pos, const EquipmentSetData* set);

/// Whether the made list of the adventure record of (area, level) holds part number `idx`;
/// a missing record holds nothing (nothing is created).
bool IsEquipmentMade(const UserBattleDataBase& progress, AreaType area, StageLevelType level,
                     int32_t idx);
/// Whether every part of the adventure set of (area, level) is made (false without a set).
bool IsEquipmentSetComplete(const UserBattleDataBase& progress, const GameDataBase& data,
                            AreaType area, StageLevelType level);
bool IsPortalEquipmentMade(const UserBattleDataBase& progress, int32_t setIdx, int32_t idx);
bool IsPortalEquipmentSetComplete(const UserBattleDataBase& progress, const GameDataBase& data,
                                  int32_t setIdx);
/// Portal set 1 is open; set n above 1 opens once set n - 1 is complete.
bool IsPortalSetOpen(const UserBattleDataBase& progress, const GameDataBase& data, int32_t setIdx);

/// Whether the player holds every cost; entries of one currency are added up first, so two
/// entries of the same currency cannot both pass on one balance.
bool CanAffordCosts(UserInfoDataBase& profile, std::span<const ResourcesData> costs);
/// The craft button's label key: "제작완료" when made, else "제작하기" when affordable, else
/// "재료부족".
std::string_view CraftLabelKey(bool made, bool affordable);

/// One cost row as the portal screen shows it: what the player owns against what is needed.
struct CostRow {
  MoneyType moneyType = MoneyType::Money1;
  Farcount::BigDouble owned;
  Farcount::BigDouble needed;
  /// The player owns less than needed (the owned amount shows in the shortfall colour).
  bool shortfall = false;
  /// An area resource (a money type above 100): its icon is outlined.
  bool outlined = false;
};
CostRow MakeCostRow(UserInfoDataBase& profile, const ResourcesData& cost);

/// A craft's answer: done or refused, and whether the craft completed its set.
struct Craft {
  Outcome outcome;
  bool setCompleted = false;
};

/// Crafts the part at position `pos` of the adventure set of (area, level). Refused silently
/// when there is no such set or part, the part is made or a cost is short; a refusal changes
/// nothing. Otherwise spends every cost in list order, records the part, adds 1 to
/// EquipmentUpgradeCount and, when the set is now complete, 1 to EquipmentSetCompleteCount.
Craft CraftEquipment(UserInfoDataBase& profile, UserBattleDataBase& progress,
                     const GameDataBase& data, AreaType area, StageLevelType level, int32_t pos);
/// Crafts the part at position `pos` of portal set `setIdx`. Refused with "PortalHint-8" while
/// the previous set is incomplete; silently when there is no such set or part, it is made or
/// a cost is short. Counts no achievement.
Craft CraftPortalEquipment(UserInfoDataBase& profile, UserBattleDataBase& progress,
                           const GameDataBase& data, int32_t setIdx, int32_t pos);

}  // namespace bw::rules
