#pragma once
// Powers and prices of the 35 polymorph forms.
#include <cstdint>

#include "core/BigDouble.h"

namespace bw {

/// Polymorph forms: the magic-power percentage of an owned form (MagicPowerPer4) and the
/// Money2 + Money3 price of a form, which the gacha also uses for its own upgrade level.
class PolymorphFormulas {
 public:
  using BigDouble = Farcount::BigDouble;

  static int32_t GetMaxPolymorphCount() { return 35; }
  static BigDouble CalculatePolymorphPower(int32_t idx);
  static BigDouble CalculatePolymorphLevelCost2(int32_t level);
  static BigDouble CalculatePolymorphLevelCost3(int32_t level);
};

}  // namespace bw
