// brambleway-tool save, run as the real program: dump/write round trips, new records, and
// moving a player's store through a folder with export and import.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <sstream>
#include <variant>

#include "ToolRunner.h"
#include "core/nrbf/NrbfSave.h"
#include "engine/DataDir.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "save/RecordCodecs.h"
#include "tests/support/RichRecords.h"

namespace {

namespace fs = std::filesystem;
using bw::testing::RunToolCommand;
using Entries = std::map<std::string, std::variant<std::string, int64_t>>;

// The commands go through a shell, so paths are put in single quotes. A path must not contain a
// single quote itself.
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// Reads the bytes as they are, with no trimming, so that comparisons are exact.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// Counts newlines, so a last line without one is not counted.
size_t Lines(const std::string& s) {
  return static_cast<size_t>(std::count(s.begin(), s.end(), '\n'));
}

/// Every entry of the store in a data folder (read, then closed again).
Entries ReadStore(const fs::path& dataDir) {
  // The store is local to this function and is closed on return, before the next tool command
  // opens the same file.
  auto opened = bw::engine::SqlitePreferenceStore::Open(bw::engine::PreferenceFile(dataDir));
  EXPECT_TRUE(opened.store) << opened.error;
  Entries all;
  if (!opened.store) return all;
  for (const auto& key : opened.store->Keys()) {
    const auto& s = *opened.store;
    // Tells integers from strings by asking twice with different defaults. A stored integer 1
    // comes back as 1 both times; for an entry that is not an integer the defaults 0 and 1 come
    // back and differ, so it is read as a string.
    if (s.GetInt(key, 0) == s.GetInt(key, 1))
      all[key] = s.GetInt(key);
    else
      all[key] = s.GetString(key);
  }
  return all;
}

// Failed assertions leave only this helper, not the calling test, which carries on with whatever
// was stored.
void FillStore(const fs::path& dataDir, const Entries& entries) {
  fs::create_directories(dataDir);
  auto opened = bw::engine::SqlitePreferenceStore::Open(bw::engine::PreferenceFile(dataDir));
  ASSERT_TRUE(opened.store) << opened.error;
  for (const auto& [key, value] : entries) {
    if (const auto* text = std::get_if<std::string>(&value))
      opened.store->SetString(key, *text);
    else
      opened.store->SetInt(key, std::get<int64_t>(value));
  }
  // The entries must be on disk before the tool, a separate process, opens the store.
  ASSERT_TRUE(opened.store->Flush());
}

// One entry of each sort a move must carry: three records, a text that does not decode, and an
// integer. The text ends in a space and a newline, so any trimming on the way would show.
Entries RichEntries() {
  return {{"UserInfoDataBase", bw::nrbf::SaveToBase64(bw::test::RichInfo())},
          {"UserBattleDataBase", bw::nrbf::SaveToBase64(bw::test::RichBattle())},
          {"VersionChecker", bw::nrbf::SaveToBase64(bw::test::RichVersion())},
          {"UserInfoDataBase.unreadable", "this was never Base64 \n"},
          {"CameraResulutionOn", int64_t{1}}};
}

/// A scratch folder per test.
class SaveTool : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "bw-savetool-XXXXXX").string();
    // mkdtemp replaces the six X in the string itself, so it needs a writable buffer, and the
    // folder's name is known only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  // A failed dump is reported here, but its output is still returned, so the caller's comparison
  // runs as well.
  std::string Dump(const fs::path& file) {
    auto r = RunToolCommand("save dump " + Quote(file));
    EXPECT_EQ(r.status, 0) << file << "\n" << r.out;
    return r.out;
  }

  fs::path dir;
};

// Goes record, dump, write, dump again, and compares the two dumps. The content must survive,
// while the Base64 text itself may differ.
TEST_F(SaveTool, WriteOfADumpReadsBackToAnEqualDump) {
  const std::pair<const char*, std::string> cases[] = {
      {"new profile", bw::nrbf::SaveToBase64(bw::UserInfoDataBase{})},
      {"rich profile", bw::nrbf::SaveToBase64(bw::test::RichInfo())},
      {"rich battle", bw::nrbf::SaveToBase64(bw::test::RichBattle())},
      {"rich version", bw::nrbf::SaveToBase64(bw::test::RichVersion())},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    WriteFile(dir / "record.b64", text);
    const std::string dump = Dump(dir / "record.b64");
    WriteFile(dir / "dump.json", dump);
    auto written = RunToolCommand("save write " + Quote(dir / "dump.json"));
    ASSERT_EQ(written.status, 0) << written.out;
    WriteFile(dir / "again.b64", written.out);
    EXPECT_EQ(Dump(dir / "again.b64"), dump);
  }
}

