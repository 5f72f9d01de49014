#pragma once
// Text of big numbers and doubles: the general ("R"/"G"), exponential ("E") and fixed ("F")
// formats. Invariant: '.' as decimal point, no grouping, never the C locale.
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/BigDouble.h"

namespace Farcount {

/// A format text names no known format letter.
class FormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

namespace BigNumber {

/// The text of `value` in `format` (empty: the general format). NaN is "NaN" and the exponent
/// ExpLimit is "Infinity" / "-Infinity". Throws FormatError for an unknown format letter.
std::string FormatBigDouble(BigDouble value, std::string_view format);

/// The format letter of `format` and its digit count (-1 when none). Empty gives 'R'. A letter
/// must be followed by nothing or by decimal digits only (reading stops once the count reaches
/// 10); anything else is a custom format and gives '\0'.
char ParseFormatSpecifier(std::string_view format, int& digits);

/// "0" for zero; the double in the general format for exponents -6..20, otherwise the mantissa
/// in that format followed by "E", "+" for a non-negative exponent and the exponent (1.5E+25).
std::string FormatGeneral(BigDouble value, int places);

/// Mantissa rounded to places + 1 significant digits (18 with trailing zeros trimmed when
/// places < 0), then "E", "+" for a non-negative exponent and the exponent.
std::string FormatExponential(BigDouble value, int places);

/// Fixed notation with `places` decimals (2 when places < 0), for any exponent the text can
/// hold; beyond 100000 integer digits the general text is given instead.
std::string ToFixed(BigDouble value, int places);

// Doubles. These follow the 15-significant-digit formatting of the platform the numbers were
// designed on: a value is first rounded to 15 significant digits (17 when more than 15 are
// asked for), then that decimal text is rounded half away from zero to what the format shows.
// So 0.1 + 0.2 is "0.3", 2.675 with two decimals is "2.68", 1e300 in fixed notation is a 1
// and 300 zeros, and negative values that round to zero lose their sign.

/// The "G" format: `precision` significant digits (15 when precision <= 0), trailing zeros
/// dropped; scientific ("1.5E+15", "1E-05": at least two exponent digits) when the decimal
/// exponent is below -4 or not below the precision. NaN, "Infinity", "-Infinity".
std::string FormatDoubleGeneral(double value, int precision);

/// The "F" format: exactly `decimals` decimals.
std::string FormatDoubleFixed(double value, int decimals);

/// The custom format "0.##": at most two decimals, no trailing zeros, no point for integers.
std::string FormatDoubleTwoDecimals(double value);

}  // namespace BigNumber
}  // namespace Farcount
