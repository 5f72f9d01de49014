#pragma once
// Where the games service keeps players, saved-game slots, leaderboards and achievements.
// Every operation is one transaction: a failed or interrupted write leaves the old data.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bw::games {

struct Player {
  std::string id;
  std::string displayName;
};

struct Slot {
  std::string name;
  std::string description;
  int64_t playedTimeMs = 0;
  int64_t version = 0;  ///< counts the writes that were kept; 0 before the first
  int64_t modifiedMs = 0;
  std::string data;
};

/// A write of a slot by a client that opened it at `baseVersion` (0: opened while empty).
struct SlotWrite {
  std::string description;
  int64_t playedTimeMs = 0;
  int64_t baseVersion = 0;
  std::string data;
};

struct SlotWriteResult {
  bool keptNew = false;  ///< false: the stored copy had the longer played time and stays
  Slot slot;             ///< the copy the slot now holds
};

struct ScoreEntry {
  int64_t rank = 0;  ///< 1 + the number of players with a strictly higher score
  std::string playerId;
  std::string displayName;
  int64_t score = 0;
};

struct Achievement {
  std::string id;
  double progress = 0;
};

/// The storage failed (not the caller's fault); the message is for the server's log.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IGamesStore {
 public:
  virtual ~IGamesStore() = default;
  /// False when the id or the token hash is taken already.
  virtual bool CreatePlayer(const Player& player, const std::string& tokenHash, int64_t nowMs) = 0;
  virtual std::optional<Player> PlayerByTokenHash(const std::string& tokenHash) = 0;
  virtual std::optional<Slot> ReadSlot(const std::string& playerId, const std::string& name) = 0;
  /// Writes the slot, unless another write was kept since `baseVersion` and that copy has the
  /// longer played time: of two copies written from the same opening, the longest played wins.
  virtual SlotWriteResult WriteSlot(const std::string& playerId, const std::string& name,
                                    const SlotWrite& write, int64_t nowMs) = 0;
  /// Keeps the player's best score on the board; answers the player's entry afterwards.
  virtual ScoreEntry PostScore(const std::string& board, const std::string& playerId, int64_t score,
                               int64_t nowMs) = 0;
  /// The best `limit` entries, highest first; equal scores by who reached them first.
  virtual std::vector<ScoreEntry> TopScores(const std::string& board, int limit) = 0;
  virtual std::optional<ScoreEntry> PlayerScore(const std::string& board,
                                                const std::string& playerId) = 0;
  virtual int64_t CountScores(const std::string& board) = 0;
  /// Keeps the highest progress reported; answers it.
  virtual double ReportAchievement(const std::string& playerId, const std::string& id,
                                   double progress) = 0;
  virtual std::vector<Achievement> Achievements(const std::string& playerId) = 0;
};

}  // namespace bw::games
