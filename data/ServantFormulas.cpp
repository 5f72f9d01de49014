/*
 * Servant prices grow by a power up to servant 23 and by a straight line after it, while power
 * follows a steeper curve of its own.
 */
#include "data/ServantFormulas.h"

#include "data/FormulaMath.h"

namespace bw {

using namespace formula;

BigDouble ServantFormulas::GetServantManaBasePoint() { return B(3); }

BigDouble ServantFormulas::CalculateServantUpgradeCostMoney2(int32_t idx) {
  // The line takes over at 24: 5000000 x 24 - 100000000 = 20000000.
  if (idx > 23) return B(Sub32(Mul32(5000000, idx), 100000000));
  return Ceil(B(10000) * Pow(B(1.392), MinusOne(idx)));
}

BigDouble ServantFormulas::CalculateServantUpgradeCostMoney3(int32_t idx) {
  if (idx > 23) return B(Sub32(Mul32(5000, idx), 75000));
  return Ceil(B(1000) * Pow(B(1.18), MinusOne(idx)));
}

BigDouble ServantFormulas::CalculateServantPower(int32_t idx) {
  // Servant 1 has exponent 0 and power 5; servant 2 has exponent 1, so 7.5 rounds up to 8.
  BigDouble exponent = Pow(B(Sub32(idx, 1)), 1.3);
  return Ceil(B(5) * Pow(B(1.5), exponent));
}

}  // namespace bw
