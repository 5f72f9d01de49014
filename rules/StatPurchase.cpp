/*
 * Sells one stat level at a time: the current level is read from the profile, sets the price, and
 * rises only after UseMoney succeeds.
 */
#include "rules/StatPurchase.h"

#include "data/StatUpgradeFormulas.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

Farcount::BigDouble StatUpgradePrice(int n, int64_t level) {
  return StatUpgradeFormulas::CalculateNormalStatUpgradeCost(n, level);
}

Purchase BuyStatUpgrade(UserInfoDataBase& profile, int n) {
  if (n < 1 || n > Stat_Upgrade_Count) return {Outcome::Refused(), 0};
  const int64_t level = profile.GetUpgradeData(UpgradeType::Stat, n).level;
  // The cap is tested before the payment, so a maxed stat costs nothing.
  if (level >= StatUpgradeFormulas::MaxNormalStatUpgradeLevel(n))
    return {Outcome::Refused(), level};
  if (!profile.UseMoney(MoneyType::Money1, StatUpgradePrice(n, level)))
    return {Outcome::Refused(), level};
  return {Outcome::Done(), profile.AddUpgradeLevel(UpgradeType::Stat, n)};
}

}  // namespace bw::rules