TEST_F(SaveTool, NewRecordsCheckAsTheirClass) {
  for (const std::string record : {"UserInfoDataBase", "UserBattleDataBase", "VersionChecker"}) {
    // The new record is piped into a check that reads standard input through the dash. A shell
    // reports the status of the last command in a pipe, so a failing "save new" shows up as a
    // failing check.
    auto r = RunToolCommand("save new " + record + " | " + Quote(bw::testing::ToolPath()) +
                            " save check -");
    EXPECT_EQ(r.status, 0) << r.out;
    // The check must name the class it found, so a valid record of the wrong class fails too.
    EXPECT_EQ(r.out.rfind("ok: " + record + ",", 0), 0u) << r.out;
  }
}

// Moves a store from "home" to "away" through a folder and compares the entries, then exports once
// more to see that a second trip changes nothing.
TEST_F(SaveTool, ExportThenImportIntoAFreshDataFolderGivesTheSameStore) {
  const Entries original = RichEntries();
  FillStore(dir / "home", original);
  auto out =
      RunToolCommand("save export " + Quote(dir / "moved") + " --data-dir " + Quote(dir / "home"));
  ASSERT_EQ(out.status, 0) << out.out;
  for (const char* file : {"UserInfoDataBase.b64", "UserBattleDataBase.b64", "VersionChecker.b64",
                           "UserInfoDataBase.unreadable.b64", "integers.json"}) {
    // Strings are exported one file each, named after their key with .b64 added; the integers
    // share integers.json.
    EXPECT_TRUE(fs::exists(dir / "moved" / file)) << file;
  }
  // The "away" folder does not exist yet, so the import has to create the store.
  auto in =
      RunToolCommand("save import " + Quote(dir / "moved") + " --data-dir " + Quote(dir / "away"));
  ASSERT_EQ(in.status, 0) << in.out;
  // Compares every key with its type and exact text, including the entry that is not Base64.
  EXPECT_EQ(ReadStore(dir / "away"), original);

  auto again =
      RunToolCommand("save export " + Quote(dir / "again") + " --data-dir " + Quote(dir / "away"));
  ASSERT_EQ(again.status, 0) << again.out;
  for (const char* record :
       {"UserInfoDataBase.b64", "UserBattleDataBase.b64", "VersionChecker.b64"}) {
    EXPECT_EQ(Dump(dir / "again" / record), Dump(dir / "moved" / record)) << record;
  }
}

TEST_F(SaveTool, ExportWritesIntoAFolderThatIsNotEmptyOnlyWithForce) {
  FillStore(dir / "home", RichEntries());
  fs::create_directories(dir / "out");
  WriteFile(dir / "out" / "mine.txt", "keep me");
  const std::string base =
      "save export " + Quote(dir / "out") + " --data-dir " + Quote(dir / "home");
  auto refused = RunToolCommand(base);
  EXPECT_EQ(refused.status, 2) << refused.out;
  // A refusal is a single line, which tells it from a longer usage text.
  EXPECT_EQ(Lines(refused.out), 1u) << refused.out;
  EXPECT_FALSE(fs::exists(dir / "out" / "UserInfoDataBase.b64"));
  auto forced = RunToolCommand(base + " --force");
  EXPECT_EQ(forced.status, 0) << forced.out;
  EXPECT_TRUE(fs::exists(dir / "out" / "UserInfoDataBase.b64"));
  // Force permits writing beside files already there; it does not empty the folder.
  EXPECT_EQ(ReadFile(dir / "out" / "mine.txt"), "keep me");
}

