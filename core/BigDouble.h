#pragma once
// A big number: a double mantissa times ten to a signed 64-bit exponent.
// Two words, passed by value; arithmetic and comparison never allocate.
#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace Farcount {

/// A floating-point number of about 15 significant digits whose decimal exponent is a 64-bit
/// integer. Value = mantissa x 10^exponent; normalised form keeps 1 <= |mantissa| < 10.
class BigDouble {
 public:
  static constexpr double Tolerance = 1e-18;
  static constexpr int MaxSignificantDigits = 17;
  static constexpr int64_t ExpLimit = INT64_MAX;
  static constexpr int DoubleExpMax = 308;
  static constexpr int DoubleExpMin = -324;

  /// Powers of ten 1e-323 ... 1e308; entry i is the double nearest to 10^(i - IndexOf0).
  static constexpr int IndexOf0 = 323;
  static constexpr int PowersOf10Count = 632;
  static constexpr double PowersOf10[PowersOf10Count] = {
#include "core/PowersOf10.inc"
  };
  /// 10^p from the table; only for -323 <= p <= 308.
  static constexpr double Lookup(int64_t p) { return PowersOf10[p + IndexOf0]; }

  double mantissa = 0.0;
  int64_t exponent = 0;

  constexpr BigDouble() = default;
  /// Raw constructor: stores both fields without normalising.
  constexpr BigDouble(double m, int64_t e) : mantissa(m), exponent(e) {}
  // Implicit conversions from numbers, as the game writes `BigDouble x = 5;`: the number is
  // made a double first, then goes through the double constructor.
  BigDouble(double v);                                          // NOLINT(google-explicit-constructor)
  BigDouble(float v) : BigDouble(static_cast<double>(v)) {}     // NOLINT(google-explicit-constructor)
  template <std::integral T>
    requires(!std::is_same_v<T, bool>)
  BigDouble(T v) : BigDouble(static_cast<double>(v)) {}  // NOLINT(google-explicit-constructor)

  static const BigDouble Zero;
  static const BigDouble One;
  static const BigDouble NaN;
  static const BigDouble PositiveInfinity;
  static const BigDouble NegativeInfinity;

  // Helpers on doubles.
  static bool IsZero(double d) { return std::fabs(d) < 4.94065645841247e-324; }
  static bool IsFinite(double d) { return std::isfinite(d); }
  static bool IsInteger(double d) { return IsZero(std::fabs(std::fmod(d, 1.0))); }
  static bool AreEqual(double a, double b) { return std::fabs(a - b) < Tolerance; }

  static BigDouble Normalize(double mantissa, int64_t exponent);
  static BigDouble Add(BigDouble left, BigDouble right);
  static BigDouble Subtract(BigDouble left, BigDouble right) { return Add(left, -right); }
  static BigDouble Multiply(BigDouble left, BigDouble right);
  static BigDouble Divide(BigDouble left, BigDouble right);
  static BigDouble Reciprocate(BigDouble value);
  static BigDouble Pow10(double power);
  static BigDouble Pow(BigDouble value, BigDouble power);
  static BigDouble Pow(BigDouble value, double power);
  static BigDouble Pow(BigDouble value, int64_t power);
  static BigDouble Pow(BigDouble value, int power) { return Pow(value, static_cast<int64_t>(power)); }
  static BigDouble PowInternal(BigDouble value, double power);
  static BigDouble Round(BigDouble value);
  static BigDouble Floor(BigDouble value);
  static BigDouble Ceiling(BigDouble value);
  static double AbsLog10(BigDouble value) {
    return static_cast<double>(value.exponent) + std::log10(std::fabs(value.mantissa));
  }
  /// -1, 0 or 1 by the mantissa's sign; 0 for NaN.
  static int Sign(BigDouble value) { return (value.mantissa > 0) - (value.mantissa < 0); }
  /// The value ten. The mantissa test is on |mantissa - 1| so that -10 ... -99.9 (exponent 1,
  /// mantissa at most -1) do not pass for ten.
  static bool Is10(BigDouble value) {
    return value.exponent == 1 && std::fabs(value.mantissa - 1) < 5e-324;
  }
  static bool IsNaN(BigDouble value) { return std::isnan(value.mantissa); }
  static bool IsInfinity(BigDouble value) { return std::isinf(value.mantissa); }
  static bool IsPositiveInfinity(BigDouble value) { return value.mantissa == HUGE_VAL; }
  static bool IsNegativeInfinity(BigDouble value) { return value.mantissa == -HUGE_VAL; }
  static bool AreSameInfinity(BigDouble a, BigDouble b) {
    return IsInfinity(a) && a.mantissa == b.mantissa;
  }

