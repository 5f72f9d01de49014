/*
 * Checks how the game's settings are loaded from a JSON file in a given folder, with an optional
 * command-line time source on top. Each test gets its own temporary folder, writes a file there
 * and inspects the returned settings, warnings and argument error. Problems come back as data
 * alongside usable settings, and the loader must leave the file as it found it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "core/GameConfig.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// The folder is made before each test and deleted after it, so one test's file cannot affect
// another.
class GameConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "bw-config-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, so the pattern needs a writable buffer
    // and holds the real folder name only after this call.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader runs. Binary mode keeps the bytes exact for the later comparison with Read.
    std::ofstream(dir / Config_File_Name, std::ios::binary) << text;
  }
  std::string Read() {
    std::ifstream in(dir / Config_File_Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path dir;
};

TEST_F(GameConfigTest, MissingFileGivesDefaultsQuietly) {
  auto r = LoadGameConfig(dir);
  EXPECT_EQ(r.config.timeSource, Default_Time_Source);
  EXPECT_TRUE(r.warnings.empty());
  EXPECT_FALSE(fs::exists(dir / Config_File_Name));  // nothing is written
}

// A valid argument overrides the file. An argument without a scheme is reported in argumentError
// and the file's value stays in force, not the default.
TEST_F(GameConfigTest, ReadsTheTimeSourceAndTheArgumentWins) {
  Write(R"({"timeSource": "https://time.example.org/now"})");
  auto fromFile = LoadGameConfig(dir);
  EXPECT_EQ(fromFile.config.timeSource, "https://time.example.org/now");
  EXPECT_TRUE(fromFile.warnings.empty());
  auto fromArg = LoadGameConfig(dir, std::string("http://127.0.0.1:9/"));
  EXPECT_EQ(fromArg.config.timeSource, "http://127.0.0.1:9/");
  auto badArg = LoadGameConfig(dir, std::string("127.0.0.1:9"));
  EXPECT_EQ(badArg.config.timeSource, "https://time.example.org/now");
  EXPECT_NE(badArg.argumentError.find("--time-source"), std::string::npos);
  EXPECT_TRUE(fromFile.config.gamesService.empty()) << "unset: the time source's server";
  Write(R"({"gamesService": "https://games.example.org:8443"})");
  EXPECT_EQ(LoadGameConfig(dir).config.gamesService, "https://games.example.org:8443");
}

TEST_F(GameConfigTest, ReadsTheBugUserIdsAndRefusesAnythingButTexts) {
  EXPECT_TRUE(LoadGameConfig(dir).config.bugUserIds.empty());
  Write(R"({"bugUserIds": ["a-1", "플레이어"]})");
  auto listed = LoadGameConfig(dir);
  EXPECT_EQ(listed.config.bugUserIds, (std::vector<std::string>{"a-1", "플레이어"}));
  EXPECT_TRUE(listed.warnings.empty());
  // One wrong element spoils the whole list: ["a", 2] yields no ids, not just "a".
  for (const char* bad : {R"({"bugUserIds": "a-1"})", R"({"bugUserIds": ["a", 2]})"}) {
    Write(bad);
    auto r = LoadGameConfig(dir);
    EXPECT_TRUE(r.config.bugUserIds.empty()) << bad;
    ASSERT_EQ(r.warnings.size(), 1u) << bad;
    EXPECT_NE(r.warnings[0].find("bugUserIds"), std::string::npos);
  }
}

TEST_F(GameConfigTest, BadFilesWarnUseDefaultsAndStayUntouched) {
  struct Case {
    const char* name;
    // A std::string instead of a C string, because the binary case has a zero byte in the middle
    // and is built with an explicit length of 4.
    std::string text;
    const char* mentions;
  };
  const Case cases[] = {
      {"not JSON", "{timeSource: http://x}", "not valid JSON"},
      {"truncated", R"({"timeSource": "http://a/")", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"array", R"(["http://a/"])", "JSON object"},
      {"number value", R"({"timeSource": 5})", "must be a text"},
      {"bad address", R"({"timeSource": "ftp://a/"})", "scheme"},
      {"bad service address", R"({"gamesService": "games.example.org"})", "gamesService"},
      {"unknown key", R"({"timeSource": "http://a/", "colour": 1})", "unknown setting 'colour'"},
      {"binary", std::string("\xff\xfe\0\x01", 4), "not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.text);
    auto r = LoadGameConfig(dir);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find(c.mentions), std::string::npos) << r.warnings[0];
    EXPECT_NE(r.warnings[0].find("config.json"), std::string::npos);
    // Even an unreadable file must keep its exact content, so a player's mistyped settings are not
    // lost.
    EXPECT_EQ(Read(), c.text);
    // An unknown key draws a warning but does not discard the valid settings next to it, so that
    // case keeps its own time source and is left out of the default check.
    if (std::string(c.name) != "unknown key") {
      EXPECT_EQ(r.config.timeSource, Default_Time_Source);
    }
  }
  // The last case left a file under this name, which has to go before a folder can take its place.
  // A folder there must give a warning, unlike a missing file, which is silent.
  fs::remove(dir / Config_File_Name);
  fs::create_directory(dir / Config_File_Name);
  auto folder = LoadGameConfig(dir);
  ASSERT_EQ(folder.warnings.size(), 1u);
  EXPECT_EQ(folder.config.timeSource, Default_Time_Source);
  fs::remove(dir / Config_File_Name);
  // 71,680 blanks hold no JSON value and must also end in a single warning.
  Write(std::string(70 * 1024, ' '));
  EXPECT_EQ(LoadGameConfig(dir).warnings.size(), 1u);
}

}  // namespace
}  // namespace bw
