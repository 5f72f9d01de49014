#pragma once
// Short names the tests use for areas, stage levels, battle modes and spans of seconds. Shared so
// that test files compiled together as one unit do not each define them.
#include <cstdint>

#include "core/Enums.h"

namespace bw::test {

inline constexpr AreaType F = AreaType::Forest;
inline constexpr AreaType M = AreaType::Mine;
inline constexpr StageLevelType L1 = StageLevelType::Level1;
inline constexpr StageLevelType L2 = StageLevelType::Level2;
inline constexpr int64_t Minute = 60;
inline constexpr BattleModeType N = BattleModeType::Normal;
inline constexpr BattleModeType B = BattleModeType::Boss;

}  // namespace bw::test
