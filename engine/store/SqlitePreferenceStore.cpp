#include "engine/store/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>
#include <utility>

namespace bw::engine {
namespace {

namespace fs = std::filesystem;

/// Finalizes a prepared statement when it goes out of scope.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : rc(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr)) {}
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int PrepareResult() const { return rc; }
  sqlite3_stmt* Get() const { return stmt; }

 private:
  sqlite3_stmt* stmt = nullptr;
  int rc;
};

/// Result codes that mean "this file is not a usable store" rather than "cannot reach it now".
bool IsDamaged(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
         primary == SQLITE_FORMAT || primary == SQLITE_SCHEMA;
}

struct Attempt {
  sqlite3* db = nullptr;
  std::map<std::string, std::variant<std::string, int64_t>> entries;
  std::set<std::string> foreign;  // keys of rows the store cannot read
  int rc = SQLITE_OK;
  std::string error;
  std::string journalMode;
};

/// Closes a connection to a file that may be damaged without writing to it: no checkpoint of
/// the write-ahead log into it on close.
void CloseUntouched(sqlite3* db) {
  if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(db);
}

Attempt Fail(Attempt a, int rc, const std::string& what) {
  a.rc = rc;
  a.error = what + ": " + (a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(rc));
  CloseUntouched(a.db);
  a.db = nullptr;
  return a;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

/// Switches the journal; `mode` gets the one in force afterwards (SQLite keeps the old one
/// when the new one cannot be used, for example the log on a file system without shared
/// memory).
int JournalModeTo(sqlite3* db, const std::string& wanted, std::string& mode) {
  const std::string sql = "PRAGMA journal_mode=" + wanted;
  Statement pragma(db, sql.c_str());
  if (pragma.PrepareResult() != SQLITE_OK) return pragma.PrepareResult();
  const int rc = sqlite3_step(pragma.Get());
  if (rc != SQLITE_ROW) return rc;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(pragma.Get(), 0));
  mode = text ? text : "";
  return SQLITE_OK;
}

/// Opens the file, checks it, makes sure the table exists and reads every entry.
Attempt TryOpen(const fs::path& file, SqlitePreferenceStore::Journal journal) {
  Attempt a;
  int rc =
      sqlite3_open_v2(file.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // An open failure means the file cannot be reached, never that it is damaged.
    a = Fail(std::move(a), rc, "cannot open");
    a.rc = SQLITE_CANTOPEN;
    return a;
  }
  sqlite3_extended_result_codes(a.db, 1);
  sqlite3_busy_timeout(a.db, 500);  // another copy of the game may hold the file
  // Full syncing in either journal: a commit is on the disk when COMMIT returns, and a crash
  // at any moment leaves the state of the last completed commit. The write-ahead log syncs
  // once per commit (the log), the rollback journal several times (journal, file, header).
  if (journal == SqlitePreferenceStore::Journal::WriteAheadLog) {
    rc = JournalModeTo(a.db, "wal", a.journalMode);
    if (rc != SQLITE_OK) return Fail(std::move(a), rc, "cannot read");
  }
  if (a.journalMode != "wal") {
    rc = JournalModeTo(a.db, "delete", a.journalMode);
    if (rc != SQLITE_OK) return Fail(std::move(a), rc, "cannot read");
  }
  if ((rc = Exec(a.db, "PRAGMA synchronous=FULL")) != SQLITE_OK)
    return Fail(std::move(a), rc, "cannot read");
  {
    Statement check(a.db, "PRAGMA quick_check");
    if (check.PrepareResult() != SQLITE_OK)
      return Fail(std::move(a), check.PrepareResult(), "cannot check");
    rc = sqlite3_step(check.Get());
    if (rc != SQLITE_ROW) return Fail(std::move(a), rc, "cannot check");
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
    if (!verdict || std::string(verdict) != "ok") {
      a.rc = SQLITE_CORRUPT;
      a.error = std::string("integrity check failed: ") + (verdict ? verdict : "no answer");
      CloseUntouched(a.db);
      a.db = nullptr;
      return a;
    }
  }
  // The value column has no declared type, so SQLite keeps text as text and integers as
  // integers: the column's storage class tells the two kinds apart.
  rc = Exec(a.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)");
  if (rc != SQLITE_OK) return Fail(std::move(a), rc, "cannot create the table");
  Statement select(a.db, "SELECT key, value FROM prefs");
  if (select.PrepareResult() != SQLITE_OK)
    return Fail(std::move(a), select.PrepareResult(), "unexpected layout");
  while ((rc = sqlite3_step(select.Get())) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 0));
    if (!keyText) continue;
    std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(select.Get(), 0)));
    switch (sqlite3_column_type(select.Get(), 1)) {
      case SQLITE_INTEGER:
        a.entries[key] = static_cast<int64_t>(sqlite3_column_int64(select.Get(), 1));
        break;
      case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 1));
        a.entries[key] =
            std::string(text, static_cast<size_t>(sqlite3_column_bytes(select.Get(), 1)));
        break;
      }
      default:
        // Rows this store never writes (null, real, blob) are left alone, and kept aside
        // before a write replaces them.
        a.foreign.insert(std::move(key));
        break;
    }
  }
  if (rc != SQLITE_DONE) return Fail(std::move(a), rc, "cannot read the entries");
  return a;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

