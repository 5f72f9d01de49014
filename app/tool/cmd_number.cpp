// brambleway-tool number: shows how a big number is displayed and printed.
#include <iostream>

#include "ToolCommand.h"
#include "core/BigDouble.h"
#include "core/BigDoubleParse.h"

namespace bw::tool {
namespace {

// Prints one big number in one of two text forms. RunNumber first sorts options from plain
// arguments, then needs exactly a mode and a VALUE, and checks the mode before parsing the number.
// A bad mode is therefore the error reported when both are wrong.
constexpr const char* Number_Usage =
    "usage: brambleway-tool number display VALUE   the screen text (1.235a, 1.000zz)\n"
    "       brambleway-tool number text VALUE      the general text (1234.5678, 1.5E+2106)\n"
    "\n"
    "VALUE is a decimal number (1234.5678, -3e-7, 1.5e2106, nan, inf; any exponent a 64-bit\n"
    "integer holds) or a raw MANTISSA,EXPONENT pair taken as it is (12.5,3).\n";

int RunNumber(const std::vector<std::string>& given) {
  std::vector<std::string> args;
  bool optionsEnded = false;
  for (const auto& a : given) {
    // Only the exact help words count as options, so -3e-7 needs no "--" before it. After the
    // first "--" everything is kept as an argument, even "-h" or another "--".
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (a == "--help" || a == "-h")) {
      std::cout << Number_Usage;
      return 0;
    } else {
      args.push_back(a);
    }
  }
  if (args.size() != 2) return Fail("number needs a mode and a VALUE (see 'number --help')");
  const std::string& mode = args[0];
  if (mode != "display" && mode != "text") {
    return Fail("unknown number mode '" + mode + "' (display or text)");
  }
  std::string error;
  const auto value = Farcount::ParseBigDouble(args[1], &error);
  if (!value) return Fail(error);
  std::cout << (mode == "display" ? value->ToDisplayText() : value->ToString()) << "\n";
  return 0;
}

const bool registered =
    RegisterCommand({"number", "print a big number's display text or general text", RunNumber});

}  // namespace
}  // namespace bw::tool
