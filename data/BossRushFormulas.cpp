/*
 * Computes boss rush enemies and rewards from the stage number alone. Hit points grow with the
 * enemy level, while experience and money grow with the stage itself.
 */
#include "data/BossRushFormulas.h"

#include "data/FormulaMath.h"

namespace bw {

using namespace formula;

BigDouble BossRushFormulas::CalculateBossRushEnemyLevel(int64_t stageIdx) {
  return B(Mul64(75, stageIdx));
}

BigDouble BossRushFormulas::CalculateBossRushEnemyExp(int64_t stageIdx) {
  return Ceil(B(1) * Pow(B(1.1), MinusOne(stageIdx)));
}

BigDouble BossRushFormulas::CalculateBossRushStageEnemyHp(int64_t stageIdx,
                                                          MonsterGradeType monsterGradeType) {
  BigDouble level = CalculateBossRushEnemyLevel(stageIdx);
  BigDouble hp = Ceil(B(20) * Pow(B(1.3), level - B(1)));
  // Multiplied after rounding, so a boss has exactly 25 times the rounded value.
  if (monsterGradeType == MonsterGradeType::Boss) hp = hp * B(25);
  return hp;
}

BigDouble BossRushFormulas::CalculateBossRushStageMoney(BossRushType bossRushType,
                                                        int64_t stageIdx) {
  if (stageIdx <= 0) return B(0);
  switch (bossRushType) {
    case BossRushType::Money2:
      // The fixed value replaces the curve: stage 19 still follows it, stage 20 would give about
      // 1461920 and pays 1500000.
      if (stageIdx >= 20) return B(1500000);
      return Ceil(B(10000) * PowInt(B(1.3), stageIdx - 1));
    case BossRushType::Money3:
      if (stageIdx >= 25) return B(5000);
      return Ceil(B(500) * PowInt(B(1.1), stageIdx - 1));
  }
  return B(0);
}

}  // namespace bw
