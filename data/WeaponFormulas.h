#pragma once
// Prices and powers of the fifty staffs and fifty swords.
#include <cstdint>

#include "core/BigDouble.h"

namespace bw {

/// Staffs (flat magic power) and swords (flat mana), 50 of each, up to level 10. Each step
/// is paid in Money1 and Money2 together.
class WeaponFormulas {
 public:
  using BigDouble = Farcount::BigDouble;

  static int32_t GetWeaponCount() { return 50; }
  static int32_t GetMaxWeaponUpgradeLevel() { return 10; }

  static BigDouble CalculateStaffUpgradeCostMoney1(int32_t idx, int64_t level);
  static BigDouble CalculateStaffUpgradeCostMoney2(int32_t idx, int64_t level);
  static BigDouble CalculateSwordUpgradeCostMoney1(int32_t idx, int64_t level);
  static BigDouble CalculateSwordUpgradeCostMoney2(int32_t idx, int64_t level);
  static BigDouble CalculateStaffPower(int32_t idx, int64_t level);
  static BigDouble CalculateSwordPower(int32_t idx, int64_t level);
};

}  // namespace bw
