#pragma once
// Prices and powers of the 170 portal staffs and the 102 portal swords.
#include <cstdint>

#include "core/BigDouble.h"
#include "core/Enums.h"

namespace bw {

/// Portal staffs (up to level 10, magic-power percentage into MagicPowerPer8) and portal
/// swords (made once; a critical-chance point or a critical-power percentage).
class PortalWeaponFormulas {
 public:
  using BigDouble = Farcount::BigDouble;

  /// 170 portal staffs; any other type means the 102 portal swords.
  static int32_t GetPortalWeaponCount(UpgradeType upgradeType);
  static int32_t GetMaxPortalWeaponUpgradeLevel(UpgradeType upgradeType);

  static BigDouble CalculatePortalStaffUpgradeCostMoney1(int32_t idx, int64_t level);
  static BigDouble CalculatePortalStaffUpgradeCostMoney2(int32_t idx, int64_t level);
  static BigDouble CalculatePortalStaffPower(int32_t idx, int64_t level);

  /// Price of making sword idx; not rounded.
  static BigDouble CalculatePortalSwordUpgradeCostMoney1(int32_t idx);
  static BigDouble CalculatePortalSwordUpgradeCostMoney3(int32_t idx);
  static StatType GetPortalSwordStatType(int32_t idx);
  static BigDouble CalculatePortalSwordPower(int32_t idx, int64_t level);
};

}  // namespace bw
