/*
 * Staff and sword prices and powers, as an idx power for the weapon times a level power for its
 * upgrades. Swords share the staff prices but have their own power curve.
 */
#include "data/WeaponFormulas.h"

#include "data/FormulaMath.h"

namespace bw {

using namespace formula;

// Products run left to right (base, then the idx power, then the level power) and are rounded
// once at the end.

BigDouble WeaponFormulas::CalculateStaffUpgradeCostMoney1(int32_t idx, int64_t level) {
  // The level is the one held before the step: staff 2 at level 0 costs 500 x 50 = 25000.
  return Ceil(B(500) * Pow(B(50), MinusOne(idx)) * Pow(B(1.1), static_cast<double>(level)));
}

BigDouble WeaponFormulas::CalculateStaffUpgradeCostMoney2(int32_t idx, int64_t level) {
  return Ceil(B(5) * Pow(B(5), MinusOne(idx)) * Pow(B(1.1), static_cast<double>(level)));
}

BigDouble WeaponFormulas::CalculateSwordUpgradeCostMoney1(int32_t idx, int64_t level) {
  return CalculateStaffUpgradeCostMoney1(idx, level);
}

BigDouble WeaponFormulas::CalculateSwordUpgradeCostMoney2(int32_t idx, int64_t level) {
  return CalculateStaffUpgradeCostMoney2(idx, level);
}

BigDouble WeaponFormulas::CalculateStaffPower(int32_t idx, int64_t level) {
  if (level == 0) return B(0);
  // Staff 1 is set apart with base 5, where the general formula would give 100; staff 2 has 2500.
  BigDouble base = idx == 1 ? B(5) : B(100) * Pow(B(25), MinusOne(idx));
  return Ceil(base * Pow(B(1.1), MinusOne(level))) + B(Sub64(level, 1));
}

BigDouble WeaponFormulas::CalculateSwordPower(int32_t idx, int64_t level) {
  if (level == 0) return B(0);
  BigDouble base = B(5) * Pow(B(1.8), MinusOne(idx)) + B(Mul32(100, idx));
  // Sword 1 has base 105, so level 1 gives 105 + 2 = 107.
  return Ceil(base * Pow(B(1.01), MinusOne(level))) + B(Mul64(2, level));
}

}  // namespace bw
