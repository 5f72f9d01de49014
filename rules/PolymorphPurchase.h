#pragma once
// Polymorph forms: the 35 forms bought in order with Money2 and Money3 behind the Mine gate,
// the 32 portal forms granted for reaching portal stages, and which form the hero wears.
#include <cstdint>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "rules/Outcome.h"

namespace bw {
class UserInfoDataBase;
class UserBattleDataBase;
}  // namespace bw

namespace bw::rules {

/// Forms of the shop and the gacha (35) and portal forms (32).
int32_t PolymorphCount();
int32_t PortalPolymorphCount();
/// Stages of the Mine's first level that open the forms and the gacha.
inline constexpr int64_t Polymorph_Gate_Stage = 50;
/// Whether the Mine's first level is cleared to stage 50.
bool MineCleared(UserBattleDataBase& battle);

/// Whether form `idx` is owned.
bool OwnsPolymorph(UserInfoDataBase& profile, int32_t idx);
/// The Money2 and Money3 prices of form `idx`.
Farcount::BigDouble PolymorphPrice2(int32_t idx);
Farcount::BigDouble PolymorphPrice3(int32_t idx);
/// Whether both currencies cover form `idx`.
bool CanAffordPolymorph(UserInfoDataBase& profile, int32_t idx);
/// Buys form `idx`. Refusals, in order: no such form (silent); Mine not cleared
/// ("PolymorphHint-6"); already owned (silent); the form before it not owned
/// ("PolymorphHint-1"); a currency short (silent, both checked before either is spent).
Outcome BuyPolymorph(UserInfoDataBase& profile, UserBattleDataBase& battle, int32_t idx);

/// Whether portal form `idx` is owned (forms 1 to portalPolymorphLevel are).
bool OwnsPortalPolymorph(UserInfoDataBase& profile, int32_t idx);
/// The portal stage to clear for portal form `idx`.
int64_t PortalPolymorphStage(int32_t idx);
/// The portal's highest cleared normal stage.
int64_t PortalClearedStage(UserBattleDataBase& battle);
/// Whether the portal form can be obtained now: the one after the owned ones, its stage cleared.
bool CanObtainPortalPolymorph(UserInfoDataBase& profile, UserBattleDataBase& battle, int32_t idx);
/// Obtains portal form `idx` (no currency). Refusals, in order: no such form or already owned
/// (silent); the form before it not owned ("PolymorphHint-1"); its stage not cleared (silent).
Outcome ObtainPortalPolymorph(UserInfoDataBase& profile, UserBattleDataBase& battle, int32_t idx);

/// Whether the hero wears form `idx` of `family` (Polymorph or PortalPolymorph).
bool IsPolymorphEquipped(UserInfoDataBase& profile, UpgradeType family, int32_t idx);
/// Puts on an owned form; refused with "PolymorphHint-3" when it is not owned.
Outcome EquipPolymorph(UserInfoDataBase& profile, UpgradeType family, int32_t idx);

/// The attack animation a form plays: "Attack" for forms 1 to 19 of the shop, else one of
/// "Attack1" to "Attack3" chosen by `pick` (1 to 3).
const char* PolymorphAttackClip(int32_t idx, UpgradeType family, int pick);

}  // namespace bw::rules
