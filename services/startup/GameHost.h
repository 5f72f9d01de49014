#pragma once
// The main controller's link to the rest of the game: data, records, screens, achievements.
#include <functional>
#include <string>
#include <vector>

#include "boot/MainSystemHost.h"

namespace bw {

/// MainSystem's host in the real game. Screens that are not built yet are simply skipped.
class GameHost : public IMainSystemHost {
 public:
  std::function<void()> openHome;
  std::function<void()> refreshMoneys;
  /// The second start step: the first-run views a new player still needs.
  std::function<void()> afterHomeOpened;
  std::function<void(const std::string&)> log;
  /// Player ids whose anti-cheat flag the save upgrade clears (a setting).
  std::vector<std::string> bugUserIds;
  /// Loads the title scene (after a wiped profile).
  std::function<void()> reloadTitle;

  void LoadGameData() override;
  void LoadUserData() override;
  void VersionCheck() override;
  void LocalizeAll(engine::GameObject& root) override;
  void OpenHome() override;
  void RefreshMoneys() override;
  void SaveAll() override;
  /// The daily reward re-checks its home mark; a signed-in player's cloud copy is saved.
  void AfterAutoSave() override;
  void OnServerTimeUpdated() override;
  void AddPlayTime(int seconds) override;
  bool IsAchievementMarkShown() override;
  void ShowAchievementMark() override;
  bool AnyAchievementCollectable() override;
  /// The first-run views (afterHomeOpened), then the games service's sign-in when the player
  /// signed in before.
  void AfterHomeOpened() override;
  void Log(const std::string& line) override;
};

}  // namespace bw