/// Renames the damaged file (and any journal beside it) to "<name>.corrupt-<stamp>[-n]".
bool MoveAside(const fs::path& file, fs::path& target, std::string& error) {
  std::string base = file.string() + ".corrupt-" + UtcStamp();
  target = base;
  std::error_code ec;
  for (int n = 1; fs::exists(target, ec) || fs::exists(target.string() + "-journal", ec); ++n) {
    target = base + "-" + std::to_string(n);
  }
  fs::rename(file, target, ec);
  if (ec) {
    error = "cannot move it aside to " + target.string() + ": " + ec.message();
    return false;
  }
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    fs::path companion = file.string() + suffix;
    if (fs::exists(companion, ec)) fs::rename(companion, target.string() + suffix, ec);
  }
  return true;
}

/// Copies of the journal files found beside the store before it was opened: SQLite replays,
/// resets or deletes them while opening (even when the store then proves damaged), so a
/// damaged store is moved aside with these copies instead.
class CompanionCopies {
 public:
  explicit CompanionCopies(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : {"-wal", "-journal"}) {
      const fs::path companion = file.string() + suffix;
      if (!fs::exists(companion, ec)) continue;
      const fs::path copy = companion.string() + ".before-open";
      if (fs::copy_file(companion, copy, fs::copy_options::overwrite_existing, ec))
        copies_.push_back({suffix, copy});
    }
  }
  ~CompanionCopies() {
    std::error_code ec;
    for (const auto& c : copies_) fs::remove(c.second, ec);
  }
  CompanionCopies(const CompanionCopies&) = delete;
  CompanionCopies& operator=(const CompanionCopies&) = delete;

  /// Puts the copies beside the moved-aside store, in place of what SQLite left there.
  void MoveBeside(const fs::path& target) {
    std::error_code ec;
    for (const auto& c : copies_) fs::rename(c.second, target.string() + c.first, ec);
    copies_.clear();
  }

 private:
  std::vector<std::pair<std::string, fs::path>> copies_;
};

}  // namespace

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const fs::path& file,
                                                              Journal journal) {
  OpenResult result;
  CompanionCopies companions(file);
  Attempt first = TryOpen(file, journal);
  if (!first.db && !IsDamaged(first.rc)) {
    result.error = "preference store " + file.string() + ": " + first.error;
    return result;
  }
  if (!first.db) {
    std::string moveError;
    if (!MoveAside(file, result.movedAside, moveError)) {
      result.error = "preference store " + file.string() + " is damaged (" + first.error +
                     ") and " + moveError;
      return result;
    }
    companions.MoveBeside(result.movedAside);
    result.notice = "preference store " + file.string() + " is damaged (" + first.error +
                    "); moved it to " + result.movedAside.string() + " and started a fresh store";
    first = TryOpen(file, journal);
    if (!first.db) {
      result.error = "preference store " + file.string() + ": " + first.error;
      return result;
    }
  }
  result.store.reset(new SqlitePreferenceStore(first.db, file, std::move(first.entries),
                                               std::move(first.foreign),
                                               std::move(first.journalMode)));
  return result;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* openDb, fs::path storeFile,
                                             std::map<std::string, Value> loaded,
                                             std::set<std::string> unreadable, std::string journal)
    : db(openDb),
      file(std::move(storeFile)),
      entries(std::move(loaded)),
      foreign(std::move(unreadable)),
      journalMode(std::move(journal)) {}

