#pragma once
// Subcommands of brambleway-tool register themselves here, one file per subcommand.
#include <functional>
#include <string>
#include <vector>

namespace bw::tool {

/// Exit status for bad input: a one-line message on standard error, nothing on standard output.
inline constexpr int Exit_Bad_Input = 2;

/// The largest saved record or JSON dump the tool reads: far above any real save.
inline constexpr size_t Max_Record_Input_Bytes = size_t{16} << 20;

/// One top-level subcommand ("number", "save", ...). `run` gets the arguments after the
/// subcommand's name and returns the process exit status.
struct ToolCommand {
  std::string name;
  std::string summary;
  std::function<int(const std::vector<std::string>& args)> run;
};

/// Registers a subcommand; called from a static object in the subcommand's file.
bool RegisterCommand(ToolCommand command);
const std::vector<ToolCommand>& Commands();

/// Prints "brambleway-tool: MESSAGE" on standard error and returns Exit_Bad_Input.
int Fail(const std::string& message);

}  // namespace bw::tool
