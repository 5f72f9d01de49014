#pragma once
// Prices, damage, mana cost and magic-power bonuses of the ten magics.
#include <cstdint>

#include "core/BigDouble.h"

namespace bw {

/// The ten magics: levels 1 to 100, the awakening step 100 -> 101, awakened levels to 200.
class MagicFormulas {
 public:
  using BigDouble = Farcount::BigDouble;

  static int32_t GetMagicCount() { return 10; }
  static int32_t MaxMagicUpgradeLevel() { return 200; }
  static float GetMagicExpBasePoint() { return 1.0F; }

  /// Price of the step from `level`: Money2 below 100, 10000 Money3 for the awakening step,
  /// Money2 above 100 (with CalculateMagicExp of the magic's own experience).
  static BigDouble CalculateMagicUpgradeCost(int32_t idx, int64_t level);
  /// Magic-power percentage the magic adds to MagicPowerPer1; grows only to level 100.
  static BigDouble CalculateMagicUpgradeMagicPowerPer(int32_t idx, int64_t level);
  /// Awakening factor (folded into MagicPowerPer5); 0 up to level 100.
  static BigDouble CalculateMagicUpgradeMagicPowerPer2(int32_t idx, int64_t level);
  /// Damage as a percentage of TotalMagicPower.
  static BigDouble CalculateMagicUpgradeDamage(int32_t idx, int64_t level);
  /// Mana one cast costs.
  static BigDouble CalculateMagicUpgradeMP(int32_t idx, int64_t level);
  /// Magic experience spent on the step from awakened level `level`.
  static BigDouble CalculateMagicExp(int64_t level);
};

}  // namespace bw
