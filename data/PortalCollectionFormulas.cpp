/*
 * Gives the unlock stage and power of portal forms, and the price and combined power of the
 * resource upgrades.
 */
#include "data/PortalCollectionFormulas.h"

#include "data/FormulaMath.h"

namespace bw {

using namespace formula;

int32_t PortalCollectionFormulas::GetPortalPolymorphGetStage(int32_t level) {
  switch (level) {
    case 1:
      return 10;
    case 2:
      return 25;
    case 3:
      return 50;
    case 4:
      return 100;
    default:
      // Continues from the fixed stages with steps of 200: level 5 needs stage 300, level 6 needs
      // 500.
      return Sub32(Mul32(200, level), 700);
  }
}

BigDouble PortalCollectionFormulas::CalculatePortalPolymorphPower(int32_t idx) {
  // The exponent is itself a power, so growth speeds up with idx: forms 1, 2 and 3 give 5, 8 and
  // 14.
  BigDouble exponent = Pow(B(Sub32(idx, 1)), 1.3);
  return Ceil(B(5) * Pow(B(1.5), exponent));
}

float PortalCollectionFormulas::CalculatePortalPolymorphPower2(int32_t /*idx*/) { return 0.5F; }

BigDouble PortalCollectionFormulas::CalculatePortalResUpgradeCost(int32_t idx) {
  switch (idx) {
    case 1:
    case 2:
      return B(6000);
    case 3:
      return B(5000);
    case 4:
      return B(2000);
    case 5:
      return B(1000);
    default:
      return B(0);
  }
}

BigDouble PortalCollectionFormulas::GetPortalResUpgradePower(int64_t level) {
  return B(Mul64(level, Add64(level, 9)));
}

}  // namespace bw
