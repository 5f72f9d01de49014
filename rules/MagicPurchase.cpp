/*
 * Prices single steps of a magic and buys them. The level before the step decides everything:
 * which currency pays, whether a discount applies and whether experience is asked as well.
 * BuyMagicUpgrade goes through its checks first, takes payment next and raises the level last, so
 * each early return leaves the profile as it was.
 */
#include "rules/MagicPurchase.h"

#include "data/GameDataBase.h"
#include "data/MagicFormulas.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

using Farcount::BigDouble;
using F = MagicFormulas;

namespace {

// The sheet is sparse: a stat it lacks reads as zero, which the callers take as no discount or no
// mana.
BigDouble Stat(const StatSheet& stats, StatType s) {
  auto it = stats.find(s);
  return it == stats.end() ? BigDouble(0.0, 0) : it->second;
}

int64_t MagicLevel(UserInfoDataBase& profile, int32_t idx) {
  return profile.GetUpgradeData(UpgradeType::Magic, idx).level;
}

}  // namespace

MoneyType MagicUpgradeCurrency(int64_t level) {
  return level == Awakening_Level ? MoneyType::Money3 : MoneyType::Money2;
}

// The discount is a divisor, not a percentage: a price of 1000 with a discount of 1.25 becomes
// 800. A zero stat skips the division.
BigDouble MagicUpgradePrice(int32_t idx, int64_t level, const StatSheet& stats) {
  BigDouble p = F::CalculateMagicUpgradeCost(idx, level);
  const BigDouble discount = Stat(stats, StatType::MagicCostDiscount);
  // Level 99 is the last discounted step; from 100 on the formula's price stands.
  if (level <= Awakening_Level - 1 && discount > BigDouble(0.0, 0)) {
    p = BigDouble::Ceiling(p / discount);
  }
  return p;
}

BigDouble MagicExpNeed(int64_t level, const StatSheet& stats) {
  BigDouble need = F::CalculateMagicExp(level);
  const BigDouble discount = Stat(stats, StatType::MagicExpDiscount);
  if (discount > BigDouble(0.0, 0)) need = BigDouble::Ceiling(need / discount);
  return need;
}

Purchase BuyMagicUpgrade(UserInfoDataBase& profile, int32_t n, const StatSheet& stats) {
  if (n < 1 || n > F::GetMagicCount()) return {Outcome::Refused(), 0};
  const int64_t level = MagicLevel(profile, n);
  if (level >= F::MaxMagicUpgradeLevel()) return {Outcome::Refused(), level};
  if (n > 1 && MagicLevel(profile, n - 1) <= 4)
    return {Outcome::Refused(LocKey("MagicIHint-2")), level};
  // Tests the level about to be reached, not the present one.
  if (F::CalculateMagicUpgradeMP(n, level + 1) > Stat(stats, StatType::TotalMana))
    return {Outcome::Refused(LocKey("MagicIHint-3")), level};
  const BigDouble price = MagicUpgradePrice(n, level, stats);
  // Level 100 belongs here too: the awakening asks no experience, and UseMoney answers whether the
  // single currency sufficed.
  if (level <= Awakening_Level) {
    if (!profile.UseMoney(MagicUpgradeCurrency(level), price)) return {Outcome::Refused(), level};
  } else {
    const BigDouble need = MagicExpNeed(level, stats);
    // Both are checked before either is spent, so a refusal changes nothing.
    if (profile.GetMoney(MoneyType::Money2) < price || profile.GetMagicExp(n) < need)
      return {Outcome::Refused(), level};
    profile.UseMoney(MoneyType::Money2, price);
    profile.UseMagicExp(n, need);
  }
  return {Outcome::Done(), profile.AddUpgradeLevel(UpgradeType::Magic, n)};
}

}  // namespace bw::rules
