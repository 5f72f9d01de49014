#pragma once
// What MainSystem asks of the screens and systems above it. The game supplies a host that
// reaches them; the default does nothing, so tests and tools run the main loop alone.
#include <string>

namespace bw {
namespace engine {
class GameObject;
}

/// The main controller's view of the rest of the game.
class IMainSystemHost {
 public:
  virtual ~IMainSystemHost() = default;
  /// Static data, then the saved records.
  virtual void LoadGameData() {}
  virtual void LoadUserData() {}
  virtual void VersionCheck() {}
  /// Replaces every label's text under `root` (inactive ones too) by its translation.
  virtual void LocalizeAll(engine::GameObject& root) { (void)root; }
  virtual void OpenHome() {}
  virtual void RefreshMoneys() {}
  /// The second start step: language and terms views for a new player, sign-in, save id.
  virtual void AfterHomeOpened() {}
  /// Saves every record and flushes the store.
  virtual void SaveAll() {}
  /// The autosave's extras: a silent cloud save when signed in, the daily mark re-check.
  virtual void AfterAutoSave() {}
  virtual void AddPlayTime(int seconds) { (void)seconds; }
  /// Whether the home screen's achievement mark is shown; shows it.
  virtual bool IsAchievementMarkShown() { return false; }
  virtual void ShowAchievementMark() {}
  /// Whether any achievement can be collected now.
  virtual bool AnyAchievementCollectable() { return false; }
  /// After a successful time fetch in the main scene.
  virtual void OnServerTimeUpdated() {}
  /// A failed time fetch in the main scene (network error only).
  virtual void OnServerTimeNetworkError() {}
  virtual void Log(const std::string& line) { (void)line; }
};

}  // namespace bw
