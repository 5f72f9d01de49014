// brambleway-tool: the developer tool. Each subcommand lives in its own cmd_*.cpp file.
#include <cstdio>
#include <iostream>
#include <new>

#include "ToolCommand.h"

namespace bw::tool {

static std::vector<ToolCommand>& Registry() {
  static std::vector<ToolCommand> commands;
  return commands;
}

bool RegisterCommand(ToolCommand command) {
  Registry().push_back(std::move(command));
  return true;
}

const std::vector<ToolCommand>& Commands() { return Registry(); }

int Fail(const std::string& message) {
  std::cerr << "brambleway-tool: " << message << "\n";
  return Exit_Bad_Input;
}

}  // namespace bw::tool

static void PrintHelp() {
  std::cout << "usage: brambleway-tool COMMAND [ARGS...]\n\ncommands:\n";
  for (const auto& c : bw::tool::Commands()) {
    std::cout << "  " << c.name << std::string(c.name.size() < 10 ? 10 - c.name.size() : 1, ' ')
              << c.summary << "\n";
  }
  std::cout << "\n'brambleway-tool COMMAND --help' describes a command.\n";
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintHelp();
    return bw::tool::Exit_Bad_Input;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp();
    return 0;
  }
  for (const auto& c : bw::tool::Commands()) {
    if (c.name == args[0]) {
      try {
        return c.run(std::vector<std::string>(args.begin() + 1, args.end()));
      } catch (const std::bad_alloc&) {
        return bw::tool::Fail("out of memory: the input needs more memory than this machine has");
      } catch (const std::exception& e) {
        return bw::tool::Fail(e.what());
      }
    }
  }
  return bw::tool::Fail("unknown command '" + args[0] + "' (see --help)");
}
