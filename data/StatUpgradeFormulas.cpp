/*
 * Costs and bonuses of the four stat upgrades, each idx with its own curve. A cost takes the level
 * held before the step, a bonus the level reached.
 */
#include "data/StatUpgradeFormulas.h"

#include "data/FormulaMath.h"

namespace bw {

using namespace formula;

int32_t StatUpgradeFormulas::MaxNormalStatUpgradeLevel(int32_t idx) {
  return idx == 1 ? 10000 : 100;
}

BigDouble StatUpgradeFormulas::CalculateNormalStatUpgradeCost(int32_t idx, int64_t level) {
  // The exponent is the level itself, so the first step, from level 0, costs the bare base: 150
  // for idx 1, then 300.
  double l = static_cast<double>(level);
  switch (idx) {
    case 1:
      return Ceil(B(150) * Pow(B(2), l));
    case 2:
      return Ceil(B(250) * Pow(B(2.5), l));
    case 3:
      return Ceil(B(1500) * Pow(B(2), l));
    case 4:
      return Ceil(B(2500) * Pow(B(2.5), l));
    default:
      return B(0);
  }
}

BigDouble StatUpgradeFormulas::CalculateNormalStatUpgradePoint(int32_t idx, int64_t level) {
  // Without this exit the power curves would run at exponent -1 and grant a bonus for an upgrade
  // never bought.
  if (level == 0) return B(0);
  switch (idx) {
    case 1:
      if (level <= 200) return Ceil(B(10) * Pow(B(1.9), MinusOne(level)));
      // Past level 200 the growth slows to 1.25 a level, from the rounded level-200 value.
      return Ceil(Ceil(B(10) * Pow(B(1.9), 199.0)) *
                  Pow(B(1.25), static_cast<double>(level) - 200.0));
    case 2:
      // The linear part dominates early levels: level 1 gives 10 + 100 = 110, level 2 gives 13 +
      // 200 = 213.
      return Ceil(B(10) * Pow(B(1.3), MinusOne(level))) + B(Mul64(100, level));
    case 3:
      return B(0.25 * static_cast<double>(level));
    case 4:
      return B(Mul64(2, level));
    default:
      return B(0);
  }
}

}  // namespace bw