  /// Exponent arithmetic that saturates at the ends of the 64-bit range instead of wrapping;
  /// INT64_MAX (ExpLimit) is what the text functions show as infinity.
  static constexpr int64_t AddExponents(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
    return r;
  }
  static constexpr int64_t NegateExponent(int64_t e) { return e == INT64_MIN ? INT64_MAX : -e; }
  /// Round half to even. Doubles of magnitude 2^52 or more are already integers.
  static double RoundHalfEven(double x) {
    if (!(std::fabs(x) < 0x1p52)) return x;
    return std::copysign((std::fabs(x) + 0x1p52) - 0x1p52, x);
  }

  double ToDouble() const;
  /// General text: up to 15 significant digits, '.' decimal point, "1.5E+25" outside 1e-6..1e20.
  std::string ToString() const;
  /// Formatted text ("R", "G", "E", "F" with an optional digit count).
  std::string ToString(std::string_view format) const;
  /// The one number-to-text rule of every screen: 12.346a, 1.000zz, 1.000+1.
  std::string ToDisplayText() const;
  bool Equals(BigDouble other) const;

  BigDouble operator-() const { return BigDouble(-mantissa, exponent); }
  BigDouble& operator++() { return *this = Add(*this, One); }
  BigDouble operator++(int) {
    BigDouble old = *this;
    *this = Add(*this, One);
    return old;
  }
  BigDouble& operator+=(BigDouble o) { return *this = Add(*this, o); }
  BigDouble& operator-=(BigDouble o) { return *this = Subtract(*this, o); }
  BigDouble& operator*=(BigDouble o) { return *this = Multiply(*this, o); }
  BigDouble& operator/=(BigDouble o) { return *this = Divide(*this, o); }

 private:
  /// Zero and subnormal mantissas: the rare, slow branch of Normalize.
  static BigDouble NormalizeTiny(double mantissa, int64_t exponent);
  friend struct BigDoubleInternals;
};

inline constexpr BigDouble BigDouble::Zero{0.0, 0};
inline constexpr BigDouble BigDouble::One{1.0, 0};
inline constexpr BigDouble BigDouble::NaN{std::numeric_limits<double>::quiet_NaN(), INT64_MIN};
inline constexpr BigDouble BigDouble::PositiveInfinity{HUGE_VAL, 0};
inline constexpr BigDouble BigDouble::NegativeInfinity{-HUGE_VAL, 0};

static_assert(sizeof(BigDouble) == 16, "BigDouble is two machine words");
static_assert(std::is_trivially_copyable_v<BigDouble>);

/// The shared steps of normalising: finding the decade of |m| in the table and dividing.
struct BigDoubleInternals {
  /// Moves t to the largest decade with Lookup(t) <= a (a in the table's range). Starting
  /// from floor(log10(a)) or from an estimate off by one, this is the same decade either way,
  /// and it also repairs log10 rounding up just below a power of ten (999999999999999 gives
  /// 15.0), which would otherwise leave a mantissa below 1.
  static int64_t SettleDecade(double a, int64_t t) {
    while (t < BigDouble::DoubleExpMax && a >= BigDouble::Lookup(t + 1)) ++t;
    while (t > -BigDouble::IndexOf0 && a < BigDouble::Lookup(t)) --t;
    return t;
  }
  /// m / 10^t; a quotient that rounds up to 10 is kept just below it.
  static BigDouble Divide(double m, int64_t e, int64_t t) {
    double r = m / BigDouble::Lookup(t);
    if (std::fabs(r) >= 10) [[unlikely]]
      r = std::copysign(9.999999999999998, m);
    return BigDouble(r, BigDouble::AddExponents(e, t));
  }
};

inline BigDouble BigDouble::Normalize(double m, int64_t e) {
  if (m >= 1 && m < 10) return BigDouble(m, e);
  const double a = std::fabs(m);
  if (a >= 1 && a < 10) return BigDouble(m, e);
  if (!(a <= std::numeric_limits<double>::max())) return BigDouble(m, e);  // NaN, infinities
  if (a < std::numeric_limits<double>::min()) [[unlikely]]
    return NormalizeTiny(m, e);
  // floor(log10(a)) is floor(e2 * log10(2)) or one more, e2 being the binary exponent;
  // 78913 / 2^18 is log10(2) to well within what that needs for |e2| <= 1023.
  const int64_t e2 = static_cast<int64_t>(std::bit_cast<uint64_t>(a) >> 52) - 1023;
  const int64_t t = BigDoubleInternals::SettleDecade(a, (e2 * 78913) >> 18);
  return BigDoubleInternals::Divide(m, e, t);
}

inline BigDouble::BigDouble(double v) {
  if (std::isnan(v)) {
    *this = NaN;
  } else if (std::isinf(v)) {
    *this = v > 0 ? PositiveInfinity : NegativeInfinity;
  } else if (IsZero(v)) {
    *this = Zero;
  } else {
    *this = Normalize(v, 0);
  }
}

