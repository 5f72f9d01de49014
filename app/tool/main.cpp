// brambleway-tool: the developer tool. Each subcommand lives in its own cmd_*.cpp file.
#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "engine/AssetRoot.h"

namespace bw::tool {

// The list is a local static so that it is built on first use. Commands register while other
// source files are still being initialised, in no fixed order, and a plain global might not exist
// yet at that point.
static std::vector<ToolCommand>& Registry() {
  static std::vector<ToolCommand> commands;
  return commands;
}

// The result is always true; it exists so that the call can initialise a constant at namespace
// scope.
bool RegisterCommand(ToolCommand command) {
  Registry().push_back(std::move(command));
  return true;
}

const std::vector<ToolCommand>& Commands() { return Registry(); }

// Returns the exit status, so a command can print its message and leave with a single `return
// Fail(...)`.
int Fail(const std::string& message) {
  std::cerr << "brambleway-tool: " << message << "\n";
  return Exit_Bad_Input;
}

}  // namespace bw::tool

static void PrintHelp() {
  std::cout << "usage: brambleway-tool [--assets DIR] COMMAND [ARGS...]\n\n"
               "  --assets DIR  read the game's assets from DIR (else $BRAMBLEWAY_ASSETS, else\n"
               "                the installed ones beside the program, else the source tree's)\n\n"
               "commands:\n";
  for (const auto& c : bw::tool::Commands()) {
    // Pads names to ten columns: "save" gets six spaces, and a name of ten or more characters
    // still gets one.
    std::cout << "  " << c.name << std::string(c.name.size() < 10 ? 10 - c.name.size() : 1, ' ')
              << c.summary << "\n";
  }
  std::cout << "\n'brambleway-tool COMMAND --help' describes a command.\n";
  std::cout << "\nassets: " << bw::engine::AssetRoot().string() << "\n";
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintHelp();
    return bw::tool::Exit_Bad_Input;
  }
  std::optional<std::string> assetsFlag;
  if (args[0] == "--assets") {
    if (args.size() < 2 || args[1].empty()) return bw::tool::Fail("--assets needs a value");
    assetsFlag = args[1];
    // With the flag and its value removed, args[0] is the command whether or not --assets was
    // given.
    args.erase(args.begin(), args.begin() + 2);
  }
  // Runs before the command is looked up, so a failed asset search is reported even for help.
  const bw::engine::AssetRootResult assets = bw::engine::FindAssetRoot(assetsFlag);
  if (!assets.Ok()) return bw::tool::Fail(assets.error);
  bw::engine::SetAssetRoot(assets.root);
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
        // bad_alloc derives from std::exception, so its handler has to come first to give this
        // clearer message.
        return bw::tool::Fail("out of memory: the input needs more memory than this machine has");
      } catch (const std::exception& e) {
        return bw::tool::Fail(e.what());
      }
    }
  }
  return bw::tool::Fail("unknown command '" + args[0] + "' (see --help)");
}
