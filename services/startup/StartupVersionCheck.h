#pragma once
// The save upgrade as the main scene's late start runs it: the steps on the loaded records,
// their compensation popups one after another, the wipe of a profile flagged as hacked, and
// the save of every record.
#include <functional>
#include <span>
#include <string>

namespace bw {

/// What the start-up check needs from the game around it.
struct StartupVersionCheckHooks {
  /// Player ids whose anti-cheat flag was set in error (a setting).
  std::span<const std::string> bugUserIds;
  /// After a wipe: a cloud save when signed in (returns false when not signed in).
  std::function<bool()> cloudSaveFresh;
  /// After a wipe without a cloud save: load the title scene again.
  std::function<void()> reloadTitle;
  std::function<void(const std::string&)> log;
};

/// Runs the check on the loaded records (VersionChecker::VersionCheck of the game). Returns
/// the number of compensation popups queued.
int RunStartupVersionCheck(const StartupVersionCheckHooks& hooks);

}  // namespace bw
