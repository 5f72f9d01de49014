/*
 * Prices, sells and equips staffs, swords and their portal counterparts, with all state kept in
 * the profile's upgrade levels and equip slots. Level 0 means an item is not made, so the first
 * purchase makes it and later ones strengthen it. BuyWeaponUpgrade checks the item, its cap, the
 * unlock order and the money before it changes anything. CanAffordWeapon shares its price function
 * but looks at money alone, so it can be true for an item that may not be bought yet.
 */
#include "rules/WeaponPurchase.h"

#include "data/GameDataBase.h"
#include "data/PortalWeaponFormulas.h"
#include "data/WeaponFormulas.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

using Farcount::BigDouble;
using W = WeaponFormulas;
using P = PortalWeaponFormulas;

namespace {

// A stat missing from the sheet reads as 0, which the price code takes as no discount.
BigDouble Stat(const StatSheet& stats, StatType s) {
  auto it = stats.find(s);
  return it == stats.end() ? BigDouble(0.0, 0) : it->second;
}

int64_t Level(UserInfoDataBase& profile, UpgradeType family, int32_t idx) {
  return profile.GetUpgradeData(family, idx).level;
}

bool IsStaffSlot(UpgradeType family) {
  return family == UpgradeType::Staff || family == UpgradeType::PortalStaff;
}

}  // namespace

bool IsWeaponFamily(UpgradeType family) {
  return family == UpgradeType::Staff || family == UpgradeType::Sword ||
         family == UpgradeType::PortalStaff || family == UpgradeType::PortalSword;
}

int32_t WeaponCount(UpgradeType family) {
  switch (family) {
    case UpgradeType::Staff:
    case UpgradeType::Sword:
      return W::GetWeaponCount();
    case UpgradeType::PortalStaff:
    case UpgradeType::PortalSword:
      return P::GetPortalWeaponCount(family);
    default:
      return 0;
  }
}

// Any type that is not a portal family gets the ordinary cap, so callers check IsWeaponFamily
// first, as BuyWeaponUpgrade does.
int32_t WeaponCap(UpgradeType family) {
  if (family == UpgradeType::PortalStaff || family == UpgradeType::PortalSword)
    return P::GetMaxPortalWeaponUpgradeLevel(family);
  return W::GetMaxWeaponUpgradeLevel();
}

StatType WeaponDiscountStat(UpgradeType family) {
  return family == UpgradeType::PortalStaff || family == UpgradeType::PortalSword
             ? StatType::PortalWeaponCostDiscount
             : StatType::WeaponCostDiscount;
}

WeaponPrice WeaponUpgradePrice(UpgradeType family, int32_t idx, int64_t level,
                               const StatSheet& stats) {
  WeaponPrice p;
  switch (family) {
    case UpgradeType::Staff:
      p.first = W::CalculateStaffUpgradeCostMoney1(idx, level);
      p.second = W::CalculateStaffUpgradeCostMoney2(idx, level);
      break;
    case UpgradeType::Sword:
      p.first = W::CalculateSwordUpgradeCostMoney1(idx, level);
      p.second = W::CalculateSwordUpgradeCostMoney2(idx, level);
      break;
    case UpgradeType::PortalStaff:
      p.first = P::CalculatePortalStaffUpgradeCostMoney1(idx, level);
      p.second = P::CalculatePortalStaffUpgradeCostMoney2(idx, level);
      break;
    case UpgradeType::PortalSword:
      // No level is passed, since a portal sword has a single level to buy.
      p.first = P::CalculatePortalSwordUpgradeCostMoney1(idx);
      p.secondCurrency = MoneyType::Money3;
      p.second = P::CalculatePortalSwordUpgradeCostMoney3(idx);
      break;
    default:
      p.first = BigDouble(0.0, 0);
      p.second = BigDouble(0.0, 0);
      return p;
  }
  const BigDouble discount = Stat(stats, WeaponDiscountStat(family));
  // The stat is a divisor, not a percentage: 1.25 turns 1000 into 800, and 1.5 turns it into 667
  // after rounding up. The test also keeps a missing stat from dividing by zero.
  if (discount > BigDouble(0.0, 0)) {
    p.first = BigDouble::Ceiling(p.first / discount);
    p.second = BigDouble::Ceiling(p.second / discount);
  }
  return p;
}

StatType WeaponPowerStat(UpgradeType family, int32_t idx) {
  switch (family) {
    case UpgradeType::Sword:
      return StatType::Mana;
    case UpgradeType::PortalStaff:
      return StatType::MagicPowerPer8;
    case UpgradeType::PortalSword:
      return P::GetPortalSwordStatType(idx);
    // Ordinary staffs take this branch too.
    default:
      return StatType::MagicPower;
  }
}

