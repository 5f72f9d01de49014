#pragma once
// The portal resource upgrade: five upgrades, one per resource number k; a step of upgrade k
// spends resource k of all six areas at once, and the sum of the five levels sets the portal
// magic-power bonus.
#include <cstdint>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "rules/StatPurchase.h"

namespace bw {
class UserInfoDataBase;
}

namespace bw::rules {

inline constexpr int Portal_Res_Upgrade_Count = 5;
inline constexpr int Portal_Res_Area_Count = 6;

/// Resource k of area a (a = 1 Forest to 6 Snow): MoneyType a × 100 + k.
MoneyType PortalResMoney(int area, int k);
/// The price in each area's resource k of one step of upgrade k.
Farcount::BigDouble PortalResUpgradePrice(int k);
/// The sum of the five levels.
int64_t PortalResTotalLevel(UserInfoDataBase& profile);
/// The bonus in percent the total `level` grants.
Farcount::BigDouble PortalResPower(int64_t total);
/// Whether the total has reached the cap.
bool PortalResAtMax(UserInfoDataBase& profile);
/// Raises upgrade k one level. Refused without a notice at the cap, for no such upgrade, or
/// when any area lacks the price; a refusal spends nothing.
Purchase BuyPortalResUpgrade(UserInfoDataBase& profile, int k);

}  // namespace bw::rules
