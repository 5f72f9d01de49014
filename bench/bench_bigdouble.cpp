// BigDouble against plain double and MPFR (53-bit precision, widest exponent range): the
// arithmetic, comparison, powers, ceiling and the display text, on the same pre-filled
// operands. Two views of the basic operations: throughput (independent operations, as a loop
// over many values runs them) and latency ("chained_": each result feeds the next operation,
// as reward formulas do). Ends with a side-by-side table of ns/op and the ratios (the fastest
// repetition of each when run with --benchmark_repetitions). The comparisons run on five sign
// mixes, each operator beside MPFR's predicate.
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/BigDouble.h"
#include "core/DisplayText.h"

using Farcount::BigDouble;

namespace {

constexpr size_t Operand_Count = 4096;  // a power of two
constexpr size_t Operand_Mask = Operand_Count - 1;

/// One set of operands in the three representations.
struct Operands {
  std::vector<BigDouble> big;
  std::vector<double> dbl;
  std::vector<__mpfr_struct> mp;  // mpfr_t is an array type; these are its elements

  explicit Operands(const std::vector<std::pair<double, int64_t>>& values)
      : big(values.size()), dbl(values.size()), mp(values.size()) {
    for (size_t i = 0; i < values.size(); ++i) {
      const auto [m, e] = values[i];
      big[i] = BigDouble::Normalize(m, e);
      dbl[i] = big[i].ToDouble();
      mpfr_init2(&mp[i], 53);
      char text[64];
      std::snprintf(text, sizeof text, "%.17ge%lld", m, static_cast<long long>(e));
      mpfr_set_str(&mp[i], text, 10, MPFR_RNDN);
    }
  }
  ~Operands() {
    for (auto& x : mp) mpfr_clear(&x);
  }
  Operands(const Operands&) = delete;
  Operands& operator=(const Operands&) = delete;
};

std::mt19937_64& Rng() {
  static std::mt19937_64 rng(12345);
  return rng;
}

/// A mantissa in [1, 10); negative one time in four when `mixedSigns`. The game's values
/// (amounts, costs, hit points, damage) are positive, so that is the main case measured.
double RandomMantissa(bool mixedSigns = false) {
  const double m = 1 + 9 * std::uniform_real_distribution<double>(0, 1)(Rng());
  return std::min(m, 9.999999999999998) * (mixedSigns && Rng()() % 4 == 0 ? -1 : 1);
}

int64_t RandomInt(int64_t lo, int64_t hi) {
  return std::uniform_int_distribution<int64_t>(lo, hi)(Rng());
}

/// Pairs whose exponents are mostly within 17 of each other, so additions really add; one
/// pair in eight is far apart.
struct OperandPair {
  Operands a, b;
  static std::vector<std::pair<double, int64_t>> Firsts(std::vector<int64_t>& exps, bool mixed) {
    std::vector<std::pair<double, int64_t>> v;
    for (size_t i = 0; i < Operand_Count; ++i) {
      exps.push_back(RandomInt(-140, 140));
      v.emplace_back(RandomMantissa(mixed), exps.back());
    }
    return v;
  }
  static std::vector<std::pair<double, int64_t>> Seconds(const std::vector<int64_t>& exps,
                                                         bool mixed) {
    std::vector<std::pair<double, int64_t>> v;
    for (size_t i = 0; i < Operand_Count; ++i) {
      const int64_t e = Rng()() % 8 == 0 ? RandomInt(-140, 140) : exps[i] + RandomInt(-17, 17);
      v.emplace_back(RandomMantissa(mixed), e);
    }
    return v;
  }
  OperandPair(bool mixed, std::vector<int64_t> exps = {})
      : a(Firsts(exps, mixed)), b(Seconds(exps, mixed)) {}
  explicit OperandPair(const std::pair<std::vector<std::pair<double, int64_t>>,
                                       std::vector<std::pair<double, int64_t>>>& values)
      : a(values.first), b(values.second) {}
};

OperandPair& Arith() {
  static OperandPair pair(false);
  return pair;
}

OperandPair& MixedSigns() {
  static OperandPair pair(true);
  return pair;
}

/// Comparison operands of one sign mix: "positive", "negative", "pos_neg" (a positive, b
/// negative), "random_signs" (each sign a coin toss) and "with_zeros" (one operand in four
/// zero, the rest of random sign). A quarter of the pairs share the exponent and one in eight
/// is the same value twice, so equality and the mantissa step are really exercised.
struct SignMix {
  const char* name;
  OperandPair pair;
  static double Sign(int mix, int side) {
    switch (mix) {
      case 0:
        return 1;
      case 1:
        return -1;
      case 2:
        return side == 0 ? 1 : -1;
      case 3:
        return Rng()() % 2 ? 1 : -1;
      default:
        return Rng()() % 4 == 0 ? 0 : (Rng()() % 2 ? 1 : -1);
    }
  }
  static std::pair<std::vector<std::pair<double, int64_t>>, std::vector<std::pair<double, int64_t>>>
  Values(int mix) {
    std::vector<std::pair<double, int64_t>> a, b;
    for (size_t i = 0; i < Operand_Count; ++i) {
      a.emplace_back(RandomMantissa() * Sign(mix, 0), RandomInt(-140, 140));
      const uint64_t r = Rng()() % 8;
      if (r == 0) {
        b.push_back(a.back());
      } else {
        const int64_t e = r < 3 ? a.back().second : a.back().second + RandomInt(-17, 17);
        b.emplace_back(RandomMantissa() * Sign(mix, 1), e);
      }
    }
    return {a, b};
  }
  SignMix(const char* n, int mix) : name(n), pair(Values(mix)) {}
};

SignMix& Mix(int mix) {
  static SignMix mixes[] = {
      {"positive", 0}, {"negative", 1}, {"pos_neg", 2}, {"random_signs", 3}, {"with_zeros", 4}};
  return mixes[mix];
}
constexpr int Mix_Count = 5;

/// Bases of moderate size and their powers: integers 2..40 and non-integers 0.5..40.5.
struct PowerOperands {
  Operands base;
  std::vector<int64_t> longPower;
  std::vector<double> doublePower;
  std::vector<__mpfr_struct> mpPower;
  static std::vector<std::pair<double, int64_t>> Bases() {
    std::vector<std::pair<double, int64_t>> v;
    for (size_t i = 0; i < Operand_Count; ++i) v.emplace_back(RandomMantissa(), RandomInt(-8, 8));
    return v;
  }
  PowerOperands() : base(Bases()), mpPower(Operand_Count) {
    for (size_t i = 0; i < Operand_Count; ++i) {
      longPower.push_back(RandomInt(2, 40));
      doublePower.push_back(static_cast<double>(RandomInt(0, 39)) + 0.5 +
                            std::uniform_real_distribution<double>(0.01, 0.49)(Rng()));
      mpfr_init2(&mpPower[i], 53);
      mpfr_set_d(&mpPower[i], doublePower[i], MPFR_RNDN);
    }
  }
  ~PowerOperands() {
    for (auto& x : mpPower) mpfr_clear(&x);
  }
};

PowerOperands& Powers() {
  static PowerOperands p;
  return p;
}

/// Values for the display text: most in the suffix range, some below 1,000. Exponents stay
/// within a double's range so the double column can show the same values.
Operands& DisplayValues() {
  static Operands v([] {
    std::vector<std::pair<double, int64_t>> out;
    for (size_t i = 0; i < Operand_Count; ++i) {
      out.emplace_back(RandomMantissa(true),
                       Rng()() % 10 == 0 ? RandomInt(-2, 2) : RandomInt(3, 300));
    }
    return out;
  }());
  return v;
}

// --- MPFR display: the same three-decimal suffix text from mpfr_get_str's digits.

char* AppendSuffix(char* out, long long k) {
  if (k <= 26) {
    *out++ = static_cast<char>('a' + k - 1);
  } else if (k <= 702) {
    *out++ = static_cast<char>('a' + (k + 25) / 26 - 2);
    *out++ = static_cast<char>('a' + (k % 26 == 0 ? 26 : k % 26) - 1);
  } else {
    *out++ = '+';
    out = std::to_chars(out, out + 20, k - 702).ptr;
  }
  return out;
}

std::string MpfrDisplay(mpfr_srcptr x) {
  char digits[64];
  mpfr_exp_t e10 = 0;
  mpfr_get_str(digits, &e10, 10, 2, x, MPFR_RNDN);
  long long e = static_cast<long long>(e10) - 1;  // decimal exponent of the leading digit
  if (e <= 2) {
    char buf[64];
    mpfr_sprintf(buf, "%.15Rg", x);
    return buf;
  }
  // r + 4 significant digits; a carry (9999.6 -> 10000) moves to the next exponent.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int r = static_cast<int>(e % 3);
    mpfr_get_str(digits, &e10, 10, static_cast<size_t>(r) + 4, x, MPFR_RNDN);
    if (static_cast<long long>(e10) - 1 == e) break;
    e = static_cast<long long>(e10) - 1;
  }
  const int r = static_cast<int>(e % 3);
  const char* d = digits[0] == '-' ? digits + 1 : digits;
  char buf[64];
  char* out = buf;
  if (digits[0] == '-') *out++ = '-';
  for (int i = 0; i < r + 4; ++i) {
    if (i == r + 1) *out++ = '.';
    *out++ = d[i];
  }
  out = AppendSuffix(out, e / 3);
  return std::string(buf, out);
}

