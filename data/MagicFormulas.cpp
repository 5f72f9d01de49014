/*
 * Turns a magic's 1-based idx and level into its price, damage, mana cost and power. Up to level
 * 100 values grow geometrically from the row Growth finds; past it the price turns linear, damage
 * and the second power factor grow from shared bases, and mana and the first power stop growing.
 * Nothing is stored, so the methods can be called in any order.
 */
#include "data/MagicFormulas.h"

#include <array>

#include "data/FormulaMath.h"

namespace bw {

using namespace formula;

namespace {

/// Growth of one magic: price and power base, growth per level, damage base and factor.
struct MagicGrowth {
  double base;
  double growth;
  double damageBase;
  // Multiplied in after rounding, so damage can be fractional: magic 2 at level 2 gives Ceil(375)
  // * 0.45 = 168.75.
  double damageFactor;
};

constexpr std::array<MagicGrowth, 10> Magic_Growth = {{
    {10, 1.25, 100, 1},
    {30, 1.25, 300, 0.45},
    {120, 1.25, 1200, 0.75},
    {210, 1.25, 2100, 0.25},
    {400, 1.25, 4000, 0.15},
    {600, 1.25, 6000, 0.2},
    {900, 1.25, 9000, 0.35},
    {1200, 1.25, 12000, 0.125},
    {5000, 1.234, 50000, 0.125},
    {25000, 1.218, 250000, 0.285},
}};

/// An unknown magic grows from nothing: its growth-based values are all 0.
constexpr MagicGrowth No_Magic = {0, 1, 0, 0};

// Index 0, negatives and anything past 10 get No_Magic, which keeps the idx - 1 lookup inside the
// array.
const MagicGrowth& Growth(int32_t idx) {
  if (idx < 1 || idx > static_cast<int32_t>(Magic_Growth.size())) return No_Magic;
  return Magic_Growth[static_cast<size_t>(idx - 1)];
}

constexpr int64_t Awakening_Level = 100;

}  // namespace

BigDouble MagicFormulas::CalculateMagicUpgradeCost(int32_t idx, int64_t level) {
  if (level < Awakening_Level) {
    const MagicGrowth& g = Growth(idx);
    // The exponent is the level itself, not one less as in the power formula: magic 1 costs 10 at
    // level 0 and Ceil(12.5) = 13 at level 1.
    return Ceil(B(g.base) * Pow(B(g.growth), static_cast<double>(level)));
  }
  if (level == Awakening_Level) return B(10000);
  // Level 101 costs 10 million, 102 costs 20 million, the same for each magic.
  return Ceil(B(static_cast<double>(level - Awakening_Level) * 10000000.0));
}

BigDouble MagicFormulas::CalculateMagicUpgradeMagicPowerPer(int32_t idx, int64_t level) {
  if (level == 0) return B(0);
  const MagicGrowth& g = Growth(idx);
  int64_t capped = level > Awakening_Level ? Awakening_Level : level;
  return Ceil(B(g.base) * Pow(B(g.growth), MinusOne(capped)));
}

BigDouble MagicFormulas::CalculateMagicUpgradeMagicPowerPer2(int32_t /*idx*/, int64_t level) {
  if (level <= Awakening_Level) return B(0);
  // Subtracting 101 makes the first awakened level give 5 and the next 25.
  return Ceil(B(5) * Pow(B(5), static_cast<double>(level) - 101.0));
}

BigDouble MagicFormulas::CalculateMagicUpgradeDamage(int32_t idx, int64_t level) {
  if (level == 0) return B(0);
  const MagicGrowth& g = Growth(idx);
  if (level <= Awakening_Level) {
    return Ceil(B(g.damageBase) * Pow(B(g.growth), MinusOne(level))) * B(g.damageFactor);
  }
  // Awakened magics share one base and differ only by damageFactor; each level multiplies damage
  // by ten.
  return Ceil(B(5e14) * Pow(B(10), static_cast<double>(level) - 100.0)) * B(g.damageFactor);
}

BigDouble MagicFormulas::CalculateMagicUpgradeMP(int32_t idx, int64_t level) {
  if (level == 0) return B(0);
  if (level <= Awakening_Level) {
    const MagicGrowth& g = Growth(idx);
    return Ceil(B(g.base) * Pow(B(g.growth), MinusOne(level)));
  }
  double factor = idx == 9 ? 1.2 : idx == 10 ? 1.5 : 1.0;
  return B(2.8e14) * B(factor);
}

BigDouble MagicFormulas::CalculateMagicExp(int64_t level) {
  return Ceil(B(10000) * Pow(B(5), static_cast<double>(level) - 101.0));
}

}  // namespace bw
