/*
 * Sells levels of the portal resource upgrades, each step paid in the same resource number from
 * every area. The levels are kept per upgrade, but the cap and the bonus look at their sum, so the
 * upgrades compete for one shared allowance.
 */
#include "rules/PortalResUpgrade.h"

#include "data/PortalCollectionFormulas.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

// Area 3 with k = 2 gives 302; the enum's values must keep this layout.
MoneyType PortalResMoney(int area, int k) { return static_cast<MoneyType>(area * 100 + k); }

Farcount::BigDouble PortalResUpgradePrice(int k) {
  return PortalCollectionFormulas::CalculatePortalResUpgradeCost(k);
}

int64_t PortalResTotalLevel(UserInfoDataBase& profile) {
  int64_t sum = 0;
  for (int k = 1; k <= Portal_Res_Upgrade_Count; ++k) {
    sum += profile.GetUpgradeData(UpgradeType::PortalRes, k).level;
  }
  return sum;
}

Farcount::BigDouble PortalResPower(int64_t total) {
  return PortalCollectionFormulas::GetPortalResUpgradePower(total);
}

// The cap is on the sum, so reaching it closes all five upgrades, whatever their single levels.
bool PortalResAtMax(UserInfoDataBase& profile) {
  return PortalResTotalLevel(profile) >= PortalCollectionFormulas::GetMaxPortalResUpgradeLevel();
}

Purchase BuyPortalResUpgrade(UserInfoDataBase& profile, int k) {
  if (k < 1 || k > Portal_Res_Upgrade_Count) return {Outcome::Refused(), 0};
  const int64_t level = profile.GetUpgradeData(UpgradeType::PortalRes, k).level;
  if (PortalResAtMax(profile)) return {Outcome::Refused(), level};
  const Farcount::BigDouble price = PortalResUpgradePrice(k);
  // Every area is checked before the loop below spends from one, since a shortage found halfway
  // would leave the earlier areas charged.
  for (int a = 1; a <= Portal_Res_Area_Count; ++a) {
    if (profile.GetMoney(PortalResMoney(a, k)) < price) return {Outcome::Refused(), level};
  }
  for (int a = 1; a <= Portal_Res_Area_Count; ++a) profile.UseMoney(PortalResMoney(a, k), price);
  return {Outcome::Done(), profile.AddUpgradeLevel(UpgradeType::PortalRes, k)};
}

}  // namespace bw::rules
