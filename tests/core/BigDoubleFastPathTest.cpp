// The inline fast paths (decade from the binary exponent, rounding by adding 2^52, branch-free
// Add and Subtract, Multiply, Reciprocate and comparisons) against their plain formulations (log10,
// nearbyint, case-by-case comparisons) on a million operands each, fixed seeds.
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "tests/core/BigDoubleTestSupport.h"

using Farcount::BigDouble;
using Farcount::SameFields;
namespace plain = Farcount::plain;

namespace {

constexpr int Random_Count = 1'000'000;

/// Doubles of every magnitude: random bit patterns (subnormals, NaN and infinities included),
/// values at and next to every power of ten, and decimal-looking values like 99999.99.
class OperandSource {
 public:
  explicit OperandSource(uint64_t seed) : rng_(seed) {}

  double Next() {
    switch (rng_() % 4) {
      case 0:
        return std::bit_cast<double>(rng_());
      case 1: {  // near a power of ten, within a few ulps
        double v = BigDouble::Lookup(static_cast<int64_t>(rng_() % 632) - 323);
        for (int steps = static_cast<int>(rng_() % 7) - 3; steps != 0;
             steps += steps > 0 ? -1 : 1) {
          v = std::nextafter(v, steps > 0 ? HUGE_VAL : 0.0);
        }
        return rng_() % 2 ? v : -v;
      }
      case 2: {  // 10^k - small, 10^k + small
        const double p = BigDouble::Lookup(static_cast<int64_t>(rng_() % 40) - 10);
        const double d = BigDouble::Lookup(-static_cast<int64_t>(rng_() % 17) - 1) * p;
        return rng_() % 2 ? p - d : p + d;
      }
      default: {  // mantissa in [1, 10) times a random power of ten
        const double m = 1 + 9 * std::uniform_real_distribution<double>(0, 1)(rng_);
        return m * BigDouble::Lookup(static_cast<int64_t>(rng_() % 600) - 300);
      }
    }
  }

  /// Mostly normalised values; one in sixteen is something unusual: zero, NaN, an infinity,
  /// an unnormalised or subnormal mantissa.
  BigDouble NextOperand(int64_t exponentSpread) {
    const BigDouble v = NextNormalised(exponentSpread);
    if (rng_() % 16 != 0) return v;
    switch (rng_() % 7) {
      case 0:
        return BigDouble(0.0, v.exponent);
      case 1:
        return BigDouble::NaN;
      case 2:
        return BigDouble(rng_() % 2 ? HUGE_VAL : -HUGE_VAL, v.exponent);
      case 3:
        return BigDouble(v.mantissa * 1e5, v.exponent);
      case 4:
        return BigDouble(v.mantissa * 1e-3, v.exponent);
      case 5:
        return BigDouble(v.mantissa * 1e-310, v.exponent);
      default:
        return BigDouble(v.mantissa * 1e40, v.exponent);
    }
  }

  BigDouble NextNormalised(int64_t exponentSpread) {
    double m = 0;
    do {
      m = 1 + 9 * std::uniform_real_distribution<double>(0, 1)(rng_);
      if (rng_() % 8 == 0) m = std::nextafter(10.0, 0.0);  // 9.999999999999998
      if (rng_() % 8 == 1) m = 1.0;
    } while (m >= 10);
    if (rng_() % 2) m = -m;
    const int64_t e = static_cast<int64_t>(rng_() % (2 * exponentSpread + 1)) - exponentSpread;
    return BigDouble(m, e);
  }

  uint64_t Bits() { return rng_(); }

