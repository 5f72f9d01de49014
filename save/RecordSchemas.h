#pragma once
// The stored layout of the three saved records and their nested records (class names,
// member names and order), used to read and write them (see docs/save-format.md).
#include "core/nrbf/ClassDesc.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "save/VersionChecker.h"

namespace bw::nrbf {

#define BW_DECLARE_SCHEMA(Type)          \
  template <>                            \
  struct Schema<Type> {                  \
    static const ClassDesc<Type>& Get(); \
  }

BW_DECLARE_SCHEMA(UserInfoDataBase);
BW_DECLARE_SCHEMA(UserInfoDataBase::UpgradeLevelData);
BW_DECLARE_SCHEMA(UserInfoDataBase::AchievementData);
BW_DECLARE_SCHEMA(UserInfoDataBase::PolymorphData);
BW_DECLARE_SCHEMA(UserInfoDataBase::BookData);

BW_DECLARE_SCHEMA(UserBattleDataBase);
BW_DECLARE_SCHEMA(UserBattleDataBase::ClearStageData);
BW_DECLARE_SCHEMA(UserBattleDataBase::ClearStageData::BossClearData);
BW_DECLARE_SCHEMA(UserBattleDataBase::EquipmentData);
BW_DECLARE_SCHEMA(UserBattleDataBase::DevildomStageData);
BW_DECLARE_SCHEMA(UserBattleDataBase::DevildomStageData::DevildomBossData);
BW_DECLARE_SCHEMA(UserBattleDataBase::DevildomInvasionStageData);
BW_DECLARE_SCHEMA(UserBattleDataBase::PortalStageData);
BW_DECLARE_SCHEMA(UserBattleDataBase::PortalBossStageData);
BW_DECLARE_SCHEMA(UserBattleDataBase::PortalEquipmentData);
BW_DECLARE_SCHEMA(UserBattleDataBase::BossRushStageData);

BW_DECLARE_SCHEMA(VersionChecker);

#undef BW_DECLARE_SCHEMA

}  // namespace bw::nrbf
