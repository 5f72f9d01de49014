#pragma once
// The preference store kept in a SQLite database file.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/PreferenceStore.h"

struct sqlite3;

namespace bw::engine {

/// A preference store in one SQLite file. Every entry is read into memory at open; writes
/// change only the memory copy until Flush(), which writes all pending changes as one
/// transaction with synchronous=FULL, so the file always holds exactly the state of some
/// completed flush, and a flush is on the disk when Flush() returns. The write-ahead log
/// (the default) costs one disk sync per flush; the rollback journal several. Rows of other
/// kinds (null, real, blob) are not entries; a write to such a key first keeps the old row
/// under "<key>.unreadable" (or a stamped variant).
class SqlitePreferenceStore : public IPreferenceStore {
 public:
  enum class Journal {
    WriteAheadLog,  ///< falls back to the rollback journal where the log cannot be used
    RollbackJournal,
  };

  struct OpenResult {
    std::unique_ptr<SqlitePreferenceStore> store;  ///< empty when the file could not be used
    std::string error;                             ///< why `store` is empty
    std::string notice;  ///< set when a damaged file was moved aside and a fresh store started
    std::filesystem::path movedAside;  ///< where the damaged file went
  };

  /// Opens (or creates) the store file. A file that is not a readable SQLite store is renamed
  /// to "<name>.corrupt-<UTC timestamp>" and a fresh store is started in its place.
  static OpenResult Open(const std::filesystem::path& file,
                         Journal journal = Journal::WriteAheadLog);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  int64_t GetInt(const std::string& key, int64_t fallback = 0) const override;
  void SetInt(const std::string& key, int64_t value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::vector<std::string> Keys() const override;
  bool Flush() override;
  FlushFailure LastFlushFailure() const override { return lastFailure; }
  std::string LastFlushError() const override { return lastError; }

  /// The message of the last failed Flush(), empty after a successful one.
  const std::string& LastError() const { return lastError; }
  const std::filesystem::path& File() const { return file; }
  /// The journal in use ("wal" or "delete").
  const std::string& JournalMode() const { return journalMode; }
  /// True while there are changes that have not reached the disk.
  bool HasPendingChanges() const { return clearAll || !dirty.empty(); }

 private:
  using Value = std::variant<std::string, int64_t>;
  SqlitePreferenceStore(sqlite3* openDb, std::filesystem::path storeFile,
                        std::map<std::string, Value> loaded, std::set<std::string> unreadable,
                        std::string journal);
  /// "<key>.unreadable", or a stamped variant when that is taken.
  std::string FreeBackupKey(const std::string& key) const;
  void MarkDirty(const std::string& key) { dirty.insert(key); }

  sqlite3* db;
  std::filesystem::path file;
  std::map<std::string, Value> entries;
  std::set<std::string> dirty;  ///< keys changed or deleted since the last flush
  bool clearAll = false;        ///< DeleteAll() ran since the last flush
  /// Rows of a kind the store cannot read (null, real, blob): a write to one of these keys
  /// first copies the row, as it is, to a backup key.
  std::set<std::string> foreign;
  std::vector<std::pair<std::string, std::string>> keptAside;  ///< during a flush
  std::string lastError;
  FlushFailure lastFailure = FlushFailure::None;
  std::string journalMode;
};

}  // namespace bw::engine