// An import is all or nothing: one bad file must keep the good record next to it out of the store.
TEST_F(SaveTool, ImportRefusesABadFolderAndLeavesTheStoreAsItWas) {
  const std::string goodInfo = bw::nrbf::SaveToBase64(bw::test::RichInfo());
  const std::string battle = bw::nrbf::SaveToBase64(bw::UserBattleDataBase{});
  // Each pair is one file added beside a good profile. Among them, "..b64" leaves just a dot as
  // its key, the unreadable text differs from the one already stored, and an integer is given
  // under a record's name. The last two numbers do not fit a signed 64-bit value: 2^64 - 1, and
  // 2^63, which is one past the largest.
  const std::pair<std::string, std::string> bad[] = {
      {"UserBattleDataBase.b64", "not base64!"},
      {"UserBattleDataBase.b64", goodInfo},             // a record of another class
      {"VersionChecker.b64", goodInfo.substr(0, 200)},  // cut short
      {"Unknown.b64", battle},
      {"UserInfoDataBase.unreadable.b64", "a different backup"},
      {"..b64", battle},
      {"notes.txt", "hello"},
      {"integers.json", R"({"CameraResulutionOn": "yes"})"},
      {"integers.json", R"({"UserInfoDataBase": 1})"},
      {"integers.json", "[1, 2]"},
      {"integers.json", R"({"CameraResulutionOn": 18446744073709551615})"},
      {"integers.json", R"({"CameraResulutionOn": 9223372036854775808})"},
  };
  Entries before = RichEntries();
  // The stored profile has to differ from the good one in the folder, or a partial import would go
  // unnoticed.
  before["UserInfoDataBase"] = bw::nrbf::SaveToBase64(bw::UserInfoDataBase{});
  FillStore(dir / "home", before);
  for (const auto& [name, text] : bad) {
    SCOPED_TRACE(name + ": " + text.substr(0, 40));
    const fs::path folder = dir / "in";
    // Starts each case from an empty folder, so a refusal can only come from that case's own file.
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteFile(folder / "UserInfoDataBase.b64", goodInfo);  // would be written were the folder good
    WriteFile(folder / name, text);
    auto r = RunToolCommand("save import " + Quote(folder) + " --data-dir " + Quote(dir / "home"));
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_EQ(Lines(r.out), 1u) << r.out;
    EXPECT_EQ(ReadStore(dir / "home"), before);
  }
  // A sub-folder is not an entry either.
  fs::create_directories(dir / "in" / "sub.b64");
  // Removes the bad file of the last case, so the sub-folder is the only reason left to refuse.
  fs::remove(dir / "in" / "integers.json");
  auto r =
      RunToolCommand("save import " + Quote(dir / "in") + " --data-dir " + Quote(dir / "home"));
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_EQ(ReadStore(dir / "home"), before);
}

TEST_F(SaveTool, BadArgumentsAreOneLineAndStatusTwo) {
  WriteFile(dir / "junk.txt", "{ not json");
  // Besides wrong words and missing paths, the list has devices that never end: reading /dev/zero
  // or /dev/urandom must stop at some limit, or the test would hang. An empty --data-dir is
  // refused as well.
  const std::string cases[] = {
      "save",
      "save bogus x",
      "save new",
      "save new Foo",
      "save dump",
      "save dump /nonexistent/file",
      "save dump /dev/zero",
      "save check /dev/urandom",
      "save check " + Quote(dir / "junk.txt"),
      "save write " + Quote(dir / "junk.txt"),
      "save export",
      "save import",
      "save export a b",
      "save export " + Quote(dir / "out") + " --bogus",
      "save import " + Quote(dir) + " --force",
      "save export " + Quote(dir / "out") + " --data-dir " + Quote(dir / "nothing-here"),
      "save import " + Quote(dir / "missing") + " --data-dir " + Quote(dir / "home"),
      "save export " + Quote(dir / "out") + " --data-dir ''",
      "save import " + Quote(dir) + " --data-dir ''",
  };
  for (const auto& args : cases) {
    auto r = RunToolCommand(args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
    EXPECT_EQ(Lines(r.out), 1u) << args << "\n" << r.out;
  }
  // Asking for help is not an error, so it ends with status 0 and may print many lines.
  auto help = RunToolCommand("save --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("save export DIR"), std::string::npos) << help.out;
}

}  // namespace
