#pragma once
// Per-area ids are numbered area * 100 + n.
#include "core/Enums.h"

namespace bw {

/// Per-area stat n of an area: 1 ResDiscount, 2 ResBonus, 3 BossKey, 4 M3Bonus.
constexpr StatType AreaStat(AreaType area, int n) {
  return static_cast<StatType>(static_cast<int32_t>(area) * 100 + n);
}
/// Resource n (1 to 5) of an area.
constexpr MoneyType AreaResource(AreaType area, int n) {
  return static_cast<MoneyType>(static_cast<int32_t>(area) * 100 + n);
}

}  // namespace bw
