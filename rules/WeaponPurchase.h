#pragma once
// Staffs, swords and their portal counterparts: two-currency prices divided by the family's
// discount stat, the order in which items may be made, and the equip slots a weapon shares
// with its portal counterpart (a portal staff replaces the equipped staff, and so on).
#include <cstdint>
#include <string_view>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "data/StatSheet.h"
#include "rules/Outcome.h"
#include "rules/StatPurchase.h"

namespace bw {
class UserInfoDataBase;
}

namespace bw::rules {

/// The price of one step: two amounts paid together.
struct WeaponPrice {
  MoneyType firstCurrency = MoneyType::Money1;
  Farcount::BigDouble first;
  MoneyType secondCurrency = MoneyType::Money2;
  Farcount::BigDouble second;
};

/// True for the four weapon families: Staff, Sword, PortalStaff and PortalSword.
bool IsWeaponFamily(UpgradeType family);
/// Items in the family (50, 50, 170, 102; 0 for any other type).
int32_t WeaponCount(UpgradeType family);
/// The last level (10, or 1 for portal swords).
int32_t WeaponCap(UpgradeType family);
/// The stat discounting the family's prices: WeaponCostDiscount or PortalWeaponCostDiscount.
StatType WeaponDiscountStat(UpgradeType family);
/// The step from `level` of item `idx`, each amount divided by the discount stat (rounded up)
/// when the stat is above 0. Portal swords cost Money1 and Money3 at any level.
WeaponPrice WeaponUpgradePrice(UpgradeType family, int32_t idx, int64_t level,
                               const StatSheet& stats);
/// The stat an item raises: MagicPower, Mana, MagicPowerPer8, or the portal sword's own.
StatType WeaponPowerStat(UpgradeType family, int32_t idx);
/// The bonus at `level`.
Farcount::BigDouble WeaponPower(UpgradeType family, int32_t idx, int64_t level);
/// True when the family's bonus reads as a percentage (the portal families).
bool WeaponPowerIsPercent(UpgradeType family);
/// The label key of the upgrade button: "제작하기" at level 0, "강화하기" after.
std::string_view WeaponUpgradeLabelKey(int64_t level);

/// Whether both currencies cover the step from the item's current level.
bool CanAffordWeapon(UserInfoDataBase& profile, UpgradeType family, int32_t idx,
                     const StatSheet& stats);
/// Buys one level. Refusals, in order: no such item or at the cap (silent); for the portal
/// families, staff 50 or sword 50 below level 10 ("WeaponHint-6"); the item before it below
/// level 10, or for portal swords not made ("WeaponHint-2", "WeaponHint-5"); a currency short
/// (silent, both checked before either is spent).
Purchase BuyWeaponUpgrade(UserInfoDataBase& profile, UpgradeType family, int32_t idx,
                          const StatSheet& stats);

/// Whether the item is the one equipped: its slot holds `idx` with this family.
bool IsWeaponEquipped(UserInfoDataBase& profile, UpgradeType family, int32_t idx);
/// Equips a made item in its slot (staffs and portal staffs share one, swords and portal
/// swords the other). Refused with "WeaponHint-3" when the item is not made.
Outcome EquipWeapon(UserInfoDataBase& profile, UpgradeType family, int32_t idx);

/// Whether staff 50 and sword 50 are both at level 10, which opens the portal families.
bool PortalWeaponsOpen(UserInfoDataBase& profile);

}  // namespace bw::rules
