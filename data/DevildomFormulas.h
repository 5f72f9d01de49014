#pragma once
// Enemy levels, rewards and the magic-power bonus of the Devildom invasion.
#include <cstdint>

#include "core/BigDouble.h"
#include "core/Enums.h"

namespace bw {

/// The invasion's enemy level (150 upwards) and everything derived from it.
class DevildomFormulas {
 public:
  using BigDouble = Farcount::BigDouble;

  static int32_t GetInvasionStartLevel() { return 150; }
  /// Only the invasion proper grows: a wave stage adds 5 a stage, a boss 25 a stage and 75
  /// per earlier clear of that boss (`clearCount`). Cave and hell stay at 150.
  static BigDouble CalculateDevildomEnemyLevel(BattleSystemType devildomModeType,
                                               BattleModeType battleModeType, int64_t stageIdx,
                                               int64_t clearCount);
  static BigDouble CalculateDevildomEnemyExp(BattleSystemType devildomModeType,
                                             BattleModeType battleModeType, int64_t stageIdx,
                                             int64_t clearCount);
  static BigDouble CalculateDevildomStageEnemyHp(BattleSystemType devildomModeType,
                                                 BattleModeType battleModeType, int64_t stageIdx,
                                                 int64_t clearCount,
                                                 MonsterGradeType monsterGradeType);
  static BigDouble CalculateDevildomStageMoney1(BattleSystemType devildomModeType,
                                                BattleModeType battleModeType, int64_t stageIdx,
                                                int64_t clearCount);
  static BigDouble CalculateDevildomStageMoney2(BattleSystemType devildomModeType,
                                                BattleModeType battleModeType, int64_t stageIdx,
                                                int64_t clearCount);
  static BigDouble CalculateDevildomStageMoney3(BattleSystemType devildomModeType,
                                                BattleModeType battleModeType, int64_t stageIdx,
                                                int64_t clearCount);
  /// Magic-power percentage granted by invasion progress. For a wave stage `stageIdx` is the
  /// highest cleared wave stage; for a boss, `clearCount` is how often it was beaten.
  static BigDouble CalculateInvasionBonusPower(BattleModeType battleModeType, int64_t stageIdx,
                                               int64_t clearCount);
};

}  // namespace bw
