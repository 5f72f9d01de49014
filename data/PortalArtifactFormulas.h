#pragma once
// Stats, caps, prices and powers of the ten portal artifacts.
#include <cstdint>

#include "core/BigDouble.h"
#include "core/Enums.h"

namespace bw {

/// Portal artifacts 1 to 10. An idx outside 1..10 raises MagicPower by 0, costs 0, cap 100.
class PortalArtifactFormulas {
 public:
  using BigDouble = Farcount::BigDouble;

  static int32_t GetPortalArtifactCount() { return 10; }
  static int32_t GetMaxPortalArtifactUpgradeLevel(int32_t idx);
  static StatType GetPortalArtifactUpgradeType(int32_t idx);
  /// Money3 for portal artifact 10, Money4 for every other.
  static MoneyType GetPortalArtifactUpgradeCostType(int32_t idx);
  static BigDouble CalculatePortalArtifactUpgradeCost(int32_t idx, int64_t level);
  static BigDouble CalculatePortalArtifactPower(int32_t idx, int64_t level);
};

}  // namespace bw