// --- Benchmarks: one operation per iteration, operands taken round-robin.

template <typename Op>
void Run(benchmark::State& state, Op op) {
  size_t i = 0;
  for (auto _ : state) {
    op(i);
    i = (i + 1) & Operand_Mask;
  }
}

/// The MPFR result variable, reused by every MPFR operation (53 bits, like the operands).
mpfr_ptr MpfrOut() {
  static mpfr_t out;
  static const bool ready = (mpfr_init2(out, 53), true);
  (void)ready;
  return out;
}

void Register(const std::string& name, std::function<void(benchmark::State&)> fn) {
  benchmark::RegisterBenchmark(name.c_str(), std::move(fn))->Unit(benchmark::kNanosecond);
}

/// Registers name/BigDouble, name/double and name/MPFR over the same operand pairs. The three
/// operations are lambdas, so each column is a direct call the compiler can inline the way the
/// game's own code does (MPFR's functions stay library calls, as they are for its users). Each
/// column hands its one result to DoNotOptimize.
template <typename Big, typename Dbl, typename Mp>
void RegisterBinary(const std::string& name, OperandPair& (*operands)(), Big big, Dbl dbl, Mp mp) {
  using benchmark::DoNotOptimize;
  Register(name + "/BigDouble", [=](benchmark::State& s) {
    auto& o = operands();
    Run(s, [&](size_t i) {
      auto r = big(o.a.big[i], o.b.big[i]);
      DoNotOptimize(r);
    });
  });
  Register(name + "/double", [=](benchmark::State& s) {
    auto& o = operands();
    Run(s, [&](size_t i) {
      auto r = dbl(o.a.dbl[i], o.b.dbl[i]);
      DoNotOptimize(r);
    });
  });
  Register(name + "/MPFR", [=](benchmark::State& s) {
    auto& o = operands();
    const mpfr_ptr out = MpfrOut();
    Run(s, [&](size_t i) {
      int r =
          mp(out, &o.a.mp[i], &o.b.mp[i]);  // the result is in out, the memory DoNotOptimize keeps
      DoNotOptimize(r);
    });
  });
}

