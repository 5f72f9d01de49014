#pragma once
// The games store in one SQLite file. Its schema is versioned (the file's user_version) and
// brought up to date when the file is opened.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "app/server/service/GamesStore.h"

struct sqlite3;

namespace bw::games {

class SqliteGamesStore final : public IGamesStore {
 public:
  /// The schema version this build writes.
  static constexpr int Schema_Version = 1;

  /// Opens (creating when missing) the file and migrates it; throws StoreError when the file
  /// cannot be used, for example when a newer build wrote it.
  explicit SqliteGamesStore(const std::string& file);
  ~SqliteGamesStore() override;
  SqliteGamesStore(const SqliteGamesStore&) = delete;
  SqliteGamesStore& operator=(const SqliteGamesStore&) = delete;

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
  static constexpr int Reader_Count = 4;
  struct Reader {
    std::mutex mutex;
    sqlite3* db = nullptr;
  };
  /// One reading connection, held for the scope: reads run beside the writer (write-ahead
  /// log) and beside each other.
  class Lease {
   public:
    explicit Lease(SqliteGamesStore& store);
    sqlite3* db;

   private:
    std::unique_lock<std::mutex> lock;
  };
  void Migrate();
  static std::optional<ScoreEntry> PlayerScoreIn(sqlite3* db, const std::string& board,
                                                 const std::string& playerId);
  std::mutex mutex;  // the writing connection, one caller at a time
  sqlite3* db = nullptr;
  Reader readers[Reader_Count];
  std::atomic<unsigned> nextReader{0};
};

}  // namespace bw::games
