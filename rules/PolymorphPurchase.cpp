/*
 * Handles two families of forms whose ownership is stored differently: shop forms carry a flag
 * each, portal forms share one counter in the profile. Both are gained strictly in order, shop
 * forms for two currencies and portal forms for stage progress alone. The hero wears one form at a
 * time, saved as an index together with its family, since the same index exists in both.
 */
#include "rules/PolymorphPurchase.h"

#include "data/GameDataBase.h"
#include "data/PolymorphFormulas.h"
#include "data/PortalCollectionFormulas.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

using Farcount::BigDouble;

int32_t PolymorphCount() { return PolymorphFormulas::GetMaxPolymorphCount(); }

int32_t PortalPolymorphCount() { return PortalCollectionFormulas::GetMaxPortalPolymorphCount(); }

bool MineCleared(UserBattleDataBase& battle) {
  return battle.GetClearStageData(AreaType::Mine, BattleModeType::Normal, StageLevelType::Level1)
             .clearStageNum >= Polymorph_Gate_Stage;
}

bool OwnsPolymorph(UserInfoDataBase& profile, int32_t idx) {
  return profile.GetPolymorphData(idx).isGetted;
}

BigDouble PolymorphPrice2(int32_t idx) {
  return PolymorphFormulas::CalculatePolymorphLevelCost2(idx);
}

BigDouble PolymorphPrice3(int32_t idx) {
  return PolymorphFormulas::CalculatePolymorphLevelCost3(idx);
}

// Reads both balances without spending, so BuyPolymorph can refuse before it touches either
// currency.
bool CanAffordPolymorph(UserInfoDataBase& profile, int32_t idx) {
  return profile.GetMoney(MoneyType::Money2) >= PolymorphPrice2(idx) &&
         profile.GetMoney(MoneyType::Money3) >= PolymorphPrice3(idx);
}

// The order of the checks decides which notice shows: before the Mine is cleared, even an owned
// form answers with the Mine's notice.
Outcome BuyPolymorph(UserInfoDataBase& profile, UserBattleDataBase& battle, int32_t idx) {
  if (idx < 1 || idx > PolymorphCount()) return Outcome::Refused();
  if (!MineCleared(battle)) return Outcome::Refused(LocKey("PolymorphHint-6"));
  if (OwnsPolymorph(profile, idx)) return Outcome::Refused();
  // Form 1 has no predecessor, and asking for form 0 would leave the valid range.
  if (idx > 1 && !OwnsPolymorph(profile, idx - 1))
    return Outcome::Refused(LocKey("PolymorphHint-1"));
  if (!CanAffordPolymorph(profile, idx)) return Outcome::Refused();
  // CanAffordPolymorph has just covered both amounts, so the results of the two calls are not
  // looked at.
  profile.UseMoney(MoneyType::Money2, PolymorphPrice2(idx));
  profile.UseMoney(MoneyType::Money3, PolymorphPrice3(idx));
  profile.AddPolymorph(idx);
  return Outcome::Done();
}

// With the counter at 3, forms 1 to 3 are owned and form 4 is not; index 0 is never owned.
bool OwnsPortalPolymorph(UserInfoDataBase& profile, int32_t idx) {
  return idx >= 1 && idx <= profile.portalPolymorphLevel;
}

int64_t PortalPolymorphStage(int32_t idx) {
  return PortalCollectionFormulas::GetPortalPolymorphGetStage(idx);
}

int64_t PortalClearedStage(UserBattleDataBase& battle) {
  return battle.portalNormalStageData().clearStageNum;
}

// Answers without a notice what ObtainPortalPolymorph checks step by step; keep the two conditions
// in line when changing either.
bool CanObtainPortalPolymorph(UserInfoDataBase& profile, UserBattleDataBase& battle, int32_t idx) {
  return idx >= 1 && idx <= PortalPolymorphCount() && !OwnsPortalPolymorph(profile, idx) &&
         profile.portalPolymorphLevel >= idx - 1 &&
         PortalClearedStage(battle) >= PortalPolymorphStage(idx);
}

Outcome ObtainPortalPolymorph(UserInfoDataBase& profile, UserBattleDataBase& battle, int32_t idx) {
  if (idx < 1 || idx > PortalPolymorphCount()) return Outcome::Refused();
  if (idx <= profile.portalPolymorphLevel) return Outcome::Refused();
  // With the counter at 3, form 5 is refused here while form 4 goes on to the stage check.
  if (idx > 1 && profile.portalPolymorphLevel < idx - 1)
    return Outcome::Refused(LocKey("PolymorphHint-1"));
  if (PortalClearedStage(battle) < PortalPolymorphStage(idx)) return Outcome::Refused();
  // The counter may simply be set, because the checks above leave idx as the next form; a jump
  // would grant the forms between as well.
  profile.portalPolymorphLevel = idx;
  return Outcome::Done();
}

bool IsPolymorphEquipped(UserInfoDataBase& profile, UpgradeType family, int32_t idx) {
  return profile.equipedPolymorphIdx() == idx && profile.equipedPolymorphType == family;
}

// The family selects both the range and the ownership test; a family other than PortalPolymorph is
// handled, and stored, as Polymorph.
Outcome EquipPolymorph(UserInfoDataBase& profile, UpgradeType family, int32_t idx) {
  const bool portal = family == UpgradeType::PortalPolymorph;
  const int32_t count = portal ? PortalPolymorphCount() : PolymorphCount();
  if (idx < 1 || idx > count) return Outcome::Refused();
  const bool owned = portal ? OwnsPortalPolymorph(profile, idx) : OwnsPolymorph(profile, idx);
  if (!owned) return Outcome::Refused(LocKey("PolymorphHint-3"));
  profile.SetEquipedPolymorphIdx(idx);
  profile.equipedPolymorphType = portal ? UpgradeType::PortalPolymorph : UpgradeType::Polymorph;
  return Outcome::Done();
}

const char* PolymorphAttackClip(int32_t idx, UpgradeType family, int pick) {
  // These forms ignore the pick. Later shop forms and every portal form use it, and a pick other
  // than 1 or 2 falls to the third clip.
  if (family == UpgradeType::Polymorph && idx <= 19) return "Attack";
  switch (pick) {
    case 1:
      return "Attack1";
    case 2:
      return "Attack2";
    default:
      return "Attack3";
  }
}

}  // namespace bw::rules
