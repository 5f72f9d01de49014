#pragma once
// The games store in a PostgreSQL database. The server keeps no state of its own beside it, so
// several server processes can share one database and see each other's writes at once. The
// schema is versioned (table bw_schema) and brought up to date on connecting, under an advisory
// lock so that servers starting together migrate once.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "app/server/service/GamesStore.h"

struct pg_conn;

namespace bw::games {

class PostgresGamesStore final : public IGamesStore {
 public:
  /// The schema version this build writes.
  static constexpr int Schema_Version = 1;
  /// Connections kept open; each request holds one for its duration.
  static constexpr int Connection_Count = 8;

  /// Connects with a libpq connection string or URL ("postgresql://user@host:port/db"; a
  /// password belongs in PGPASSWORD or ~/.pgpass rather than on a command line) and migrates
  /// the schema. Throws StoreError when the database cannot be used; the message never repeats
  /// the connection string.
  explicit PostgresGamesStore(const std::string& connection);
  ~PostgresGamesStore() override;
  PostgresGamesStore(const PostgresGamesStore&) = delete;
  PostgresGamesStore& operator=(const PostgresGamesStore&) = delete;

  /// Whether `text` names a PostgreSQL database rather than a folder (postgres:// or
  /// postgresql://).
  static bool IsConnectionUrl(const std::string& text);

  bool CreatePlayer(const Player& player, const std::string& tokenHash, int64_t nowMs) override;
  std::optional<Player> PlayerByTokenHash(const std::string& tokenHash) override;
  std::optional<Slot> ReadSlot(const std::string& playerId, const std::string& name) override;
  SlotWriteResult WriteSlot(const std::string& playerId, const std::string& name,
                            const SlotWrite& write, int64_t nowMs) override;
  ScoreEntry PostScore(const std::string& board, const std::string& playerId, int64_t score,
                       int64_t nowMs) override;
  std::vector<ScoreEntry> TopScores(const std::string& board, int limit) override;
  std::optional<ScoreEntry> PlayerScore(const std::string& board,
                                        const std::string& playerId) override;
  int64_t CountScores(const std::string& board) override;
  double ReportAchievement(const std::string& playerId, const std::string& id,
                           double progress) override;
  std::vector<Achievement> Achievements(const std::string& playerId) override;

 private:
  struct Connection {
    std::mutex mutex;
    pg_conn* conn = nullptr;
  };
  /// One connection, held for the scope; a broken connection is reset before use.
  class Lease {
   public:
    explicit Lease(PostgresGamesStore& store);
    pg_conn* conn;

   private:
    std::unique_lock<std::mutex> lock;
  };
  void Migrate(pg_conn* conn);
  std::string connection;
  Connection connections[Connection_Count];
  std::atomic<unsigned> next{0};
};

}  // namespace bw::games
