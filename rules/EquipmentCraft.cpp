/*
 * Turns a selected set position into a crafted part: the position is resolved against the game
 * data, checked against the player's records and balances, then paid for and recorded. The
 * adventure and portal paths share PartAt, CanAffordCosts and Spend but keep separate records, and
 * the portal path adds the unlock order between sets. Both craft functions finish their checks
 * before they spend or record, so the order of their steps must stay as it is. The queries treat a
 * missing record as nothing made.
 */
#include "rules/EquipmentCraft.h"

#include <algorithm>
#include <map>

#include "data/GameDataBase.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

using Farcount::BigDouble;

namespace {

// Returns the first matching record by a linear scan. The pointer refers into
// progress.equipmentDatas, so it must not be kept across a change to that list.
const UserBattleDataBase::EquipmentData* FindRecord(const UserBattleDataBase& progress,
                                                    AreaType area, StageLevelType level) {
  for (const auto& r : progress.equipmentDatas) {
    if (r.areaType == area && r.stageLevelType == level) return &r;
  }
  return nullptr;
}

const UserBattleDataBase::PortalEquipmentData* FindPortalRecord(const UserBattleDataBase& progress,
                                                                int32_t setIdx) {
  if (!progress._portalEquipmentsData) return nullptr;
  for (const auto& r : *progress._portalEquipmentsData) {
    if (r.setIdx == setIdx) return &r;
  }
  return nullptr;
}

/// Spends every cost in list order; the caller has checked that all are covered.
void Spend(UserInfoDataBase& profile, std::span<const ResourcesData> costs) {
  for (const ResourcesData& c : costs) profile.UseMoney(c.moneyType, c.point);
}

}  // namespace

const EquipmentSetData::EquipmentData* PartAt(const EquipmentSetData* set, int32_t pos) {
  if (set == nullptr || pos < 1 || pos > static_cast<int32_t>(set->equipmentDatas.size()))
    return nullptr;
  return &set->equipmentDatas[static_cast<size_t>(pos - 1)];
}

// With 4 parts, 6 becomes 4 and -2 becomes 1. For a missing or empty set the result is still 1, a
// position for which PartAt returns null.
int32_t ClampPartSelection(int32_t pos, const EquipmentSetData* set) {
  const auto count = set != nullptr ? static_cast<int32_t>(set->equipmentDatas.size()) : 0;
  return std::max(1, std::min(pos, count));
}

bool IsEquipmentMade(const UserBattleDataBase& progress, AreaType area, StageLevelType level,
                     int32_t idx) {
  const auto* r = FindRecord(progress, area, level);
  return r != nullptr && r->IsMaked(idx);
}

bool IsEquipmentSetComplete(const UserBattleDataBase& progress, const GameDataBase& data,
                            AreaType area, StageLevelType level) {
  const EquipmentSetData* set = data.FindEquipmentSetData(area, level);
  if (set == nullptr) return false;
  const auto* r = FindRecord(progress, area, level);
  return r != nullptr ? r->IsComplete(set->equipmentDatas) : set->equipmentDatas.empty();
}

bool IsPortalEquipmentMade(const UserBattleDataBase& progress, int32_t setIdx, int32_t idx) {
  const auto* r = FindPortalRecord(progress, setIdx);
  return r != nullptr && r->IsMaked(idx);
}

bool IsPortalEquipmentSetComplete(const UserBattleDataBase& progress, const GameDataBase& data,
                                  int32_t setIdx) {
  const EquipmentSetData* set = data.FindPortalEquipmentSetData(setIdx);
  if (set == nullptr) return false;
  const auto* r = FindPortalRecord(progress, setIdx);
  return r != nullptr ? r->IsComplete(set->equipmentDatas) : set->equipmentDatas.empty();
}