/// Registers chained_name/BigDouble, /double and /MPFR: x = op(x, b[i]) over the second
/// operands, so each operation waits for the one before. For compare the answer picks the next
/// operand: i advances by one or two.
template <typename Big, typename Dbl, typename Mp>
void RegisterChained(const std::string& name, OperandPair& (*operands)(), Big big, Dbl dbl, Mp mp) {
  using benchmark::DoNotOptimize;
  Register("chained_" + name + "/BigDouble", [=](benchmark::State& s) {
    auto& o = operands();
    BigDouble x = o.a.big[0];
    Run(s, [&](size_t i) { x = big(x, o.b.big[i]); });
    DoNotOptimize(x);
  });
  Register("chained_" + name + "/double", [=](benchmark::State& s) {
    auto& o = operands();
    double x = o.a.dbl[0];
    Run(s, [&](size_t i) { x = dbl(x, o.b.dbl[i]); });
    DoNotOptimize(x);
  });
  Register("chained_" + name + "/MPFR", [=](benchmark::State& s) {
    auto& o = operands();
    mpfr_t x;
    mpfr_init2(x, 53);
    mpfr_set(x, &o.a.mp[0], MPFR_RNDN);
    Run(s, [&](size_t i) { mp(x, x, &o.b.mp[i]); });
    DoNotOptimize(x->_mpfr_d);
    mpfr_clear(x);
  });
}

