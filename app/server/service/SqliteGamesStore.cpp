/*
 * Stores players, slots, scores and achievements in one SQLite file. Writes share a single
 * connection, `db`, under `mutex`; reads lease one of the read-only connections, which the
 * write-ahead log lets run beside a write. Queries with values go through Statement, which binds,
 * steps and finalizes, while Exec runs fixed text and Transaction undoes a write that ends in an
 * exception. The constructor migrates through the writer before it opens the readers, as they can
 * create neither the file nor its tables.
 */
#include "app/server/service/SqliteGamesStore.h"

#include <sqlite3.h>

#include <functional>
#include <vector>

namespace bw::games {
namespace {

/// One prepared statement with bound parameters; every value reaches SQL only through a bind.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db(db) {
    // A failed prepare leaves stmt null, so nothing has to be finalized although the destructor
    // will not run.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
      throw StoreError(std::string("cannot prepare a query: ") + sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1, while the column readers below count from 0. SQLITE_TRANSIENT makes
  // SQLite copy the bytes, so the string may be gone by the time the statement runs.
  Statement& Bind(int i, const std::string& text) {
    Check(sqlite3_bind_text(stmt, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  // Bound as a blob, the bytes are stored untouched. data() is never null, so an empty string
  // becomes an empty blob and not a NULL, which the data column would refuse.
  Statement& BindBlob(int i, const std::string& bytes) {
    Check(
        sqlite3_bind_blob(stmt, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& Bind(int i, int64_t value) {
    Check(sqlite3_bind_int64(stmt, i, value));
    return *this;
  }
  Statement& Bind(int i, double value) {
    Check(sqlite3_bind_double(stmt, i, value));
    return *this;
  }
  /// True while there is a row; false at the end.
  bool Step() {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StoreError(std::string("query failed: ") + sqlite3_errmsg(db));
  }
  /// Runs a statement that may break a uniqueness rule; false when it did.
  bool StepUnique() {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    // This code covers other broken constraints too, such as NOT NULL, so the method suits only
    // statements where uniqueness alone can fail.
    if (rc == SQLITE_CONSTRAINT) return false;
    throw StoreError(std::string("query failed: ") + sqlite3_errmsg(db));
  }
  int64_t Int(int col) const { return sqlite3_column_int64(stmt, col); }
  double Real(int col) const { return sqlite3_column_double(stmt, col); }
  std::string Text(int col) const {
    // Serves text and blob columns alike. SQLite gives a null pointer for an empty blob, and the
    // size is asked after the pointer because fetching may convert the value.
    const void* p = sqlite3_column_blob(stmt, col);
    int n = sqlite3_column_bytes(stmt, col);
    return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) throw StoreError(std::string("cannot bind: ") + sqlite3_errmsg(db));
  }
  sqlite3* db;
  sqlite3_stmt* stmt = nullptr;
};

void Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw StoreError("SQLite: " + text);
  }
}

/// BEGIN IMMEDIATE ... COMMIT, rolled back when the scope is left by an exception.
class Transaction {
 public:
  // IMMEDIATE takes the write lock at once, so what the transaction reads cannot be changed by
  // another process before it writes.
  explicit Transaction(sqlite3* db) : db(db) { Exec(db, "BEGIN IMMEDIATE"); }
  ~Transaction() {
    // Called directly, not through Exec, because a destructor must not throw while an exception is
    // passing.
    if (!done) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    Exec(db, "COMMIT");
    // Set only after COMMIT has succeeded; if it throws, the destructor still rolls back.
    done = true;
  }

 private:
  sqlite3* db;
  bool done = false;
};

// Each entry brings the schema from version (index) to version (index + 1).
const char* const Migrations[] = {
    R"sql(
CREATE TABLE players (
  id TEXT PRIMARY KEY,
  display_name TEXT NOT NULL,
  token_hash TEXT NOT NULL UNIQUE,
  created_ms INTEGER NOT NULL
);
CREATE TABLE slots (
  player_id TEXT NOT NULL REFERENCES players(id),
  name TEXT NOT NULL,
  description TEXT NOT NULL,
  played_ms INTEGER NOT NULL,
  version INTEGER NOT NULL,
  modified_ms INTEGER NOT NULL,
  data BLOB NOT NULL,
  PRIMARY KEY (player_id, name)
);
CREATE TABLE scores (
  board TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(id),
  score INTEGER NOT NULL,
  posted_ms INTEGER NOT NULL,
  PRIMARY KEY (board, player_id)
);
CREATE INDEX scores_by_rank ON scores (board, score DESC, posted_ms, player_id);
CREATE TABLE achievements (
  player_id TEXT NOT NULL REFERENCES players(id),
  achievement TEXT NOT NULL,
  progress REAL NOT NULL,
  PRIMARY KEY (player_id, achievement)
);
)sql",
};
constexpr int Migration_Count = static_cast<int>(sizeof Migrations / sizeof Migrations[0]);
static_assert(Migration_Count == SqliteGamesStore::Schema_Version);

}  // namespace

SqliteGamesStore::SqliteGamesStore(const std::string& file) {
  // NOMUTEX turns off SQLite's own locking of the connection, so one thread at a time may use it:
  // `mutex` sees to that for the writer, Lease for the readers.
  int rc = sqlite3_open_v2(
      file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    db = nullptr;
    throw StoreError("cannot open " + file + ": " + message);
  }
  try {
    // Waits up to 5000 ms for a lock held elsewhere before a statement fails.
    sqlite3_busy_timeout(db, 5000);
    // Write-ahead log: a commit is one append, and a process killed at any point leaves the
    // last committed state. NORMAL syncs at checkpoints, enough against a killed process.
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=NORMAL");
    // SQLite by default leaves foreign keys unchecked unless a connection asks; only this one
    // writes.
    Exec(db, "PRAGMA foreign_keys=ON");
    Migrate();
    for (auto& r : readers) {
      if (sqlite3_open_v2(file.c_str(), &r.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                          nullptr) != SQLITE_OK) {
        throw StoreError("cannot open " + file + " for reading: " + sqlite3_errmsg(r.db));
      }
      sqlite3_busy_timeout(r.db, 5000);
    }
  } catch (...) {
    // The destructor does not run when the constructor throws, so the handles are closed here;
    // sqlite3_close ignores a null one.
    for (auto& r : readers) {
      sqlite3_close(r.db);
      r.db = nullptr;
    }
    sqlite3_close(db);
    db = nullptr;
    throw;
  }
}

SqliteGamesStore::~SqliteGamesStore() {
  for (auto& r : readers) sqlite3_close(r.db);
  sqlite3_close(db);
}

SqliteGamesStore::Lease::Lease(SqliteGamesStore& store) {
  // A free reader if there is one, else wait for the next in turn.
  for (auto& r : store.readers) {
    // Tried without waiting; a free reader's lock moves into the lease and is held until the lease
    // ends.
    std::unique_lock attempt(r.mutex, std::try_to_lock);
    if (attempt) {
      lock = std::move(attempt);
      db = r.db;
      return;
    }
  }
  // All readers are busy: the counter spreads the callers over them, and this one waits for its
  // own even if another is released sooner.
  Reader& r = store.readers[store.nextReader++ % Reader_Count];
  lock = std::unique_lock(r.mutex);
  db = r.db;
}

void SqliteGamesStore::Migrate() {
  Transaction tx(db);
  // user_version is a number in the file's header, 0 in a new database. It is changed inside the
  // transaction, so it and the tables move together or not at all.
  int64_t version = 0;
  {
    Statement s(db, "PRAGMA user_version");
    if (s.Step()) version = s.Int(0);
  }
  if (version > Schema_Version) {
    throw StoreError("the database has schema version " + std::to_string(version) +
                     ", newer than this server's " + std::to_string(Schema_Version));
  }
  for (int64_t v = version; v < Schema_Version; ++v) Exec(db, Migrations[v]);
  if (version != Schema_Version) {
    Exec(db, ("PRAGMA user_version=" + std::to_string(Schema_Version)).c_str());
  }
  tx.Commit();
}

bool SqliteGamesStore::CreatePlayer(const Player& player, const std::string& tokenHash,
                                    int64_t nowMs) {
  // Needs no Transaction: a single statement commits or fails as a whole.
  std::lock_guard lock(mutex);
  Statement s(db,
              "INSERT INTO players (id, display_name, token_hash, created_ms) VALUES (?, ?, ?, ?)");
  s.Bind(1, player.id).Bind(2, player.displayName).Bind(3, tokenHash).Bind(4, nowMs);
  return s.StepUnique();
}

std::optional<Player> SqliteGamesStore::PlayerByTokenHash(const std::string& tokenHash) {
  Lease lease(*this);
  sqlite3* const reader = lease.db;
  Statement s(reader, "SELECT id, display_name FROM players WHERE token_hash = ?");
  s.Bind(1, tokenHash);
  if (!s.Step()) return std::nullopt;
  return Player{s.Text(0), s.Text(1)};
}

namespace {

// Takes the connection as an argument, because WriteSlot reads through the writer inside its
// transaction and ReadSlot through a leased reader.
std::optional<Slot> ReadSlotIn(sqlite3* db, const std::string& playerId, const std::string& name) {
  Statement s(db,
              "SELECT description, played_ms, version, modified_ms, data FROM slots "
              "WHERE player_id = ? AND name = ?");
  s.Bind(1, playerId).Bind(2, name);
  if (!s.Step()) return std::nullopt;
  return Slot{name, s.Text(0), s.Int(1), s.Int(2), s.Int(3), s.Text(4)};
}

}  // namespace

std::optional<Slot> SqliteGamesStore::ReadSlot(const std::string& playerId,
                                               const std::string& name) {
  Lease lease(*this);
  sqlite3* const reader = lease.db;
  return ReadSlotIn(reader, playerId, name);
}

SlotWriteResult SqliteGamesStore::WriteSlot(const std::string& playerId, const std::string& name,
                                            const SlotWrite& write, int64_t nowMs) {
  std::lock_guard lock(mutex);
  Transaction tx(db);
  auto stored = ReadSlotIn(db, playerId, name);
  // With version 3 and a played time of 600 stored, a write from base 2 is refused at 500 and
  // accepted at 600; from base 3 any time is accepted. Equal times favour the new copy.
  if (stored && stored->version != write.baseVersion && stored->playedTimeMs > write.playedTimeMs) {
    // Written from an older opening, and the copy written since has played longer.
    tx.Commit();
    return {false, *stored};
  }
  // The first kept write is version 1, so a base of 0 never matches a stored copy.
  Slot slot{name,  write.description, write.playedTimeMs, stored ? stored->version + 1 : 1,
            nowMs, write.data};
  Statement s(db,
              "INSERT INTO slots (player_id, name, description, played_ms, version, "
              "modified_ms, data) VALUES (?, ?, ?, ?, ?, ?, ?) "
              "ON CONFLICT (player_id, name) DO UPDATE SET description = excluded.description, "
              "played_ms = excluded.played_ms, version = excluded.version, "
              "modified_ms = excluded.modified_ms, data = excluded.data");
  s.Bind(1, playerId).Bind(2, name).Bind(3, slot.description).Bind(4, slot.playedTimeMs);
  s.Bind(5, slot.version).Bind(6, slot.modifiedMs).BindBlob(7, slot.data);
  s.Step();
  tx.Commit();
  return {true, slot};
}

ScoreEntry SqliteGamesStore::PostScore(const std::string& board, const std::string& playerId,
                                       int64_t score, int64_t nowMs) {
  std::lock_guard lock(mutex);
  Transaction tx(db);
  {
    // The WHERE lets only a strictly higher score through. An equal one keeps its old posted_ms,
    // which decides the order among equals in TopScores.
    Statement s(db,
                "INSERT INTO scores (board, player_id, score, posted_ms) VALUES (?, ?, ?, ?) "
                "ON CONFLICT (board, player_id) DO UPDATE SET score = excluded.score, "
                "posted_ms = excluded.posted_ms WHERE excluded.score > scores.score");
    s.Bind(1, board).Bind(2, playerId).Bind(3, score).Bind(4, nowMs);
    s.Step();
  }
  // Read through the writer before the commit, so the score and rank belong to the same state as
  // the insert.
  auto entry = PlayerScoreIn(db, board, playerId);
  tx.Commit();
  if (!entry) throw StoreError("a posted score was not found again");
  return *entry;
}

std::vector<ScoreEntry> SqliteGamesStore::TopScores(const std::string& board, int limit) {
  Lease lease(*this);
  sqlite3* const reader = lease.db;
  Statement s(reader,
              "SELECT s.player_id, p.display_name, s.score FROM scores s "
              "JOIN players p ON p.id = s.player_id WHERE s.board = ? "
              "ORDER BY s.score DESC, s.posted_ms, s.player_id LIMIT ?");
  s.Bind(1, board).Bind(2, static_cast<int64_t>(limit));
  std::vector<ScoreEntry> entries;
  while (s.Step()) {
    // The rows are sorted, so the previous entry is enough to compare with: 300, 300, 100 get
    // ranks 1, 1, 3.
    ScoreEntry e{0, s.Text(0), s.Text(1), s.Int(2)};
    // Equal scores share a rank; the next score's rank counts everyone above it.
    e.rank = !entries.empty() && entries.back().score == e.score
                 ? entries.back().rank
                 : static_cast<int64_t>(entries.size()) + 1;
    entries.push_back(std::move(e));
  }
  return entries;
}

std::optional<ScoreEntry> SqliteGamesStore::PlayerScoreIn(sqlite3* db, const std::string& board,
                                                          const std::string& playerId) {
  Statement s(db,
              "SELECT s.score, p.display_name, "
              "(SELECT COUNT(*) FROM scores o WHERE o.board = s.board AND o.score > s.score) "
              "FROM scores s JOIN players p ON p.id = s.player_id "
              "WHERE s.board = ? AND s.player_id = ?");
  s.Bind(1, board).Bind(2, playerId);
  if (!s.Step()) return std::nullopt;
  // Column 2 counts the strictly higher scores on the board: none gives rank 1, and players who
  // tie share a rank.
  return ScoreEntry{s.Int(2) + 1, playerId, s.Text(1), s.Int(0)};
}

std::optional<ScoreEntry> SqliteGamesStore::PlayerScore(const std::string& board,
                                                        const std::string& playerId) {
  Lease lease(*this);
  sqlite3* const reader = lease.db;
  return PlayerScoreIn(reader, board, playerId);
}

int64_t SqliteGamesStore::CountScores(const std::string& board) {
  Lease lease(*this);
  sqlite3* const reader = lease.db;
  Statement s(reader, "SELECT COUNT(*) FROM scores WHERE board = ?");
  s.Bind(1, board);
  return s.Step() ? s.Int(0) : 0;
}

double SqliteGamesStore::ReportAchievement(const std::string& playerId, const std::string& id,
                                           double progress) {
  std::lock_guard lock(mutex);
  Transaction tx(db);
  {
    // With two arguments MAX is a plain function, not an aggregate: 60 stored and 40 reported
    // leaves 60.
    Statement s(db,
                "INSERT INTO achievements (player_id, achievement, progress) VALUES (?, ?, ?) "
                "ON CONFLICT (player_id, achievement) DO UPDATE SET progress = "
                "MAX(achievements.progress, excluded.progress)");
    s.Bind(1, playerId).Bind(2, id).Bind(3, progress);
    s.Step();
  }
  double kept = progress;
  {
    // The upsert answers no row, so the kept value is read in the same transaction.
    Statement s(db, "SELECT progress FROM achievements WHERE player_id = ? AND achievement = ?");
    s.Bind(1, playerId).Bind(2, id);
    if (s.Step()) kept = s.Real(0);
  }
  tx.Commit();
  return kept;
}

std::vector<Achievement> SqliteGamesStore::Achievements(const std::string& playerId) {
  Lease lease(*this);
  sqlite3* const reader = lease.db;
  Statement s(reader,
              "SELECT achievement, progress FROM achievements WHERE player_id = ? "
              "ORDER BY achievement");
  s.Bind(1, playerId);
  std::vector<Achievement> list;
  while (s.Step()) list.push_back({s.Text(0), s.Real(1)});
  return list;
}

}  // namespace bw::games
