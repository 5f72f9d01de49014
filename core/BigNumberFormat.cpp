/*
 * Writes BigDouble values and plain doubles as text. FormatBigDouble settles NaN and infinity,
 * reads the format letter and picks the general, exponential or fixed writer. The double
 * formatters and ToFixed share one path: ToDigits takes decimal digits from the double,
 * RoundDigits shortens them, and LayoutFixed or a scientific layout prints them. Rounding has to
 * come before layout, because a carry can raise the exponent and LayoutFixed cuts off digits
 * without rounding.
 */
#include "core/BigNumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Farcount::BigNumber {
namespace {

// Longest integer part ToFixed writes before it falls back to the general text.
constexpr int64_t Max_Fixed_Integer_Digits = 100000;

/// A decimal digit string d1 d2 d3 ... standing for d1.d2d3... x 10^exponent; no trailing
/// zeros; count = 0 is zero.
struct DecimalDigits {
  bool negative = false;
  // Only the first `count` characters are valid. Stripping and rounding lower the count and leave
  // old digits behind it.
  char digits[24] = {};
  int count = 0;
  // Place of the first digit: 0.05 is the digit 5 with exponent -2.
  int64_t exponent = 0;
};

void StripTrailingZeros(DecimalDigits& d) {
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
}

/// The digits of a finite, nonzero double, correctly rounded to `significant` digits (1..17).
DecimalDigits ToDigits(double value, int significant) {
  DecimalDigits d;
  d.negative = std::signbit(value);
  char buf[40];
  // Scientific notation puts one digit before the point, hence the precision of significant - 1.
  // At 15 digits 2.675 comes out as 2.67500000000000, which hides its binary error from the later
  // rounding.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                           significant - 1);
  const char* p = buf;
  for (; p < res.ptr && *p != 'e'; ++p) {
    if (*p != '.') d.digits[d.count++] = *p;
  }
  ++p;  // 'e'
  // from_chars does not accept a plus sign, while to_chars writes one for exponents from 0 up.
  if (p < res.ptr && *p == '+') ++p;
  int exp = 0;
  std::from_chars(p, res.ptr, exp);
  d.exponent = exp;
  StripTrailingZeros(d);
  return d;
}

/// Keeps the first `keep` digits, rounding the rest half away from zero (keep may be 0 or
/// negative: the digits then round to one unit of the position they stand for, or to zero).
void RoundDigits(DecimalDigits& d, int64_t keep) {
  if (keep >= d.count) return;
  // The whole value is below a tenth of the unit kept, so it cannot round up. With keep 0 it still
  // can: 0.007 at two decimals becomes 0.01.
  if (keep < 0) {
    d.count = 0;
    return;
  }
  // The first dropped digit decides alone, since an exact half also goes up.
  const bool up = d.digits[keep] >= '5';
  d.count = static_cast<int>(keep);
  if (up) {
    int i = d.count - 1;
    while (i >= 0 && d.digits[i] == '9') --i;
    if (i < 0) {  // 999.. carries into a new leading digit
      d.digits[0] = '1';
      d.count = 1;
      d.exponent = BigDouble::AddExponents(d.exponent, 1);
    } else {
      // Nines passed over by the carry would become zeros, so they are cut off: 2996 kept to 3
      // digits becomes the single digit 3.
      ++d.digits[i];
      d.count = i + 1;
    }
  }
  StripTrailingZeros(d);
}

// Positions outside the stored digits read as zero. This pads both sides in LayoutFixed: digits 15
// with exponent 3 print as 1500, and 5 with exponent -2 as 0.05.
char DigitAt(const DecimalDigits& d, int64_t index) {
  return index >= 0 && index < d.count ? d.digits[index] : '0';
}

/// Fixed notation with exactly `decimals` decimals; a value shown as zero has no sign.
std::string LayoutFixed(const DecimalDigits& d, int decimals) {
  std::string out;
  if (d.negative && d.count > 0) out += '-';
  if (d.count == 0 || d.exponent < 0) {
    out += '0';
  } else {
    for (int64_t i = 0; i <= d.exponent; ++i) out += DigitAt(d, i);
  }
  if (decimals > 0) {
    out += '.';
    for (int i = 1; i <= decimals; ++i) out += d.count == 0 ? '0' : DigitAt(d, d.exponent + i);
  }
  return out;
}

const char* NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

std::string ExponentSuffix(int64_t exponent) {
  // to_string writes the minus itself, so only the plus is added. The exponent is not padded to
  // two digits here, unlike in FormatDoubleGeneral.
  return std::string(exponent >= 0 ? "E+" : "E") + std::to_string(exponent);
}

}  // namespace

std::string FormatDoubleGeneral(double value, int precision) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0) return "0";
  const int p = precision > 0 ? precision : 15;
  DecimalDigits d = ToDigits(value, p > 15 ? 17 : 15);
  RoundDigits(d, p);
  // Tested after rounding, which may have moved the exponent: 999.9 at precision 3 becomes 1 with
  // exponent 3 and prints as 1E+03.
  if (d.exponent > -5 && d.exponent < p) {
    // Just enough decimals to show the last digit: 0.05 has count 1 and exponent -2, giving 2;
    // 1500 gives a negative number, raised to 0.
    return LayoutFixed(d, static_cast<int>(std::max<int64_t>(d.count - 1 - d.exponent, 0)));
  }
  std::string out;
  if (d.negative) out += '-';
  out += d.digits[0];
  if (d.count > 1) {
    out += '.';
    out.append(d.digits + 1, d.count - 1);
  }
  out += d.exponent < 0 ? "E-" : "E+";
  const int64_t mag = d.exponent < 0 ? -d.exponent : d.exponent;
  if (mag < 10) out += '0';
  out += std::to_string(mag);
  return out;
}

