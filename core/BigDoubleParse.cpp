/*
 * Turns typed text into a BigDouble, or into nullopt with a one-line reason. A comma anywhere
 * sends the text to the raw pair reader; all other text goes to the decimal reader. The decimal
 * reader gathers the significant digits and works out the power of ten of the first one. It then
 * lets from_chars build a double if that power is in the safe range, or hands mantissa and
 * exponent to Normalize if not. No state is kept between calls.
 */
#include "core/BigDoubleParse.h"

#include <charconv>
#include <system_error>

namespace Farcount {
namespace {

// Decimal exponents whose numbers a double holds at full precision (normal, finite).
constexpr int64_t Double_Safe_Exp_Min = -307;
constexpr int64_t Double_Safe_Exp_Max = 307;

std::optional<BigDouble> Failure(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return std::nullopt;
}

std::string Quote(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text);
  quoted += '\'';
  return quoted;
}

// Folds only `a`, so `b` must already be lower case, as the literals passed by ParseDecimal are.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char c = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (c != b[i]) return false;
  }
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// from_chars rejects a leading plus, so one is dropped here. "+-5" and a lone "+" keep theirs and
// so fail later as malformed.
std::string_view SkipPlus(std::string_view s) {
  return !s.empty() && s[0] == '+' && s.size() > 1 && s[1] != '-' ? s.substr(1) : s;
}

std::optional<BigDouble> ParseRawPair(std::string_view text, size_t comma, std::string* error) {
  const std::string_view m = SkipPlus(text.substr(0, comma));
  const std::string_view e = SkipPlus(text.substr(comma + 1));
  if (m.empty() || e.empty()) {
    return Failure(error, "raw pair " + Quote(text) + " needs the form MANTISSA,EXPONENT");
  }
  double mantissa = 0;
  auto mr = std::from_chars(m.data(), m.data() + m.size(), mantissa);
  if (mr.ec == std::errc::result_out_of_range) {
    return Failure(error, "mantissa " + Quote(m) + " is beyond the range of a double");
  }
  // The end pointer check refuses trailing text that from_chars would leave unread: "12x" stops at
  // the x.
  if (mr.ec != std::errc() || mr.ptr != m.data() + m.size()) {
    return Failure(error, "mantissa " + Quote(m) + " is not a number");
  }
  int64_t exponent = 0;
  auto er = std::from_chars(e.data(), e.data() + e.size(), exponent);
  if (er.ec == std::errc::result_out_of_range) {
    return Failure(error, "exponent " + Quote(e) + " is beyond the 64-bit range");
  }
  // A second comma ends up here: in "1,2,3" the exponent text is "2,3", which stops at the comma.
  if (er.ec != std::errc() || er.ptr != e.data() + e.size()) {
    return Failure(error, "exponent " + Quote(e) + " is not an integer");
  }
  return BigDouble(mantissa, exponent);
}

std::optional<BigDouble> ParseDecimal(std::string_view text, std::string* error) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::string_view body = text.substr(i);
  if (EqualsIgnoreCase(body, "nan")) return BigDouble::NaN;
  if (EqualsIgnoreCase(body, "inf") || EqualsIgnoreCase(body, "infinity")) {
    return negative ? BigDouble::NegativeInfinity : BigDouble::PositiveInfinity;
  }

  std::string significant;      // digits from the first nonzero one on
  int64_t integerDigits = 0;    // integer digits from the first significant one on
  int64_t zerosAfterPoint = 0;  // fraction zeros before the first significant digit
  bool sawDigit = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    sawDigit = true;
    // Leading zeros are not stored, but sawDigit is already set, so "000" is a valid zero rather
    // than a text without digits.
    if (significant.empty() && text[i] == '0') continue;
    significant += text[i];
    ++integerDigits;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      sawDigit = true;
      if (significant.empty() && text[i] == '0') {
        ++zerosAfterPoint;
        continue;
      }
      significant += text[i];
    }
  }
  if (!sawDigit) {
    if (text.empty()) return Failure(error, "empty number");
    return Failure(error, "no digits in " + Quote(text));
  }
  int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    // `start` keeps a minus sign in the range given to from_chars; a plus is stepped over below.
    size_t start = ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t digitsStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == digitsStart) return Failure(error, "missing exponent digits in " + Quote(text));
    if (text[start] == '+') ++start;
    auto r = std::from_chars(text.data() + start, text.data() + i, exponent);
    if (r.ec != std::errc())
      return Failure(error, "exponent of " + Quote(text) + " is out of range");
  }
  if (i < text.size()) {
    return Failure(error,
                   "unexpected character '" + std::string(1, text[i]) + "' in " + Quote(text));
  }
  // Zero is returned only after the exponent and the end of the text have been checked, so "0e5x"
  // still fails. The sign is dropped: "-0" gives Zero.
  if (significant.empty()) return BigDouble::Zero;

  // The decimal exponent of the first significant digit.
  const int64_t lead = integerDigits > 0 ? integerDigits - 1 : -(zerosAfterPoint + 1);
  int64_t total = 0;
  // "10e9223372036854775807" has a readable exponent, but adding its lead of 1 overflows.
  if (__builtin_add_overflow(lead, exponent, &total)) {
    return Failure(error, "exponent of " + Quote(text) + " is out of range");
  }
  while (significant.size() > 1 && significant.back() == '0') significant.pop_back();
  std::string digits = significant;
  // "123" becomes "1.23"; a single "5" becomes "5.", which from_chars accepts.
  digits.insert(1, 1, '.');
  if (total >= Double_Safe_Exp_Min && total <= Double_Safe_Exp_Max) {
    // Digits and exponent are converted in one step, so the value is rounded once, as a literal
    // would be.
    digits += 'e';
    digits += std::to_string(total);
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return BigDouble(negative ? -value : value);
  }
  double mantissa = 0;  // in [1, 10]: all digits, correctly rounded
  std::from_chars(digits.data(), digits.data() + digits.size(), mantissa);
  // A long run of nines can round the mantissa up to exactly 10, so the pair is not stored as it
  // stands.
  return BigDouble::Normalize(negative ? -mantissa : mantissa, total);
}

}  // namespace

std::optional<BigDouble> ParseBigDouble(std::string_view text, std::string* error) {
  // The comma is never a grouping sign: "1,234" means mantissa 1 with exponent 234.
  const size_t comma = text.find(',');
  if (comma != std::string_view::npos) return ParseRawPair(text, comma, error);
  return ParseDecimal(text, error);
}

}  // namespace Farcount
