#pragma once
// Stats, caps, prices and powers of the fifteen artifacts.
#include <cstdint>

#include "core/BigDouble.h"
#include "core/Enums.h"

namespace bw {

/// Artifacts 1 to 15, each raising one stat. An idx outside 1..15 raises MagicPower by 0,
/// costs 0 and has cap 100.
class ArtifactFormulas {
 public:
  using BigDouble = Farcount::BigDouble;

  static int32_t GetArtifactCount() { return 15; }
  static int32_t GetMaxArtifactUpgradeLevel(int32_t idx);
  static StatType GetArtifactUpgradeType(int32_t idx);
  /// Money3 for artifacts 13 and 15, Money2 for every other.
  static MoneyType GetArtifactUpgradeCostType(int32_t idx);
  /// Price of the step from `level`, in the currency of GetArtifactUpgradeCostType.
  static BigDouble CalculateArtifactUpgradeCostMoney2(int32_t idx, int64_t level);
  static BigDouble CalculateArtifactPower(int32_t idx, int64_t level);
};

}  // namespace bw
