#pragma once
// A big number: a double mantissa times ten to a signed 64-bit exponent.
// Two words, passed by value; arithmetic and comparison never allocate.
#include <cstdint>
#include <string>
#include <type_traits>

namespace Farcount {

class BigDouble {
 public:
  static constexpr double Tolerance = 1e-18;
  static constexpr int MaxSignificantDigits = 17;
  static constexpr int64_t ExpLimit = INT64_MAX;
  static constexpr int DoubleExpMax = 308;
  static constexpr int DoubleExpMin = -324;

  double mantissa = 0.0;
  int64_t exponent = 0;

  constexpr BigDouble() = default;
  /// Raw constructor: stores both fields without normalising.
  constexpr BigDouble(double m, int64_t e) : mantissa(m), exponent(e) {}
  // Implicit conversions from numbers, as the game writes `BigDouble x = 5;`.
  BigDouble(double v);  // NOLINT(google-explicit-constructor)
  BigDouble(float v) : BigDouble(static_cast<double>(v)) {}  // NOLINT
  BigDouble(int v) : BigDouble(static_cast<double>(v)) {}    // NOLINT
  BigDouble(int64_t v) : BigDouble(static_cast<double>(v)) {}  // NOLINT
  BigDouble(long long v) requires(!std::is_same_v<long long, int64_t>)
      : BigDouble(static_cast<double>(v)) {}  // NOLINT

  static const BigDouble Zero;
  static const BigDouble One;
  static const BigDouble NaN;
  static const BigDouble PositiveInfinity;
  static const BigDouble NegativeInfinity;

  static BigDouble Normalize(double mantissa, int64_t exponent);
  static BigDouble Add(BigDouble left, BigDouble right);
  static BigDouble Subtract(BigDouble left, BigDouble right);
  static BigDouble Multiply(BigDouble left, BigDouble right);
  static BigDouble Divide(BigDouble left, BigDouble right);
  static BigDouble Reciprocate(BigDouble value);
  static BigDouble Pow10(double power);
  static BigDouble Pow(BigDouble value, BigDouble power);
  static BigDouble Pow(BigDouble value, double power);
  static BigDouble Pow(BigDouble value, int64_t power);
  static BigDouble Round(BigDouble value);
  static BigDouble Floor(BigDouble value);
  static BigDouble Ceiling(BigDouble value);
  static double AbsLog10(BigDouble value);
  static int Sign(BigDouble value);
  static bool Is10(BigDouble value);
  static bool IsNaN(BigDouble value);
  static bool IsInfinity(BigDouble value);
  static bool IsPositiveInfinity(BigDouble value);
  static bool IsNegativeInfinity(BigDouble value);
  static bool AreSameInfinity(BigDouble a, BigDouble b);

  double ToDouble() const;
  /// General text: up to 15 significant digits, '.' decimal point, "1.5E+25" outside 1e-6..1e20.
  std::string ToString() const;
  /// Formatted text ("R", "G", "E", "F" with an optional digit count).
  std::string ToString(const std::string& format) const;
  /// The one number-to-text rule of every screen: 12.346a, 1.000zz, 1.000+1.
  std::string ToDisplayText() const;
  bool Equals(BigDouble other) const;

  BigDouble operator-() const { return BigDouble(-mantissa, exponent); }
  BigDouble& operator++();
  BigDouble operator++(int);
  BigDouble& operator+=(BigDouble o);
  BigDouble& operator-=(BigDouble o);
  BigDouble& operator*=(BigDouble o);
  BigDouble& operator/=(BigDouble o);
};

BigDouble operator+(BigDouble a, BigDouble b);
BigDouble operator-(BigDouble a, BigDouble b);
BigDouble operator*(BigDouble a, BigDouble b);
BigDouble operator/(BigDouble a, BigDouble b);
bool operator<(BigDouble a, BigDouble b);
bool operator<=(BigDouble a, BigDouble b);
bool operator>(BigDouble a, BigDouble b);
bool operator>=(BigDouble a, BigDouble b);
bool operator==(BigDouble a, BigDouble b);
bool operator!=(BigDouble a, BigDouble b);

}  // namespace Farcount
