/*
 * Pins down the behaviour of BigDouble, a double mantissa with a 64-bit decimal exponent, from its
 * memory layout and power table through arithmetic, ordering, rounding and powers to conversion
 * back to double. Inputs come in two forms: B stores a mantissa and exponent as given, even
 * unnormalised, while constructing from a single number normalises it. Results are mostly checked
 * with SameFields, which compares bits, so a wrong exponent or a negative zero fails even where
 * the numeric value agrees. The tests share only constants and can run in any order.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>
#include <vector>

#include "tests/core/BigDoubleTestSupport.h"

using Farcount::BigDouble;
using Farcount::SameFields;

namespace {

using Farcount::test_values::Inf;
constexpr double Qnan = std::numeric_limits<double>::quiet_NaN();

using Farcount::test_values::B;

// SameFields compares whole objects with memcmp, which works because two 8-byte fields fill the 16
// bytes and leave no padding.
TEST(BigDouble, LayoutAndNamedValues) {
  static_assert(sizeof(BigDouble) == 16);
  static_assert(std::is_trivially_copyable_v<BigDouble>);
  static_assert(offsetof(BigDouble, mantissa) == 0 && offsetof(BigDouble, exponent) == 8);
  EXPECT_TRUE(SameFields(BigDouble(), B(0, 0)));
  EXPECT_TRUE(SameFields(BigDouble::Zero, B(0, 0)));
  EXPECT_TRUE(SameFields(BigDouble::One, B(1, 0)));
  // NaN equals nothing, itself included, so the mantissa needs isnan; the exponent is still a
  // fixed value that can be compared.
  EXPECT_TRUE(std::isnan(BigDouble::NaN.mantissa));
  EXPECT_EQ(BigDouble::NaN.exponent, INT64_MIN);
  EXPECT_TRUE(SameFields(BigDouble::PositiveInfinity, B(Inf, 0)));
  EXPECT_TRUE(SameFields(BigDouble::NegativeInfinity, B(-Inf, 0)));
  EXPECT_EQ(BigDouble::ExpLimit, INT64_MAX);
  EXPECT_EQ(BigDouble::MaxSignificantDigits, 17);
}

TEST(BigDouble, PowersOfTenAreTheParsedDecimalTexts) {
  // Entry p sits at index p + 323, so -323 maps to 0 and 308 to 631, which makes 632 entries.
  // ASSERT stops the test before the loop can index a table of another shape.
  ASSERT_EQ(BigDouble::IndexOf0, 323);
  ASSERT_EQ(BigDouble::PowersOf10Count, 632);
  for (int p = -323; p <= 308; ++p) {
    const std::string text = "1e" + std::to_string(p);
    double parsed = 0;
    // from_chars yields the double nearest to the text whatever the locale, so the table is held
    // to exact equality, subnormal powers included.
    std::from_chars(text.data(), text.data() + text.size(), parsed);
    ASSERT_EQ(BigDouble::PowersOf10[p + 323], parsed) << text;
    ASSERT_EQ(BigDouble::Lookup(p), parsed) << text;
  }
}

TEST(BigDouble, ConstructionFromNumbers) {
  struct Case {
    BigDouble value;
    BigDouble expected;
  };
  // A single number is normalised on construction: 1234 becomes (1.234, 3) and 0.5 becomes (5,
  // -1). Negative zero must lose its sign, since SameFields would see the differing bit. The
  // subnormals 5e-324 and 1e-323 must still give the whole mantissas 5 and 1.
  const std::vector<Case> cases = {
      {BigDouble(5), B(5, 0)},
      {BigDouble(1234), B(1.234, 3)},
      {BigDouble(int64_t{-250}), B(-2.5, 2)},
      {BigDouble(0.5f), B(5, -1)},
      {BigDouble(0.0), B(0, 0)},
      {BigDouble(-0.0), B(0, 0)},
      {BigDouble(Inf), BigDouble::PositiveInfinity},
      {BigDouble(-Inf), BigDouble::NegativeInfinity},
      {BigDouble(5e-324), B(5, -324)},
      {BigDouble(1e-323), B(1, -323)},
      {BigDouble(1e308), B(1, 308)},
      {BigDouble(1.7976931348623157e308), B(1.7976931348623157, 308)},
      // log10 rounds 999999999999999 to 15.0; the mantissa still lands in [1, 10).
      {BigDouble(999999999999999.0), B(9.99999999999999, 14)},
      {BigDouble(99.99999999999999), B(9.999999999999999, 1)},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(SameFields(c.value, c.expected)) << ::testing::PrintToString(c.value);
  // SameFields accepts two NaNs only when their exponents match, so this also requires the
  // exponent INT64_MIN.
  EXPECT_TRUE(SameFields(BigDouble(Qnan), BigDouble::NaN));
}

TEST(BigDouble, NormalizeEdges) {
  struct Case {
    BigDouble in;
    BigDouble expected;
  };
  // The mantissa moves into [1, 10) and the exponent makes up for it: -0.05 is -5e-2, so exponent
  // 4 becomes 2. Zero drops its exponent, whereas infinity keeps it. In the saturating rows the
  // true exponents would be INT64_MAX + 295 and INT64_MIN - 295.
  const std::vector<Case> cases = {
      {B(1, 7), B(1, 7)},
      {B(9.999999999999998, -3), B(9.999999999999998, -3)},
      {B(-5, 2), B(-5, 2)},
      {B(10, 2), B(1, 3)},
      {B(-10, 2), B(-1, 3)},
      {B(0.5, 0), B(5, -1)},
      {B(-0.05, 4), B(-5, 2)},
      {B(0, 99), B(0, 0)},
      {B(1e300, 5), B(1, 305)},
      {B(Inf, 9), B(Inf, 9)},
      // Exponents saturate instead of wrapping.
      {B(1e300, INT64_MAX - 5), B(1, INT64_MAX)},
      {B(1e-300, INT64_MIN + 5), B(1, INT64_MIN)},
  };
  for (const auto& c : cases) {
    const BigDouble n = BigDouble::Normalize(c.in.mantissa, c.in.exponent);
    EXPECT_TRUE(SameFields(n, c.expected))
        << ::testing::PrintToString(c.in) << " -> " << ::testing::PrintToString(n);
  }
}

TEST(BigDouble, Addition) {
  // 299 + 18 gives exactly 317.
  EXPECT_EQ((BigDouble(299) + BigDouble(18)).ToDouble(), 317.0);
  // An exponent gap above 17 drops the smaller addend; 17 keeps it, quantised to 14 decimals.
  EXPECT_TRUE(SameFields(BigDouble(1e20) + BigDouble(1), BigDouble(1e20)));
  // At a gap of 17 the smaller addend is still added, but on a mantissa scaled by 1e14 it is worth
  // only 0.001 and rounds away.
  EXPECT_TRUE(SameFields(B(1, 17) + B(1, 0), B(1, 17)));
  // One unit of the 14th decimal is the smallest step that survives: 1e14 + 1 is kept, while the
  // 0.4 of the next line is rounded off.
  EXPECT_TRUE(SameFields(B(1, 0) + B(1, -14), B(1.00000000000001, 0)));
  EXPECT_TRUE(SameFields(B(1, 0) + B(4, -15), B(1, 0)));
  // Ties of the 14th decimal round to even.
  EXPECT_TRUE(SameFields(B(1, 0) + B(5, -15), B(1, 0)));
  // Scaled by 1e14 the sum is 100000000000001.5, and the even neighbour ends in 2. In the line
  // above, 100000000000000.5 goes down to the even 100000000000000.
  EXPECT_TRUE(SameFields(B(1.00000000000001, 0) + B(5, -15), B(1.00000000000002, 0)));
  // Carry into the next decade and cancellation.
  EXPECT_TRUE(SameFields(B(9.5, 3) + B(5, 2), B(1, 4)));
  // Full cancellation must also clear the exponent; (0, 3) would not match Zero.
  EXPECT_TRUE(SameFields(B(5, 3) - B(5, 3), BigDouble::Zero));
  // The smaller addend is shifted to the larger exponent first: 5e2 counts as 0.5e3, so -2 + 0.5
  // gives -1.5.
  EXPECT_TRUE(SameFields(B(-2, 3) + B(5, 2), B(-1.5, 3)));
  // Zero returns the other operand unchanged, even an unnormalised one.
  EXPECT_TRUE(SameFields(BigDouble::Zero + B(123, 4), B(123, 4)));
  EXPECT_TRUE(SameFields(B(0.5, -3) + B(0, 8), B(0.5, -3)));
  // Left wins on equal exponents; order does not matter for the value.
  EXPECT_TRUE(SameFields(B(3, 5) + B(-7, 40), B(-7, 40)));
  // Far-apart exponents do not overflow the gap.
  EXPECT_TRUE(SameFields(B(1, INT64_MAX) + B(1, INT64_MIN), B(1, INT64_MAX)));
  // NaN and infinities go through the double constructor of the mantissas' sum.
  EXPECT_TRUE(SameFields(BigDouble::NaN + BigDouble(1), BigDouble::NaN));
  // The infinity has exponent 0 and the finite addend 900, so infinities must be handled before
  // the exponent gap is looked at; otherwise the infinity would be dropped as the smaller addend.
  EXPECT_TRUE(SameFields(BigDouble::PositiveInfinity + B(1, 900), BigDouble::PositiveInfinity));
  EXPECT_TRUE(
      SameFields(BigDouble::PositiveInfinity + BigDouble::NegativeInfinity, BigDouble::NaN));
  // 9 + 1 reaches 10 and is stored as (1, 1). The postfix form returns that old value and leaves
  // 11, and negation flips only the mantissa.
  BigDouble x = 9;
  ++x;
  EXPECT_TRUE(SameFields(x, B(1, 1)));
  EXPECT_TRUE(SameFields(x++, B(1, 1)));
  EXPECT_TRUE(SameFields(x, B(1.1, 1)));
  EXPECT_TRUE(SameFields(-x, B(-1.1, 1)));
}

TEST(BigDouble, MultiplyDivide) {
  // The mantissas give 10 and the exponents 7, which normalises to (1, 8).
  EXPECT_TRUE(SameFields(B(2, 3) * B(5, 4), B(1, 8)));
  EXPECT_TRUE(SameFields(B(2, 3) * B(-3, -4), B(-6, -1)));
  // Division can be followed as multiplication by the reciprocal: 1/2 at exponent -4 is (5, -5),
  // and 3 * 5 = 15 at exponent 5 becomes (1.5, 6).
  EXPECT_TRUE(SameFields(B(3, 10) / B(2, 4), B(1.5, 6)));
  EXPECT_TRUE(SameFields(B(1, 0) / B(4, 0), B(2.5, -1)));
  EXPECT_TRUE(SameFields(BigDouble::Zero * B(5, 900), BigDouble::Zero));
  // Dividing by zero gives an infinite mantissa that later steps carry along.
  EXPECT_TRUE(BigDouble::IsPositiveInfinity(BigDouble(5) / BigDouble::Zero));
  EXPECT_TRUE(BigDouble::IsNegativeInfinity(BigDouble(-5) / BigDouble::Zero));
  EXPECT_TRUE(BigDouble::IsNaN(BigDouble::PositiveInfinity * BigDouble::Zero));
  // Huge exponents saturate near the ends of the range rather than wrap around.
  EXPECT_EQ((B(5, 6'000'000'000'000'000'000) * B(5, 6'000'000'000'000'000'000)).exponent,
            INT64_MAX);
  // One step of slack is needed because clamping comes before normalising. The reciprocal of the
  // divisor has mantissa 2, the exponent sum is clamped to INT64_MIN, and 5 * 2 = 10 then carries
  // one back up.
  EXPECT_LE((B(5, -6'000'000'000'000'000'000) / B(5, 6'000'000'000'000'000'000)).exponent,
            INT64_MIN + 1);
  // Negating INT64_MIN does not fit in 64 bits, so the exponent is clamped to INT64_MAX; turning
  // 1/2 into mantissa 5 then takes one off.
  EXPECT_GE(BigDouble::Reciprocate(B(2, INT64_MIN)).exponent, INT64_MAX - 1);
  // The compound operators run through 30, 7.5, 7 and 8.
  BigDouble y = 10;
  y *= 3;
  y /= 4;
  y -= 0.5;
  y += 1;
  EXPECT_EQ(y.ToDouble(), 8.0);
}

TEST(BigDouble, Comparison) {
  struct Case {
    BigDouble a, b;
    bool lt, gt, eq;
  };
  // Among negative values the larger exponent is the lower number, so (-1, 3) sorts below (-9, 2).
  // Zero is ordered by the other operand's sign alone, since its own exponent 0 would otherwise
  // place it above (1, -300).
  const std::vector<Case> cases = {
      {B(1, 3), B(2, 3), true, false, false},
      {B(9, 2), B(1, 3), true, false, false},
      {B(-1, 3), B(-9, 2), true, false, false},
      {B(-9, 2), B(-1, 3), false, true, false},
      {B(-1, 50), B(1, -50), true, false, false},
      {B(1, -50), B(-1, 50), false, true, false},
      {B(0, 0), B(1, -300), true, false, false},
      {B(0, 0), B(-1, 300), false, true, false},
      {B(-1, -300), B(0, 0), true, false, false},
      {B(2.5, 7), B(2.5, 7), false, false, true},
      // Mantissas within 1e-18 are equal; the same value with another exponent is not.
      {B(1e-19, 0), B(2e-19, 0), true, false, true},
      {B(1, 3), B(10, 2), false, true, false},
      // Ordering looks at exponents even for infinities, while equality does not.
      {BigDouble::PositiveInfinity, B(Inf, 7), true, false, true},
      {BigDouble::NegativeInfinity, BigDouble::PositiveInfinity, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.a) + " vs " + ::testing::PrintToString(c.b));
    EXPECT_EQ(c.a < c.b, c.lt);
    EXPECT_EQ(c.a > c.b, c.gt);
    // <= and >= are the negations of > and <, not combinations with ==. For 1e-19 against 2e-19,
    // == holds and yet >= is false, because < is true.
    EXPECT_EQ(c.a <= c.b, !c.gt);
    EXPECT_EQ(c.a >= c.b, !c.lt);
    EXPECT_EQ(c.a == c.b, c.eq);
    EXPECT_EQ(c.a != c.b, !c.eq);
  }
  // NaN compares false every way except !=.
  for (const BigDouble other : {BigDouble::NaN, BigDouble::Zero, BigDouble(5)}) {
    EXPECT_FALSE(BigDouble::NaN < other);
    EXPECT_FALSE(other < BigDouble::NaN);
    EXPECT_FALSE(BigDouble::NaN > other);
    // Negating > alone would give true here, so <= and >= need their own NaN check.
    EXPECT_FALSE(BigDouble::NaN <= other);
    EXPECT_FALSE(other >= BigDouble::NaN);
    EXPECT_FALSE(BigDouble::NaN == other);
    EXPECT_TRUE(BigDouble::NaN != other);
  }
  EXPECT_TRUE(BigDouble(5) < 6);
  EXPECT_TRUE(BigDouble(5) == 5.0);
}

TEST(BigDouble, RoundFloorCeiling) {
  struct Case {
    BigDouble in;
    double round, floor, ceiling;
  };
  // Halves round to even: 2.5 goes to 2 and 3.5 to 4. Results between -1 and 0 that become zero
  // must be plain Zero, without a minus sign. In the last row doubles are two apart, so
  // 12345678901234567 cannot be represented and all three results are 12345678901234568.
  const std::vector<Case> cases = {
      {BigDouble(2.5), 2, 2, 3},
      {BigDouble(3.5), 4, 3, 4},
      {BigDouble(-2.5), -2, -3, -2},
      {BigDouble(0.05), 0, 0, 1},
      {BigDouble(-0.05), 0, -1, 0},
      {BigDouble(0.5), 0, 0, 1},
      {BigDouble(-0.5), 0, -1, 0},
      {BigDouble(0), 0, 0, 0},
      {BigDouble(123456.7), 123457, 123456, 123457},
      {B(1.2345678901234567, 16), 12345678901234568, 12345678901234568, 12345678901234568},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.in));
    EXPECT_TRUE(SameFields(BigDouble::Round(c.in), BigDouble(c.round)));
    EXPECT_TRUE(SameFields(BigDouble::Floor(c.in), BigDouble(c.floor)));
    EXPECT_TRUE(SameFields(BigDouble::Ceiling(c.in), BigDouble(c.ceiling)));
  }
  // From exponent 17 on, and for NaN, the value comes back unchanged.
  for (const BigDouble v : {B(1.5, 17), B(-7.25, 4000), BigDouble::NaN}) {
    // At exponent 17 neighbouring mantissas near 1.5 already differ by about 22 units, so there is
    // no fraction left to round.
    EXPECT_TRUE(SameFields(BigDouble::Round(v), v));
    EXPECT_TRUE(SameFields(BigDouble::Floor(v), v));
    EXPECT_TRUE(SameFields(BigDouble::Ceiling(v), v));
  }
}

TEST(BigDouble, Powers) {
  // Ten to an integer power is exact and takes no power function.
  EXPECT_TRUE(SameFields(BigDouble::Pow(BigDouble(10), 3), B(1, 3)));
  // The power goes straight into the exponent field, so -4000 works although no double reaches
  // that far.
  EXPECT_TRUE(SameFields(BigDouble::Pow(BigDouble(10), int64_t{-4000}), B(1, -4000)));
  EXPECT_TRUE(SameFields(BigDouble::Pow(BigDouble(10), 25.0), B(1, 25)));
  EXPECT_TRUE(SameFields(BigDouble::Pow(BigDouble(10), BigDouble(2)), B(1, 2)));
  // The whole part of 2.5 becomes the exponent and the rest the mantissa, 10^0.5 = 3.162.
  EXPECT_NEAR(BigDouble::Pow(BigDouble(10), 2.5).mantissa, 3.1622776601683795, 1e-15);
  EXPECT_EQ(BigDouble::Pow(BigDouble(10), 2.5).exponent, 2);
  // Negative values with a fractional power are NaN.
  EXPECT_TRUE(BigDouble::IsNaN(BigDouble::Pow(BigDouble(-8), 1.0 / 3)));
  // -50 (mantissa -5, exponent 1) is not ten.
  EXPECT_FALSE(BigDouble::Is10(BigDouble(-50)));
  // (-5)^2 = 25 with exponent 1 * 2 = 2 gives (2.5, 3). Looking at the exponent alone would take
  // the base for ten and give (1, 2).
  EXPECT_TRUE(SameFields(BigDouble::Pow(BigDouble(-50), 2), B(2.5, 3)));
  EXPECT_TRUE(SameFields(BigDouble::Pow(BigDouble(-50), 2.0), B(2.5, 3)));
  EXPECT_TRUE(SameFields(BigDouble::Pow(BigDouble(-2), 3.0), B(-8, 0)));
  EXPECT_TRUE(SameFields(BigDouble::Pow(BigDouble(3), 0.0), B(1, 0)));
  // The mantissa is raised on its own, 2^3 = 8, and the exponent is multiplied by 3. The integer
  // and floating-point powers must agree.
  EXPECT_TRUE(SameFields(BigDouble::Pow(B(2, 1000000000000000), 3), B(8, 3000000000000000)));
  EXPECT_TRUE(SameFields(BigDouble::Pow(B(2, 1000000000000000), 3.0), B(8, 3000000000000000)));
  EXPECT_TRUE(SameFields(BigDouble::Pow(BigDouble(4), 0.5), B(2, 0)));
  // Beyond a double: 2^2000 = 1.14813e602 through the logarithm route.
  const BigDouble big = BigDouble::Pow(BigDouble(2), 2000.0);
  // 2000 * log10(2) is about 602.06: 602 becomes the exponent and 10^0.06 the mantissa. The whole
  // part uses up digits of the logarithm, hence a tolerance instead of an exact match.
  EXPECT_EQ(big.exponent, 602);
  EXPECT_NEAR(big.mantissa, 1.1481306952742545, 1e-11);
  const BigDouble small = BigDouble::Pow(BigDouble(2), -2000.0);
  // The logarithm is about -602.06, and rounding down to -603 leaves 10^0.94 = 8.71, so the
  // mantissa stays at or above 1.
  EXPECT_EQ(small.exponent, -603);
  EXPECT_NEAR(small.mantissa, 8.709809816217217, 1e-10);
  // A logarithm sees only the magnitude, so the sign has to come from the power: odd 2001 stays
  // negative, even 2000 turns positive.
  EXPECT_LT(BigDouble::Pow(BigDouble(-2), 2001.0), BigDouble::Zero);
  EXPECT_LT(BigDouble::Pow(BigDouble(-2), -2001.0), BigDouble::Zero);
  EXPECT_GT(BigDouble::Pow(BigDouble(-2), 2000.0), BigDouble::Zero);
  // The long power overflows its double and the result is infinite.
  EXPECT_TRUE(BigDouble::IsPositiveInfinity(BigDouble::Pow(BigDouble(2), int64_t{2000})));
  // Exponents past the 64-bit range saturate.
  EXPECT_EQ(BigDouble::Pow(B(2, 1'000'000'000'000'000'000), int64_t{100}).exponent, INT64_MAX);
  // The exponent would be 1e18 * 100 = 1e20, past the limit of about 9.22e18.
  EXPECT_EQ(BigDouble::Pow(B(2, 1'000'000'000'000'000'000), 100.0).exponent, INT64_MAX);
  EXPECT_TRUE(SameFields(BigDouble::Pow10(3), B(1, 3)));
  EXPECT_TRUE(SameFields(BigDouble::Pow10(-0.5), BigDouble::Normalize(std::pow(10.0, -0.5), 0)));
  EXPECT_TRUE(SameFields(BigDouble::Pow10(Inf), BigDouble::PositiveInfinity));
  EXPECT_TRUE(SameFields(BigDouble::Pow10(-Inf), BigDouble::Zero));
  EXPECT_TRUE(BigDouble::IsNaN(BigDouble::Pow10(Qnan)));
  EXPECT_TRUE(BigDouble::IsPositiveInfinity(BigDouble::Pow(BigDouble::Zero, -1.0)));
  EXPECT_TRUE(SameFields(BigDouble::Pow(BigDouble::Zero, 2.0), BigDouble::Zero));
}

TEST(BigDouble, ToDouble) {
  struct Case {
    BigDouble in;
    double expected;
  };
  // (9.999999999999998, 2) multiplies out just short of 1000 and is snapped to the integer, while
  // 0.125 is left alone. Near the bottom, 3e-324 is more than half of the smallest subnormal and
  // rounds up to it, whereas 1e-325 rounds to zero.
  const std::vector<Case> cases = {
      {B(9.999999999999998, 2), 1000.0},  // integers up to double noise come back exact
      {B(1.5, 2), 150.0},
      {B(1.25, -1), 0.125},
      {B(1, 309), Inf},
      {B(-1, 309), -Inf},
      {B(1, -325), 0.0},
      {B(3, -324), 5e-324},
      {B(-3, -324), -5e-324},
      {B(1.7976931348623157, 308), 1.7976931348623157e308},
      {B(1, -323), 1e-323},
      {B(0, 0), 0.0},
      {BigDouble::PositiveInfinity, Inf},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.in.ToDouble(), c.expected) << ::testing::PrintToString(c.in);
  // This stands outside the table because EXPECT_EQ on two NaNs would fail.
  EXPECT_TRUE(std::isnan(BigDouble::NaN.ToDouble()));
}

TEST(BigDouble, Helpers) {
  EXPECT_TRUE(BigDouble::IsZero(0.0));
  // The zero test is exact, with no tolerance: even the smallest subnormal counts as nonzero.
  EXPECT_FALSE(BigDouble::IsZero(5e-324));
  EXPECT_TRUE(BigDouble::IsInteger(-3.0));
  EXPECT_FALSE(BigDouble::IsInteger(2.5));
  // Infinity equals its own floor, so comparing with the floor is not enough to rule it out.
  EXPECT_FALSE(BigDouble::IsInteger(Inf));
  EXPECT_EQ(BigDouble::Sign(B(-3, 9)), -1);
  EXPECT_EQ(BigDouble::Sign(BigDouble::Zero), 0);
  EXPECT_EQ(BigDouble::Sign(BigDouble::NaN), 0);
  // The sign is ignored and the exponent added to the mantissa's logarithm: 40 + 0.30103.
  EXPECT_DOUBLE_EQ(BigDouble::AbsLog10(B(-2, 40)), 40 + std::log10(2.0));
  // The exponents 0 and 3 differ, but only the sign of the infinite mantissa counts.
  EXPECT_TRUE(BigDouble::AreSameInfinity(BigDouble::NegativeInfinity, B(-Inf, 3)));
  EXPECT_FALSE(
      BigDouble::AreSameInfinity(BigDouble::NegativeInfinity, BigDouble::PositiveInfinity));
}

}  // namespace
