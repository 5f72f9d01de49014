/*
 * Pins the exact text that big and ordinary numbers turn into, character by character.
 * Table-driven tests feed values through ToDisplayText, ToString, ParseFormatSpecifier or
 * ConvertNumber and compare whole strings, while shorter tests check literals and the suffix
 * tables directly. In the suffix forms the decimal exponent divided by three picks the suffix, and
 * the remainder decides how many integer digits stand before the point. The tests share no mutable
 * state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/BigNumberFormat.h"
#include "core/DisplayText.h"
#include "tests/core/BigDoubleTestSupport.h"

using Farcount::BigDouble;
namespace BigNumber = Farcount::BigNumber;

namespace {

using Farcount::test_values::Inf;

using Farcount::test_values::B;

// Pairs a value with its complete expected text. Tests that also vary a format or flags declare
// their own Case type instead.
struct TextCase {
  BigDouble value;
  std::string expected;
};

// The group number is the exponent divided by three. For B(1, 1000) that is 333 with remainder 1,
// so the number part is 10.000. Two-letter suffixes start at group 27, and 333 - 27 = 306 = 11 *
// 26 + 20, which gives the letters l and u.
TEST(BigDoubleText, DisplayTextWorkedExamples) {
  const std::vector<TextCase> cases = {
      {BigDouble(0), "0"},
      {BigDouble(5), "5"},
      {BigDouble(123.456), "123.456"},
      {BigDouble(0.5), "0.5"},
      {BigDouble(999), "999"},
      {BigDouble(1000), "1.000a"},
      {BigDouble(1234.5678), "1.235a"},
      {BigDouble(12345.678), "12.346a"},
      {BigDouble(123456.78), "123.457a"},
      {BigDouble(1234567.8), "1.235b"},
      {B(1, 78), "1.000z"},
      {B(3.5, 80), "350.000z"},
      {B(1, 81), "1.000aa"},
      {B(9.87654, 83), "987.654aa"},
      {B(1, 1000), "10.000lu"},
      {B(1.5, 2106), "1.500zz"},
      {B(1, 2109), "1.000+1"},
      {B(2.25, 2112), "2.250+2"},
      {BigDouble(9999.6), "10.000a"},
      {BigDouble(999999.6), "1.000b"},
  };
  // The raw value is printed on failure because different mantissa and exponent pairs can produce
  // the same display text.
  for (const auto& c : cases)
    EXPECT_EQ(c.value.ToDisplayText(), c.expected) << ::testing::PrintToString(c.value);
}

// Rounding to three decimals can push a number into the next group, so the suffix has to be
// settled after rounding. B(9.9999996, 80) is 999.99996z, which rounds to 1000.000z and must
// appear as 1.000aa.
TEST(BigDoubleText, DisplayTextEdges) {
  // The largest exponent here also checks the "+n" arithmetic in 64 bits: 9223372036854775806 / 3
  // = 3074457345618258602, and taking off the 702 lettered groups leaves 3074457345618257900.
  const std::vector<TextCase> cases = {
      // Rounding carries at every position of the three-digit groups.
      {BigDouble(99999.96), "100.000a"},
      {BigDouble(99999.4), "99.999a"},
      {B(9.9999996, 80), "1.000aa"},
      {B(9.9999996, 2108), "1.000+1"},
      {B(1.0005, 3), "1.000a"},  // 1000.5 (a shade below in binary) rounds to even/down
      {B(1, 2), "100"},
      // Suffix boundaries: 26 one-letter groups, 676 two-letter groups, then "+n".
      {B(1, 3 * 26), "1.000z"},
      {B(1, 3 * 27), "1.000aa"},
      {B(1, 3 * 52), "1.000az"},
      {B(1, 3 * 53), "1.000ba"},
      {B(1, 3 * 702), "1.000zz"},
      {B(1, 3 * 703), "1.000+1"},
      {B(4.2, 9223372036854775806), "4.200+3074457345618257900"},
      // Negative values of 1,000 or more: a minus sign and the display of the magnitude.
      {BigDouble(-1234.5678), "-1.235a"},
      {BigDouble(-999999.6), "-1.000b"},
      {B(-1.5, 2106), "-1.500zz"},
      {BigDouble(-999), "-999"},
      {BigDouble(-0.25), "-0.25"},
      // Raw unnormalised pairs show their value.
      {B(12.5, 3), "12.500a"},
      {B(0.5, 4), "5.000a"},
      {B(1234, 0), "1234"},
      {B(0, 12), "0"},
      // NaN, infinities, and the exponent the text functions treat as infinite.
      {BigDouble::NaN, "NaN"},
      {BigDouble::PositiveInfinity, "Infinity"},
      {BigDouble::NegativeInfinity, "-Infinity"},
      {B(Inf, 50), "Infinity"},
      {B(-Inf, 50), "-Infinity"},
      {B(2, BigDouble::ExpLimit), "Infinity"},
      {B(-2, BigDouble::ExpLimit), "-Infinity"},
      {B(1, -400), "1E-400"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.value.ToDisplayText(), c.expected) << ::testing::PrintToString(c.value);
}

// ToString follows the 15-significant-digit general format: fixed notation while the decimal
// exponent is at least -5 and below 15 ("0.0001", "123456789012345"), otherwise scientific
// with a two-digit exponent ("1E+15", "1E-05"). Beyond the exponents -6..20 the BigDouble's own
// "E" form follows the mantissa, without padding ("1.5E+25", "1.5E-7").
TEST(BigDoubleText, GeneralText) {
  // Notation is chosen after rounding to 15 digits. 999999999999999.4 rounds to a 15-digit integer
  // and stays fixed, while 999999999999999.6 rounds up to 10^15 and becomes "1E+15". In the
  // BigDouble's own form the exponent is not adjusted after such a carry, hence "10E+30".
  const std::vector<TextCase> cases = {
      {BigDouble(0), "0"},
      {BigDouble(5), "5"},
      {BigDouble(-1234.5), "-1234.5"},
      {BigDouble(123.456), "123.456"},
      {BigDouble(0.1) + BigDouble(0.2), "0.3"},
      {BigDouble(1.0 / 3), "0.333333333333333"},
      {BigDouble(2.0 / 3), "0.666666666666667"},
      {BigDouble(123456789012345.0), "123456789012345"},
      {BigDouble(999999999999999.4), "999999999999999"},
      {BigDouble(999999999999999.6), "1E+15"},
      {BigDouble(1e15), "1E+15"},
      {BigDouble(1.5e17), "1.5E+17"},
      {BigDouble(1e20), "1E+20"},
      {B(9.87654321, 20), "9.87654321E+20"},
      {B(1.5, 25), "1.5E+25"},
      {B(-1.5, 25), "-1.5E+25"},
      {B(1, 2106), "1E+2106"},
      {BigDouble(0.0001), "0.0001"},
      {BigDouble(0.00012345), "0.00012345"},
      {BigDouble(1e-5), "1E-05"},
      {B(1, -6), "1E-06"},
      {B(1.5, -7), "1.5E-7"},
      {B(1.5, -400), "1.5E-400"},
      {B(1.2345678901234567, 30), "1.23456789012346E+30"},
      {B(9.999999999999998, 30), "10E+30"},  // the mantissa rounds up to 10 at 15 digits
      {B(1, INT64_MIN + 1), "0"},
      {B(0, 7), "0"},
      {BigDouble::NaN, "NaN"},
      {B(3, BigDouble::ExpLimit), "Infinity"},
      {B(-3, BigDouble::ExpLimit), "-Infinity"},
      {BigDouble::PositiveInfinity, "Infinity"},
      {BigDouble::NegativeInfinity, "-Infinity"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.value.ToString(), c.expected) << ::testing::PrintToString(c.value);
}

// The letter is the return value and the digit count comes back through the second argument, with
// -1 meaning that no count was given. An empty format reads as 'R', and '\0' marks a custom
// format. An unsupported letter such as 'X' is still returned here; ToString is where it is
// refused.
TEST(BigDoubleText, FormatSpecifiers) {
  struct Case {
    std::string format;
    char letter;
    int digits;
  };
  const std::vector<Case> cases = {
      {"", 'R', -1},      {"G", 'G', -1},     {"E3", 'E', 3},    {"F12", 'F', 12},
      {"G123", '\0', -1},  // reading stops at 12; the rest makes it custom
      {"F0", 'F', 0},     {"0.##", '\0', -1}, {"G 2", '\0', -1}, {"X", 'X', -1},
  };
  for (const auto& c : cases) {
    // Starts at 99, which no case expects, so a parser that left the output unset would fail the
    // check.
    int digits = 99;
    EXPECT_EQ(BigNumber::ParseFormatSpecifier(c.format, digits), c.letter) << c.format;
    EXPECT_EQ(digits, c.digits) << c.format;
  }
}

// The same specifier gives different exponent styles depending on size. "G3" turns 1234.5678 into
// "1.23E+03", with the padded exponent of an ordinary double, but turns B(1.23456, 40) into
// "1.23E+40" through the BigDouble's own form. "F" without a count means two decimals.
TEST(BigDoubleText, FormattedText) {
  struct Case {
    BigDouble value;
    std::string format;
    std::string expected;
  };
  // The nearest double to 2.675 lies slightly below it, so rounding the exact binary value would
  // give 2.67. The expected 2.68 calls for rounding the decimal digits, with a half going away
  // from zero. A negative value that rounds to zero loses its minus sign.
  const std::vector<Case> cases = {
      {BigDouble(1234.5678), "G", "1234.5678"},
      {BigDouble(1234.5678), "G3", "1.23E+03"},
      {BigDouble(1234.5678), "R", "1234.5678"},
      {B(1.23456, 40), "G3", "1.23E+40"},
      {B(1.23456, 5), "E3", "1.235E+5"},
      {B(1.5, 5), "E", "1.5E+5"},
      {B(-1.5, -5), "E", "-1.5E-5"},
      {B(1, 7), "E2", "1.000E+7"},  // a mantissa of exactly 1 counts 0 integer digits
      {B(1.5, 7), "E2", "1.50E+7"},
      {B(0, 0), "E2", "0.00E+0"},
      {B(0, 0), "E", "0E+0"},
      {B(9.999999999999998, 5), "E", "10E+5"},  // rounds up; the fraction's zeros go, not the 10
      {BigDouble(1234.5678), "F2", "1234.57"},
      {BigDouble(1234.5678), "F0", "1235"},
      {BigDouble(1234.5678), "F", "1234.57"},
      {BigDouble(2.675), "F2", "2.68"},
      {BigDouble(-0.001), "F2", "0.00"},
      {B(1.5, 30), "F1", "1500000000000000000000000000000.0"},
      {B(1.5, -30), "F2", "0.00"},
      {B(5, -3), "F2", "0.01"},
      {BigDouble(1234.5678), "0.##", "1234.5678"},  // custom formats give the general text
      {BigDouble::NaN, "F2", "NaN"},
  };
  for (const auto& c : cases) {
    // A custom format such as "0.##" is accepted but not applied, so its row expects all four
    // decimals of 1234.5678.
    EXPECT_EQ(c.value.ToString(c.format), c.expected)
        << ::testing::PrintToString(c.value) << " " << c.format;
  }
  EXPECT_THROW(BigDouble(5).ToString("X"), Farcount::FormatError);
  try {
    (void)BigDouble(5).ToString("Q2");
  } catch (const Farcount::FormatError& e) {
    // The message quotes the whole specifier, digits included, not just the letter that was
    // refused.
    EXPECT_STREQ(e.what(), "Unknown string format 'Q2'");
  }
  // Fixed notation of an exponent too long to write out falls back to the general text.
  EXPECT_EQ(B(1.5, 200000).ToString("F2"), "1.5E+200000");
}

// A precision of 0 in FormatDoubleGeneral gives up to 15 significant digits, while 17 exposes the
// binary value behind 0.1.
TEST(BigDoubleText, DoubleFormats) {
  EXPECT_EQ(BigNumber::FormatDoubleGeneral(-0.0, 0), "0");
  EXPECT_EQ(BigNumber::FormatDoubleGeneral(1.7976931348623157e308, 0), "1.79769313486232E+308");
  EXPECT_EQ(BigNumber::FormatDoubleGeneral(5e-324, 0), "4.94065645841247E-324");
  EXPECT_EQ(BigNumber::FormatDoubleGeneral(0.1, 17), "0.10000000000000001");
  // Five digits round 99999.5 up to 100000, whose exponent of 5 is no longer below the precision,
  // so the result switches to scientific notation.
  EXPECT_EQ(BigNumber::FormatDoubleGeneral(99999.5, 5), "1E+05");
  EXPECT_EQ(BigNumber::FormatDoubleFixed(1e20, 1), "100000000000000000000.0");
  EXPECT_EQ(BigNumber::FormatDoubleFixed(0.125, 2), "0.13");
  EXPECT_EQ(BigNumber::FormatDoubleFixed(-Inf, 2), "-Infinity");
  EXPECT_EQ(BigNumber::FormatDoubleTwoDecimals(1.005), "1.01");
  EXPECT_EQ(BigNumber::FormatDoubleTwoDecimals(1.5), "1.5");
  // Trailing zeros go after rounding: 2.999 becomes 3.00 and then "3". FormatDoubleFixed keeps
  // them.
  EXPECT_EQ(BigNumber::FormatDoubleTwoDecimals(2.999), "3");
  EXPECT_EQ(BigNumber::FormatDoubleTwoDecimals(-0.004), "0");
}

// Without the floor flag, suffixed values round up at the second decimal: 1234 is 1.234a and shows
// as 1.24a, or as 1.23a with the flag. Plain values shown without decimals round up to an integer,
// so 12.3 gives 13 and even 0.001 gives 1.
TEST(BigDoubleText, ConvertNumber) {
  using Farcount::DisplayText;
  struct Case {
    double value;
    bool floor, showDecimal2, percent;
    std::string expected;
  };
  // With showDecimal2, values below 1,000 round to the nearest hundredth instead of up: -5.555
  // gives -5.56, where rounding up would give -5.55. Negative values get no suffix, however large
  // the magnitude. For 1e308 the group is 102, and a scaled value a hair over 100 is rounded up to
  // 100.01.
  const std::vector<Case> cases = {
      {1234, false, false, false, "1.24a"},
      {1234, true, false, false, "1.23a"},
      {1000, true, true, false, "1a"},
      {1234567, false, true, false, "1.24b"},
      {999, false, false, false, "999"},
      {12.3, false, false, false, "13"},
      {12.3, true, false, false, "12"},
      {12.345, false, true, false, "12.35"},
      {12.345, true, true, false, "12.34"},
      {50, false, false, true, "50%"},
      {1.5, true, true, true, "1.5%"},
      {0, false, true, false, "0"},
      {-5.555, false, true, false, "-5.56"},
      {-1234, false, false, false, "-1234"},
      // Below 0.01 there is no suffix: the value is treated like any other below 1,000.
      {0.005, false, true, false, "0.01"},
      {0.001, true, true, false, "0"},
      {0.001, false, false, false, "1"},
      {1e308, false, false, false, "100.01cx"},
      {std::numeric_limits<double>::quiet_NaN(), false, false, false, "NaN"},
      {Inf, false, false, false, "Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayText::ConvertNumber(c.value, c.floor, c.showDecimal2, c.percent), c.expected)
        << c.value << " floor=" << c.floor << " decimal2=" << c.showDecimal2;
  }
}

// Index 0 is the empty suffix, 1 to 26 are single letters and the pairs start at 27. The
// upper-case table runs to DZ, 1 + 26 + 4 * 26 = 131 entries, and the lower-case one to cz, 1 + 26
// + 3 * 26 = 105.
TEST(BigDoubleText, SuffixTables) {
  using Farcount::DisplayText;
  // The sizes are asserted first because the fixed indexes below would run past the end of a
  // shorter table.
  ASSERT_EQ(DisplayText::unit.size(), 131u);
  ASSERT_EQ(DisplayText::unitS.size(), 105u);
  EXPECT_EQ(DisplayText::unit[0], "");
  EXPECT_EQ(DisplayText::unit[1], "A");
  EXPECT_EQ(DisplayText::unit[26], "Z");
  EXPECT_EQ(DisplayText::unit[27], "AA");
  EXPECT_EQ(DisplayText::unit[28], "AB");
  EXPECT_EQ(DisplayText::unit[53], "BA");
  EXPECT_EQ(DisplayText::unit[130], "DZ");
  EXPECT_EQ(DisplayText::unitS[0], "");
  EXPECT_EQ(DisplayText::unitS[26], "z");
  EXPECT_EQ(DisplayText::unitS[27], "aa");
  EXPECT_EQ(DisplayText::unitS[104], "cz");
}

}  // namespace
