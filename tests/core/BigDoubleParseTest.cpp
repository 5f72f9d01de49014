/*
 * Feeds ParseBigDouble texts it must accept, texts it must refuse, and two huge values whose
 * printed form is checked. The accept and refuse tests are tables, each run by one loop: a row is
 * parsed, then either its fields are compared with an expected BigDouble or the error text is
 * searched for a fragment. Each row gets its own error string, so no message carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BigDoubleParse.h"
#include "tests/core/BigDoubleTestSupport.h"

using Farcount::BigDouble;
using Farcount::ParseBigDouble;
using Farcount::SameFields;

namespace {

TEST(BigDoubleParse, Accepted) {
  struct Case {
    std::string text;
    BigDouble expected;
  };
  // The exponent follows the first nonzero digit: in 0.00012e-400 it sits four places after the
  // point, giving (1.2, -404), while the 30-digit row gains 29 and ends at 429. The long run of
  // nines rounds up to 10, which carries into exponent 501.
  const std::vector<Case> cases = {
      // Within a double's range: the BigDouble of the double, as `BigDouble x = 1234.5678;`.
      {"1234.5678", BigDouble(1234.5678)},
      {"-3e-7", BigDouble(-3e-7)},
      {"+12", BigDouble(12)},
      {".5", BigDouble(0.5)},
      {"5.", BigDouble(5)},
      {"000123.4500", BigDouble(123.45)},
      {"1E3", BigDouble(1000)},
      {"1e+3", BigDouble(1000)},
      {"0", BigDouble::Zero},
      {"-0.000", BigDouble::Zero},
      {"0e9999999999", BigDouble::Zero},
      {"1e307", BigDouble(1e307)},
      {"1e-307", BigDouble(1e-307)},
      // Beyond it: digits and exponent read directly.
      {"1.5e2106", BigDouble(1.5, 2106)},
      {"-2.25E2112", BigDouble(-2.25, 2112)},
      {"1e308", BigDouble(1, 308)},
      {"1e-400", BigDouble(1, -400)},
      {"0.00012e-400", BigDouble(1.2, -404)},
      {"123456789012345678901234567890e400", BigDouble(1.2345678901234568, 429)},
      {"9.99999999999999999999e500", BigDouble(1, 501)},
      {"1e9223372036854775807", BigDouble(1, INT64_MAX)},
      {"1e-9223372036854775808", BigDouble(1, INT64_MIN)},
      {"nan", BigDouble::NaN},
      {"-Infinity", BigDouble::NegativeInfinity},
      {"inf", BigDouble::PositiveInfinity},
      // Raw pairs are stored as given.
      {"12.5,3", BigDouble(12.5, 3)},
      {"0.5,-9223372036854775808", BigDouble(0.5, INT64_MIN)},
      {"-7,+12", BigDouble(-7, 12)},
      {"inf,4", BigDouble(HUGE_VAL, 4)},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto v = ParseBigDouble(c.text, &error);
    // ASSERT ends the test on failure, because the next line dereferences the value.
    ASSERT_TRUE(v.has_value()) << c.text << ": " << error;
    // Fields are compared because == also holds for infinities with different exponents, which
    // would hide a lost 4 in "inf,4".
    EXPECT_TRUE(SameFields(*v, c.expected)) << c.text << " -> " << ::testing::PrintToString(*v);
  }
}

TEST(BigDoubleParse, RejectedWithReason) {
  struct Case {
    std::string text;
    std::string reason;  // part of the message
  };
  // The range limit applies to the normalised exponent: 10e9223372036854775807 needs INT64_MAX +
  // 1, and 0.01e-9223372036854775807 lands one below INT64_MIN. The mantissa of a pair must fit a
  // double by itself, so 1e400 fails before a comma.
  const std::vector<Case> cases = {
      {"", "empty"},
      {"abc", "no digits"},
      {"-", "no digits"},
      {".", "no digits"},
      {"1e", "missing exponent digits"},
      {"1e+", "missing exponent digits"},
      {"1.2.3", "unexpected character '.'"},
      {"--5", "no digits"},
      {" 5", "no digits"},
      {"5 ", "unexpected character ' '"},
      {"0x10", "unexpected character 'x'"},
      {"nanx", "no digits"},
      {"1e9223372036854775808", "out of range"},
      {"1e-9223372036854775809", "out of range"},
      {"10e9223372036854775807", "out of range"},
      {"0.01e-9223372036854775807", "out of range"},
      {",5", "MANTISSA,EXPONENT"},
      {"5,", "MANTISSA,EXPONENT"},
      {"1e400,5", "beyond the range of a double"},
      {"x,5", "not a number"},
      {"1,2,3", "not an integer"},
      {"1,99999999999999999999", "beyond the 64-bit range"},
      {"1,2.5", "not an integer"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseBigDouble(c.text, &error).has_value()) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    // The message must stay on a single line.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  EXPECT_FALSE(ParseBigDouble("junk").has_value());  // no error text wanted
}

TEST(BigDoubleParse, DisplayOfParsedHugeValues) {
  // Exponent 2112 is six above 2106, two groups of three, and the suffix moves from zz to +2.
  EXPECT_EQ(ParseBigDouble("1.5e2106")->ToDisplayText(), "1.500zz");
  EXPECT_EQ(ParseBigDouble("2.25e2112")->ToDisplayText(), "2.250+2");
  EXPECT_EQ(ParseBigDouble("1.5e2106")->ToString(), "1.5E+2106");
}

}  // namespace
