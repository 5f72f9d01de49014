/*
 * Prices and rates portal staffs, which grow with both idx and level, and portal swords, whose
 * price depends on idx alone because their level cap is 1.
 */
#include "data/PortalWeaponFormulas.h"

#include "data/FormulaMath.h"

namespace bw {

using namespace formula;

int32_t PortalWeaponFormulas::GetPortalWeaponCount(UpgradeType upgradeType) {
  return upgradeType == UpgradeType::PortalStaff ? 170 : 102;
}

int32_t PortalWeaponFormulas::GetMaxPortalWeaponUpgradeLevel(UpgradeType upgradeType) {
  return upgradeType == UpgradeType::PortalStaff ? 10 : 1;
}

BigDouble PortalWeaponFormulas::CalculatePortalStaffUpgradeCostMoney1(int32_t idx, int64_t level) {
  // The level's own exponent prices the step from that level, so level 0 has a price; the product
  // is rounded once, at the end.
  return Ceil(B(5e60) * Pow(B(20), MinusOne(idx)) * Pow(B(1.1), static_cast<double>(level)));
}

BigDouble PortalWeaponFormulas::CalculatePortalStaffUpgradeCostMoney2(int32_t idx, int64_t level) {
  return Ceil(B(8000000) * Pow(B(1.51), MinusOne(idx)) * Pow(B(1.1), static_cast<double>(level)));
}

BigDouble PortalWeaponFormulas::CalculatePortalStaffPower(int32_t idx, int64_t level) {
  if (level == 0) return B(0);
  // Uses one level less than the prices, so staff 1 gives 5 at level 1 and staff 2 gives
  // Ceil(12.5) = 13.
  return Ceil(B(5) * Pow(B(2.5), MinusOne(idx)) * Pow(B(1.1), MinusOne(level)));
}

BigDouble PortalWeaponFormulas::CalculatePortalSwordUpgradeCostMoney1(int32_t idx) {
  return B(2.5e60) * Pow(B(100), MinusOne(idx));
}

BigDouble PortalWeaponFormulas::CalculatePortalSwordUpgradeCostMoney3(int32_t idx) {
  return B(50000) * Pow(B(2), MinusOne(idx));
}

StatType PortalWeaponFormulas::GetPortalSwordStatType(int32_t idx) {
  // The boundary at 20 must match the one in CalculatePortalSwordPower, which gives these swords a
  // flat 1.
  return idx <= 20 ? StatType::CriticalChance : StatType::CriPowerPer1;
}

BigDouble PortalWeaponFormulas::CalculatePortalSwordPower(int32_t idx, int64_t level) {
  if (level == 0) return B(0);
  if (idx <= 20) return B(1);
  // Sword 21 gives 5 percent, each later sword one more.
  return B(static_cast<double>(Sub32(idx, 21)) + 5.0);
}

}  // namespace bw
