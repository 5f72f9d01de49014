#include "core/BigDouble.h"

#include <charconv>

#include "core/BigNumberFormat.h"

namespace Farcount {
namespace {

/// A double that is an integer (or infinite) as an exponent, saturating at the 64-bit ends.
int64_t ToExponent(double p) {
  if (std::isnan(p)) return 0;
  if (p >= 0x1p63) return INT64_MAX;
  if (p <= -0x1p63) return INT64_MIN;
  return static_cast<int64_t>(p);
}

int64_t MultiplyExponents(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_mul_overflow(a, b, &r)) return (a < 0) == (b < 0) ? INT64_MAX : INT64_MIN;
  return r;
}

/// Appends the suffix of group k (thousands are k = 1): "a".."z", "aa".."zz", then "+n".
char* AppendSuffix(char* out, int64_t k) {
  if (k <= 0) return out;
  if (k <= 26) {
    *out++ = static_cast<char>('a' + k - 1);
  } else if (k <= 702) {
    const int64_t first = (k + 25) / 26 - 1;  // ceiling(k / 26) - 1
    const int64_t second = k % 26 == 0 ? 26 : k % 26;
    *out++ = static_cast<char>('a' + first - 1);
    *out++ = static_cast<char>('a' + second - 1);
  } else {
    *out++ = '+';
    out = std::to_chars(out, out + 20, k - 702).ptr;
  }
  return out;
}

}  // namespace

BigDouble BigDouble::NormalizeTiny(double m, int64_t e) {
  if (IsZero(m)) return Zero;
  const double a = std::fabs(m);
  // Only +-5e-324 lies below the table's first entry (1e-323 is twice the smallest double).
  if (a < Lookup(-IndexOf0)) return BigDouble(m * 10 / 1e-323, AddExponents(e, -324));
  const int64_t t = std::max<int64_t>(static_cast<int64_t>(std::floor(std::log10(a))), -IndexOf0);
  return BigDoubleInternals::Divide(m, e, BigDoubleInternals::SettleDecade(a, t));
}

BigDouble BigDouble::AddGeneral(BigDouble left, BigDouble right) {
  if (left.mantissa == 0) return right;
  if (right.mantissa == 0) return left;
  if (!IsFinite(left.mantissa) || !IsFinite(right.mantissa)) {
    return BigDouble(left.mantissa + right.mantissa);
  }
  const bool rightBigger = right.exponent > left.exponent;
  const BigDouble bigger = rightBigger ? right : left;
  const BigDouble smaller = rightBigger ? left : right;
  // The difference of two int64 values fits an uint64 when the first is the larger.
  const uint64_t gap =
      static_cast<uint64_t>(bigger.exponent) - static_cast<uint64_t>(smaller.exponent);
  if (gap > static_cast<uint64_t>(MaxSignificantDigits)) return bigger;
  // Sums are quantised to 14 decimals of the bigger mantissa.
  const double sum = RoundHalfEven(1e14 * bigger.mantissa +
                                   1e14 * smaller.mantissa * Lookup(-static_cast<int64_t>(gap)));
  return Normalize(sum, AddExponents(bigger.exponent, -14));
}

BigDouble BigDouble::DivideGeneral(BigDouble left, BigDouble right) {
  return Multiply(left, Reciprocate(right));
}

BigDouble BigDouble::Pow10(double power) {
  if (std::isnan(power)) return NaN;
  if (std::isinf(power)) return power > 0 ? PositiveInfinity : Zero;
  if (IsInteger(power)) return BigDouble(1, ToExponent(power));
  return Normalize(std::pow(10.0, std::fmod(power, 1.0)), ToExponent(std::trunc(power)));
}

BigDouble BigDouble::Pow(BigDouble value, BigDouble power) { return Pow(value, power.ToDouble()); }

BigDouble BigDouble::Pow(BigDouble value, double power) {
  if (!IsInteger(power) && value < Zero) return NaN;
  if (Is10(value) && IsInteger(power)) return Pow10(power);
  return PowInternal(value, power);
}

BigDouble BigDouble::Pow(BigDouble value, int64_t power) {
  if (Is10(value)) return BigDouble(1, power);
  // The double power may overflow to infinity for large powers; the result is then infinite.
  return Normalize(std::pow(value.mantissa, static_cast<double>(power)),
                   MultiplyExponents(value.exponent, power));
}

BigDouble BigDouble::PowInternal(BigDouble value, double power) {
  const double temp = static_cast<double>(value.exponent) * power;
  const bool fitsExponent = IsFinite(temp) && std::fabs(temp) < 0x1p63;
  // A double power that underflows to 0 is no answer either (2^-2000 is not zero), unless the
  // value itself is zero; such powers, like overflowing ones, go on to the logarithm route.
  const auto usable = [&](double m) { return IsFinite(m) && (m != 0 || value.mantissa == 0); };
  if (fitsExponent && IsInteger(temp)) {
    const double m = std::pow(value.mantissa, power);
    if (usable(m)) return Normalize(m, static_cast<int64_t>(temp));
  }
  if (fitsExponent) {
    const double ne = std::trunc(temp);
    const double residue = temp - ne;
    const double m = std::pow(10.0, power * std::log10(value.mantissa) + residue);
    if (usable(m)) return Normalize(m, static_cast<int64_t>(ne));
  }
  const BigDouble r = Pow10(power * AbsLog10(value));
  // |power mod 2| so that negative odd powers of negative values keep their sign too.
  if (Sign(value) < 0 && AreEqual(std::fabs(std::fmod(power, 2.0)), 1)) return -r;
  return r;
}

std::string BigDouble::ToString() const { return BigNumber::FormatBigDouble(*this, {}); }

std::string BigDouble::ToString(std::string_view format) const {
  return BigNumber::FormatBigDouble(*this, format);
}

std::string BigDouble::ToDisplayText() const {
  // Below 1,000 (fractions and zero included) the general text is shown.
  if (exponent <= 2) return ToString();
  // Shown as their double text: NaN and infinite mantissas, and the exponent ExpLimit, which
  // the text functions treat as infinite.
  if (!IsFinite(mantissa)) return BigNumber::FormatDoubleGeneral(mantissa, 0);
  if (exponent == ExpLimit) return mantissa > 0 ? "Infinity" : "-Infinity";
  if (mantissa == 0) return "0";
  // Raw, unnormalised pairs are shown by their value.
  const double a = std::fabs(mantissa);
  if (!(a >= 1 && a < 10)) return Normalize(mantissa, exponent).ToDisplayText();
  // Negative values of 1,000 or more: a minus sign, then the display of the magnitude.
  if (mantissa < 0) {
    std::string text(1, '-');
    return text.append(BigDouble(a, exponent).ToDisplayText());
  }

  int64_t e = exponent;
  int64_t r = e % 3;
  auto n = static_cast<uint64_t>(RoundHalfEven(a * Lookup(r + 3)));
  if (n >= static_cast<uint64_t>(Lookup(r + 4))) {  // 9999.6 carries to 10.000a
    ++e;
    r = e % 3;
    n = static_cast<uint64_t>(Lookup(r + 3));
  }
  char buf[48];
  char digits[8] = {};
  const int count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
  char* out = buf;
  for (int i = 0; i < count; ++i) {
    if (i == count - 3) *out++ = '.';
    *out++ = digits[i];
  }
  out = AppendSuffix(out, e / 3);
  return std::string(buf, out);
}

}  // namespace Farcount