std::string SqlitePreferenceStore::FreeBackupKey(const std::string& key) const {
  auto taken = [&](const std::string& k) { return entries.count(k) != 0 || foreign.count(k) != 0; };
  std::string backup = key + ".unreadable";
  if (!taken(backup)) return backup;
  const std::string stamped = backup + "." + UtcStamp();
  backup = stamped;
  for (int n = 2; taken(backup); ++n) backup = stamped + "-" + std::to_string(n);
  return backup;
}

SqlitePreferenceStore::~SqlitePreferenceStore() { sqlite3_close(db); }

std::string SqlitePreferenceStore::GetString(const std::string& key,
                                             const std::string& fallback) const {
  auto it = entries.find(key);
  if (it == entries.end()) return fallback;
  const auto* text = std::get_if<std::string>(&it->second);
  return text ? *text : fallback;
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  entries[key] = value;
  MarkDirty(key);
}

int64_t SqlitePreferenceStore::GetInt(const std::string& key, int64_t fallback) const {
  auto it = entries.find(key);
  if (it == entries.end()) return fallback;
  const auto* number = std::get_if<int64_t>(&it->second);
  return number ? *number : fallback;
}

void SqlitePreferenceStore::SetInt(const std::string& key, int64_t value) {
  entries[key] = value;
  MarkDirty(key);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const { return entries.count(key) != 0; }

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
  entries.erase(key);
  MarkDirty(key);
}

void SqlitePreferenceStore::DeleteAll() {
  entries.clear();
  dirty.clear();
  clearAll = true;
}

std::vector<std::string> SqlitePreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries.size());
  for (const auto& [key, value] : entries) keys.push_back(key);
  return keys;
}

bool SqlitePreferenceStore::Flush() {
  if (!HasPendingChanges()) {
    lastError.clear();
    lastFailure = FlushFailure::None;
    return true;
  }
  auto fail = [&](const char* step) {
    const int code = sqlite3_errcode(db);
    lastFailure = code == SQLITE_FULL ? FlushFailure::DiskFull : FlushFailure::Other;
    lastError = std::string("cannot flush ") + file.string() + " (" + step +
                "): " + sqlite3_errmsg(db) + (code == SQLITE_FULL ? " (the disk is full)" : "");
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    keptAside.clear();
    return false;
  };
  if (Exec(db, "BEGIN IMMEDIATE") != SQLITE_OK) return fail("begin");
  if (clearAll && Exec(db, "DELETE FROM prefs") != SQLITE_OK) return fail("delete all");
  {
    Statement upsert(db,
                     "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    Statement erase(db, "DELETE FROM prefs WHERE key = ?1");
    Statement keep(db, "INSERT INTO prefs (key, value) SELECT ?2, value FROM prefs WHERE key = ?1");
    if (upsert.PrepareResult() != SQLITE_OK || erase.PrepareResult() != SQLITE_OK ||
        keep.PrepareResult() != SQLITE_OK) {
      return fail("prepare");
    }
    for (const auto& key : dirty) {
      if (clearAll || !foreign.count(key)) continue;
      // A row of a kind this store cannot read is kept, as it is, under a backup key.
      const std::string backup = FreeBackupKey(key);
      sqlite3_reset(keep.Get());
      sqlite3_bind_text(keep.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(keep.Get(), 2, backup.data(), static_cast<int>(backup.size()),
                        SQLITE_TRANSIENT);
      if (sqlite3_step(keep.Get()) != SQLITE_DONE) return fail("keep an unreadable entry");
      keptAside.push_back({key, backup});
    }
    for (const auto& key : dirty) {
      auto it = entries.find(key);
      sqlite3_stmt* stmt = it == entries.end() ? erase.Get() : upsert.Get();
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (it != entries.end()) {
        if (const auto* text = std::get_if<std::string>(&it->second)) {
          sqlite3_bind_text64(stmt, 2, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
        } else {
          sqlite3_bind_int64(stmt, 2, std::get<int64_t>(it->second));
        }
      }
      if (sqlite3_step(stmt) != SQLITE_DONE) return fail("write");
    }
  }
  if (Exec(db, "COMMIT") != SQLITE_OK) return fail("commit");
  if (clearAll) foreign.clear();
  for (const auto& [key, backup] : keptAside) {
    foreign.erase(key);
    foreign.insert(backup);
  }
  keptAside.clear();
  dirty.clear();
  clearAll = false;
  lastError.clear();
  lastFailure = FlushFailure::None;
  return true;
}

}  // namespace bw::engine
