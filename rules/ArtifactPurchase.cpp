/*
 * Answers price, power and purchase questions for two artifact families. Small accessors send each
 * question to ArtifactFormulas or PortalArtifactFormulas, and the purchase code is written once on
 * top of them. A purchase reads the stored level, passes the unlock rules and the cap, pays, and
 * then raises the level.
 */
#include "rules/ArtifactPurchase.h"

#include "data/ArtifactFormulas.h"
#include "data/GameDataBase.h"
#include "data/MagicFormulas.h"
#include "data/PortalArtifactFormulas.h"
#include "rules/MagicPurchase.h"
#include "rules/WeaponPurchase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

using Farcount::BigDouble;
using A = ArtifactFormulas;
using PA = PortalArtifactFormulas;

namespace {
// In the accessors that branch on this, a family other than PortalArtifact gets the plain artifact
// tables, so callers need to rule out foreign families first, as BuyArtifactUpgrade does.
bool Portal(UpgradeType family) { return family == UpgradeType::PortalArtifact; }
}  // namespace

bool IsArtifactFamily(UpgradeType family) {
  return family == UpgradeType::Artifact || family == UpgradeType::PortalArtifact;
}

int32_t ArtifactCount(UpgradeType family) {
  if (family == UpgradeType::Artifact) return A::GetArtifactCount();
  if (family == UpgradeType::PortalArtifact) return PA::GetPortalArtifactCount();
  // Zero leaves no valid number for a family without artifacts.
  return 0;
}

int32_t ArtifactCap(UpgradeType family, int32_t n) {
  return Portal(family) ? PA::GetMaxPortalArtifactUpgradeLevel(n)
                        : A::GetMaxArtifactUpgradeLevel(n);
}

StatType ArtifactStat(UpgradeType family, int32_t n) {
  return Portal(family) ? PA::GetPortalArtifactUpgradeType(n) : A::GetArtifactUpgradeType(n);
}

MoneyType ArtifactCurrency(UpgradeType family, int32_t n) {
  return Portal(family) ? PA::GetPortalArtifactUpgradeCostType(n)
                        : A::GetArtifactUpgradeCostType(n);
}

BigDouble ArtifactPrice(UpgradeType family, int32_t n, int64_t level) {
  return Portal(family) ? PA::CalculatePortalArtifactUpgradeCost(n, level)
                        : A::CalculateArtifactUpgradeCostMoney2(n, level);
}

BigDouble ArtifactPower(UpgradeType family, int32_t n, int64_t level) {
  return Portal(family) ? PA::CalculatePortalArtifactPower(n, level)
                        : A::CalculateArtifactPower(n, level);
}

// Decided by the artifact's stat and not by its number, so the answer follows the formula tables
// when they change.
bool ArtifactDividesPrice(UpgradeType family, int32_t n) {
  const StatType s = ArtifactStat(family, n);
  if (Portal(family)) return s == StatType::PortalWeaponCostDiscount;
  return s == StatType::MagicCostDiscount || s == StatType::WeaponCostDiscount ||
         s == StatType::MagicExpDiscount;
}

std::string_view ArtifactInfoHintKey(UpgradeType family, int32_t n) {
  if (Portal(family)) return n == 5 ? LocKey("PortalHint-10") : std::string_view{};
  if (n == 13) return LocKey("ArtifactHint-13");
  if (n == 15) return LocKey("ArtifactHint-15");
  return {};
}

// One magic above Awakening_Level is enough; a magic exactly at that level does not count.
bool AnyMagicAwakened(UserInfoDataBase& profile) {
  for (int32_t m = 1; m <= MagicFormulas::GetMagicCount(); ++m)
    if (profile.GetUpgradeData(UpgradeType::Magic, m).level > Awakening_Level) return true;
  return false;
}

bool CanAffordArtifact(UserInfoDataBase& profile, UpgradeType family, int32_t n) {
  const int64_t level = profile.GetUpgradeData(family, n).level;
  if (level >= ArtifactCap(family, n)) return false;
  return profile.GetMoney(ArtifactCurrency(family, n)) >= ArtifactPrice(family, n, level);
}

Purchase BuyArtifactUpgrade(UserInfoDataBase& profile, UpgradeType family, int32_t n) {
  // Numbers run from 1 to the count; this is checked before the profile and the tables are read
  // with them.
  if (!IsArtifactFamily(family) || n < 1 || n > ArtifactCount(family))
    return {Outcome::Refused(), 0};
  const int64_t level = profile.GetUpgradeData(family, n).level;
  // Only plain artifacts 13 and 15 need an awakened magic. This refusal and the next carry a text
  // key, the others none.
  if (!Portal(family) && (n == 13 || n == 15) && !AnyMagicAwakened(profile))
    return {Outcome::Refused(LocKey("WeaponHint-4")), level};
  if (Portal(family) && n == 1 && !PortalWeaponsOpen(profile))
    return {Outcome::Refused(LocKey("WeaponHint-6")), level};
  if (level >= ArtifactCap(family, n)) return {Outcome::Refused(), level};
  // Paying is the last condition, so no refusal comes after money was taken.
  if (!profile.UseMoney(ArtifactCurrency(family, n), ArtifactPrice(family, n, level)))
    return {Outcome::Refused(), level};
  return {Outcome::Done(), profile.AddUpgradeLevel(family, n)};
}

}  // namespace bw::rules
