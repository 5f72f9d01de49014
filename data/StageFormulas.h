#pragma once
// Adventure stages, the hero's level and the fixed limits of the stage modes.
#include <cstdint>

#include "core/BigDouble.h"
#include "core/Enums.h"

namespace bw {

/// Fixed limits, the hero's level values and the enemy levels and rewards of adventure stages.
class StageFormulas {
 public:
  using BigDouble = Farcount::BigDouble;

  // Fixed limits.
  static int32_t GetMaxPlayerLevel() { return 500; }
  static int32_t GetLastNormalStageNum() { return 50; }
  static int32_t GetLastBossStageNum() { return 3; }
  static int32_t GetMaxBossKeyCount() { return 2; }
  static int32_t GetDevildomInvasionKeyCount() { return 4; }
  static int32_t GetDevildomInvasionLastBossStageNum() { return 3; }
  static int32_t GetMaxPLevel() { return 10000; }
  static int32_t GetPortalBossKeyCount() { return 4; }
  static int32_t GetBossRushKeyCount() { return 2; }
  /// 20 stages for the Money2 rush, 25 for every other rush.
  static int32_t GetBossRushMaxStage(BossRushType bossRushType);

  // The hero's level.
  /// Experience needed to leave `level`.
  static BigDouble CalculatePlayerMaxExp(int64_t level);
  static BigDouble CalculatePlayerLevelMagicPower(int64_t level);
  static BigDouble CalculatePlayerLevelMp(int64_t level);
  static BigDouble CalculatePlayerLevelCriticalChance(int64_t level);
  static BigDouble CalculatePlayerLevelCriticalPower(int64_t level);
  static BigDouble CalculatePlayerLevelMpRegen(int64_t level);
  static BigDouble GetManaPotionMpRegen();
  static BigDouble GetBaseSuperCriticalChance();
  static BigDouble GetBaseSuperCriticalPower();

  // Adventure stages.
  /// Stage level: stage number (21 x number for a boss) + 50 per area + 300 per difficulty.
  static int64_t GetEnemyLevel(BattleModeType battleModeType, AreaType areaType,
                               StageLevelType stageLevelType, int64_t stageNum);
  static BigDouble CalculateEnemyExp(BattleModeType battleModeType, AreaType areaType,
                                     StageLevelType stageLevelType, int64_t stageIdx);
  static BigDouble CalculateStageEnemyHp(BattleModeType battleModeType,
                                         MonsterGradeType monsterGradeType, AreaType areaType,
                                         StageLevelType stageLevelType, int64_t stageIdx);
  static BigDouble CalculateStageMoney1(BattleModeType battleModeType, AreaType areaType,
                                        StageLevelType stageLevelType, int64_t stageIdx);
  static BigDouble CalculateStageMoney2(BattleModeType battleModeType, AreaType areaType,
                                        StageLevelType stageLevelType, int64_t stageIdx);
  static BigDouble CalculateStageMoney3(BattleModeType battleModeType, AreaType areaType,
                                        StageLevelType stageLevelType, int64_t stageIdx);
  /// Money2 paid on the first clear of an adventure boss; the mode is not used.
  static BigDouble CalculateBossFirstClearMoney2(BattleModeType battleModeType, AreaType areaType,
                                                 StageLevelType stageLevelType, int64_t stageIdx);
};

}  // namespace bw
