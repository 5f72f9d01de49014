#pragma once
// A big number: a double mantissa times ten to a signed 64-bit exponent.
// Two words, passed by value; arithmetic and comparison never allocate.
#include <array>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  BigDouble(double v);                                       // NOLINT(google-explicit-constructor)
  BigDouble(float v) : BigDouble(static_cast<double>(v)) {}  // NOLINT(google-explicit-constructor)
  template <std::integral T>
  requires(!std::is_same_v<T, bool>) BigDouble(T v)
      : BigDouble(static_cast<double>(v)) {}  // NOLINT(google-explicit-constructor)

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
  /// left + (-right), bit for bit, without negating right on the usual path.
  static BigDouble Subtract(BigDouble left, BigDouble right);
  static BigDouble Multiply(BigDouble left, BigDouble right);
  static BigDouble Divide(BigDouble left, BigDouble right);
  static BigDouble Reciprocate(BigDouble value);
  static BigDouble Pow10(double power);
  static BigDouble Pow(BigDouble value, BigDouble power);
  static BigDouble Pow(BigDouble value, double power);
  static BigDouble Pow(BigDouble value, int64_t power);
  static BigDouble Pow(BigDouble value, int power) {
    return Pow(value, static_cast<int64_t>(power));
  }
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
  /// Round half to even (std::nearbyint in the default rounding mode, without the library
  /// call). Doubles of magnitude 2^52 or more are already integers.
  static double RoundHalfEven(double x) {
    if (!(std::fabs(x) < 0x1p52)) return x;
    return std::copysign((std::fabs(x) + 0x1p52) - 0x1p52, x);
  }
  /// std::floor and std::ceil by way of RoundHalfEven.
  static double FloorFast(double x) {
    const double r = RoundHalfEven(x);
    return r > x ? r - 1 : r;
  }
  static double CeilFast(double x) {
    const double r = RoundHalfEven(x);
    return std::copysign(r < x ? r + 1 : r, x);  // ceil(-0.6) is -0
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
  /// Add for zero, non-finite and unnormalised operands.
  static BigDouble AddGeneral(BigDouble left, BigDouble right);
  /// Add (Subtracting false) or Subtract (true): left + right or left - right.
  template <bool Subtracting>
  static BigDouble AddOrSubtract(BigDouble left, BigDouble right);
  /// Divide for zero, non-finite and unnormalised operands: left x Reciprocate(right).
  static BigDouble DivideGeneral(BigDouble left, BigDouble right);
  friend struct BigDoubleInternals;
};

inline constexpr BigDouble BigDouble::Zero{0.0, 0};
inline constexpr BigDouble BigDouble::One{1.0, 0};
inline constexpr BigDouble BigDouble::NaN{std::numeric_limits<double>::quiet_NaN(), INT64_MIN};
inline constexpr BigDouble BigDouble::PositiveInfinity{HUGE_VAL, 0};
inline constexpr BigDouble BigDouble::NegativeInfinity{-HUGE_VAL, 0};

static_assert(sizeof(BigDouble) == 16, "BigDouble is two machine words");
static_assert(std::is_trivially_copyable_v<BigDouble>);

