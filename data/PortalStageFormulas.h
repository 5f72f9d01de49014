#pragma once
// Enemy levels and rewards of portal stages, and the hero's portal level.
#include <cstdint>

#include "core/BigDouble.h"
#include "core/Enums.h"

namespace bw {

/// Portal stages (enemy level 901 upwards) and the portal level of the hero (`plevel`).
class PortalStageFormulas {
 public:
  using BigDouble = Farcount::BigDouble;

  /// 901 + (stage - 1) for a normal stage, 901 + (50 x stage - 50) for a boss stage.
  static BigDouble CalculatePortalEnemyLevel(BattleModeType battleModeType, int64_t stageIdx);
  /// The dimension power the stage expects.
  static BigDouble CalculatePortalAppropriateAntiDPower(BattleModeType battleModeType,
                                                        int64_t stageIdx);
  /// Factor on the mana cost of every magic in a portal battle; `dpower` is the hero's
  /// `TotalDimensionPower`. 1 when it reaches the expected power, else shortfall^0.4.
  static BigDouble CalculatePortalAntiDPowerMinus(BigDouble dpower, BattleModeType battleModeType,
                                                  int64_t stageIdx);
  static BigDouble CalculatePortalEnemyExp(BattleModeType battleModeType, int64_t stageIdx);
  static BigDouble CalculatePortalStageEnemyHp(BattleModeType battleModeType, int64_t stageIdx,
                                               MonsterGradeType monsterGradeType);
  static BigDouble CalculatePortalStageMoney1(BattleModeType battleModeType, int64_t stageIdx);
  static BigDouble CalculatePortalStageMoney2(BattleModeType battleModeType, int64_t stageIdx);
  static BigDouble CalculatePortalBossStageMoney3(BattleModeType battleModeType, int64_t stageIdx);
  static BigDouble CalculatePortalBossStageMoney4(BattleModeType battleModeType, int64_t stageIdx);
  /// Money2 paid on the first clear of a portal boss; the mode is not used.
  static BigDouble CalculatePortalBossFirstClearStageMoney2(BattleModeType battleModeType,
                                                            int64_t stageIdx);

  /// Portal experience needed to leave portal level `level`.
  static BigDouble CalculatePLevelMaxExp(int64_t level);
  static BigDouble CalculatePLevelDimensionPower(int64_t level);
  static BigDouble CalculatePLevelBonusMagicPower(int64_t level);
};

}  // namespace bw
