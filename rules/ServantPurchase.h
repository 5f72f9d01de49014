#pragma once
// The 42 servants: bought in order with Money2 and Money3 once Snow level 2 is cleared to
// stage 50; the first one bought is equipped at once; an owned servant can be equipped.
#include <cstdint>

#include "core/BigDouble.h"
#include "rules/Outcome.h"

namespace bw {
class UserInfoDataBase;
class UserBattleDataBase;
}  // namespace bw

namespace bw::rules {

/// Servants in the game (42).
int32_t ServantCount();
/// The normal stage of Snow level 2 that opens the servants.
inline constexpr int64_t Servant_Open_Stage = 50;
/// Whether Snow level 2 is cleared to stage 50.
bool ServantsOpen(UserBattleDataBase& progress);
/// Whether servant `n` is owned: the profile's servant level is at least n.
bool IsServantOwned(const UserInfoDataBase& profile, int32_t n);

/// The price of servant `n`: both amounts are paid together.
struct ServantPrice {
  Farcount::BigDouble money2;
  Farcount::BigDouble money3;
};
ServantPrice ServantUpgradePrice(int32_t n);
bool CanAffordServant(UserInfoDataBase& profile, int32_t n);

/// Buys servant `n`. Refusals, in order: no such servant (silent); Snow level 2 not cleared
/// to 50 ("ServantHint-5"); the servant before it not owned ("ServantHint-2"); already owned
/// (silent); Money2 or Money3 short (silent). Buying servant 1 also equips it.
Outcome BuyServant(UserInfoDataBase& profile, UserBattleDataBase& progress, int32_t n);
/// Equips an owned servant; refused with "ServantHint-3" when it is not owned.
Outcome EquipServant(UserInfoDataBase& profile, int32_t n);

}  // namespace bw::rules
