#pragma once
// Battle progress: cleared stages, boss keys, crafted equipment, invasion, portal and boss
// rush progress, the portal level and the portal and boss rush options.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/BigDouble.h"
#include "core/DateTime.h"
#include "core/Dictionary.h"
#include "core/Enums.h"
#include "core/List.h"
#include "core/ServerTime.h"
#include "core/Singletons.h"
#include "save/ProgressMixins.h"

namespace bw {

/// The saved battle progress (store key "UserBattleDataBase"). Lookups create missing
/// entries with start values; references they return stay valid while the record lives.
/// Key times are server-clock instants; the screens own the key caps.
class UserBattleDataBase : public UserDataBase<UserBattleDataBase> {
 public:
  static constexpr std::string_view Type_Name = "UserBattleDataBase";

  /// Adventure progress of one (area, mode, level).
  struct ClearStageData : StageProgress<ClearStageData> {
    /// One boss of a boss-mode progress entry, with its own keys (a key every 30 minutes).
    struct BossClearData : KeyTimer<BossClearData> {
      static constexpr int64_t Key_Interval_Seconds = 30 * 60;
      AreaType areaType{};
      BattleModeType battleModeType{};
      StageLevelType stageLevelType{};
      int64_t idx = 0;  // boss number
      int32_t keyCount = 2;
      DateTime keyAddTime = ServerTime::UtcTime;  // when the next key is due
      int32_t firstRewarded = 0;  // 0 not beaten, 1 first-clear reward waiting, 2 claimed
      friend bool operator==(const BossClearData&, const BossClearData&) = default;
    };

    BattleModeType battleModeType{};
    AreaType areaType{};
    StageLevelType stageLevelType{};
    int64_t clearStageNum = 0;  // stages (or bosses) cleared
    List<BossClearData> bossClearDatas;

    /// The boss entry; a missing one starts with 2 keys, the next due now.
    BossClearData& GetBossClearData(int64_t idx);
    friend bool operator==(const ClearStageData&, const ClearStageData&) = default;
  };

  /// Crafted adventure equipment of one (area, level).
  struct EquipmentData : MadeList<EquipmentData> {
    AreaType areaType{};
    StageLevelType stageLevelType{};
    List<int32_t> makedList;
    friend bool operator==(const EquipmentData&, const EquipmentData&) = default;
  };

  /// Devildom invasion progress without keys.
  struct DevildomStageData {
    /// One invasion boss and how often it was beaten.
    struct DevildomBossData {
      int64_t idx = 0;
      int64_t clearCount = 0;
      friend bool operator==(const DevildomBossData&, const DevildomBossData&) = default;
    };

    int64_t clearStageNum = 0;   // highest wave stage cleared
    int64_t selectStageNum = 1;  // stage chosen for the next run
    List<DevildomBossData> devildomInvasionBossData;

    bool IsFirstClearStage(int64_t stageNum) const { return stageNum > clearStageNum; }
    /// Raises the cleared stage; never lowers it.
    void SetClearStage(int64_t stageNum) {
      if (stageNum > clearStageNum) clearStageNum = stageNum;
    }
    DevildomBossData& GetBossData(int64_t idx);
    friend bool operator==(const DevildomStageData&, const DevildomStageData&) = default;
  };

  /// Devildom invasion progress with its keys (a key every 30 minutes). Stored with its own
  /// fields first, then the inherited ones.
  struct DevildomInvasionStageData : DevildomStageData, KeyTimer<DevildomInvasionStageData> {
    static constexpr int64_t Key_Interval_Seconds = 30 * 60;
    int32_t keyCount = 4;
    DateTime keyAddTime = DateTime::MinValue();  // long past: the screen tops keys up at once
    friend bool operator==(const DevildomInvasionStageData&,
                           const DevildomInvasionStageData&) = default;
  };

  /// Portal normal-stage progress.
  struct PortalStageData : StageProgress<PortalStageData> {
    int64_t clearStageNum = 0;
    int64_t selectStageNum = 1;
    friend bool operator==(const PortalStageData&, const PortalStageData&) = default;
  };

  /// Portal boss-stage progress with its keys (a key every 4 hours). Stored with its own
  /// fields first, then the inherited ones.
  struct PortalBossStageData : PortalStageData, KeyTimer<PortalBossStageData> {
    static constexpr int64_t Key_Interval_Seconds = 4 * 60 * 60;
    int32_t keyCount = 4;
    DateTime keyAddTime = ServerTime::UtcTime;
    int32_t firstRewarded = 0;  // boss stages whose first-clear reward was claimed, in order
    friend bool operator==(const PortalBossStageData&, const PortalBossStageData&) = default;
  };

  /// Crafted portal equipment of one set.
  struct PortalEquipmentData : MadeList<PortalEquipmentData> {
    int32_t setIdx = 0;
    List<int32_t> makedList;
    friend bool operator==(const PortalEquipmentData&, const PortalEquipmentData&) = default;
  };

  /// One boss rush: highest stage reached and its keys (a key every 8 hours).
  struct BossRushStageData : KeyTimer<BossRushStageData> {
    static constexpr int64_t Key_Interval_Seconds = 8 * 60 * 60;
    int64_t clearStageNum = 0;
    int32_t keyCount = 2;
    DateTime keyAddTime = ServerTime::UtcTime;
    /// Raises the highest stage reached; never lowers it.
    void SetFirstClearStage(int64_t stageNum) {
      if (stageNum > clearStageNum) clearStageNum = stageNum;
    }
    friend bool operator==(const BossRushStageData&, const BossRushStageData&) = default;
  };

  // Stored fields, in stored member order. Fields starting with '_' may be absent (null) in
  // older saves; read them through the properties below.
  List<ClearStageData> clearStageData;
  List<EquipmentData> equipmentDatas;
  std::optional<DevildomInvasionStageData> _devildomInvasionStageData;
  std::optional<PortalStageData> _portalStageData = PortalStageData{};
  std::optional<PortalBossStageData> _portalBossStageData = PortalBossStageData{};
  std::optional<List<PortalEquipmentData>> _portalEquipmentsData = List<PortalEquipmentData>{};
  int64_t plevel = 1;  // portal level
  Farcount::BigDouble plevelExp = Farcount::BigDouble(0.0, 0);
  bool pAutoRetry = false;
  bool pLimitStage = false;
  bool pAutoPotion = false;
  bool pFastSpeed = false;
  bool bRushAutoPotion = false;
  bool bRushFastSpeed = false;
  std::optional<BossRushStageData> _bossRushStageDataM2 = BossRushStageData{};
  std::optional<BossRushStageData> _bossRushStageDataM3 = BossRushStageData{};

  friend bool operator==(const UserBattleDataBase&, const UserBattleDataBase&) = default;

  // Lookups: the first matching entry, appended with start values when missing.
  ClearStageData& GetClearStageData(AreaType areaType, BattleModeType battleModeType,
                                    StageLevelType stageLevelType);
  EquipmentData& GetEquipmentData(AreaType areaType, StageLevelType stageLevelType);
  PortalEquipmentData& GetPortalEquipmentData(int32_t setIdx);

  // Properties over the nullable fields: an absent one is created with its start values.
  DevildomInvasionStageData& devildomInvasionStageData();
  PortalStageData& portalNormalStageData();
  PortalBossStageData& portalBossStageData();
  List<PortalEquipmentData>& portalEquipmentsData();
  BossRushStageData& bossRushStageDataM2();
  BossRushStageData& bossRushStageDataM3();
  /// The boss rush of the given kind (Money2 or Money3).
  BossRushStageData& bossRushStageData(BossRushType bossRushType);
};

}  // namespace bw
