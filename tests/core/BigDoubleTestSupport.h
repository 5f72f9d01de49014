#pragma once
// Test support for big numbers: printing for failure messages, exact field comparison, and the
// plain formulations of Normalize and Add that the fast inline versions must agree with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>

#include "core/BigDouble.h"

namespace Farcount {

inline void PrintTo(const BigDouble& v, std::ostream* os) {
  *os << "(" << std::hexfloat << v.mantissa << std::defaultfloat << " = " << v.mantissa << ", "
      << v.exponent << ")";
}

/// Same fields, bit for bit (NaN equals NaN here).
inline bool SameFields(BigDouble a, BigDouble b) {
  return std::memcmp(&a, &b, sizeof a) == 0 ||
         (std::isnan(a.mantissa) && std::isnan(b.mantissa) && a.exponent == b.exponent);
}

namespace plain {

/// Normalize by log10 and the table, the way it is described, with the decade settled
/// against the table where log10 rounds onto the next power of ten.
inline BigDouble Normalize(double m, int64_t e) {
  if ((m >= 1 && m < 10) || !std::isfinite(m)) return BigDouble(m, e);
  if (BigDouble::IsZero(m)) return BigDouble::Zero;
  const double a = std::fabs(m);
  if (a < BigDouble::Lookup(-323))
    return BigDouble(m * 10 / 1e-323, BigDouble::AddExponents(e, -324));
  int64_t t = static_cast<int64_t>(std::floor(std::log10(a)));
  if (t < -323) t = -323;
  t = BigDoubleInternals::SettleDecade(a, t);
  return BigDoubleInternals::Divide(m, e, t);
}

/// Add with the library's round-half-to-even and the plain Normalize.
inline BigDouble Add(BigDouble left, BigDouble right) {
  if (left.mantissa == 0) return right;
  if (right.mantissa == 0) return left;
  if (!std::isfinite(left.mantissa) || !std::isfinite(right.mantissa)) {
    return BigDouble(left.mantissa + right.mantissa);
  }
  BigDouble bigger = left, smaller = right;
  if (right.exponent > left.exponent) std::swap(bigger, smaller);
  if (static_cast<uint64_t>(bigger.exponent) - static_cast<uint64_t>(smaller.exponent) > 17)
    return bigger;
  const double r = std::nearbyint(1e14 * bigger.mantissa +
                                  1e14 * smaller.mantissa *
                                      BigDouble::Lookup(smaller.exponent - bigger.exponent));
  return Normalize(r, BigDouble::AddExponents(bigger.exponent, -14));
}

/// Multiply and Divide through the plain Normalize.
inline BigDouble Multiply(BigDouble a, BigDouble b) {
  return Normalize(a.mantissa * b.mantissa, BigDouble::AddExponents(a.exponent, b.exponent));
}
inline BigDouble Divide(BigDouble a, BigDouble b) {
  return Multiply(a, Normalize(1.0 / b.mantissa, BigDouble::NegateExponent(b.exponent)));
}

/// The ordering, case by case.
inline bool Less(BigDouble a, BigDouble b) {
  if (std::isnan(a.mantissa) || std::isnan(b.mantissa)) return false;
  if (a.mantissa == 0) return b.mantissa > 0;
  if (b.mantissa == 0) return a.mantissa < 0;
  if (a.exponent == b.exponent) return a.mantissa < b.mantissa;
  if (a.mantissa > 0) return b.mantissa > 0 && a.exponent < b.exponent;
  return b.mantissa > 0 || a.exponent > b.exponent;
}
inline bool Greater(BigDouble a, BigDouble b) {
  if (std::isnan(a.mantissa) || std::isnan(b.mantissa)) return false;
  if (a.mantissa == 0) return b.mantissa < 0;
  if (b.mantissa == 0) return a.mantissa > 0;
  if (a.exponent == b.exponent) return a.mantissa > b.mantissa;
  if (a.mantissa > 0) return b.mantissa < 0 || a.exponent > b.exponent;
  return b.mantissa < 0 && a.exponent < b.exponent;
}

inline bool GreaterOrEqual(BigDouble a, BigDouble b) {
  return !std::isnan(a.mantissa) && !std::isnan(b.mantissa) && !Less(a, b);
}
inline bool LessOrEqual(BigDouble a, BigDouble b) {
  return !std::isnan(a.mantissa) && !std::isnan(b.mantissa) && !Greater(a, b);
}

}  // namespace plain
}  // namespace Farcount

namespace Farcount::test_values {

/// Short spellings the big-number tests share.
inline constexpr double Inf = std::numeric_limits<double>::infinity();
inline BigDouble B(double m, int64_t e) { return BigDouble(m, e); }

}  // namespace Farcount::test_values