 private:
  std::mt19937_64 rng_;
};

TEST(BigDoubleFastPath, NormalizeMatchesPlainFormulation) {
  OperandSource source(20240611);
  for (int i = 0; i < Random_Count; ++i) {
    const double m = source.Next();
    const int64_t e = static_cast<int64_t>(source.Bits() % 2001) - 1000;
    const BigDouble fast = BigDouble::Normalize(m, e);
    const BigDouble ref = plain::Normalize(m, e);
    ASSERT_TRUE(SameFields(fast, ref))
        << std::hexfloat << m << " e=" << e << " fast " << ::testing::PrintToString(fast)
        << " plain " << ::testing::PrintToString(ref);
    if (std::isfinite(m) && m != 0) {
      ASSERT_GE(std::fabs(fast.mantissa), 1.0) << std::hexfloat << m;
      ASSERT_LT(std::fabs(fast.mantissa), 10.0) << std::hexfloat << m;
    }
  }
}

TEST(BigDoubleFastPath, AddMatchesPlainFormulation) {
  OperandSource source(77);
  for (int i = 0; i < Random_Count; ++i) {
    BigDouble a = source.NextOperand(20);
    // Some near-cancellations: b close to -a.
    BigDouble b = i % 16 == 0   ? -a
                  : i % 16 == 1 ? BigDouble(-a.mantissa * (1 + 1e-13 * (i % 7)), a.exponent)
                                : source.NextOperand(20);
    // Now and then exponents at the ends of the 64-bit range, whose difference overflows.
    constexpr int64_t Ends[] = {INT64_MIN, INT64_MIN + 5, INT64_MAX - 5, INT64_MAX};
    if (i % 32 == 7) a.exponent = Ends[source.Bits() % 4];
    if (i % 32 == 7 || i % 32 == 9) b.exponent = Ends[source.Bits() % 4];
    const BigDouble sum = a + b;
    ASSERT_TRUE(SameFields(sum, plain::Add(a, b)))
        << ::testing::PrintToString(a) << " + " << ::testing::PrintToString(b) << ": fast "
        << ::testing::PrintToString(sum) << " plain " << ::testing::PrintToString(plain::Add(a, b));
    // Subtraction has its own fast path; it must be the sum with the negated right operand.
    const BigDouble difference = a - b;
    ASSERT_TRUE(SameFields(difference, plain::Add(a, -b)))
        << ::testing::PrintToString(a) << " - " << ::testing::PrintToString(b) << ": fast "
        << ::testing::PrintToString(difference) << " plain "
        << ::testing::PrintToString(plain::Add(a, -b));
  }
}

// Sums that land within a few units of the edges where the fast Add changes its divisor or
// gives up (10^13, 10^14, 10^15 and 2^51, and the halfway points half a unit below them),
// both signs, the smaller side up to five decades down, either operand first. The bigger side
// is solved for so that 10^14 x the sum of the mantissas hits the point, then stepped up to
// 32 ulps either way.
TEST(BigDoubleFastPath, AddMatchesPlainFormulationAtDecadeEdges) {
  std::mt19937_64 rng(1913);
  for (const double edge : {1e13, 1e14, 1e15, 0x1p51}) {
    for (const double target : {edge - 0.5, edge}) {
      for (int i = 0; i < 2000; ++i) {
        const int64_t gap = static_cast<int64_t>(rng() % 6);
        const double smaller =
            (1 + 9 * std::uniform_real_distribution<double>(0, 1)(rng)) * (rng() % 2 ? 1 : -1);
        const double sign = rng() % 2 ? 1 : -1;
        const double start = sign * target / 1e14 - smaller * BigDouble::Lookup(-gap);
        double up = start, down = start;
        for (int step = 0; step < 32; ++step) {
          const int64_t e = static_cast<int64_t>(rng() % 200) - 100;
          for (const double bigger : {up, down}) {
            const BigDouble a(bigger, e), b(smaller, e - gap);
            for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
              ASSERT_TRUE(SameFields(x + y, plain::Add(x, y)))
                  << ::testing::PrintToString(x) << " + " << ::testing::PrintToString(y)
                  << ": fast " << ::testing::PrintToString(x + y) << " plain "
                  << ::testing::PrintToString(plain::Add(x, y));
              // The same sum reached by subtracting the negated operand.
              ASSERT_TRUE(SameFields(x - (-y), plain::Add(x, y)))
                  << ::testing::PrintToString(x) << " - " << ::testing::PrintToString(-y)
                  << ": fast " << ::testing::PrintToString(x - (-y)) << " plain "
                  << ::testing::PrintToString(plain::Add(x, y));
            }
          }
          up = std::nextafter(up, HUGE_VAL);
          down = std::nextafter(down, -HUGE_VAL);
        }
      }
    }
  }
}

