#pragma once
// Runs the C# compatibility program of tests/mono: compiled once per test process with mcs
// into a temporary folder, as an assembly named like the game module, and run with mono.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/nrbf/NrbfContext.h"

namespace bw::test {

class MonoProgram {
 public:
  static MonoProgram& Get() {
    static MonoProgram program;
    return program;
  }

  /// Empty when usable; otherwise why not (tools missing or the build failed).
  const std::string& problem() const { return problem_; }
  bool toolsMissing() const { return toolsMissing_; }
  const std::filesystem::path& dir() const { return dir_; }

  /// Runs the program with `args`; false with the standard-error text in `err`.
  bool Run(const std::string& args, std::string* err) const {
    const auto errFile = dir_ / "stderr.txt";
    const std::string cmd = "mono " + Quote(dir_ / Exe()) + " " + args + " 2>" + Quote(errFile);
    const int rc = std::system(cmd.c_str());
    if (rc != 0 && err) *err = ReadFile(errFile);
    return rc == 0;
  }

  static std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

 private:
  MonoProgram() {
    if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0) {
      toolsMissing_ = true;
      problem_ = "mcs/mono are not installed (Debian packages mono-mcs and mono-runtime)";
      return;
    }
    char tmpl[] = "/tmp/bw-mono-XXXXXX";
    if (!mkdtemp(tmpl)) {
      problem_ = "cannot create a temporary folder";
      return;
    }
    dir_ = tmpl;
    std::string sources;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(BW_SOURCE_DIR) / "tests/mono")) {
      if (e.path().extension() == ".cs") sources += " " + Quote(e.path());
    }
    const auto log = dir_ / "mcs.txt";
    const std::string cmd =
        "mcs -nologo -out:" + Quote(dir_ / Exe()) + sources + " >" + Quote(log) + " 2>&1";
    if (std::system(cmd.c_str()) != 0) problem_ = "mcs failed:\n" + ReadFile(log);
  }
  ~MonoProgram() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  static std::string Exe() { return nrbf::ModuleName() + ".exe"; }

  std::filesystem::path dir_;
  std::string problem_;
  bool toolsMissing_ = false;
};

/// Skips the test when mono is not installed (fails instead in CI), fails when it is broken.
#define BW_REQUIRE_MONO()                                                                      \
  do {                                                                                         \
    const auto& mono_ = ::bw::test::MonoProgram::Get();                                        \
    if (mono_.toolsMissing() && std::getenv("CI") == nullptr) GTEST_SKIP() << mono_.problem(); \
    ASSERT_TRUE(mono_.problem().empty()) << mono_.problem();                                   \
  } while (0)

/// First differing byte of two streams, with a little context, for failure messages.
inline std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "identical";
  std::ostringstream out;
  out << "first difference at byte " << i << " (sizes " << a.size() << " and " << b.size() << ")";
  auto hex = [&](const std::vector<uint8_t>& v) {
    std::ostringstream h;
    for (size_t k = i; k < v.size() && k < i + 16; ++k)
      h << std::hex << static_cast<int>(v[k]) << ' ';
    return h.str();
  };
  out << "\n  ours: " << hex(a) << "\n  mono: " << hex(b);
  return out.str();
}

}  // namespace bw::test
