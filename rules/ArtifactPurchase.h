#pragma once
// Artifacts and portal artifacts: one stat each, one currency each, no discount. Artifacts 13
// and 15 wait for the first awakened magic; portal artifact 1 waits for staff 50 and sword 50
// at level 10.
#include <cstdint>
#include <string_view>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "rules/Outcome.h"
#include "rules/StatPurchase.h"

namespace bw {
class UserInfoDataBase;
}

namespace bw::rules {

/// True for Artifact and PortalArtifact.
bool IsArtifactFamily(UpgradeType family);
/// Rows in the family (15 or 10; 0 for any other type).
int32_t ArtifactCount(UpgradeType family);
int32_t ArtifactCap(UpgradeType family, int32_t n);
StatType ArtifactStat(UpgradeType family, int32_t n);
MoneyType ArtifactCurrency(UpgradeType family, int32_t n);
/// The price of the step from `level`, in ArtifactCurrency.
Farcount::BigDouble ArtifactPrice(UpgradeType family, int32_t n, int64_t level);
Farcount::BigDouble ArtifactPower(UpgradeType family, int32_t n, int64_t level);
/// True when the bonus divides a price ("(cost)/value" rather than "+value"): the cost and
/// experience discounts for artifacts, the portal weapon discount for portal artifacts.
bool ArtifactDividesPrice(UpgradeType family, int32_t n);
/// The key of the extra line of the info notice, or empty: "ArtifactHint-13",
/// "ArtifactHint-15", "PortalHint-10".
std::string_view ArtifactInfoHintKey(UpgradeType family, int32_t n);

/// Whether any magic is past level 100 (awakened).
bool AnyMagicAwakened(UserInfoDataBase& profile);
/// Whether the currency covers the step from the current level (false at the cap).
bool CanAffordArtifact(UserInfoDataBase& profile, UpgradeType family, int32_t n);
/// Buys one level. Refusals, in order: no such row (silent); artifacts 13 and 15 before any
/// magic is awakened ("WeaponHint-4"); portal artifact 1 before staff 50 and sword 50 are at
/// level 10 ("WeaponHint-6"); at the cap or the currency short (silent).
Purchase BuyArtifactUpgrade(UserInfoDataBase& profile, UpgradeType family, int32_t n);

}  // namespace bw::rules