TEST(BigDoubleFastPath, MultiplyDivideMatchPlainFormulation) {
  OperandSource source(99);
  for (int i = 0; i < Random_Count; ++i) {
    const BigDouble a = source.NextOperand(300);
    const BigDouble b = source.NextOperand(300);
    ASSERT_TRUE(SameFields(a * b, plain::Multiply(a, b)))
        << ::testing::PrintToString(a) << " * " << ::testing::PrintToString(b);
    ASSERT_TRUE(SameFields(a / b, plain::Divide(a, b)))
        << ::testing::PrintToString(a) << " / " << ::testing::PrintToString(b);
  }
}

TEST(BigDoubleFastPath, ComparisonsMatchCaseByCase) {
  OperandSource source(4242);
  for (int i = 0; i < Random_Count; ++i) {
    BigDouble a = source.NextOperand(3);
    BigDouble b = i % 8 == 0 ? a : source.NextOperand(3);
    // Now and then an exponent at either end of the 64-bit range.
    constexpr int64_t Ends[] = {INT64_MIN, INT64_MIN + 1, INT64_MAX - 1, INT64_MAX};
    if (i % 16 == 3) a.exponent = Ends[source.Bits() % 4];
    if (i % 16 == 5 || i % 16 == 3) b.exponent = Ends[source.Bits() % 4];
    ASSERT_EQ(a < b, plain::Less(a, b))
        << ::testing::PrintToString(a) << " < " << ::testing::PrintToString(b);
    ASSERT_EQ(a > b, plain::Greater(a, b))
        << ::testing::PrintToString(a) << " > " << ::testing::PrintToString(b);
    ASSERT_EQ(a <= b, plain::LessOrEqual(a, b))
        << ::testing::PrintToString(a) << " <= " << ::testing::PrintToString(b);
    ASSERT_EQ(a >= b, plain::GreaterOrEqual(a, b))
        << ::testing::PrintToString(a) << " >= " << ::testing::PrintToString(b);
  }
}

TEST(BigDoubleFastPath, ComparisonsMatchOnSignAndZeroEdges) {
  // Every pair of these, both ways: signed zeros with different exponents, both infinities,
  // subnormal and unnormalised mantissas of either sign, NaN, and values that differ only in
  // the exponent or only in the sign.
  const BigDouble values[] = {
      {0.0, 0},         {-0.0, 0},         {0.0, 7},       {-0.0, -7},        {1.0, 5},
      {-1.0, 5},        {1.0, 6},          {-1.0, 6},      {9.5, -3},         {-9.5, -3},
      {HUGE_VAL, 0},    {-HUGE_VAL, 0},    {HUGE_VAL, 9},  {-HUGE_VAL, -9},   {1e-310, 0},
      {-1e-310, 0},     {250.0, 1},        {-250.0, 1},    {3.0, INT64_MIN},  {-3.0, INT64_MAX},
      {3.0, INT64_MAX}, {-3.0, INT64_MIN}, BigDouble::NaN, {-std::nan(""), 2}};
  for (const BigDouble& a : values) {
    for (const BigDouble& b : values) {
      const std::string pair = ::testing::PrintToString(a) + " vs " + ::testing::PrintToString(b);
      EXPECT_EQ(a < b, plain::Less(a, b)) << pair;
      EXPECT_EQ(a > b, plain::Greater(a, b)) << pair;
      EXPECT_EQ(a <= b, plain::LessOrEqual(a, b)) << pair;
      EXPECT_EQ(a >= b, plain::GreaterOrEqual(a, b)) << pair;
    }
  }
}

