#pragma once
// The main scene's link to the games service (brambleway-server's /v1 API): sign-in with the
// account kept on this device, the cloud save and load of the one saved-game slot, and the
// three leaderboards. Calls run on worker threads; their answers are delivered on the main
// thread by Update (or Pump in tests), so callbacks and record changes happen where the rest of
// the game runs. A service that is down, slow or answering garbage ends a call with result 0.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/Singletons.h"
#include "engine/scene/Component.h"
#include "services/cloud/GamesServiceClient.h"

namespace bw {

namespace engine {
class IPreferenceStore;
}
class UserInfoDataBase;
class UserBattleDataBase;

// The leaderboard ids of the service account, named as the service names them.
// NOLINTBEGIN(readability-identifier-naming)
namespace GPGSIds {
inline constexpr const char* leaderboard_total_magic_power = "leaderboard_total_magic_power";
inline constexpr const char* leaderboard_highest_devildom_stage =
    "leaderboard_highest_devildom_stage";
inline constexpr const char* leaderboard_highest_portal_stage = "leaderboard_highest_portal_stage";
}  // namespace GPGSIds
// NOLINTEND(readability-identifier-naming)

/// What the system reaches of the rest of the game; the main scene fills it, tests fake it.
struct GamesServiceLinks {
  std::shared_ptr<engine::IHttpClient> http;
  std::string serviceUrl = "http://127.0.0.1:47730";
  /// Keeps the account's token between runs, like a platform account outside the game's data
  /// folder (a cloud load after wiping the data folder still finds the account). Opened on
  /// first use; null when it cannot be opened. Not owned.
  std::function<engine::IPreferenceStore*()> accountStore;
  std::function<UserInfoDataBase*()> profile;
  std::function<UserBattleDataBase*()> battle;
  /// The decimal exponent of the hero's TotalMagicPower.
  std::function<int64_t()> totalMagicPowerExponent;
  std::function<DateTime()> serverNow;
  /// A question popup (positive, title "안내"): `answer(true)` for yes.
  std::function<void(const std::string& text, std::function<void(bool)> answer)> ask;
  /// A text popup with title "안내".
  std::function<void(const std::string& text, bool positive)> tell;
  std::function<std::string(const std::string& key)> translate;
  /// Opens the in-game leaderboard screen on `board` (empty: the first board).
  std::function<void(const std::string& board)> showLeaderboard;
  /// Shows the signed-in player's id on the save screen.
  std::function<void(const std::string& playerId)> showPlayerId;
  std::function<void(const std::string& line)> log;
};

class GoogleServiceSystem : public engine::Component, public SimpleStaticMono<GoogleServiceSystem> {
 public:
  /// Result codes given to cloudSaveCompleteAction.
  static constexpr int Result_Failed = 0, Result_Done = 1, Result_Not_Signed_In = 2;
  /// Preference entry of the account's token.
  static constexpr const char* Token_Key = "GamesServiceToken";
  static constexpr const char* Cloud_Save_Name = "Brambleway-VELDRIM";

  explicit GoogleServiceSystem(GamesServiceLinks links);
  ~GoogleServiceSystem() override;

  /// The caller told when the pending cloud save or load ends; cleared once told.
  std::function<void(int)> cloudSaveCompleteAction;

  bool IsSignedIn() const { return signedIn; }
  const GamesAccount& Account() const { return account; }

  void LoginGPGS(std::function<void(bool)> nextAction = {});
  void LogoutGPGS();
  /// Posts the three scores; `done` runs once every post has answered (at once when nothing is
  /// posted).
  void PostAllScore(const std::function<void()>& done = {});
  void PostLeaderboardScore(const std::string& id, int64_t point,
                            std::function<void(bool)> nextAction = {});
  void ShowLeaderboardUI();
  void ShowLeaderboardUI(const std::string& id);
  void PostAchievementProgress(const std::string& id, float point);
  void ShowAchievementsUI();
  void SaveGameData(std::function<void(int)> nextAction = {});
  void LoadGameData(std::function<void(int)> nextAction = {});
  void PrintLeaderboardTopUsers();
  void EmptyAction(bool result);
  static std::string GetCloudSaveName() { return Cloud_Save_Name; }

  /// The top `count` of a board and the player's own entry, for the leaderboard screen; `done`
  /// runs on the main thread.
  void LoadLeaderboard(
      const std::string& board, int count,
      std::function<void(GamesCall<std::vector<LeaderboardEntry>>, std::optional<LeaderboardEntry>)>
          done);

  /// Delivers the answers that have come; Update calls it every frame.
  void Pump();
  /// Whether calls are still running.
  bool Busy() const { return !pending.empty(); }

  /// The played time written with a commit: the profile's age on the server clock.
  int64_t LocalPlaySpanMs() const;
  /// A time span as "[d.]hh:mm:ss[.fffffff]".
  static std::string FormatTimeSpan(int64_t milliseconds);

 private:
  void Update(float dt) override;
  /// Runs `work` on a worker, then `then(result)` on the main thread.
  template <class R>
  void Run(std::function<R()> work, std::function<void(R)> then);
  void Log(const std::string& line) const;
  std::string Text(const std::string& key) const;
  void Complete(int result);
  void CommitSave(int64_t baseVersion);
  void ApplyLoadedSlot(const std::string& data);

  struct IPending {
    virtual ~IPending() = default;
    virtual bool Ready() const = 0;
    virtual void Finish() = 0;
  };
  template <class T>
  struct Pending;

  GamesServiceLinks links;
  std::shared_ptr<GamesServiceClient> client;
  GamesAccount account;
  bool signedIn = false;
  bool signingIn = false;
  std::vector<std::unique_ptr<IPending>> pending;
};

}  // namespace bw
