#pragma once
// The save upgrades between releases: each step, named by the release that brought it,
// corrects saved values, pays compensations or refills keys, and runs once per profile.
#include <span>
#include <string>
#include <vector>

#include "core/BigDouble.h"
#include "core/DateTime.h"
#include "core/Enums.h"
#include "data/StatSheet.h"

namespace bw {
class GameDataBase;
class UserInfoDataBase;
class UserBattleDataBase;
class VersionChecker;
}  // namespace bw

namespace bw::rules {

/// One compensation the player is shown (an item-reward popup): its title, what was paid and
/// the icon (the currency's, or the interface icon `uiIcon` when set).
struct Compensation {
  std::string title;
  MoneyType money = MoneyType::Money1;
  Farcount::BigDouble amount;
  bool outlined = false;
  std::string uiIcon;
  friend bool operator==(const Compensation&, const Compensation&) = default;
};

/// What the steps work on and what they leave for the screen.
struct VersionStepContext {
  UserInfoDataBase& profile;
  UserBattleDataBase& progress;
  VersionChecker& checker;
  /// The game data: the stat sheet's key bonuses and the portal set prices (null: none).
  const GameDataBase* data = nullptr;
  DateTime serverNow;  ///< the server clock
  DateTime deviceNow;  ///< the device's own UTC clock (two steps time keys by it)
  std::vector<Compensation> popups;
  int keyRefills = 0;  ///< how often all keys were refilled

  /// The stat sheet of the records now (empty without data).
  StatSheet Stats() const;
  /// Pays `amount` of `money` and queues its popup.
  void Pay(const std::string& title, MoneyType money, Farcount::BigDouble amount,
           bool outlined = false, std::string uiIcon = {});
  /// Refills every key, at most once per start.
  void AllKeyReset();
};

/// One step: the release string and what it does.
struct VersionStep {
  const char* version;
  void (*apply)(VersionStepContext&);
};

/// Every step, in the order they run.
std::span<const VersionStep> VersionSteps();

/// The whole check on the records: clears the per-start refill flag, runs every step not yet
/// applied (each marked before its body runs), then clears a wrong cheat flag of a player on
/// `bugUserIds` (400 Money4). True when the profile is flagged as hacked and must be wiped.
bool RunVersionCheck(VersionStepContext& context, std::span<const std::string> bugUserIds);

}  // namespace bw::rules
