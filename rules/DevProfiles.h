#pragma once
// What the developer panel and `brambleway-tool profile` write straight into the records:
// currencies, cleared stages, made equipment, levels, and the late-game and mid-game profiles.
// Not part of normal play.
#include <cstdint>

#include "core/BigDouble.h"
#include "core/DateTime.h"
#include "data/GameDataBase.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

/// The records a developer action changes.
struct DevRecords {
  UserInfoDataBase& profile;
  UserBattleDataBase& battle;
  const GameDataBase& data;
};

/// The two prepared profiles.
enum class DevProfile { Full, Middle };

/// Adds `value` to every currency, then 9e300 more Money1.
void AddAllMoneys(UserInfoDataBase& profile, const BigDouble& value);
void RemoveAllMoneys(UserInfoDataBase& profile);
/// Every area and level: normal stages cleared to 50 (add) or 0.
void StageNormalAllClear(UserBattleDataBase& battle, bool add);
/// Every area and level: bosses cleared to 3 (add) or 0.
void StageBossAllClear(UserBattleDataBase& battle, bool add);
/// Every area and level: every piece of its set made (add), or none.
void AddAllEquipment(const DevRecords& r, bool add);
/// Every portal set: all pieces made when add and (full or set number <= 5), else none.
void AddAllPortalEquipment(const DevRecords& r, bool add, bool full);
void AddAchievements(UserInfoDataBase& profile, int64_t point);
/// Every magic's level and selected level.
void SetMagicLevel(UserInfoDataBase& profile, int64_t level);
void AddMagicExp(UserInfoDataBase& profile, const BigDouble& exp);
/// The equipped polymorph one up (right) or down, never below 1.
void ChangePolymorph(UserInfoDataBase& profile, bool right);
void AddStatLevel(UserInfoDataBase& profile, int64_t num);
/// Every boss key record: the next key time 179.5 minutes ago (keys due at once), or 5 seconds
/// from now.
void BossKeyTimeSetAdd(UserBattleDataBase& battle, const DateTime& now);
void BossKeyTimeSetReturn(UserBattleDataBase& battle, const DateTime& now);
/// The portal level one up or down (never below 1), its experience 0.
void AddPLevel(UserBattleDataBase& battle, bool add);
/// All normal stages, invasion, portal and boss rush progress, and VIP points.
void AllStageClear(const DevRecords& r);
void SetMissionComCount(UserInfoDataBase& profile, int32_t count);
void SetClearPortalStageNum(UserBattleDataBase& battle, int64_t stageNum);

/// The late-game (Full) or mid-game (Middle) profile. `fullMagicLevel` is the magic level the
/// full profile uses (the panel's magic level field); the middle one uses 110.
void ApplyDevProfile(const DevRecords& r, DevProfile kind, int64_t fullMagicLevel = 26);

}  // namespace bw::rules
