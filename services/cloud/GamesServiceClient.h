#pragma once
// The game's side of the games service's HTTP API (docs/games-service.md): accounts, the
// saved-game slot and the leaderboards. Every call blocks until the answer or its deadline;
// GoogleServiceSystem runs them off the main thread.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Http.h"

namespace bw {

struct GamesAccount {
  std::string playerId;
  std::string displayName;
  std::string token;  ///< the account's secret; never logged
};

struct CloudSlot {
  std::string description;
  int64_t playedTimeMs = 0;
  int64_t version = 0;
  int64_t modifiedMs = 0;
  std::string data;
};

struct LeaderboardEntry {
  int64_t rank = 0;
  std::string playerId;
  std::string displayName;
  int64_t score = 0;
};

/// The end of one call: done, or failed with a one-line reason (no answer, an error status, an
/// answer that is not what the API promises). `status` is the HTTP status when one came.
struct GamesCallStatus {
  bool ok = false;
  int status = 0;
  std::string error;
};

template <class T>
struct GamesCall {
  GamesCallStatus status;
  T value{};
};

class GamesServiceClient {
 public:
  /// `baseUrl` is the service's address ("http://127.0.0.1:47730").
  GamesServiceClient(std::shared_ptr<engine::IHttpClient> http, std::string baseUrl,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));

  GamesCall<GamesAccount> CreateAccount(const std::string& displayName);
  /// The account of `token` (its token is left empty).
  GamesCall<GamesAccount> SignIn(const std::string& token);
  /// The slot, or nothing (still ok) when it was never written.
  GamesCall<std::optional<CloudSlot>> ReadSlot(const GamesAccount& account,
                                               const std::string& name);
  /// Writes the slot from the opening at `baseVersion`; the answer's value says whether this copy
  /// was kept (false: the stored one had played longer).
  GamesCall<bool> WriteSlot(const GamesAccount& account, const std::string& name,
                            const CloudSlot& slot, int64_t baseVersion);
  GamesCall<LeaderboardEntry> PostScore(const GamesAccount& account, const std::string& board,
                                        int64_t score);
  GamesCall<std::vector<LeaderboardEntry>> TopScores(const std::string& board, int top);
  /// The player's own entry, or nothing before the first score.
  GamesCall<std::optional<LeaderboardEntry>> PlayerScore(const GamesAccount& account,
                                                         const std::string& board);

  /// Reports a service achievement's progress (0 to 100); answers the progress kept.
  GamesCall<double> ReportAchievement(const GamesAccount& account, const std::string& id,
                                      double progress);

  /// Ends calls in progress soon (the game is closing).
  void Cancel() {
    if (http_) http_->Cancel();
  }

 private:
  struct Answer {
    GamesCallStatus status;
    std::string body;
  };
  Answer Call(const std::string& method, const std::string& path, const std::string& body,
              const std::string& token);
  std::shared_ptr<engine::IHttpClient> http_;
  std::string baseUrl_;
  std::chrono::milliseconds timeout_;
};

}  // namespace bw
