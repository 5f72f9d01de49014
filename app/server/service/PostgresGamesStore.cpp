/*
 * Stores players, slots, scores and achievements in PostgreSQL through libpq, over a fixed set of
 * connections that requests share. A store operation takes a Lease, which locks one connection,
 * then sends SQL with bound parameters and reads the answer through a Result that frees it.
 * Choices between competing writes, such as which slot copy or score stays, are made inside single
 * INSERT ... ON CONFLICT statements, so they hold between server processes as well as threads. The
 * constructor must connect and migrate before any of this can work.
 */
#include "app/server/service/PostgresGamesStore.h"

#include <libpq-fe.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace bw::games {
namespace {

constexpr Oid Bytea_Oid = 17;
constexpr const char* Unique_Violation = "23505";
// Taken for the migration's transaction, so that servers starting at once migrate in turn.
constexpr const char* Migration_Lock = "SELECT pg_advisory_xact_lock(4773017)";

std::string Trimmed(const char* message) {
  std::string text = message ? message : "unknown error";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

/// One query's answer; the error of a failed query is thrown unless the caller asks for it.
class Result {
 public:
  // Takes ownership of the answer. A null one is allowed: libpq reports it as a fatal error, so Ok
  // is false.
  explicit Result(PGresult* answer) : result(answer, &PQclear) {}

  bool Ok() const {
    const ExecStatusType status = PQresultStatus(result.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
  }
  std::string SqlState() const {
    const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    return state ? state : "";
  }
  std::string Error() const { return Trimmed(PQresultErrorMessage(result.get())); }
  int Rows() const { return PQntuples(result.get()); }
  std::string Text(int row, int col) const {
    return std::string(PQgetvalue(result.get(), row, col),
                       static_cast<size_t>(PQgetlength(result.get(), row, col)));
  }
  int64_t Int(int row, int col) const {
    return std::strtoll(PQgetvalue(result.get(), row, col), nullptr, 10);
  }
  double Real(int row, int col) const {
    return std::strtod(PQgetvalue(result.get(), row, col), nullptr);
  }
  /// A bytea column in the text answer's hex form, decoded.
  std::string Bytes(int row, int col) const {
    // The length comes back separately because the bytes may include zeros: the text \x4100
    // decodes to two bytes, 41 and 00. libpq allocated the buffer, so PQfreemem must release it
    // once it is copied.
    size_t length = 0;
    unsigned char* bytes = PQunescapeBytea(
        reinterpret_cast<const unsigned char*>(PQgetvalue(result.get(), row, col)), &length);
    if (!bytes) throw StoreError("PostgreSQL: cannot decode a stored slot");
    std::string data(reinterpret_cast<const char*>(bytes), length);
    PQfreemem(bytes);
    return data;
  }

 private:
  std::unique_ptr<PGresult, void (*)(PGresult*)> result;
};

/// A parameter of a query: text, or bytes sent as they are (binary bytea).
struct Param {
  std::string value;
  bool bytes = false;
};

// A plain int matches the int64_t and double overloads equally well and does not compile, hence
// the casts at the callers.
Param P(const std::string& text) { return {text, false}; }
Param P(int64_t value) { return {std::to_string(value), false}; }
Param P(double value) {
  std::array<char, 32> text{};
  // Seventeen significant digits bring back the same double; the longest such text, like
  // -1.7976931348623157e+308, has 24 characters and fits.
  std::snprintf(text.data(), text.size(), "%.17g", value);
  return {text.data(), false};
}
Param Bytes(const std::string& data) { return {data, true}; }

/// Runs `sql` with its parameters bound (never spliced into the text).
PGresult* Run(pg_conn* conn, const char* sql, const std::vector<Param>& params) {
  std::vector<const char*> values;
  std::vector<int> lengths;
  std::vector<int> formats;
  std::vector<Oid> types;
  for (const Param& p : params) {
    values.push_back(p.value.data());
    lengths.push_back(static_cast<int>(p.value.size()));
    // Format 1 sends raw bytes of the given length; format 0 sends text, which libpq reads to its
    // terminating zero, ignoring the length.
    formats.push_back(p.bytes ? 1 : 0);
    types.push_back(p.bytes ? Bytea_Oid : 0);
  }
  // The last 0 asks for text answers, the form Result's readers parse.
  return PQexecParams(conn, sql, static_cast<int>(params.size()), types.data(), values.data(),
                      lengths.data(), formats.data(), 0);
}

/// Runs a query that must succeed.
Result Query(pg_conn* conn, const char* sql, const std::vector<Param>& params = {}) {
  Result r(Run(conn, sql, params));
  if (!r.Ok()) throw StoreError("PostgreSQL: " + r.Error());
  return r;
}

// Each entry brings the schema from version (index) to version (index + 1).
const char* const Migrations[] = {
    R"sql(
CREATE TABLE players (
  id TEXT PRIMARY KEY,
  display_name TEXT NOT NULL,
  token_hash TEXT NOT NULL UNIQUE,
  created_ms BIGINT NOT NULL
);
CREATE TABLE slots (
  player_id TEXT NOT NULL REFERENCES players(id),
  name TEXT NOT NULL,
  description TEXT NOT NULL,
  played_ms BIGINT NOT NULL,
  version BIGINT NOT NULL,
  modified_ms BIGINT NOT NULL,
  data BYTEA NOT NULL,
  PRIMARY KEY (player_id, name)
);
CREATE TABLE scores (
  board TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(id),
  score BIGINT NOT NULL,
  posted_ms BIGINT NOT NULL,
  PRIMARY KEY (board, player_id)
);
CREATE INDEX scores_by_rank ON scores (board, score DESC, posted_ms, player_id COLLATE "C");
CREATE TABLE achievements (
  player_id TEXT NOT NULL REFERENCES players(id),
  achievement TEXT NOT NULL,
  progress DOUBLE PRECISION NOT NULL,
  PRIMARY KEY (player_id, achievement)
);
)sql",
};
constexpr int Migration_Count = static_cast<int>(sizeof Migrations / sizeof Migrations[0]);
// Adding a migration without raising Schema_Version, or the reverse, stops the build; otherwise
// Migrate could index past the list or skip its last entry.
static_assert(Migration_Count == PostgresGamesStore::Schema_Version);

pg_conn* Connect(const std::string& connection) {
  pg_conn* conn = PQconnectdb(connection.c_str());
  if (!conn) throw StoreError("PostgreSQL: out of memory");
  if (PQstatus(conn) != CONNECTION_OK) {
    // Even a failed connection is an object that must be finished, and the message belongs to it,
    // so the text is copied first.
    std::string message = Trimmed(PQerrorMessage(conn));
    PQfinish(conn);
    throw StoreError("cannot connect to PostgreSQL: " + message);
  }
  // By default libpq prints notices to stderr, and Migrate's CREATE TABLE IF NOT EXISTS raises one
  // whenever the table is already there.
  PQsetNoticeProcessor(
      conn, [](void*, const char*) {}, nullptr);  // notices are not errors
  // Answers in a fixed form whatever the server's settings: hex bytea, full-precision reals.
  Query(conn, "SET bytea_output = 'hex'");
  Query(conn, "SET extra_float_digits = 3");
  return conn;
}

// Works on a connection the caller has leased, so PostScore can read back without taking a second
// lease. The subquery counts strictly higher scores on the same board: with 90, 70, 70 and 50,
// both 70s count one and rank 2, and the 50 counts three and ranks 4.
std::optional<ScoreEntry> PlayerScoreIn(pg_conn* conn, const std::string& board,
                                        const std::string& playerId) {
  Result r = Query(conn,
                   "SELECT s.score, p.display_name, "
                   "(SELECT COUNT(*) FROM scores o WHERE o.board = s.board AND o.score > s.score) "
                   "FROM scores s JOIN players p ON p.id = s.player_id "
                   "WHERE s.board = $1 AND s.player_id = $2",
                   {P(board), P(playerId)});
  if (r.Rows() == 0) return std::nullopt;
  return ScoreEntry{r.Int(0, 2) + 1, playerId, r.Text(0, 1), r.Int(0, 0)};
}

std::optional<Slot> ReadSlotIn(pg_conn* conn, const std::string& playerId,
                               const std::string& name) {
  Result r = Query(conn,
                   "SELECT description, played_ms, version, modified_ms, data FROM slots "
                   "WHERE player_id = $1 AND name = $2",
                   {P(playerId), P(name)});
  if (r.Rows() == 0) return std::nullopt;
  return Slot{name, r.Text(0, 0), r.Int(0, 1), r.Int(0, 2), r.Int(0, 3), r.Bytes(0, 4)};
}

}  // namespace

bool PostgresGamesStore::IsConnectionUrl(const std::string& text) {
  return text.rfind("postgresql://", 0) == 0 || text.rfind("postgres://", 0) == 0;
}

PostgresGamesStore::PostgresGamesStore(const std::string& connection) : connection(connection) {
  try {
    for (Connection& c : connections) c.conn = Connect(connection);
    Migrate(connections[0].conn);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the connections are closed here.
    // Those not yet opened are still null, which PQfinish ignores.
    for (Connection& c : connections) {
      PQfinish(c.conn);
      c.conn = nullptr;
    }
    throw;
  }
}

PostgresGamesStore::~PostgresGamesStore() {
  for (Connection& c : connections) PQfinish(c.conn);
}

PostgresGamesStore::Lease::Lease(PostgresGamesStore& store) {
  conn = nullptr;
  for (Connection& c : store.connections) {
    // The first pass never waits: a busy connection is skipped, and the lock of a free one moves
    // into the lease, which holds it until destroyed.
    std::unique_lock attempt(c.mutex, std::try_to_lock);
    if (attempt) {
      lock = std::move(attempt);
      conn = c.conn;
      break;
    }
  }
  if (!conn) {
    // All are busy, so wait for one by turns: a counter of 7 picks connection 7 and 8 picks
    // connection 0. The wait is for that connection even if another is released sooner.
    Connection& c = store.connections[store.next++ % Connection_Count];
    lock = std::unique_lock(c.mutex);
    conn = c.conn;
  }
  // A database restarted under us: connect again before the request, not fail it.
  if (PQstatus(conn) != CONNECTION_OK) PQreset(conn);
  // The reset failed. Throwing here destroys the `lock` member, so the connection is free for a
  // later request to try again.
  if (PQstatus(conn) != CONNECTION_OK) {
    throw StoreError("PostgreSQL connection lost: " + Trimmed(PQerrorMessage(conn)));
  }
}

void PostgresGamesStore::Migrate(pg_conn* conn) {
  // PostgreSQL can roll back table changes, so a step that fails leaves the schema and its version
  // as they were.
  Query(conn, "BEGIN");
  try {
    // The lock comes before the version is read: a second server waits here until the first
    // commits, then reads the new version and has nothing to do. The transaction's end releases
    // it.
    Query(conn, Migration_Lock);
    Query(conn, "CREATE TABLE IF NOT EXISTS bw_schema (version INTEGER NOT NULL)");
    Result current = Query(conn, "SELECT version FROM bw_schema");
    const int64_t version = current.Rows() > 0 ? current.Int(0, 0) : 0;
    if (version > Schema_Version) {
      throw StoreError("the database has schema version " + std::to_string(version) +
                       ", newer than this server's " + std::to_string(Schema_Version));
    }
    for (int64_t v = version; v < Schema_Version; ++v) {
      Result step(PQexec(conn, Migrations[v]));  // several statements: no parameters
      if (!step.Ok()) throw StoreError("PostgreSQL: " + step.Error());
    }
    if (version != Schema_Version) {
      Query(conn, "DELETE FROM bw_schema");
      Query(conn, "INSERT INTO bw_schema (version) VALUES ($1)",
            {P(static_cast<int64_t>(Schema_Version))});
    }
    Query(conn, "COMMIT");
  } catch (...) {
    // Sent without a check, so that a failed rollback does not replace the error being rethrown.
    PQclear(PQexec(conn, "ROLLBACK"));
    throw;
  }
}

bool PostgresGamesStore::CreatePlayer(const Player& player, const std::string& tokenHash,
                                      int64_t nowMs) {
  Lease lease(*this);
  Result r(Run(lease.conn,
               "INSERT INTO players (id, display_name, token_hash, created_ms) "
               "VALUES ($1, $2, $3, $4)",
               {P(player.id), P(player.displayName), P(tokenHash), P(nowMs)}));
  if (r.Ok()) return true;
  // Both the id and the token hash are unique, and this state does not say which was taken.
  if (r.SqlState() == Unique_Violation) return false;
  throw StoreError("PostgreSQL: " + r.Error());
}

std::optional<Player> PostgresGamesStore::PlayerByTokenHash(const std::string& tokenHash) {
  Lease lease(*this);
  Result r = Query(lease.conn, "SELECT id, display_name FROM players WHERE token_hash = $1",
                   {P(tokenHash)});
  if (r.Rows() == 0) return std::nullopt;
  return Player{r.Text(0, 0), r.Text(0, 1)};
}

std::optional<Slot> PostgresGamesStore::ReadSlot(const std::string& playerId,
                                                 const std::string& name) {
  Lease lease(*this);
  return ReadSlotIn(lease.conn, playerId, name);
}

SlotWriteResult PostgresGamesStore::WriteSlot(const std::string& playerId, const std::string& name,
                                              const SlotWrite& write, int64_t nowMs) {
  // Say the slot holds version 5 with a played time of 900. A write from base 5 replaces it
  // whatever its time; one from base 4 replaces it with 900 or more but not with 800. A kept write
  // becomes version 6. The first write is stored as version 1, so base 0 never equals a stored
  // version.
  Lease lease(*this);
  // One statement, so the row lock covers the decision: the new copy replaces the stored one
  // unless another write was kept since the client's opening and that copy has played longer.
  Result r = Query(lease.conn,
                   "INSERT INTO slots (player_id, name, description, played_ms, version, "
                   "modified_ms, data) VALUES ($1, $2, $3, $4, 1, $5, $6) "
                   "ON CONFLICT (player_id, name) DO UPDATE SET "
                   "description = EXCLUDED.description, played_ms = EXCLUDED.played_ms, "
                   "version = slots.version + 1, modified_ms = EXCLUDED.modified_ms, "
                   "data = EXCLUDED.data "
                   "WHERE slots.version = $7 OR slots.played_ms <= EXCLUDED.played_ms "
                   "RETURNING version",
                   {P(playerId), P(name), P(write.description), P(write.playedTimeMs), P(nowMs),
                    Bytes(write.data), P(write.baseVersion)});
  // RETURNING gives a row when the copy was inserted or updated and none when the WHERE refused
  // it. Only the version has to come from the database; the rest is what was just written.
  if (r.Rows() == 1) {
    return {true,
            Slot{name, write.description, write.playedTimeMs, r.Int(0, 0), nowMs, write.data}};
  }
  auto stored = ReadSlotIn(lease.conn, playerId, name);
  if (!stored) throw StoreError("a kept slot was not found again");
  return {false, *stored};
}

ScoreEntry PostgresGamesStore::PostScore(const std::string& board, const std::string& playerId,
                                         int64_t score, int64_t nowMs) {
  // Only a strictly higher score updates the row. Posting 500 again keeps the old posted_ms, and
  // with it the player's place among equal scores in TopScores. An unknown player breaks the
  // foreign key and throws StoreError.
  Lease lease(*this);
  Query(lease.conn,
        "INSERT INTO scores (board, player_id, score, posted_ms) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (board, player_id) DO UPDATE SET score = EXCLUDED.score, "
        "posted_ms = EXCLUDED.posted_ms WHERE EXCLUDED.score > scores.score",
        {P(board), P(playerId), P(score), P(nowMs)});
  auto entry = PlayerScoreIn(lease.conn, board, playerId);
  if (!entry) throw StoreError("a posted score was not found again");
  return *entry;
}

std::vector<ScoreEntry> PostgresGamesStore::TopScores(const std::string& board, int limit) {
  Lease lease(*this);
  Result r = Query(lease.conn,
                   "SELECT s.player_id, p.display_name, s.score FROM scores s "
                   "JOIN players p ON p.id = s.player_id WHERE s.board = $1 "
                   "ORDER BY s.score DESC, s.posted_ms, s.player_id COLLATE \"C\" LIMIT $2",
                   {P(board), P(static_cast<int64_t>(limit))});
  std::vector<ScoreEntry> entries;
  entries.reserve(static_cast<size_t>(r.Rows()));
  for (int i = 0; i < r.Rows(); ++i) {
    // Rows come highest first, so comparing with the previous entry is enough: 90, 70, 70, 50 get
    // ranks 1, 2, 2, 4, as PlayerScoreIn would count them.
    ScoreEntry e{0, r.Text(i, 0), r.Text(i, 1), r.Int(i, 2)};
    // Equal scores share a rank; the next score's rank counts everyone above it.
    e.rank = !entries.empty() && entries.back().score == e.score
                 ? entries.back().rank
                 : static_cast<int64_t>(entries.size()) + 1;
    entries.push_back(std::move(e));
  }
  return entries;
}

std::optional<ScoreEntry> PostgresGamesStore::PlayerScore(const std::string& board,
                                                          const std::string& playerId) {
  Lease lease(*this);
  return PlayerScoreIn(lease.conn, board, playerId);
}

int64_t PostgresGamesStore::CountScores(const std::string& board) {
  Lease lease(*this);
  Result r = Query(lease.conn, "SELECT COUNT(*) FROM scores WHERE board = $1", {P(board)});
  return r.Rows() > 0 ? r.Int(0, 0) : 0;
}

double PostgresGamesStore::ReportAchievement(const std::string& playerId, const std::string& id,
                                             double progress) {
  Lease lease(*this);
  // GREATEST keeps the higher value in the same statement: with 60 stored, a report of 40 answers
  // 60. No range is enforced here.
  Result r = Query(lease.conn,
                   "INSERT INTO achievements (player_id, achievement, progress) "
                   "VALUES ($1, $2, $3) ON CONFLICT (player_id, achievement) DO UPDATE SET "
                   "progress = GREATEST(achievements.progress, EXCLUDED.progress) "
                   "RETURNING progress",
                   {P(playerId), P(id), P(progress)});
  return r.Rows() > 0 ? r.Real(0, 0) : progress;
}

std::vector<Achievement> PostgresGamesStore::Achievements(const std::string& playerId) {
  Lease lease(*this);
  Result r = Query(lease.conn,
                   "SELECT achievement, progress FROM achievements WHERE player_id = $1 "
                   "ORDER BY achievement COLLATE \"C\"",
                   {P(playerId)});
  std::vector<Achievement> list;
  list.reserve(static_cast<size_t>(r.Rows()));
  for (int i = 0; i < r.Rows(); ++i) list.push_back({r.Text(i, 0), r.Real(i, 1)});
  return list;
}

}  // namespace bw::games