// Looks one set back, not through the whole chain: set 3 asks about set 2 alone. If set 2 has no
// data, set 3 stays closed.
bool IsPortalSetOpen(const UserBattleDataBase& progress, const GameDataBase& data, int32_t setIdx) {
  return setIdx <= 1 || IsPortalEquipmentSetComplete(progress, data, setIdx - 1);
}

bool CanAffordCosts(UserInfoDataBase& profile, std::span<const ResourcesData> costs) {
  // With 100 owned and two entries of 60 and 50 in one currency, the total of 110 is refused
  // although each entry alone would pass. A balance equal to the total is enough.
  std::map<MoneyType, BigDouble> needed;
  for (const ResourcesData& c : costs) {
    auto [it, added] = needed.try_emplace(c.moneyType, c.point);
    if (!added) it->second = it->second + c.point;
  }
  return std::all_of(needed.begin(), needed.end(),
                     [&](const auto& n) { return !(profile.GetMoney(n.first) < n.second); });
}

std::string_view CraftLabelKey(bool made, bool affordable) {
  if (made) return LocKey("제작완료");
  return affordable ? LocKey("제작하기") : LocKey("재료부족");
}

CostRow MakeCostRow(UserInfoDataBase& profile, const ResourcesData& cost) {
  CostRow row;
  row.moneyType = cost.moneyType;
  row.owned = profile.GetMoney(cost.moneyType);
  row.needed = cost.point;
  // Judges this row by itself, so two rows of one currency can both look covered while
  // CanAffordCosts refuses their sum.
  row.shortfall = row.owned < row.needed;
  row.outlined = static_cast<int32_t>(cost.moneyType) > 100;
  return row;
}

Craft CraftEquipment(UserInfoDataBase& profile, UserBattleDataBase& progress,
                     const GameDataBase& data, AreaType area, StageLevelType level, int32_t pos) {
  const EquipmentSetData* set = data.FindEquipmentSetData(area, level);
  const EquipmentSetData::EquipmentData* part = PartAt(set, pos);
  if (part == nullptr) return {};
  if (IsEquipmentMade(progress, area, level, part->idx)) return {};
  if (!CanAffordCosts(profile, part->costDatas)) return {};
  // Spend ignores what UseMoney returns, so it must come after CanAffordCosts has accepted the
  // same list.
  Spend(profile, part->costDatas);
  auto& record = progress.GetEquipmentData(area, level);
  record.AddMakedEquipment(part->idx);
  profile.AddAchievementCount(AchievementType::EquipmentUpgradeCount, BigDouble(1.0));
  // Completion is tested after the new part is recorded; tested earlier, the last part of a set
  // would not count.
  Craft craft{Outcome::Done(), record.IsComplete(set->equipmentDatas)};
  if (craft.setCompleted)
    profile.AddAchievementCount(AchievementType::EquipmentSetCompleteCount, BigDouble(1.0));
  return craft;
}

Craft CraftPortalEquipment(UserInfoDataBase& profile, UserBattleDataBase& progress,
                           const GameDataBase& data, int32_t setIdx, int32_t pos) {
  const EquipmentSetData* set = data.FindPortalEquipmentSetData(setIdx);
  const EquipmentSetData::EquipmentData* part = PartAt(set, pos);
  if (part == nullptr) return {};
  // Placed after the part lookup, so that an unknown set or position is refused silently rather
  // than with the unlock hint.
  if (!IsPortalSetOpen(progress, data, setIdx)) return {Outcome::Refused(LocKey("PortalHint-8"))};
  // The portal records the selected position; a part's idx and its position agree.
  if (IsPortalEquipmentMade(progress, setIdx, pos)) return {};
  if (!CanAffordCosts(profile, part->costDatas)) return {};
  Spend(profile, part->costDatas);
  auto& record = progress.GetPortalEquipmentData(setIdx);
  record.AddMakedEquipment(pos);
  return {Outcome::Done(), record.IsComplete(set->equipmentDatas)};
}

}  // namespace bw::rules
