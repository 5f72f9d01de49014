#pragma once
// Building blocks of the balance formulas: conversions to big numbers, the three power
// overloads, rounding up, caps, and integer arithmetic that wraps on overflow the way
// the game's 32- and 64-bit integers do.
#include <cstdint>

#include "core/BigDouble.h"

namespace bw::formula {

using Farcount::BigDouble;

/// A number as a big number; integers convert exactly (through double, as everywhere).
inline BigDouble B(double v) { return BigDouble(v); }
inline BigDouble B(int32_t v) { return BigDouble(v); }
inline BigDouble B(int64_t v) { return BigDouble(v); }

/// Power with a double exponent (the usual form: the integer argument made a double first).
inline BigDouble Pow(BigDouble base, double exponent) { return BigDouble::Pow(base, exponent); }
/// Power with a big-number exponent, which is turned into a double first.
inline BigDouble Pow(BigDouble base, BigDouble exponent) { return BigDouble::Pow(base, exponent); }
/// Integer power: the overload with a 64-bit exponent.
inline BigDouble PowInt(BigDouble base, int64_t exponent) { return BigDouble::Pow(base, exponent); }

/// Rounds up (BigDouble::Ceiling).
inline BigDouble Ceil(BigDouble v) { return BigDouble::Ceiling(v); }

/// v, or exactly the cap when v is greater than it.
inline BigDouble Cap(BigDouble v, double cap) {
  BigDouble c(cap);
  return v > c ? c : v;
}

/// The integer argument as a double, then minus one: the exponent of most growth formulas.
inline double MinusOne(int64_t n) { return static_cast<double>(n) + -1.0; }

// Integer arithmetic with two's-complement wrap-around (no undefined behaviour on overflow).
inline int32_t Add32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t Sub32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t Mul32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int64_t Add64(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
inline int64_t Sub64(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
inline int64_t Mul64(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

}  // namespace bw::formula
