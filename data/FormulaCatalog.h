#pragma once
// Every balance formula, count and cap by its name, callable with text arguments: drives the
// developer tool's `formula` command and the golden tables of the tests.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigDouble.h"

namespace bw {

/// Thrown for an argument text that does not fit the formula's parameter.
class FormulaArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

/// The value a formula returned: a big number, an integer, a real, a flag or an enum name.
struct FormulaResult {
  enum class Kind { Big, Integer, Real, Boolean, Name };
  Kind kind = Kind::Integer;
  Farcount::BigDouble big;
  int64_t integer = 0;
  double real = 0.0;
  bool singlePrecision = false;  ///< a real that the formula returned as a float
  bool boolean = false;
  std::string name;

  /// The plain value: ToString of a big number, the number, "true"/"false" or the name.
  std::string PlainText() const;
  /// As the tool prints it: a big number as ToDisplayText, a tab, ToString; others plain.
  std::string ToolText() const;
};

/// One formula: its name in the code, the kinds of its arguments ("int64", "AreaType", ...)
/// and an invoker that parses the argument texts and calls it.
struct FormulaEntry {
  std::string name;
  std::vector<std::string> argumentKinds;
  std::function<FormulaResult(const std::vector<std::string>& args)> invoke;
};

/// All formulas in a fixed order.
const std::vector<FormulaEntry>& FormulaCatalog();
/// The formula of that name, or nullptr.
const FormulaEntry* FindFormula(std::string_view name);

/// A big-number argument: a decimal number ("1500", "0.25", "2.5e400") or a raw
/// "MANTISSA,EXPONENT" pair. Throws FormulaArgumentError.
Farcount::BigDouble ParseBigArgument(const std::string& text);
/// A whole decimal number; throws FormulaArgumentError when not one or out of range.
int64_t ParseIntegerArgument(const std::string& text, int64_t min, int64_t max);

}  // namespace bw
