// brambleway-tool formula NAME ARG...: the value of any balance formula, count or cap.
#include <iostream>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "data/FormulaCatalog.h"

namespace {

// Looks up one balance formula by name and prints its value, or lists what can be asked for.
// RunFormula deals with an empty call, --list and --help first, so those two words can't serve as
// formula names. Any other first word goes to FindFormula, and the entry found gets the remaining
// words as text.
void PrintList() {
  for (const auto& entry : bw::FormulaCatalog()) {
    std::cout << entry.name;
    for (const auto& kind : entry.argumentKinds) std::cout << ' ' << kind;
    std::cout << '\n';
  }
}

int RunFormula(const std::vector<std::string>& args) {
  if (args.empty()) {
    return bw::tool::Fail("formula: give a formula name and its arguments (see formula --list)");
  }
  if (args[0] == "--list") {
    if (args.size() != 1) return bw::tool::Fail("formula --list takes no arguments");
    PrintList();
    return 0;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    std::cout << "usage: brambleway-tool formula NAME ARG...   the value of a formula\n"
                 "       brambleway-tool formula --list        every name and its arguments\n"
                 "Enumeration arguments take a value name or number; a big number is shown\n"
                 "as its display text, a tab, and its general text.\n";
    return 0;
  }
  const bw::FormulaEntry* entry = bw::FindFormula(args[0]);
  if (entry == nullptr) {
    return bw::tool::Fail("formula: unknown formula '" + args[0] + "' (see formula --list)");
  }
  try {
    // With a name alone the entry gets an empty list, so judging the number and form of the
    // arguments is left to it. Its FormulaArgumentError becomes a one-line message; other
    // exceptions pass through.
    bw::FormulaResult result =
        entry->invoke(std::vector<std::string>(args.begin() + 1, args.end()));
    std::cout << result.ToolText() << '\n';
    return 0;
  } catch (const bw::FormulaArgumentError& e) {
    return bw::tool::Fail("formula: " + std::string(e.what()));
  }
}

const bool registered = bw::tool::RegisterCommand(
    {"formula", "value of a balance formula, count or cap by name (--list)", RunFormula});

}  // namespace