/// Chained comparisons: the answer of a[j] < b[j] moves j on by one or two.
template <typename Source, typename Big, typename Dbl, typename Mp>
void RegisterChainedCompare(const std::string& name, Source operands, Big big, Dbl dbl, Mp mp) {
  using benchmark::DoNotOptimize;
  Register("chained_" + name + "/BigDouble", [=](benchmark::State& s) {
    auto& o = operands();
    size_t j = 0;
    for (auto _ : s) j = (j + 1 + big(o.a.big[j], o.b.big[j])) & Operand_Mask;
    DoNotOptimize(j);
  });
  Register("chained_" + name + "/double", [=](benchmark::State& s) {
    auto& o = operands();
    size_t j = 0;
    for (auto _ : s) j = (j + 1 + dbl(o.a.dbl[j], o.b.dbl[j])) & Operand_Mask;
    DoNotOptimize(j);
  });
  Register("chained_" + name + "/MPFR", [=](benchmark::State& s) {
    auto& o = operands();
    size_t j = 0;
    for (auto _ : s) j = (j + 1 + mp(&o.a.mp[j], &o.b.mp[j])) & Operand_Mask;
    DoNotOptimize(j);
  });
}

/// Registers name/BigDouble, /double, /MPFR (throughput) and chained_name/... (latency: the
/// answer moves j on by one or two) for one comparison on the operands of sign mix `mix`. The
/// three are lambdas, inlined as the game's code inlines the operators.
template <typename Big, typename Dbl, typename Mp>
void RegisterCompare(const std::string& name, int mix, Big big, Dbl dbl, Mp mp) {
  using benchmark::DoNotOptimize;
  Register(name + "/BigDouble", [=](benchmark::State& s) {
    auto& o = Mix(mix).pair;
    Run(s, [&](size_t i) {
      const bool r = big(o.a.big[i], o.b.big[i]);
      DoNotOptimize(r);
    });
  });
  Register(name + "/double", [=](benchmark::State& s) {
    auto& o = Mix(mix).pair;
    Run(s, [&](size_t i) {
      const bool r = dbl(o.a.dbl[i], o.b.dbl[i]);
      DoNotOptimize(r);
    });
  });
  Register(name + "/MPFR", [=](benchmark::State& s) {
    auto& o = Mix(mix).pair;
    Run(s, [&](size_t i) {
      const bool r = mp(&o.a.mp[i], &o.b.mp[i]);
      DoNotOptimize(r);
    });
  });
  RegisterChainedCompare(
      name, [mix]() -> OperandPair& { return Mix(mix).pair; },
      [=](BigDouble a, BigDouble b) { return size_t{big(a, b)}; },
      [=](double a, double b) { return size_t{dbl(a, b)}; },
      [=](mpfr_srcptr a, mpfr_srcptr b) { return size_t{mp(a, b)}; });
}