inline BigDouble BigDouble::Add(BigDouble left, BigDouble right) {
  if (left.mantissa == 0) return right;
  if (right.mantissa == 0) return left;
  if (!IsFinite(left.mantissa) || !IsFinite(right.mantissa)) {
    return BigDouble(left.mantissa + right.mantissa);
  }
  const bool rightBigger = right.exponent > left.exponent;
  const BigDouble bigger = rightBigger ? right : left;
  const BigDouble smaller = rightBigger ? left : right;
  // The difference of two int64 values fits an uint64 when the first is the larger.
  const uint64_t gap = static_cast<uint64_t>(bigger.exponent) - static_cast<uint64_t>(smaller.exponent);
  if (gap > static_cast<uint64_t>(MaxSignificantDigits)) return bigger;
  // Sums are quantised to 14 decimals of the bigger mantissa.
  const double sum = RoundHalfEven(1e14 * bigger.mantissa +
                                   1e14 * smaller.mantissa * Lookup(-static_cast<int64_t>(gap)));
  return Normalize(sum, AddExponents(bigger.exponent, -14));
}

inline BigDouble BigDouble::Multiply(BigDouble left, BigDouble right) {
  return Normalize(left.mantissa * right.mantissa, AddExponents(left.exponent, right.exponent));
}

inline BigDouble BigDouble::Reciprocate(BigDouble value) {
  return Normalize(1.0 / value.mantissa, NegateExponent(value.exponent));
}

inline BigDouble BigDouble::Divide(BigDouble left, BigDouble right) {
  return Multiply(left, Reciprocate(right));
}

inline double BigDouble::ToDouble() const {
  if (std::isnan(mantissa)) return mantissa;
  if (exponent > DoubleExpMax) return mantissa > 0 ? HUGE_VAL : -HUGE_VAL;
  if (exponent < DoubleExpMin) return 0.0;
  if (exponent == DoubleExpMin) return mantissa > 0 ? 5e-324 : -5e-324;
  const double r = mantissa * Lookup(exponent);
  if (!std::isfinite(r) || exponent < 0) return r;
  // Values that are integers up to double noise come back as exact integers.
  const double rr = RoundHalfEven(r);
  return std::fabs(rr - r) < 1e-10 ? rr : r;
}

inline BigDouble operator+(BigDouble a, BigDouble b) { return BigDouble::Add(a, b); }
inline BigDouble operator-(BigDouble a, BigDouble b) { return BigDouble::Subtract(a, b); }
inline BigDouble operator*(BigDouble a, BigDouble b) { return BigDouble::Multiply(a, b); }
inline BigDouble operator/(BigDouble a, BigDouble b) { return BigDouble::Divide(a, b); }

inline bool operator<(BigDouble a, BigDouble b) {
  if (BigDouble::IsNaN(a) || BigDouble::IsNaN(b)) return false;
  if (a.mantissa == 0) return b.mantissa > 0;
  if (b.mantissa == 0) return a.mantissa < 0;
  if (a.exponent == b.exponent) return a.mantissa < b.mantissa;
  if (a.mantissa > 0) return b.mantissa > 0 && a.exponent < b.exponent;
  return b.mantissa > 0 || a.exponent > b.exponent;
}

inline bool operator>(BigDouble a, BigDouble b) {
  if (BigDouble::IsNaN(a) || BigDouble::IsNaN(b)) return false;
  if (a.mantissa == 0) return b.mantissa < 0;
  if (b.mantissa == 0) return a.mantissa > 0;
  if (a.exponent == b.exponent) return a.mantissa > b.mantissa;
  if (a.mantissa > 0) return b.mantissa < 0 || a.exponent > b.exponent;
  return b.mantissa < 0 && a.exponent < b.exponent;
}

inline bool operator>=(BigDouble a, BigDouble b) {
  if (BigDouble::IsNaN(a) || BigDouble::IsNaN(b)) return false;
  return !(a < b);
}

inline bool operator<=(BigDouble a, BigDouble b) {
  if (BigDouble::IsNaN(a) || BigDouble::IsNaN(b)) return false;
  return !(a > b);
}

inline bool BigDouble::Equals(BigDouble other) const {
  if (IsNaN(*this) || IsNaN(other)) return false;
  if (AreSameInfinity(*this, other)) return true;
  return exponent == other.exponent && AreEqual(mantissa, other.mantissa);
}

inline bool operator==(BigDouble a, BigDouble b) { return a.Equals(b); }
inline bool operator!=(BigDouble a, BigDouble b) { return !a.Equals(b); }

}  // namespace Farcount
