/*
 * Exercises the SQLite preference store through real files: what survives a reopen, what happens
 * to damaged or unreachable files, and how a flush treats locks and rows it cannot read. The store
 * changes its memory copy at once and the file only on Flush, so the tests close a store and open
 * the file again to see what was really saved. Where the store's own view is not enough, a raw
 * SQLite connection or a plain file read looks at the bytes or rows directly. Each test works in
 * its own temporary folder.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "engine/store/SqlitePreferenceStore.h"
#include "tests/support/TempDir.h"

namespace bw::engine {
namespace {

namespace fs = std::filesystem;

// For files that should open normally: a notice, such as the one for a damaged file, fails the
// test. The caller receives ownership, and letting go of the pointer closes the store.
std::unique_ptr<SqlitePreferenceStore> OpenOk(const fs::path& file) {
  auto result = SqlitePreferenceStore::Open(file);
  EXPECT_TRUE(result.store) << result.error;
  EXPECT_EQ(result.notice, "");
  return std::move(result.store);
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
  // file before the caller opens it. Existing content is replaced.
  std::ofstream(file, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so comparisons with non-empty contents
// also prove that the file exists.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in declaration
  // order. The path is only a name until a test creates the file.
  fs::path file = dir / "prefs.sqlite3";
};

TEST_F(SqlitePreferenceStoreTest, FlushedEntriesSurviveReopenWithTheirKind) {
  // Values come from outside: quotes, SQL text, NUL bytes, Korean and large text must all
  // come back byte for byte.
  const std::string tricky = "'); DROP TABLE prefs; --\"";
  // The explicit length is needed because construction from a plain literal would stop at the NUL
  // and keep only "a".
  const std::string withNul("a\0b", 3);
  const std::string large(100'000, 'Q');
  {
    // The inner block ends this store's life, so the values checked afterwards come from the file
    // and not from memory.
    auto store = OpenOk(file);
    store->SetString("UserInfoDataBase", "AAEAAAD/////");
    store->SetString("tricky", tricky);
    store->SetString("nul", withNul);
    store->SetString("korean", "안내");
    store->SetString("empty", "");
    store->SetString("large", large);
    store->SetString("digits", "123");
    store->SetInt("CameraResulutionOn", 1);
    store->SetInt("min", INT64_MIN);
    EXPECT_TRUE(store->Flush()) << store->LastError();
    EXPECT_FALSE(store->HasPendingChanges());
  }
  auto store = OpenOk(file);
  EXPECT_EQ(store->GetString("UserInfoDataBase"), "AAEAAAD/////");
  EXPECT_EQ(store->GetString("tricky"), tricky);
  EXPECT_EQ(store->GetString("nul"), withNul);
  EXPECT_EQ(store->GetString("korean"), "안내");
  EXPECT_TRUE(store->HasKey("empty"));
  // The fallback is for missing keys only; a stored empty string is a value of its own.
  EXPECT_EQ(store->GetString("empty", "fallback"), "");
  EXPECT_EQ(store->GetString("large"), large);
  EXPECT_EQ(store->GetString("digits"), "123");  // text that looks like a number stays text
  EXPECT_EQ(store->GetInt("digits", -1), -1);
  EXPECT_EQ(store->GetInt("CameraResulutionOn"), 1);
  EXPECT_EQ(store->GetInt("min"), INT64_MIN);
  // Kinds are not converted in either direction: reading an integer as text gives the fallback,
  // just as reading the text "123" as an integer does above.
  EXPECT_EQ(store->GetString("CameraResulutionOn", "fb"), "fb");
  EXPECT_EQ(store->Keys().size(), 9u);
}

TEST_F(SqlitePreferenceStoreTest, UnflushedWritesAreGoneAfterReopen) {
  {
    auto store = OpenOk(file);
    store->SetString("kept", "v1");
    store->SetString("deleted", "x");
    ASSERT_TRUE(store->Flush());
    store->SetString("kept", "v2");             // changed, not flushed
    store->SetString("new", "n");               // added, not flushed
    store->DeleteKey("deleted");                // deleted, not flushed
    EXPECT_EQ(store->GetString("kept"), "v2");  // the memory copy sees the change at once
    // The store is dropped with changes pending, and the next block shows that closing does not
    // flush them.
    EXPECT_TRUE(store->HasPendingChanges());
  }
  {
    auto store = OpenOk(file);
    EXPECT_EQ(store->GetString("kept"), "v1");
    EXPECT_FALSE(store->HasKey("new"));
    EXPECT_EQ(store->GetString("deleted"), "x");
    store->DeleteKey("deleted");
    // The key must end up with one value of the new kind, not with its text beside or instead of
    // the integer.
    store->SetInt("kept", 5);  // replacing text by an integer
    ASSERT_TRUE(store->Flush());
  }
  auto store = OpenOk(file);
  EXPECT_FALSE(store->HasKey("deleted"));
  EXPECT_EQ(store->GetInt("kept"), 5);
}

TEST_F(SqlitePreferenceStoreTest, DeleteAllThenWritesFlushAsOneState) {
  {
    auto store = OpenOk(file);
    for (int i = 0; i < 10; ++i) store->SetInt(std::string("k").append(std::to_string(i)), i);
    ASSERT_TRUE(store->Flush());
    // In memory the clear and the later write show at once, leaving one key, while the file still
    // holds the ten flushed entries.
    store->DeleteAll();
    store->SetString("after", "yes");
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"after"});
  }
  {
    auto store = OpenOk(file);  // DeleteAll was never flushed
    EXPECT_EQ(store->Keys().size(), 10u);
    store->DeleteAll();
    store->SetString("after", "yes");
    // One flush carries both the clear and the write, so the reopened file has neither old keys
    // nor a missing new one.
    ASSERT_TRUE(store->Flush());
  }
  auto store = OpenOk(file);
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"after"});
}

TEST_F(SqlitePreferenceStoreTest, DamagedFilesAreMovedAsideUntouched) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The text and its NUL form the 16 byte signature of a SQLite file. This case therefore passes a
  // check of the signature alone and is only recognised as damaged when the rest is read. The NUL
  // is added separately because the literal would lose it.
  std::string validHeaderGarbage =
      std::string("SQLite format 3") + '\0' + std::string(4000, '\x5a');
  const Case cases[] = {
      {"text file", "this is not a database\n"},
      {"random bytes", std::string(5000, '\xa7')},
      {"header with garbage pages", validHeaderGarbage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir caseDir;
    fs::path caseFile = caseDir / "prefs.sqlite3";
    WriteFile(caseFile, c.bytes);
    auto result = SqlitePreferenceStore::Open(caseFile);
    // Damage does not make opening fail: the caller gets an empty, usable store, together with a
    // notice and the path of the file that was moved.
    ASSERT_TRUE(result.store) << result.error;
    EXPECT_NE(result.notice.find("damaged"), std::string::npos) << result.notice;
    EXPECT_NE(result.movedAside.string().find("prefs.sqlite3.corrupt-"), std::string::npos);
    EXPECT_EQ(ReadFile(result.movedAside), c.bytes);  // the damaged file is kept as it was
    EXPECT_TRUE(result.store->Keys().empty());
    result.store->SetString("fresh", "1");
    EXPECT_TRUE(result.store->Flush()) << result.store->LastError();
    result.store.reset();
    // OpenOk also rejects a notice, so this proves that the replacement is a sound database and is
    // not moved aside in its turn.
    auto again = OpenOk(caseFile);
    EXPECT_EQ(again->GetString("fresh"), "1");
  }
}

TEST_F(SqlitePreferenceStoreTest, ASecondDamagedFileDoesNotOverwriteTheFirst) {
  WriteFile(file, "first bad file");
  auto first = SqlitePreferenceStore::Open(file);
  ASSERT_TRUE(first.store);
  // Closes the replacement database before its file is removed and a second damaged one takes the
  // same name.
  first.store.reset();
  fs::remove(file);
  WriteFile(file, "second bad file");
  auto second = SqlitePreferenceStore::Open(file);
  ASSERT_TRUE(second.store);
  // Both copies lie in the same folder under names derived from the same file, so the names must
  // differ for the first to survive.
  EXPECT_NE(first.movedAside, second.movedAside);
  EXPECT_EQ(ReadFile(first.movedAside), "first bad file");
  EXPECT_EQ(ReadFile(second.movedAside), "second bad file");
}

TEST_F(SqlitePreferenceStoreTest, UnreachableFileIsAnErrorAndNothingIsMoved) {
  // A folder where the file should be: not damaged data, just unusable; leave it be.
  fs::create_directory(file);
  auto result = SqlitePreferenceStore::Open(file);
  EXPECT_FALSE(result.store);
  EXPECT_NE(result.error.find("prefs.sqlite3"), std::string::npos) << result.error;
  EXPECT_TRUE(fs::is_directory(file));
  // The single entry is the folder itself, so no copy was set aside and no new database was left
  // beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

  // A missing parent folder is reported as an error too; the store does not create it.
  auto missingFolder = SqlitePreferenceStore::Open(dir / "no-such-folder" / "prefs.sqlite3");
  EXPECT_FALSE(missingFolder.store);
  EXPECT_FALSE(missingFolder.error.empty());
}

TEST_F(SqlitePreferenceStoreTest, FailedFlushKeepsPendingChanges) {
  auto store = OpenOk(file);
  store->SetString("a", "1");
  ASSERT_TRUE(store->Flush());
  // Another connection holds the write lock, so this flush cannot commit.
  store->SetString("a", "2");
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  // An exclusive transaction on a second connection stays open across the flush below, which makes
  // the failure predictable without relying on timing.
  ASSERT_EQ(sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(store->Flush());
  EXPECT_FALSE(store->LastError().empty());
  EXPECT_TRUE(store->HasPendingChanges());
  sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  // The value is not set again: once the lock is released, the change kept from the failed flush
  // is what gets written.
  EXPECT_TRUE(store->Flush()) << store->LastError();
  EXPECT_EQ(OpenOk(file)->GetString("a"), "2");
}

TEST_F(SqlitePreferenceStoreTest, RowsOfOtherKindsAreKeptAsideBeforeAWriteReplacesThem) {
  OpenOk(file)->Flush();  // creates the table
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  // Three rows placed behind the store's back: a blob under a key the test will overwrite, a text
  // row that already occupies the first backup name for that key, and a floating point number
  // under a key the test will delete.
  ASSERT_EQ(sqlite3_exec(raw,
                         "INSERT INTO prefs VALUES ('UserInfoDataBase', x'00ff10'), "
                         "('UserInfoDataBase.unreadable', 'an older backup'), ('ratio', 2.5)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);

  auto store = OpenOk(file);
  EXPECT_FALSE(store->HasKey("UserInfoDataBase"));  // not an entry it can read
  store->SetString("UserInfoDataBase", "new record");
  // Deleting must keep the unreadable value aside just as overwriting does, although the store
  // never listed this key.
  store->DeleteKey("ratio");
  ASSERT_TRUE(store->Flush()) << store->LastError();
  // Closes the store first, so the raw connection sees the file as it was left.
  store.reset();

  // Every row as SQLite holds it: key, storage class and value (blobs in hex).
  std::vector<std::string> rows;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  sqlite3_exec(
      raw,
      "SELECT key || ' ' || typeof(value) || ' ' || "
      "CASE typeof(value) WHEN 'blob' THEN hex(value) ELSE value END FROM prefs ORDER BY key",
      [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
        // Returning 0 tells sqlite3_exec to go on with the next row; another value would stop the
        // query early.
        return 0;
      },
      &rows, nullptr);
  sqlite3_close(raw);
  ASSERT_EQ(rows.size(), 4u);  // "ratio" itself is gone
  EXPECT_EQ(rows[0], "UserInfoDataBase text new record");
  EXPECT_EQ(rows[1], "UserInfoDataBase.unreadable text an older backup");
  // The plain backup name was taken, so the blob went under a longer one with a further suffix.
  // The exact suffix is left open here. "ratio.unreadable" was free and is used as it is.
  EXPECT_TRUE(rows[2].starts_with("UserInfoDataBase.unreadable.")) << rows[2];
  EXPECT_TRUE(rows[2].ends_with(" blob 00FF10")) << rows[2];
  EXPECT_EQ(rows[3], "ratio.unreadable real 2.5");
}

TEST_F(SqlitePreferenceStoreTest, EitherJournalReadsTheFileTheOtherWrote) {
  using Journal = SqlitePreferenceStore::Journal;
  // Older builds use the rollback journal: a file must move between the two both ways.
  const std::pair<Journal, Journal> cases[] = {{Journal::WriteAheadLog, Journal::RollbackJournal},
                                               {Journal::RollbackJournal, Journal::WriteAheadLog}};
  for (const auto& [writer, reader] : cases) {
    test::TempDir caseDir;
    const fs::path caseFile = caseDir / "prefs.sqlite3";
    {
      auto opened = SqlitePreferenceStore::Open(caseFile, writer);
      ASSERT_TRUE(opened.store) << opened.error;
      EXPECT_EQ(opened.store->JournalMode(), writer == Journal::WriteAheadLog ? "wal" : "delete");
      opened.store->SetString("UserInfoDataBase", "first");
      ASSERT_TRUE(opened.store->Flush());
      // The second flush replaces the first value, so a reader that missed the latest commit would
      // return "first" and be noticed.
      opened.store->SetString("UserInfoDataBase", "second");
      ASSERT_TRUE(opened.store->Flush());
    }
    auto opened = SqlitePreferenceStore::Open(caseFile, reader);
    ASSERT_TRUE(opened.store) << opened.error;
    // Changing the journal must not be mistaken for damage, which would produce a notice and an
    // empty store.
    EXPECT_EQ(opened.notice, "");
    EXPECT_EQ(opened.store->GetString("UserInfoDataBase"), "second");
  }
  // Opened without naming a journal, so this fixes the write-ahead log as the default.
  EXPECT_EQ(OpenOk(file)->JournalMode(), "wal");
}

TEST_F(SqlitePreferenceStoreTest, ADamagedFileMovesAsideWithItsLog) {
  WriteFile(file, "not a database");
  // SQLite looks for the write-ahead log under the database's name plus "-wal". Left behind, this
  // log would sit beside the fresh database that takes over the name.
  WriteFile(file.string() + "-wal", "not a log either");
  auto result = SqlitePreferenceStore::Open(file);
  ASSERT_TRUE(result.store) << result.error;
  EXPECT_EQ(ReadFile(result.movedAside), "not a database");
  // The log takes the moved file's new name plus the same ending, so the two still belong together
  // if someone examines them later.
  EXPECT_EQ(ReadFile(result.movedAside.string() + "-wal"), "not a log either");
  result.store->SetString("fresh", "1");
  ASSERT_TRUE(result.store->Flush()) << result.store->LastError();
  result.store.reset();
  EXPECT_EQ(OpenOk(file)->GetString("fresh"), "1");
}

}  // namespace
}  // namespace bw::engine