void RegisterAll() {
  using benchmark::DoNotOptimize;
  const auto reg = Register;
  static const mpfr_ptr out = MpfrOut();  // static: the lambdas below use it uncaptured

  RegisterBinary(
      "add", Arith, [](BigDouble a, BigDouble b) { return a + b; },
      [](double a, double b) { return a + b; },
      [](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) { return mpfr_add(r, a, b, MPFR_RNDN); });
  RegisterBinary(
      "subtract", Arith, [](BigDouble a, BigDouble b) { return a - b; },
      [](double a, double b) { return a - b; },
      [](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) { return mpfr_sub(r, a, b, MPFR_RNDN); });
  RegisterBinary(
      "multiply", Arith, [](BigDouble a, BigDouble b) { return a * b; },
      [](double a, double b) { return a * b; },
      [](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) { return mpfr_mul(r, a, b, MPFR_RNDN); });
  RegisterBinary(
      "divide", Arith, [](BigDouble a, BigDouble b) { return a / b; },
      [](double a, double b) { return a / b; },
      [](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) { return mpfr_div(r, a, b, MPFR_RNDN); });
  RegisterBinary(
      "compare", Arith, [](BigDouble a, BigDouble b) { return a < b; },
      [](double a, double b) { return a < b; },
      [](mpfr_ptr, mpfr_srcptr a, mpfr_srcptr b) { return mpfr_less_p(a, b) != 0; });

  // The same with a quarter of the operands negative.
  RegisterBinary(
      "add_mixed_signs", MixedSigns, [](BigDouble a, BigDouble b) { return a + b; },
      [](double a, double b) { return a + b; },
      [](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) { return mpfr_add(r, a, b, MPFR_RNDN); });
  RegisterBinary(
      "compare_mixed_signs", MixedSigns, [](BigDouble a, BigDouble b) { return a < b; },
      [](double a, double b) { return a < b; },
      [](mpfr_ptr, mpfr_srcptr a, mpfr_srcptr b) { return mpfr_less_p(a, b) != 0; });

  // Latency: each result feeds the next operation.
  RegisterChained(
      "add", Arith, [](BigDouble a, BigDouble b) { return a + b; },
      [](double a, double b) { return a + b; },
      [](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) { return mpfr_add(r, a, b, MPFR_RNDN); });
  RegisterChained(
      "multiply", Arith, [](BigDouble a, BigDouble b) { return a * b; },
      [](double a, double b) { return a * b; },
      [](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) { return mpfr_mul(r, a, b, MPFR_RNDN); });
  RegisterChained(
      "divide", Arith, [](BigDouble a, BigDouble b) { return a / b; },
      [](double a, double b) { return a / b; },
      [](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) { return mpfr_div(r, a, b, MPFR_RNDN); });
  using Source = OperandPair& (*)();
  for (auto [name, source] :
       {std::pair<const char*, Source>{"compare", Arith}, {"compare_mixed_signs", MixedSigns}}) {
    RegisterChainedCompare(
        name, source, [](BigDouble a, BigDouble b) { return size_t{a < b}; },
        [](double a, double b) { return size_t{a < b}; },
        [](mpfr_srcptr a, mpfr_srcptr b) { return size_t{mpfr_less_p(a, b) != 0}; });
  }

  // Every comparison operator on every sign mix, beside MPFR's predicate of the same meaning
  // (NaN-aware like ours): throughput (independent comparisons) and latency (the answer picks
  // the next operand).
  for (int mix = 0; mix < Mix_Count; ++mix) {
    const std::string m = std::string("_") + Mix(mix).name;
    RegisterCompare(
        "lt" + m, mix, [](BigDouble a, BigDouble b) { return a < b; },
        [](double a, double b) { return a < b; },
        [](mpfr_srcptr a, mpfr_srcptr b) { return mpfr_less_p(a, b) != 0; });
    RegisterCompare(
        "gt" + m, mix, [](BigDouble a, BigDouble b) { return a > b; },
        [](double a, double b) { return a > b; },
        [](mpfr_srcptr a, mpfr_srcptr b) { return mpfr_greater_p(a, b) != 0; });
    RegisterCompare(
        "le" + m, mix, [](BigDouble a, BigDouble b) { return a <= b; },
        [](double a, double b) { return a <= b; },
        [](mpfr_srcptr a, mpfr_srcptr b) { return mpfr_lessequal_p(a, b) != 0; });
    RegisterCompare(
        "ge" + m, mix, [](BigDouble a, BigDouble b) { return a >= b; },
        [](double a, double b) { return a >= b; },
        [](mpfr_srcptr a, mpfr_srcptr b) { return mpfr_greaterequal_p(a, b) != 0; });
    RegisterCompare(
        "eq" + m, mix, [](BigDouble a, BigDouble b) { return a == b; },
        [](double a, double b) { return a == b; },
        [](mpfr_srcptr a, mpfr_srcptr b) { return mpfr_equal_p(a, b) != 0; });
  }

  reg("pow_long/BigDouble", [](benchmark::State& s) {
    auto& p = Powers();
    Run(s, [&](size_t i) {
      BigDouble r = BigDouble::Pow(p.base.big[i], p.longPower[i]);
      DoNotOptimize(r);
    });
  });
  reg("pow_long/double", [](benchmark::State& s) {
    auto& p = Powers();
    Run(s, [&](size_t i) {
      double r = std::pow(p.base.dbl[i], static_cast<double>(p.longPower[i]));
      DoNotOptimize(r);
    });
  });
  reg("pow_long/MPFR", [](benchmark::State& s) {
    auto& p = Powers();
    Run(s, [&](size_t i) {
      mpfr_pow_si(out, &p.base.mp[i], static_cast<long>(p.longPower[i]), MPFR_RNDN);
      DoNotOptimize(out->_mpfr_d);
    });
  });
  reg("pow_double/BigDouble", [](benchmark::State& s) {
    auto& p = Powers();
    Run(s, [&](size_t i) {
      BigDouble r = BigDouble::Pow(p.base.big[i], p.doublePower[i]);
      DoNotOptimize(r);
    });
  });
  reg("pow_double/double", [](benchmark::State& s) {
    auto& p = Powers();
    Run(s, [&](size_t i) {
      double r = std::pow(p.base.dbl[i], p.doublePower[i]);
      DoNotOptimize(r);
    });
  });
  reg("pow_double/MPFR", [](benchmark::State& s) {
    auto& p = Powers();
    Run(s, [&](size_t i) {
      mpfr_pow(out, &p.base.mp[i], &p.mpPower[i], MPFR_RNDN);
      DoNotOptimize(out->_mpfr_d);
    });
  });

  // Ceiling on values around 1e-3 .. 1e20, where it does real work.
  reg("ceiling/BigDouble", [](benchmark::State& s) {
    auto& p = Powers();
    Run(s, [&](size_t i) {
      BigDouble r = BigDouble::Ceiling(p.base.big[i]);
      DoNotOptimize(r);
    });
  });
  reg("ceiling/double", [](benchmark::State& s) {
    auto& p = Powers();
    Run(s, [&](size_t i) {
      double r = std::ceil(p.base.dbl[i]);
      DoNotOptimize(r);
    });
  });
  reg("ceiling/MPFR", [](benchmark::State& s) {
    auto& p = Powers();
    Run(s, [&](size_t i) {
      mpfr_ceil(out, &p.base.mp[i]);
      DoNotOptimize(out->_mpfr_d);
    });
  });

  // The display text. The double column is the game's compact double text (ConvertNumber).
  reg("display_text/BigDouble", [](benchmark::State& s) {
    auto& v = DisplayValues();
    Run(s, [&](size_t i) {
      std::string t = v.big[i].ToDisplayText();
      DoNotOptimize(t.data());
    });
  });
  reg("display_text/double", [](benchmark::State& s) {
    auto& v = DisplayValues();
    Run(s, [&](size_t i) {
      std::string t = Farcount::DisplayText::ConvertNumber(v.dbl[i], false, true, false);
      DoNotOptimize(t.data());
    });
  });
  reg("display_text/MPFR", [](benchmark::State& s) {
    auto& v = DisplayValues();
    Run(s, [&](size_t i) {
      std::string t = MpfrDisplay(&v.mp[i]);
      DoNotOptimize(t.data());
    });
  });
}

