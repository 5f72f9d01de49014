#pragma once
// Checks of the invariants the game relies on in the authored records.
#include <optional>
#include <string>
#include <vector>

#include "data/DataRecords.h"

namespace bw {

/// Each check returns the first fault as "[i] (idx n): field: problem", or nothing.
/// Adventure sets: one set per area and difficulty level, parts numbered by position.
std::optional<std::string> CheckAdventureEquipmentSets(const std::vector<EquipmentSetData>& sets);
/// Portal sets: numbered 1 to their count in order, parts numbered by position.
std::optional<std::string> CheckPortalEquipmentSets(const std::vector<EquipmentSetData>& sets);
/// Fellows and animals: numbered 1 to their count in order, a cost pair for every level, and
/// a boss-key bonus only on companion a + 2 for area a (unlocking it hands out that area's keys).
std::optional<std::string> CheckFellows(const std::vector<FellowData>& fellows);

}  // namespace bw
