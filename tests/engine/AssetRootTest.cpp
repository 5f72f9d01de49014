// Finding the asset folder: the argument, then the environment variable, then the installed
// layout beside the program, then the source tree; a folder someone named is checked, never
// passed over.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/AssetRoot.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using bw::engine::FindAssetRoot;

namespace {

// These three subfolders, even empty, are what the tests below count as an asset tree. Missing
// parents are created too, so a deep path needs no preparation.
void MakeAssetTree(const fs::path& dir) {
  for (const char* sub : {"data", "templates", "ui"}) fs::create_directories(dir / sub);
}

}  // namespace

TEST(AssetRoot, TheRulesApplyInOrder) {
  bw::test::TempDir tmp;
  const fs::path flagTree = tmp / "flag";
  const fs::path envTree = tmp / "env";
  const fs::path prefix = tmp / "prefix";
  MakeAssetTree(flagTree);
  MakeAssetTree(envTree);
  MakeAssetTree(prefix / "share" / "brambleway" / "assets");
  // Neither program path is created on disk. The installed assets are found relative to it: from
  // prefix/bin/brambleway to prefix/share/brambleway/assets.
  const fs::path installedExe = prefix / "bin" / "brambleway";
  const fs::path looseExe = tmp / "elsewhere" / "brambleway";
  // Kept in a named string because the cases hold bare pointers into it.
  const std::string env = envTree.string();

  struct Case {
    const char* name;
    std::optional<std::string> flag;
    const char* env;
    fs::path exe;
    fs::path expected;
    const char* from;
  };
  // Each step down the order removes the source that won before and leaves the lower ones in
  // place, so a row shows what wins and what it beats. Empty and null variables must give the same
  // result.
  const Case cases[] = {
      {"the argument wins", flagTree.string(), env.c_str(), installedExe, flagTree, "--assets"},
      {"then the variable", std::nullopt, env.c_str(), installedExe, envTree, "BRAMBLEWAY_ASSETS"},
      {"an empty variable is unset", std::nullopt, "", installedExe,
       prefix / "share" / "brambleway" / "assets", "installed"},
      {"then the installed layout", std::nullopt, nullptr, installedExe,
       prefix / "share" / "brambleway" / "assets", "installed"},
      {"then the source tree", std::nullopt, nullptr, looseExe, bw::engine::SourceTreeAssets(),
       "source"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto found = FindAssetRoot(c.flag, c.env, c.exe);
    ASSERT_TRUE(found.Ok()) << found.error;
    // The root comes back absolute and normalized, so the expected path is put in the same form
    // first.
    EXPECT_EQ(found.root, fs::absolute(c.expected).lexically_normal());
    EXPECT_EQ(found.from, c.from);
  }
}

TEST(AssetRoot, ANamedFolderThatIsNoAssetTreeIsRefused) {
  bw::test::TempDir tmp;
  fs::create_directories(tmp / "empty");
  MakeAssetTree(tmp / "good");
  const std::string missing = (tmp / "missing").string();
  const std::string empty = (tmp / "empty").string();
  const std::string good = (tmp / "good").string();

  struct Case {
    const char* name;
    std::optional<std::string> flag;
    const char* env;
    const char* says;
  };
  // The third row pairs a missing argument with a valid variable: the argument's error must stand.
  // The opening quote in some texts checks that the message goes on to quote something after the
  // source's name.
  const Case cases[] = {
      {"missing folder", missing, nullptr, "--assets '"},
      {"not an asset tree", empty, nullptr, "is not an asset folder"},
      {"a bad argument is not rescued by a good variable", missing, good.c_str(), "not a folder"},
      {"bad variable", std::nullopt, missing.c_str(), "BRAMBLEWAY_ASSETS '"},
      {"variable naming a folder of something else", std::nullopt, empty.c_str(),
       "is not an asset folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No program path is given, but the source tree could still be found, so wrongly falling
    // through to it would show up as success.
    const auto found = FindAssetRoot(c.flag, c.env, {});
    EXPECT_FALSE(found.Ok());
    EXPECT_TRUE(found.root.empty());
    EXPECT_NE(found.error.find(c.says), std::string::npos) << found.error;
  }
}

TEST(AssetRoot, TheBuildFindsTheSourceTreesAssets) {
  // Uses the real source tree, not a temporary one, so it fails if the built-in path or the folder
  // layout changes.
  EXPECT_TRUE(bw::engine::IsAssetTree(bw::engine::SourceTreeAssets()));
  EXPECT_TRUE(fs::exists(bw::engine::AssetPath("battle/battle.json")));
}