std::string FormatDoubleFixed(double value, int decimals) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  decimals = std::max(decimals, 0);
  if (value == 0) return LayoutFixed(DecimalDigits{}, decimals);
  DecimalDigits d = ToDigits(value, 15);
  // exponent + 1 is the number of integer digits. For 2.675 with two decimals, 3 digits are kept
  // and the result is 2.68.
  RoundDigits(d, d.exponent + 1 + decimals);
  return LayoutFixed(d, decimals);
}

std::string FormatDoubleTwoDecimals(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0) return "0";
  DecimalDigits d = ToDigits(value, 15);
  RoundDigits(d, d.exponent + 3);
  // Without this return, 0.004 would be laid out as "0.00", because its exponent of -3 outlives
  // its digits.
  if (d.count == 0) return "0";
  const int64_t shown = std::clamp<int64_t>(d.count - 1 - d.exponent, 0, 2);
  return LayoutFixed(d, static_cast<int>(shown));
}

char ParseFormatSpecifier(std::string_view format, int& digits) {
  digits = -1;
  if (format.empty()) return 'R';
  const char c = format[0];
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (!letter) return '\0';
  size_t i = 1;
  int n = -1;
  if (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    n = format[i++] - '0';
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      n = n * 10 + (format[i++] - '0');
      // Stopping at two significant digits keeps the count at 99 or less. In "F100" the last 0 is
      // left unread, so the text counts as a custom format.
      if (n >= 10) break;
    }
  }
  if (i < format.size()) return '\0';
  digits = n;
  return c;
}

std::string FormatGeneral(BigDouble value, int places) {
  if (value.mantissa == 0 || value.exponent <= -INT64_MAX) return "0";
  const int precision = places > 0 ? places : 0;
  if (value.exponent >= -6 && value.exponent <= 20) {
    return FormatDoubleGeneral(value.ToDouble(), precision);
  }
  // The mantissa is formatted alone, so the value never has to fit in a double.
  return FormatDoubleGeneral(value.mantissa, precision) + ExponentSuffix(value.exponent);
}

std::string FormatExponential(BigDouble value, int places) {
  if (value.mantissa == 0 || value.exponent <= -INT64_MAX) {
    std::string out = "0";
    // Zero with 2 places is "0.00E+0"; with none or a negative count it is "0E+0".
    if (places > 0) out.append(1, '.').append(static_cast<size_t>(places), '0');
    return out + "E+0";
  }
  if (!std::isfinite(value.mantissa)) return NonFiniteText(value.mantissa);
  const int len = places >= 0 ? places + 1 : BigDouble::MaxSignificantDigits + 1;
  const int nd = static_cast<int>(std::ceil(std::log10(std::fabs(value.mantissa))));
  // Scales the wanted digits into the integer part, rounds there and scales back. For mantissa
  // 1.2345 and 2 places, len is 3 and nd is 1: 123.45 rounds to 123, then becomes 1.23.
  const double rounded = BigDouble::RoundHalfEven(value.mantissa * std::pow(10.0, len - nd)) *
                         std::pow(10.0, nd - len);
  std::string s = FormatDoubleFixed(rounded, std::max(len - nd, 0));
  if (places < 0 && s != "0" && s.find('.') != std::string::npos) {
    // Only the fraction's zeros go, then the point: a mantissa that rounded up to "10.000"
    // keeps its "10".
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s + ExponentSuffix(value.exponent);
}

std::string ToFixed(BigDouble value, int places) {
  const int decimals = places >= 0 ? places : 2;
  if (!std::isfinite(value.mantissa)) return NonFiniteText(value.mantissa);
  if (value.mantissa == 0 || value.exponent <= -INT64_MAX) {
    return LayoutFixed(DecimalDigits{}, decimals);
  }
  DecimalDigits d = ToDigits(value.mantissa, 15);
  // Adding the exponents shifts the digits without building a double: 1.5 with exponent 25 becomes
  // 15 followed by 24 zeros.
  d.exponent = BigDouble::AddExponents(d.exponent, value.exponent);
  if (d.exponent > Max_Fixed_Integer_Digits) return FormatGeneral(value, -1);
  if (d.exponent < -static_cast<int64_t>(decimals) - 2) {
    d.count = 0;  // far below the last decimal shown
  } else {
    RoundDigits(d, d.exponent + 1 + decimals);
  }
  return LayoutFixed(d, decimals);
}

std::string FormatBigDouble(BigDouble value, std::string_view format) {
  // NaN must be ruled out first: a NaN mantissa fails the > 0 test below and would read as
  // "-Infinity". Both returns come before the format is parsed, so an unknown letter does not
  // throw for these values.
  if (BigDouble::IsNaN(value)) return "NaN";
  if (value.exponent == BigDouble::ExpLimit) return value.mantissa > 0 ? "Infinity" : "-Infinity";
  int digits = -1;
  const char letter = ParseFormatSpecifier(format, digits);
  switch (letter) {
    case 'R':
    case 'r':
    case 'G':
    case 'g':
      return FormatGeneral(value, digits);
    case 'E':
    case 'e':
      return FormatExponential(value, digits);
    case 'F':
    case 'f':
      return ToFixed(value, digits);
    case '\0':
      // Custom patterns ("0.##", "#,0") are not interpreted: they give the general text.
      return FormatGeneral(value, -1);
    default:
      // Reached by an unknown letter alone or with a digit count, such as "X2". A longer word such
      // as "xyz" counts as a custom pattern and gives the general text.
      throw FormatError("Unknown string format '" + std::string(format) + "'");
  }
}

}  // namespace Farcount::BigNumber
