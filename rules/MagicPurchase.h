#pragma once
// Magic upgrades: Money2 up to level 100 (with the cost discount), the awakening from 100
// paid in Money3, then Money2 and the magic's own experience up to the last level. A magic
// after the first waits for the one before it to pass level 4, and the next level's mana
// cost must fit in the hero's total mana.
#include <cstdint>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "data/StatSheet.h"
#include "rules/Outcome.h"
#include "rules/StatPurchase.h"

namespace bw {
class UserInfoDataBase;
}

namespace bw::rules {

/// The last level reached without awakening; the step from it is the awakening.
inline constexpr int64_t Awakening_Level = 100;

/// The currency of the step from `level`: Money3 for the awakening, else Money2.
MoneyType MagicUpgradeCurrency(int64_t level);
/// The price of the step from `level` of magic `idx`; below the awakening the sheet's
/// `MagicCostDiscount` divides it, rounding up.
Farcount::BigDouble MagicUpgradePrice(int32_t idx, int64_t level, const StatSheet& stats);
/// The magic experience the step from awakened `level` needs, divided by the sheet's
/// `MagicExpDiscount` (rounding up).
Farcount::BigDouble MagicExpNeed(int64_t level, const StatSheet& stats);

/// Buys one level of magic `n` with the stats of `stats`. Refusals, in order: no such magic
/// or the last level (silent); the magic before it at level 4 or less ("MagicIHint-2"); the
/// next level's mana cost above `TotalMana` ("MagicIHint-3"); the currency, or after the
/// awakening the currency or the experience, short (silent: both are checked before either
/// is spent). A refusal changes nothing.
Purchase BuyMagicUpgrade(UserInfoDataBase& profile, int32_t n, const StatSheet& stats);

}  // namespace bw::rules
