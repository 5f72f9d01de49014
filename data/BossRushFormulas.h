#pragma once
// Enemy levels and rewards of the two boss rushes.
#include <cstdint>

#include "core/BigDouble.h"
#include "core/Enums.h"

namespace bw {

/// Boss rush stages: enemy level 75 a stage, and the Money2 or Money3 reward of each stage.
class BossRushFormulas {
 public:
  using BigDouble = Farcount::BigDouble;

  static BigDouble CalculateBossRushEnemyLevel(int64_t stageIdx);
  static BigDouble CalculateBossRushEnemyExp(int64_t stageIdx);
  static BigDouble CalculateBossRushStageEnemyHp(int64_t stageIdx,
                                                 MonsterGradeType monsterGradeType);
  /// Growth per stage with a cap at the rush's last stage (1500000 Money2, 5000 Money3).
  static BigDouble CalculateBossRushStageMoney(BossRushType bossRushType, int64_t stageIdx);
};

}  // namespace bw
