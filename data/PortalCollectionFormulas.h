#pragma once
// Portal polymorph forms and the five portal resource upgrades.
#include <cstdint>

#include "core/BigDouble.h"

namespace bw {

/// Portal polymorph forms (level n owns forms 1 to n) and portal resource upgrades.
class PortalCollectionFormulas {
 public:
  using BigDouble = Farcount::BigDouble;

  static int32_t GetMaxPortalPolymorphCount() { return 32; }
  /// Portal stage to clear to obtain form `level`.
  static int32_t GetPortalPolymorphGetStage(int32_t level);
  /// Magic-power percentage of form idx (MagicPowerPer10).
  static BigDouble CalculatePortalPolymorphPower(int32_t idx);
  /// Super-critical chance each owned form adds.
  static float CalculatePortalPolymorphPower2(int32_t idx);

  static int32_t GetMaxPortalResUpgradeLevel() { return 10000; }
  /// The same price at every level.
  static BigDouble CalculatePortalResUpgradeCost(int32_t idx);
  /// Magic-power percentage of the summed levels of the five upgrades (MagicPowerPer12).
  static BigDouble GetPortalResUpgradePower(int64_t level);
};

}  // namespace bw
