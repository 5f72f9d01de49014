#pragma once
// The four stat upgrades bought with Money1.
#include <cstdint>

#include "core/BigDouble.h"

namespace bw {

/// Stat upgrades idx 1 to 4: magic power, mana, critical chance and critical power.
class StatUpgradeFormulas {
 public:
  using BigDouble = Farcount::BigDouble;

  /// 10000 for the magic-power upgrade (idx 1), 100 for the others.
  static int32_t MaxNormalStatUpgradeLevel(int32_t idx);
  /// Money1 price of the step from level `level` to the next; 0 for an unknown idx.
  static BigDouble CalculateNormalStatUpgradeCost(int32_t idx, int64_t level);
  /// The whole bonus held at `level` (0 at level 0 and for an unknown idx).
  static BigDouble CalculateNormalStatUpgradePoint(int32_t idx, int64_t level);
};

}  // namespace bw
