#pragma once
// The main controller's link to the rest of the game: data, records, screens, achievements.
#include <functional>
#include <string>

#include "boot/MainSystemHost.h"

namespace bw {

/// MainSystem's host in the real game. Screens that are not built yet are simply skipped.
class GameHost : public IMainSystemHost {
 public:
  std::function<void()> openHome;
  std::function<void()> refreshMoneys;
  std::function<void(const std::string&)> log;

  void LoadGameData() override;
  void LoadUserData() override;
  void VersionCheck() override {}
  void LocalizeAll(engine::GameObject& root) override;
  void OpenHome() override;
  void RefreshMoneys() override;
  void SaveAll() override;
  void AddPlayTime(int seconds) override;
  bool IsAchievementMarkShown() override;
  void ShowAchievementMark() override;
  bool AnyAchievementCollectable() override;
  void AfterHomeOpened() override;
  void AfterAutoSave() override;
  void Log(const std::string& line) override;
};

}  // namespace bw
