#include "data/PolymorphFormulas.h"

#include "data/FormulaMath.h"

namespace bw {

using namespace formula;

BigDouble PolymorphFormulas::CalculatePolymorphPower(int32_t idx) {
  if (idx == 1) return B(1);
  return Ceil(B(5) * PowInt(B(Add32(idx, 5)), Sub32(idx, 1)));
}

// Both prices double (or grow by half) for the first ten steps, then climb linearly in
// 32-bit integers, faster from step 18 on.

BigDouble PolymorphFormulas::CalculatePolymorphLevelCost2(int32_t level) {
  int32_t t = Sub32(level, 2);
  if (t < 10) return Ceil(B(10000) * PowInt(B(2), t));
  if (t < 18) return B(Sub32(Mul32(5000000, level), 50000000));
  return B(Sub32(Mul32(10000000, level), 150000000));
}

BigDouble PolymorphFormulas::CalculatePolymorphLevelCost3(int32_t level) {
  int32_t t = Sub32(level, 2);
  if (t < 10) return Ceil(B(500) * PowInt(B(1.5), t));
  if (t < 18) return B(Sub32(Mul32(10000, level), 90000));
  return B(Sub32(Mul32(20000, level), 290000));
}

}  // namespace bw
