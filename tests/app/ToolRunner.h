#pragma once
// Runs the real brambleway-tool built next to the test program and captures what it printed.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace bw::testing {

/// The tool built next to this test program (build/tests/.. -> build/app/brambleway-tool).
inline std::filesystem::path ToolPath() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" /
         "brambleway-tool";
}

/// What a run printed on standard output and standard error, and its exit status.
struct RunResult {
  std::string out;
  int status = -1;
};

/// Runs "brambleway-tool ARGS" through the shell, standard error folded into the output.
inline RunResult RunToolCommand(const std::string& args) {
  std::string command = ToolPath().string() + " " + args + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    result.out.append(buffer.data(), n);
  int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace bw::testing
