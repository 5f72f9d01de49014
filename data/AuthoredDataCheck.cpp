/*
 * Walks the authored lists in order and stops at the first broken rule, which it returns as a text
 * naming the record and the field. The three public checks test what belongs to their own list,
 * such as numbering or coverage, and leave the shared rules to CheckParts, CheckStats and
 * CheckCosts. Each helper receives the location text built so far and extends it, so a message
 * leads from the list entry down to the faulty value. An empty optional means that no rule was
 * broken.
 */
#include "data/AuthoredDataCheck.h"

#include <set>
#include <utility>

#include "core/EnumTraits.h"

namespace bw {

namespace {

using Farcount::BigDouble;

// Gives both the 0-based place in the list and the record's own number, because the two can
// disagree when the numbering is the fault. The third record with idx 3 reads "[2] (idx 3)".
std::string Where(size_t position, int32_t idx) {
  // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) on "[" + std::string&&.
  std::string out = "[";
  out += std::to_string(position);
  out += "] (idx ";
  out += std::to_string(idx);
  out += ')';
  return out;
}

// An empty list passes, so a caller that needs at least one bonus has to test for that itself.
std::optional<std::string> CheckStats(const std::vector<StatData>& stats,
                                      const std::string& where) {
  for (size_t i = 0; i < stats.size(); ++i) {
    if (!(stats[i].point > BigDouble(0))) {
      return where + "[" + std::to_string(i) + "].point: a bonus must be above 0";
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckCosts(const std::vector<ResourcesData>& costs,
                                      const std::string& where) {
  for (size_t i = 0; i < costs.size(); ++i) {
    if (!(costs[i].point > BigDouble(0))) {
      return where + "[" + std::to_string(i) + "].point: a cost must be above 0";
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckParts(const EquipmentSetData& set, const std::string& where) {
  if (set.displayName.empty()) return where + ": displayName: empty";
  if (set.equipmentDatas.empty()) return where + ": equipmentDatas: a set needs at least one part";
  // A set's own bonus list may be empty; only the entries it has are tested.
  if (auto e = CheckStats(set.statDatas, where + ": statDatas")) return e;
  for (size_t k = 0; k < set.equipmentDatas.size(); ++k) {
    const auto& part = set.equipmentDatas[k];
    const std::string at = where + ": equipmentDatas[" + std::to_string(k) + "]";
    // Parts are numbered from 1 while k counts from 0, so the part at position 2 must carry idx 3.
    if (part.idx != static_cast<int32_t>(k + 1)) {
      return at + ".idx: is " + std::to_string(part.idx) + ", must be its position + 1 (" +
             std::to_string(k + 1) + ")";
    }
    // Tested here because CheckStats and CheckCosts accept an empty list.
    if (part.statDatas.empty()) return at + ".statDatas: a part needs a bonus";
    if (part.costDatas.empty()) return at + ".costDatas: a part needs a cost";
    if (auto e = CheckStats(part.statDatas, at + ".statDatas")) return e;
    if (auto e = CheckCosts(part.costDatas, at + ".costDatas")) return e;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckAdventureEquipmentSets(const std::vector<EquipmentSetData>& sets) {
  std::set<std::pair<AreaType, StageLevelType>> seen;
  for (size_t i = 0; i < sets.size(); ++i) {
    const auto& set = sets[i];
    const std::string where = Where(i, set.idx);
    // insert reports false when the pair is already present, so the fault lands on the later of
    // two sets sharing an area and level.
    if (!seen.insert({set.areaType, set.level}).second) {
      return where + ": areaType/level: a second set for " + EnumName(set.areaType) + " " +
             EnumName(set.level);
    }
    if (auto e = CheckParts(set, where)) return e;
  }
  // The loop above rules out duplicates but not gaps, so each pair is looked up here. The message
  // carries no list position, as a missing set has none.
  for (auto area : EnumValues<AreaType>()) {
    for (auto level : EnumValues<StageLevelType>()) {
      if (!seen.contains({area, level}))
        return "no set for " + EnumName(area) + " " + EnumName(level);
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckPortalEquipmentSets(const std::vector<EquipmentSetData>& sets) {
  for (size_t i = 0; i < sets.size(); ++i) {
    const auto& set = sets[i];
    const std::string where = Where(i, set.idx);
    // Compared with the list position, which rules out gaps and duplicates as well as a wrong
    // order.
    if (set.idx != static_cast<int32_t>(i + 1)) {
      return where + ": idx: portal sets are numbered 1, 2, ... in list order";
    }
    if (auto e = CheckParts(set, where)) return e;
  }
  return std::nullopt;
}

std::optional<std::string> CheckFellows(const std::vector<FellowData>& fellows) {
  for (size_t i = 0; i < fellows.size(); ++i) {
    const auto& f = fellows[i];
    const std::string where = Where(i, f.idx);
    if (f.idx != static_cast<int32_t>(i + 1))
      return where + ": idx: numbered 1, 2, ... in list order";
    if (f.displayName.empty()) return where + ": displayName: empty";
    if (f.statDatas.empty()) return where + ": statDatas: at least one level is needed";
    // Only a shortage is a fault. Surplus cost entries pass this test, but CheckCosts still
    // requires them to be above 0.
    if (f.costDatas1.size() < f.statDatas.size()) {
      return where + ": costDatas1: " + std::to_string(f.costDatas1.size()) +
             " entries, fewer than the " + std::to_string(f.statDatas.size()) + " of statDatas";
    }
    if (f.costDatas2.size() < f.statDatas.size()) {
      return where + ": costDatas2: " + std::to_string(f.costDatas2.size()) +
             " entries, fewer than the " + std::to_string(f.statDatas.size()) + " of statDatas";
    }
    if (auto e = CheckStats(f.statDatas, where + ": statDatas")) return e;
    if (auto e = CheckCosts(f.costDatas1, where + ": costDatas1")) return e;
    if (auto e = CheckCosts(f.costDatas2, where + ": costDatas2")) return e;
    for (size_t k = 0; k < f.statDatas.size(); ++k) {
      const auto& s = f.statDatas[k];
      // Boss-key stats are recognised by the text of their enum name, so a value renamed without
      // "BossKey" would drop out of this check.
      if (EnumName(s.statType).find("BossKey") == std::string::npos) continue;
      // The hundreds of the stat's number are its area. A stat numbered 304 gives 304 / 100 = 3,
      // which only companion 5 passes, since 5 - 2 = 3.
      const int32_t area = ToInt(s.statType) / 100;
      if (area != f.idx - 2) {
        return where + ": statDatas[" + std::to_string(k) + "].statType: " + EnumName(s.statType) +
               " hands out keys of area " + std::to_string(f.idx - 2) +
               " on this companion; only companion " + std::to_string(area + 2) + " may carry it";
      }
    }
  }
  return std::nullopt;
}

}  // namespace bw