TEST(BigDoubleFastPath, ComparisonsMatchForEverySignMix) {
  // Runs of one sign mix at a time (as the ordering's branch sees them): both positive, both
  // negative, each mixed order, and zeros against either sign, exponents near and far.
  OperandSource source(977);
  const double signs[][2] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  for (const auto& sign : signs) {
    for (int i = 0; i < Random_Count / 8; ++i) {
      BigDouble a = source.NextNormalised(20), b = source.NextNormalised(20);
      a.mantissa = std::fabs(a.mantissa) * sign[0];
      b.mantissa = std::fabs(b.mantissa) * sign[1];
      if (i % 4 == 0) b.exponent = a.exponent;
      if (i % 16 == 1) b = a;
      ASSERT_EQ(a < b, plain::Less(a, b))
          << ::testing::PrintToString(a) << " < " << ::testing::PrintToString(b);
      ASSERT_EQ(a > b, plain::Greater(a, b))
          << ::testing::PrintToString(a) << " > " << ::testing::PrintToString(b);
      ASSERT_EQ(a <= b, plain::LessOrEqual(a, b))
          << ::testing::PrintToString(a) << " <= " << ::testing::PrintToString(b);
      ASSERT_EQ(a >= b, plain::GreaterOrEqual(a, b))
          << ::testing::PrintToString(a) << " >= " << ::testing::PrintToString(b);
    }
  }
}

TEST(BigDoubleFastPath, EqualityOnSignAndZeroEdges) {
  struct Case {
    BigDouble a, b;
    bool equal;
  };
  const Case cases[] = {
      {{0.0, 0}, {-0.0, 0}, true},           // signed zeros
      {{0.0, 0}, {0.0, 7}, false},           // the exponents differ
      {{HUGE_VAL, 0}, {HUGE_VAL, 9}, true},  // one infinity, whatever the exponent
      {{-HUGE_VAL, 3}, {-HUGE_VAL, -3}, true},
      {{HUGE_VAL, 0}, {-HUGE_VAL, 0}, false},
      {BigDouble::NaN, BigDouble::NaN, false},
      {{std::nan(""), 2}, {1.0, 2}, false},
      {{1.0, 5}, {-1.0, 5}, false},
      {{-2.5, -4}, {-2.5, -4}, true},
      {{1.0, 3}, {1.0 + 1e-19, 3}, true},  // within the tolerance
      {{1.0, 3}, {1.0, 4}, false},
      {{1e-310, 0}, {0.0, 0}, true},  // a subnormal is zero within the tolerance
  };
  for (const Case& c : cases) {
    for (const auto& [x, y] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
      EXPECT_EQ(x == y, c.equal) << ::testing::PrintToString(x)
                                 << " == " << ::testing::PrintToString(y);
      EXPECT_EQ(x != y, !c.equal) << ::testing::PrintToString(x)
                                  << " != " << ::testing::PrintToString(y);
    }
  }
}

TEST(BigDoubleFastPath, FloorCeilMatchLibrary) {
  OperandSource source(31337);
  for (int i = 0; i < Random_Count; ++i) {
    const double x = i % 2
                         ? source.Next()
                         : std::ldexp(static_cast<double>(static_cast<int64_t>(source.Bits() >> 8) -
                                                          (int64_t{1} << 55)),
                                      -static_cast<int>(source.Bits() % 64));
    if (std::isnan(x)) continue;
    ASSERT_EQ(std::bit_cast<uint64_t>(BigDouble::FloorFast(x)),
              std::bit_cast<uint64_t>(std::floor(x)))
        << std::hexfloat << x;
    ASSERT_EQ(std::bit_cast<uint64_t>(BigDouble::CeilFast(x)),
              std::bit_cast<uint64_t>(std::ceil(x)))
        << std::hexfloat << x;
  }
}

TEST(BigDoubleFastPath, RoundHalfEvenMatchesNearbyint) {
  OperandSource source(5);
  for (int i = 0; i < Random_Count; ++i) {
    double x = 0;
    switch (i % 3) {
      case 0:
        x = source.Next();
        break;
      case 1:
        x = static_cast<double>(static_cast<int64_t>(source.Bits() % 4'000'000'000'000'000) -
                                2'000'000'000'000'000) +
            0.5;
        break;
      default:
        x = std::ldexp(static_cast<double>(source.Bits() >> 11),
                       -static_cast<int>(source.Bits() % 60));
        break;
    }
    if (std::isnan(x)) continue;
    const double fast = BigDouble::RoundHalfEven(x);
    const double ref = std::nearbyint(x);
    ASSERT_EQ(std::bit_cast<uint64_t>(fast), std::bit_cast<uint64_t>(ref)) << std::hexfloat << x;
  }
}

}  // namespace