/// The console output, then a table with the three columns side by side.
class SideBySideReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      const auto slash = name.find('/');
      // With --benchmark_repetitions the table keeps each column's fastest repetition: on a
      // shared machine the other runs are slowed by other work, not by the code.
      auto& row = ns_[name.substr(0, slash)];
      const std::string column = name.substr(slash + 1);
      const double ns = run.GetAdjustedRealTime();
      row[column] = row.count(column) != 0 ? std::min(row[column], ns) : ns;
      if (std::find(order_.begin(), order_.end(), name.substr(0, slash)) == order_.end()) {
        order_.push_back(name.substr(0, slash));
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-20s %12s %10s %10s %16s %16s\n", "operation", "BigDouble", "double", "MPFR",
                "MPFR/BigDouble", "BigDouble/double");
    for (const auto& op : order_) {
      auto& row = ns_[op];
      std::printf("%-20s %9.2f ns %7.2f ns %7.2f ns %15.1fx %15.1fx\n", op.c_str(),
                  row["BigDouble"], row["double"], row["MPFR"], row["MPFR"] / row["BigDouble"],
                  row["BigDouble"] / row["double"]);
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> ns_;
  std::vector<std::string> order_;
};

}  // namespace

int main(int argc, char** argv) {
  mpfr_set_emax(mpfr_get_emax_max());
  mpfr_set_emin(mpfr_get_emin_min());
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SideBySideReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
