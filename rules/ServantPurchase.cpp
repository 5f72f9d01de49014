/*
 * Sells servants in a fixed order and equips them. One number in the profile, servantUpgradeLevel,
 * records ownership: a value of 3 means servants 1 to 3 are owned. BuyServant checks the range,
 * the opening stage, the order and the funds before it pays and raises that number, and
 * EquipServant relies on it to decide whether a servant may be equipped.
 */
#include "rules/ServantPurchase.h"

#include "data/GameDataBase.h"
#include "data/ServantFormulas.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

int32_t ServantCount() { return ServantFormulas::GetServantCount(); }

bool ServantsOpen(UserBattleDataBase& progress) {
  return progress.GetClearStageData(AreaType::Snow, BattleModeType::Normal, StageLevelType::Level2)
             .clearStageNum >= Servant_Open_Stage;
}

bool IsServantOwned(const UserInfoDataBase& profile, int32_t n) {
  return n >= 1 && n <= profile.servantUpgradeLevel;
}

ServantPrice ServantUpgradePrice(int32_t n) {
  return {ServantFormulas::CalculateServantUpgradeCostMoney2(n),
          ServantFormulas::CalculateServantUpgradeCostMoney3(n)};
}

bool CanAffordServant(UserInfoDataBase& profile, int32_t n) {
  const ServantPrice p = ServantUpgradePrice(n);
  return profile.GetMoney(MoneyType::Money2) >= p.money2 &&
         profile.GetMoney(MoneyType::Money3) >= p.money3;
}

Outcome BuyServant(UserInfoDataBase& profile, UserBattleDataBase& progress, int32_t n) {
  if (n < 1 || n > ServantCount()) return Outcome::Refused();
  if (!ServantsOpen(progress)) return Outcome::Refused(LocKey("ServantHint-5"));
  const int32_t owned = profile.servantUpgradeLevel;
  // With 3 owned, servant 5 is refused because 3 + 1 < 5, while servant 4 passes.
  if (n > 1 && owned + 1 < n) return Outcome::Refused(LocKey("ServantHint-2"));
  if (owned >= n) return Outcome::Refused();
  // Both are checked before either is spent, so a refusal changes nothing.
  if (!CanAffordServant(profile, n)) return Outcome::Refused();
  const ServantPrice p = ServantUpgradePrice(n);
  profile.UseMoney(MoneyType::Money2, p.money2);
  profile.UseMoney(MoneyType::Money3, p.money3);
  // For n above 1 the checks leave n equal to owned + 1, so the level rises by one and skips no
  // servant.
  profile.servantUpgradeLevel = n;
  if (n == 1) profile.equipedServantIdx = 1;
  return Outcome::Done();
}

Outcome EquipServant(UserInfoDataBase& profile, int32_t n) {
  if (n < 1 || n > ServantCount()) return Outcome::Refused();
  if (!IsServantOwned(profile, n)) return Outcome::Refused(LocKey("ServantHint-3"));
  profile.equipedServantIdx = n;
  return Outcome::Done();
}

}  // namespace bw::rules
