/*
 * Checks how the folder for saved data is chosen, from the argument through the environment
 * variables to the home folder, and how it is then created. Resolving is tested apart from
 * preparing: the first group uses invented paths and a fake environment, while the last test works
 * in a temporary folder. Failures are checked through the text of the error, which has to tell the
 * user which setting or path was at fault.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/DataDir.h"
#include "tests/support/TempDir.h"

namespace bw::engine {
namespace {

namespace fs = std::filesystem;

// The lookup owns its map, so it may outlive the argument. An unset name gives nullopt and a set
// but empty one gives "", a difference the cases rely on: an empty XDG_DATA_HOME is skipped, but
// an empty BRAMBLEWAY_DATA_DIR is an error.
EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(DataDir, ResolutionOrder) {
  // Relative arguments are resolved against the working directory: "saves/../data" becomes data
  // directly below it.
  const auto cwd = fs::current_path();
  struct Case {
    const char* name;
    std::optional<std::string> arg;
    std::map<std::string, std::string> env;
    fs::path expected;
    std::string source;
  };
  const std::map<std::string, std::string> all = {
      {"BRAMBLEWAY_DATA_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};
  const Case cases[] = {
      {"argument wins", "/arg/dir", all, "/arg/dir", "--data-dir"},
      {"environment variable next", std::nullopt, all, "/env/dir", "BRAMBLEWAY_DATA_DIR"},
      {"then XDG_DATA_HOME",
       std::nullopt,
       {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}},
       "/xdg/brambleway",
       "XDG_DATA_HOME"},
      {"then HOME", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/brambleway", "HOME"},
      {"an empty XDG_DATA_HOME counts as unset",
       std::nullopt,
       {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
       "/h/.local/share/brambleway",
       "HOME"},
      {"relative XDG_DATA_HOME is ignored",
       std::nullopt,
       {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}},
       "/h/.local/share/brambleway",
       "HOME"},
      {"relative argument is made absolute", "saves/../data", {}, cwd / "data", "--data-dir"},
      {"trailing slash and dots are tidied",
       std::nullopt,
       {{"BRAMBLEWAY_DATA_DIR", "/a/./b/"}},
       "/a/b/",
       "BRAMBLEWAY_DATA_DIR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = ResolveDataDir(c.arg, FakeEnv(c.env));
    ASSERT_TRUE(r.Ok()) << r.error;
    // Paths compare element by element and a trailing slash counts, so "/a/./b/" has to give
    // "/a/b/", not "/a/b".
    EXPECT_EQ(r.dir, c.expected);
    EXPECT_EQ(r.source, c.source);
  }
  // With nothing to go on there is no last-resort folder; the error points to the argument that
  // would settle it.
  auto none = ResolveDataDir(std::nullopt, FakeEnv({}));
  EXPECT_FALSE(none.Ok());
  EXPECT_NE(none.error.find("--data-dir"), std::string::npos);
}

TEST(DataDir, AnEmptyFolderAskedForIsRefusedNotDefaulted) {
  const std::map<std::string, std::string> home = {{"HOME", "/h"}};
  struct Case {
    const char* name;
    std::optional<std::string> arg;
    std::map<std::string, std::string> env;
    const char* named;  // what the message names
  };
  // Nearly every row also offers a usable lower source, so quietly falling back to it would
  // resolve and fail the test.
  const Case cases[] = {
      {"empty argument", "", home, "--data-dir"},
      {"blank argument", "  ", home, "--data-dir"},
      {"empty argument over a good variable", "", {{"BRAMBLEWAY_DATA_DIR", "/env"}}, "--data-dir"},
      {"empty variable",
       std::nullopt,
       {{"BRAMBLEWAY_DATA_DIR", ""}, {"HOME", "/h"}},
       "BRAMBLEWAY_DATA_DIR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = ResolveDataDir(c.arg, FakeEnv(c.env));
    EXPECT_FALSE(r.Ok()) << "resolved to " << r.dir;
    EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
    // Preparing must pass the refusal on instead of creating some other folder.
    EXPECT_FALSE(PrepareDataDir(c.arg, FakeEnv(c.env)).Ok());
  }
}

TEST(DataDir, CreatedWhenMissingWithAClearErrorWhenItCannotBe) {
  test::TempDir tmp;
  auto made = PrepareDataDir((tmp / "a" / "b").string(), FakeEnv({}));
  ASSERT_TRUE(made.Ok()) << made.error;
  EXPECT_TRUE(fs::is_directory(tmp / "a" / "b"));
  EXPECT_TRUE(PrepareDataDir((tmp / "a" / "b").string(), FakeEnv({})).Ok());  // exists: fine

  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // next call.
  std::ofstream(tmp / "file") << "x";
  auto onFile = PrepareDataDir((tmp / "file").string(), FakeEnv({}));
  EXPECT_FALSE(onFile.Ok());
  EXPECT_NE(onFile.error.find("not a folder"), std::string::npos) << onFile.error;
  // Here the parent is a plain file, so the failure comes from creating the folder, not from
  // finding something else at the path.
  auto underFile = PrepareDataDir((tmp / "file" / "sub").string(), FakeEnv({}));
  EXPECT_FALSE(underFile.Ok());
  EXPECT_NE(underFile.error.find("cannot create"), std::string::npos) << underFile.error;
  EXPECT_EQ(PreferenceFile(tmp.path()), tmp / "prefs.sqlite3");
}

}  // namespace
}  // namespace bw::engine