BigDouble WeaponPower(UpgradeType family, int32_t idx, int64_t level) {
  switch (family) {
    case UpgradeType::Staff:
      return W::CalculateStaffPower(idx, level);
    case UpgradeType::Sword:
      return W::CalculateSwordPower(idx, level);
    case UpgradeType::PortalStaff:
      return P::CalculatePortalStaffPower(idx, level);
    case UpgradeType::PortalSword:
      return P::CalculatePortalSwordPower(idx, level);
    default:
      return BigDouble(0.0, 0);
  }
}

bool WeaponPowerIsPercent(UpgradeType family) {
  return family == UpgradeType::PortalStaff || family == UpgradeType::PortalSword;
}

std::string_view WeaponUpgradeLabelKey(int64_t level) {
  return level > 0 ? LocKey("강화하기") : LocKey("제작하기");
}

bool CanAffordWeapon(UserInfoDataBase& profile, UpgradeType family, int32_t idx,
                     const StatSheet& stats) {
  const WeaponPrice p = WeaponUpgradePrice(family, idx, Level(profile, family, idx), stats);
  return profile.GetMoney(p.firstCurrency) >= p.first &&
         profile.GetMoney(p.secondCurrency) >= p.second;
}

// Looking at the last staff and sword is enough for items bought here, because BuyWeaponUpgrade
// requires each one before them to be at the cap.
bool PortalWeaponsOpen(UserInfoDataBase& profile) {
  const int32_t last = W::GetWeaponCount();
  const int64_t cap = W::GetMaxWeaponUpgradeLevel();
  return Level(profile, UpgradeType::Staff, last) >= cap &&
         Level(profile, UpgradeType::Sword, last) >= cap;
}

Purchase BuyWeaponUpgrade(UserInfoDataBase& profile, UpgradeType family, int32_t idx,
                          const StatSheet& stats) {
  // Comes before the level is read, so the profile is not asked about an item number that does not
  // exist.
  if (!IsWeaponFamily(family) || idx < 1 || idx > WeaponCount(family))
    return {Outcome::Refused(), 0};
  const int64_t level = Level(profile, family, idx);
  if (level >= WeaponCap(family)) return {Outcome::Refused(), level};
  const bool portal = family == UpgradeType::PortalStaff || family == UpgradeType::PortalSword;
  if (portal && !PortalWeaponsOpen(profile))
    return {Outcome::Refused(LocKey("WeaponHint-6")), level};
  // The first item of a family has none before it, so only later ones are held to the order.
  if (idx > 1) {
    const int64_t before = Level(profile, family, idx - 1);
    // Portal swords stop at level 1, so the one before only has to be made. The other families,
    // portal staffs included, are measured against the ordinary weapon cap.
    if (family == UpgradeType::PortalSword) {
      if (before <= 0) return {Outcome::Refused(LocKey("WeaponHint-5")), level};
    } else if (before < W::GetMaxWeaponUpgradeLevel()) {
      return {Outcome::Refused(LocKey("WeaponHint-2")), level};
    }
  }
  // Priced from the current level: level 0 gives the cost of making the item, level 3 that of
  // going from 3 to 4.
  const WeaponPrice p = WeaponUpgradePrice(family, idx, level, stats);
  // Both are checked before either is spent, so a refusal changes nothing.
  if (profile.GetMoney(p.firstCurrency) < p.first || profile.GetMoney(p.secondCurrency) < p.second)
    return {Outcome::Refused(), level};
  profile.UseMoney(p.firstCurrency, p.first);
  profile.UseMoney(p.secondCurrency, p.second);
  return {Outcome::Done(), profile.AddUpgradeLevel(family, idx)};
}

// Both parts must match, because staff 5 and portal staff 5 store the same index in the same slot.
bool IsWeaponEquipped(UserInfoDataBase& profile, UpgradeType family, int32_t idx) {
  if (IsStaffSlot(family))
    return profile.equipedStaffIdx == idx && profile.equipStaffType == family;
  return profile.equipedSwordIdx == idx && profile.equipSwordType == family;
}

// Needs only a made item, at any level from 1. It does not repeat the portal unlock check, which
// applies at purchase.
Outcome EquipWeapon(UserInfoDataBase& profile, UpgradeType family, int32_t idx) {
  if (!IsWeaponFamily(family) || idx < 1 || idx > WeaponCount(family)) return Outcome::Refused();
  if (Level(profile, family, idx) <= 0) return Outcome::Refused(LocKey("WeaponHint-3"));
  if (IsStaffSlot(family)) {
    // Index and family are written together; changing one alone would point the slot at a
    // different weapon, perhaps one not made.
    profile.equipedStaffIdx = idx;
    profile.equipStaffType = family;
  } else {
    profile.equipedSwordIdx = idx;
    profile.equipSwordType = family;
  }
  return Outcome::Done();
}

}  // namespace bw::rules
