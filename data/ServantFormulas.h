#pragma once
// Prices and powers of the 42 servants.
#include <cstdint>

#include "core/BigDouble.h"

namespace bw {

/// Servants: the profile keeps one servant level; reaching level n unlocks servant n, whose
/// magic-power percentage is then summed into MagicPowerPer7.
class ServantFormulas {
 public:
  using BigDouble = Farcount::BigDouble;

  static int32_t GetServantCount() { return 42; }
  static BigDouble GetServantManaBasePoint();
  /// Money2 price of raising the servant level from idx - 1 to idx.
  static BigDouble CalculateServantUpgradeCostMoney2(int32_t idx);
  /// Money3 price of the same step, charged together with the Money2 price.
  static BigDouble CalculateServantUpgradeCostMoney3(int32_t idx);
  static BigDouble CalculateServantPower(int32_t idx);
};

}  // namespace bw
