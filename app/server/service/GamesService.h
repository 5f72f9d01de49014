#pragma once
// The games service's HTTP/JSON API under /v1/ (see docs/games-service.md): accounts, the
// saved-game slot, leaderboards and achievements. Other GETs answer the time status.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/server/service/GamesStore.h"
#include "app/server/service/RateLimiter.h"
#include "core/DateTime.h"
#include "engine/net/HttpServer.h"

namespace bw::games {

/// The three boards the game posts to.
inline constexpr const char* Board_Total_Magic_Power = "leaderboard_total_magic_power";
inline constexpr const char* Board_Highest_Devildom_Stage = "leaderboard_highest_devildom_stage";
inline constexpr const char* Board_Highest_Portal_Stage = "leaderboard_highest_portal_stage";

struct GamesServiceLimits {
  size_t maxSlotBytes = 512 * 1024;  ///< the slot's text
  double requestsPerSecond = 20;     ///< per token
  double requestBurst = 100;
  double accountsPerSecond = 2;  ///< new accounts per client address
  double accountBurst = 500;
  int maxTop = 100;
};

class GamesService {
 public:
  GamesService(std::shared_ptr<IGamesStore> store, std::function<DateTime()> clock,
               GamesServiceLimits limits = {});
  engine::HttpReply Handle(const engine::HttpRequestInfo& request);
  /// A handler for engine::HttpServer that forwards to Handle (the service must outlive it).
  engine::HttpHandler Handler();
  /// Serves the leaderboard page from `dir` (index.html at "/" for browsers, its style and
  /// script). False, and nothing served, when a file is missing.
  bool ServeWebPage(const std::string& dir);
  /// The largest request body the API takes (a slot and its fields).
  size_t MaxRequestBytes() const { return limits.maxSlotBytes + 16 * 1024; }

 private:
  struct Call;
  engine::HttpReply Route(Call& call);
  engine::HttpReply CreateAccount(Call& call);
  engine::HttpReply SignIn(Call& call);
  engine::HttpReply SlotRequest(Call& call, const std::string& playerId, const std::string& name);
  engine::HttpReply PostScore(Call& call, const std::string& board);
  engine::HttpReply Top(Call& call, const std::string& board);
  engine::HttpReply OwnScore(Call& call, const std::string& board, const std::string& playerId);
  engine::HttpReply AchievementsRequest(Call& call, const std::string& playerId,
                                        const std::string& id);
  std::optional<engine::HttpReply> Authenticate(Call& call);
  std::optional<engine::HttpReply> AuthenticateAs(Call& call, const std::string& playerId);

  struct WebFile {
    std::string content;
    std::string type;
  };
  std::optional<engine::HttpReply> WebReply(const engine::HttpRequestInfo& request) const;
  std::map<std::string, WebFile> webFiles;  ///< by path
  std::shared_ptr<IGamesStore> store;
  std::function<DateTime()> clock;
  GamesServiceLimits limits;
  RateLimiter perToken;
  RateLimiter perAddress;
};

}  // namespace bw::games