/// The shared steps of normalising (finding the decade of |m| in the table and dividing) and
/// the helpers of the inline fast paths.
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
  /// The decade of a normal, finite a without loops: floor(log10(a)) is floor(e2 * log10(2))
  /// or one more, e2 being the binary exponent (78913 / 2^18 approximates log10(2) closely
  /// enough for |e2| <= 1023 that one step down and one step up settle it). Gives the same
  /// decade as SettleDecade.
  static int64_t DecadeOfNormal(double a) {
    const int64_t e2 = static_cast<int64_t>(std::bit_cast<uint64_t>(a) >> 52) - 1023;
    int64_t t = (e2 * 78913) >> 18;
    t -= a < BigDouble::Lookup(t);
    t += a >= BigDouble::Lookup(t + 1);
    return t;
  }
  /// The scales of Add's two sides by the exponent difference d = left - right, indexed by
  /// d + 17: 10^min(d, 0) for the left side and 10^min(-d, 0) for the right one.
  static constexpr auto Add_Left_Scale = [] {
    std::array<double, 2 * BigDouble::MaxSignificantDigits + 1> t{};
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
      const int d = i - BigDouble::MaxSignificantDigits;
      t[i] = BigDouble::Lookup(d < 0 ? d : 0);
    }
    return t;
  }();
  static constexpr auto Add_Right_Scale = [] {
    std::array<double, 2 * BigDouble::MaxSignificantDigits + 1> t{};
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
      const int d = i - BigDouble::MaxSignificantDigits;
      t[i] = BigDouble::Lookup(d > 0 ? -d : 0);
    }
    return t;
  }();
  /// The normalised mantissa of a product of two normalised ones (1 <= |m| < 100): m / 10
  /// when |m| >= 10, else m; `high` tells which. Both are worked out, and with SSE2 the choice
  /// is made by a comparison mask that never leaves the floating-point registers (a branch
  /// would mispredict half the time).
  static double DecadeOfProduct(double m, bool& high) {
    const double q = m / 10;
#if defined(__SSE2__)
    const __m128d mask = _mm_cmpge_sd(_mm_set_sd(std::fabs(m)), _mm_set_sd(10.0));
    high = (_mm_movemask_pd(mask) & 1) != 0;
    return _mm_cvtsd_f64(
        _mm_or_pd(_mm_and_pd(mask, _mm_set_sd(q)), _mm_andnot_pd(mask, _mm_set_sd(m))));
#else
    high = std::fabs(m) >= 10;
    return Pick(high, q, m);
#endif
  }
  /// A mantissa that is neither zero nor NaN nor infinite, by its bits (the sign shifted out).
  static bool IsFiniteNonZeroBits(uint64_t bits) {
    constexpr uint64_t Inf = std::bit_cast<uint64_t>(HUGE_VAL) << 1;
    return (bits << 1) - 1 < Inf - 1;
  }
  /// c ? a : b, by bit masks rather than a branch.
  static double Pick(bool c, double a, double b) {
    const uint64_t mask = 0 - static_cast<uint64_t>(c);
    return std::bit_cast<double>((std::bit_cast<uint64_t>(a) & mask) |
                                 (std::bit_cast<uint64_t>(b) & ~mask));
  }
  /// 1 <= |m| < 10, read from the mantissa's bits (the sign shifted out). Testing integer bits
  /// keeps the check off the floating-point units the arithmetic is waiting on.
  static bool IsNormalisedBits(uint64_t bits) {
    constexpr uint64_t One = std::bit_cast<uint64_t>(1.0) << 1;
    constexpr uint64_t Ten = std::bit_cast<uint64_t>(10.0) << 1;
    return (bits << 1) - One < Ten - One;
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
  // Negative mantissas in range come back unchanged as well (dividing by 10^0 changes
  // nothing); testing |m| keeps the sign out of the branches.
  const double a = std::fabs(m);
  if (a >= 1 && a < 10) return BigDouble(m, e);
  if (!(a <= std::numeric_limits<double>::max())) return BigDouble(m, e);  // NaN, infinities
  if (a < std::numeric_limits<double>::min()) [[unlikely]]
    return NormalizeTiny(m, e);
  return BigDoubleInternals::Divide(m, e, BigDoubleInternals::DecadeOfNormal(a));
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

template <bool Subtracting>
inline BigDouble BigDouble::AddOrSubtract(BigDouble left, BigDouble right) {
  // Fast path for exponents at most 17 apart, bit for bit the general path's result. It has
  // no branches on the data (signs, which operand is bigger), which mixed operands would
  // mispredict; anything unusual (a zero, NaN or infinite mantissa, near-total cancellation,
  // unnormalised mantissas) fails the final check and goes the general way.
  int64_t d = 0;  // left.exponent - right.exponent
  const bool overflow = __builtin_sub_overflow(left.exponent, right.exponent, &d);
  if (!overflow & (static_cast<uint64_t>(d) + MaxSignificantDigits <= 2 * MaxSignificantDigits))
      [[likely]] {
    // Each side is scaled by 10^(its exponent - the bigger one). The bigger one's 10^0 = 1
    // changes nothing, and floating-point addition is commutative, so this is the general
    // path's bigger + scaled smaller.
    // Subtracting the scaled right side is adding its negation bit for bit: negating a
    // factor negates a product exactly, and a + (-b) rounds as a - b.
    const double scaledLeft =
        1e14 * left.mantissa * BigDoubleInternals::Add_Left_Scale[d + MaxSignificantDigits];
    const double scaledRight =
        1e14 * right.mantissa * BigDoubleInternals::Add_Right_Scale[d + MaxSignificantDigits];
    const double sum = Subtracting ? scaledLeft - scaledRight : scaledLeft + scaledRight;
    // Adding and removing 1.5 * 2^52 rounds half to even for |sum| < 2^51.
    const double r = (sum + 0x1.8p52) - 0x1.8p52;
    // The checks look at the sum before rounding, so they run beside it: r >= 10^k exactly
    // when |sum| >= 10^k - 0.5 (the halfway case rounds to the even 10^k), and r < 2^51 when
    // |sum| < 2^51 - 0.5.
    const double a = std::fabs(sum);
    // A zero operand makes the product 0 (a NaN product goes the general way too); NaN and
    // infinities fail the range test.
    const bool usual =
        (a >= 1e13 - 0.5) & (a < 0x1p51 - 0.5) & (std::fabs(left.mantissa * right.mantissa) > 0);
    if (usual) [[likely]] {
      // The decade of r is 13, 14 or 15, and 10^t is exact: the one Normalize finds. The
      // division dominates the cost, so it starts on the usual decade 14 at once, without
      // waiting for the comparisons; a carry (decade 15) or a borrow (decade 13) is rare
      // enough to predict well, and divides again by the right power.
      double q = r / 1e14;
      int64_t t = 14;
      if ((a < 1e14 - 0.5) | (a >= 1e15 - 0.5)) [[unlikely]] {
        t = 13 + static_cast<int64_t>(a >= 1e14 - 0.5) + static_cast<int64_t>(a >= 1e15 - 0.5);
        q = r / Lookup(t);
      }
      const int64_t biggerExponent = d < 0 ? right.exponent : left.exponent;
      return BigDouble(q, AddExponents(AddExponents(biggerExponent, -14), t));
    }
  } else if (BigDoubleInternals::IsFiniteNonZeroBits(std::bit_cast<uint64_t>(left.mantissa)) &
             BigDoubleInternals::IsFiniteNonZeroBits(std::bit_cast<uint64_t>(right.mantissa))) {
    // More than 17 decades apart: the bigger operand, unchanged.
    if (right.exponent > left.exponent) return Subtracting ? -right : right;
    return left;
  }
  return AddGeneral(left, Subtracting ? -right : right);
}

inline BigDouble BigDouble::Add(BigDouble left, BigDouble right) {
  return AddOrSubtract<false>(left, right);
}
inline BigDouble BigDouble::Subtract(BigDouble left, BigDouble right) {
  return AddOrSubtract<true>(left, right);
}

inline BigDouble BigDouble::Multiply(BigDouble left, BigDouble right) {
  const double m = left.mantissa * right.mantissa;
  const int64_t e = AddExponents(left.exponent, right.exponent);
  // Two normalised mantissas multiply to 1 <= |m| < 100: the decade is 0 or 1, and m / 10
  // is below 10. Both candidates are computed and one picked without a branch.
  if (BigDoubleInternals::IsNormalisedBits(std::bit_cast<uint64_t>(left.mantissa)) &
      BigDoubleInternals::IsNormalisedBits(std::bit_cast<uint64_t>(right.mantissa))) [[likely]] {
    bool high = false;
    const double n = BigDoubleInternals::DecadeOfProduct(m, high);
    return BigDouble(n, AddExponents(e, high));
  }
  return Normalize(m, e);
}

inline BigDouble BigDouble::Reciprocate(BigDouble value) {
  const double m = 1.0 / value.mantissa;
  const int64_t e = NegateExponent(value.exponent);
  // The reciprocal of a normalised mantissa has 0.1 < |m| <= 1: the decade is -1 (m / 0.1
  // stays below 10), or 0 for a mantissa of exactly +-1, a case rare enough for a branch.
  const uint64_t bits = std::bit_cast<uint64_t>(value.mantissa);
  if (BigDoubleInternals::IsNormalisedBits(bits)) [[likely]] {
    // |m| < 1 exactly when |value.mantissa| > 1 (1 + 2^-52 already has a reciprocal below 1).
    if ((bits << 1) != (std::bit_cast<uint64_t>(1.0) << 1)) [[likely]]
      return BigDouble(m / 0.1, AddExponents(e, -1));
    return BigDouble(m, e);
  }
  return Normalize(m, e);
}

inline BigDouble BigDouble::Divide(BigDouble left, BigDouble right) {
  // left x Reciprocate(right), with what is known on the way: the reciprocal of a normalised
  // mantissa comes out normalised, so the product's decade is 0 or 1 without more checks.
  using Internals = BigDoubleInternals;
  const uint64_t rightBits = std::bit_cast<uint64_t>(right.mantissa);
  if (Internals::IsNormalisedBits(std::bit_cast<uint64_t>(left.mantissa)) &
      Internals::IsNormalisedBits(rightBits)) [[likely]] {
    double r = 1.0 / right.mantissa;
    int64_t e = NegateExponent(right.exponent);
    // |r| < 1 exactly when |right.mantissa| > 1 (1 + 2^-52 already has a reciprocal below 1).
    if ((rightBits << 1) != (std::bit_cast<uint64_t>(1.0) << 1)) [[likely]] {
      r = r / 0.1;
      e = AddExponents(e, -1);
    }
    const double m = left.mantissa * r;
    e = AddExponents(left.exponent, e);
    bool high = false;
    const double n = BigDoubleInternals::DecadeOfProduct(m, high);
    return BigDouble(n, AddExponents(e, high));
  }
  return DivideGeneral(left, right);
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

inline BigDouble BigDouble::Round(BigDouble value) {
  if (IsNaN(value) || value.exponent >= 17) return value;
  if (value.exponent <= -2) return Zero;
  return BigDouble(RoundHalfEven(value.ToDouble()));
}

inline BigDouble BigDouble::Floor(BigDouble value) {
  if (IsNaN(value) || value.exponent >= 17) return value;
  if (value.exponent <= -2) return value.mantissa >= 0 ? Zero : -One;
  return BigDouble(FloorFast(value.ToDouble()));
}

inline BigDouble BigDouble::Ceiling(BigDouble value) {
  if (IsNaN(value) || value.exponent >= 17) return value;
  if (value.exponent <= -2) return value.mantissa > 0 ? One : Zero;
  return BigDouble(CeilFast(value.ToDouble()));
}

inline BigDouble operator+(BigDouble a, BigDouble b) { return BigDouble::Add(a, b); }
inline BigDouble operator-(BigDouble a, BigDouble b) { return BigDouble::Subtract(a, b); }
inline BigDouble operator*(BigDouble a, BigDouble b) { return BigDouble::Multiply(a, b); }
inline BigDouble operator/(BigDouble a, BigDouble b) { return BigDouble::Divide(a, b); }

// Ordering. Case by case, a < b is:
//   false if either is NaN;
//   a zero: b.mantissa > 0;  b zero: a.mantissa < 0;
//   equal exponents: a.mantissa < b.mantissa;
//   a positive: b.mantissa > 0 and a.exponent < b.exponent;
//   otherwise: b.mantissa > 0 or a.exponent > b.exponent.
// The general rule, folded together: when both mantissas are non-zero, not NaN and of the same sign
// and the exponents differ, the exponents decide (the smaller wins for positives, the larger for
// negatives: the order of the exponents with every bit flipped); in every other case (equal
// exponents, mixed signs, zeros, NaN) a.mantissa < b.mantissa is the answer. Both answers are
// computed and one is picked without a branch, so mixed operands cost what positive ones do.
struct BigDoubleOrder {
  static bool Less(BigDouble a, BigDouble b) {
    constexpr uint64_t Inf2 = std::bit_cast<uint64_t>(HUGE_VAL) << 1;
    const uint64_t ma = std::bit_cast<uint64_t>(a.mantissa);
    const uint64_t mb = std::bit_cast<uint64_t>(b.mantissa);
    // (m << 1) - 1 below infinity's doubled bits: neither zero nor NaN.
    const bool byExponent = ((ma << 1) - 1 < Inf2) & ((mb << 1) - 1 < Inf2) &
                            (static_cast<int64_t>(ma ^ mb) >= 0) & (a.exponent != b.exponent);
    const int64_t flip = static_cast<int64_t>(ma) >> 63;  // all ones for negatives
    const bool exponentLess = (a.exponent ^ flip) < (b.exponent ^ flip);
    const bool mantissaLess = a.mantissa < b.mantissa;
    return byExponent ? exponentLess : mantissaLess;
  }
  /// Both mantissas positive and not NaN: their bits minus one lie below +infinity's.
  static bool BothPositive(BigDouble a, BigDouble b) {
    constexpr uint64_t Inf = std::bit_cast<uint64_t>(HUGE_VAL);
    return (std::bit_cast<uint64_t>(a.mantissa) - 1 < Inf) &
           (std::bit_cast<uint64_t>(b.mantissa) - 1 < Inf);
  }
  /// For two positive mantissas the order is that of (exponent, mantissa bits), one 128-bit
  /// comparison: positive doubles order as their bit patterns, +infinity above all others.
  static bool PositiveLess(BigDouble a, BigDouble b) {
    __extension__ using Int128 = __int128;
    __extension__ using UInt128 = unsigned __int128;
    const auto key = [](BigDouble v) {
      return static_cast<Int128>(static_cast<UInt128>(static_cast<uint64_t>(v.exponent)) << 64 |
                                 std::bit_cast<uint64_t>(v.mantissa));
    };
    return key(a) < key(b);
  }
  static bool NeitherNaN(BigDouble a, BigDouble b) {
    return !std::isnan(a.mantissa) & !std::isnan(b.mantissa);
  }
};

// Two positive values (the usual case: amounts, costs, hit points) order by exponent, then
// mantissa bits: one 128-bit comparison. Anything else takes the branch-free general rule,
// inline, so a stream of mixed signs pays a mispredicted branch at most, never a call.
inline bool operator<(BigDouble a, BigDouble b) {
  if (BigDoubleOrder::BothPositive(a, b)) [[likely]]
    return BigDoubleOrder::PositiveLess(a, b);
  return BigDoubleOrder::Less(a, b);
}
inline bool operator>(BigDouble a, BigDouble b) {
  if (BigDoubleOrder::BothPositive(a, b)) [[likely]]
    return BigDoubleOrder::PositiveLess(b, a);
  return BigDoubleOrder::Less(b, a);
}
// a >= b is false on NaN, else not (a < b); a <= b likewise with a > b.
inline bool operator>=(BigDouble a, BigDouble b) {
  if (BigDoubleOrder::BothPositive(a, b)) [[likely]]
    return !BigDoubleOrder::PositiveLess(a, b);
  return BigDoubleOrder::NeitherNaN(a, b) & !BigDoubleOrder::Less(a, b);
}
inline bool operator<=(BigDouble a, BigDouble b) {
  if (BigDoubleOrder::BothPositive(a, b)) [[likely]]
    return !BigDoubleOrder::PositiveLess(b, a);
  return BigDoubleOrder::NeitherNaN(a, b) & !BigDoubleOrder::Less(b, a);
}

inline bool BigDouble::Equals(BigDouble other) const {
  if (IsNaN(*this) || IsNaN(other)) return false;
  if (AreSameInfinity(*this, other)) return true;
  return exponent == other.exponent && AreEqual(mantissa, other.mantissa);
}

inline bool operator==(BigDouble a, BigDouble b) { return a.Equals(b); }
inline bool operator!=(BigDouble a, BigDouble b) { return !a.Equals(b); }

}  // namespace Farcount
