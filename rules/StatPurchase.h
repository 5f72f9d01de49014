#pragma once
// Stat upgrades 1 to 4 (magic power, mana, critical chance, critical power), bought one
// level at a time with Money1 up to each upgrade's cap.
#include <cstdint>

#include "core/BigDouble.h"
#include "rules/Outcome.h"

namespace bw {
class UserInfoDataBase;
}

namespace bw::rules {

/// The number of stat upgrades.
inline constexpr int Stat_Upgrade_Count = 4;

/// A purchase's answer: done or refused, and the level reached when done.
struct Purchase {
  Outcome outcome;
  int64_t newLevel = 0;
};

/// The Money1 price of the step from `level` of stat upgrade `n`.
Farcount::BigDouble StatUpgradePrice(int n, int64_t level);
/// Buys one level of stat upgrade `n`. Refused without a notice when there is no such
/// upgrade, it is at its cap, or Money1 is short; a refusal spends nothing.
Purchase BuyStatUpgrade(UserInfoDataBase& profile, int n);

}  // namespace bw::rules
