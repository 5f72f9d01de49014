/*
 * Gives callers a modifiable reference to a piece of battle progress, creating the piece when it
 * is missing. List entries are found by a linear search on their key fields and appended if
 * absent; the optional sub-records are filled with defaults on first access. A plain lookup can
 * therefore change what is saved later.
 */
#include "save/UserBattleDataBase.h"

namespace bw {

using ClearStageData = UserBattleDataBase::ClearStageData;
using DevildomStageData = UserBattleDataBase::DevildomStageData;

ClearStageData::BossClearData& ClearStageData::GetBossClearData(int64_t idx) {
  for (auto& boss : bossClearDatas) {
    if (boss.idx == idx) return boss;
  }
  // A new entry takes its area, mode and level from this stage. For example, the first call with
  // idx 7 appends a boss with 2 keys dated now, and a second call returns that same entry with
  // whatever keys remain.
  BossClearData boss;
  boss.areaType = areaType;
  boss.battleModeType = battleModeType;
  boss.stageLevelType = stageLevelType;
  boss.idx = idx;
  boss.keyCount = 2;
  boss.keyAddTime = ServerTime::UtcTime;
  boss.firstRewarded = 0;
  return bossClearDatas.Add(boss);
}

DevildomStageData::DevildomBossData& DevildomStageData::GetBossData(int64_t idx) {
  for (auto& boss : devildomInvasionBossData) {
    if (boss.idx == idx) return boss;
  }
  // The braces fill the fields in declaration order, so idx must stay first and the zero count
  // second.
  return devildomInvasionBossData.Add({idx, 0});
}

ClearStageData& UserBattleDataBase::GetClearStageData(AreaType areaType,
                                                      BattleModeType battleModeType,
                                                      StageLevelType stageLevelType) {
  for (auto& data : clearStageData) {
    // All three fields must match: the same area and level in another battle mode is a separate
    // entry.
    if (data.areaType == areaType && data.battleModeType == battleModeType &&
        data.stageLevelType == stageLevelType) {
      return data;
    }
  }
  ClearStageData data;
  data.battleModeType = battleModeType;
  data.areaType = areaType;
  data.stageLevelType = stageLevelType;
  return clearStageData.Add(std::move(data));
}

UserBattleDataBase::EquipmentData& UserBattleDataBase::GetEquipmentData(
    AreaType areaType, StageLevelType stageLevelType) {
  for (auto& data : equipmentDatas) {
    if (data.areaType == areaType && data.stageLevelType == stageLevelType) return data;
  }
  EquipmentData data;
  data.areaType = areaType;
  data.stageLevelType = stageLevelType;
  return equipmentDatas.Add(std::move(data));
}

UserBattleDataBase::PortalEquipmentData& UserBattleDataBase::GetPortalEquipmentData(
    int32_t setIdx) {
  // Going through the accessor ensures that the list exists before it is searched; the raw
  // optional may still be unset.
  auto& list = portalEquipmentsData();
  for (auto& data : list) {
    if (data.setIdx == setIdx) return data;
  }
  PortalEquipmentData data;
  data.setIdx = setIdx;
  return list.Add(std::move(data));
}

UserBattleDataBase::DevildomInvasionStageData& UserBattleDataBase::devildomInvasionStageData() {
  // Only an unset value is replaced, so existing progress survives repeated calls.
  if (!_devildomInvasionStageData) _devildomInvasionStageData = DevildomInvasionStageData{};
  return *_devildomInvasionStageData;
}

UserBattleDataBase::PortalStageData& UserBattleDataBase::portalNormalStageData() {
  if (!_portalStageData) _portalStageData = PortalStageData{};
  return *_portalStageData;
}

UserBattleDataBase::PortalBossStageData& UserBattleDataBase::portalBossStageData() {
  if (!_portalBossStageData) _portalBossStageData = PortalBossStageData{};  // 4 keys, next due now
  return *_portalBossStageData;
}

List<UserBattleDataBase::PortalEquipmentData>& UserBattleDataBase::portalEquipmentsData() {
  if (!_portalEquipmentsData) _portalEquipmentsData = List<PortalEquipmentData>{};
  return *_portalEquipmentsData;
}

UserBattleDataBase::BossRushStageData& UserBattleDataBase::bossRushStageDataM2() {
  if (!_bossRushStageDataM2) _bossRushStageDataM2 = BossRushStageData{};  // 2 keys, next due now
  return *_bossRushStageDataM2;
}

UserBattleDataBase::BossRushStageData& UserBattleDataBase::bossRushStageDataM3() {
  if (!_bossRushStageDataM3) _bossRushStageDataM3 = BossRushStageData{};
  return *_bossRushStageDataM3;
}

UserBattleDataBase::BossRushStageData& UserBattleDataBase::bossRushStageData(
    BossRushType bossRushType) {
  // Every type other than Money3 uses the M2 record, so a new type needing its own progress must
  // be handled here.
  return bossRushType == BossRushType::Money3 ? bossRushStageDataM3() : bossRushStageDataM2();
}

}  // namespace bw
