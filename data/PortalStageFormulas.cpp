/*
 * Derives portal stage values from one enemy level, which CalculatePortalEnemyLevel computes from
 * mode and stage. Expected dimension power, experience, health and most money rewards build on
 * that level, so changing its start at 901 shifts them all. The first-clear reward uses the stage
 * number directly. The plevel methods at the end stand apart and depend only on the hero's portal
 * level.
 */
#include "data/PortalStageFormulas.h"

#include "data/FormulaMath.h"

namespace bw {

using namespace formula;

// One boss stage is worth 50 normal ones: boss stage 2 is level 951, the same as normal stage 51.
BigDouble PortalStageFormulas::CalculatePortalEnemyLevel(BattleModeType battleModeType,
                                                         int64_t stageIdx) {
  BigDouble level = B(901);
  switch (battleModeType) {
    case BattleModeType::Normal:
      return level + B(Sub64(stageIdx, 1));
    case BattleModeType::Boss:
      return level + B(Sub64(Mul64(50, stageIdx), 50));
  }
  return level;
}

BigDouble PortalStageFormulas::CalculatePortalAppropriateAntiDPower(BattleModeType battleModeType,
                                                                    int64_t stageIdx) {
  // Taking off 900 makes the first stage of either mode expect a power of 1.
  return CalculatePortalEnemyLevel(battleModeType, stageIdx) - B(900);
}

BigDouble PortalStageFormulas::CalculatePortalAntiDPowerMinus(BigDouble dpower,
                                                              BattleModeType battleModeType,
                                                              int64_t stageIdx) {
  BigDouble appropriate = CalculatePortalAppropriateAntiDPower(battleModeType, stageIdx);
  // Returning here keeps the base of the fractional power above zero. A shortfall of 32 gives
  // 32^0.4 = 4, so mana costs four times as much.
  if (dpower >= appropriate) return B(1);
  return Pow(appropriate - dpower, 0.4);
}

BigDouble PortalStageFormulas::CalculatePortalEnemyExp(BattleModeType battleModeType,
                                                       int64_t stageIdx) {
  BigDouble level = CalculatePortalEnemyLevel(battleModeType, stageIdx);
  // Offset by 901 so that the first stage gives exactly 1; health and Money1 below use level - 1
  // and so start at an exponent of 900.
  return Ceil(B(1) * Pow(B(1.03), level - B(901)));
}

BigDouble PortalStageFormulas::CalculatePortalStageEnemyHp(BattleModeType battleModeType,
                                                           int64_t stageIdx,
                                                           MonsterGradeType monsterGradeType) {
  BigDouble level = CalculatePortalEnemyLevel(battleModeType, stageIdx);
  BigDouble hp = Ceil(B(20) * Pow(B(1.3), level - B(1)));
  // Applied after rounding, so a boss has exactly 25 times the health of a normal monster at that
  // level.
  if (monsterGradeType == MonsterGradeType::Boss) hp = hp * B(25);
  return hp;
}

BigDouble PortalStageFormulas::CalculatePortalStageMoney1(BattleModeType battleModeType,
                                                          int64_t stageIdx) {
  BigDouble level = CalculatePortalEnemyLevel(battleModeType, stageIdx);
  return Ceil(B(200) * Pow(B(1.15), level - B(1))) * B(3);
}

BigDouble PortalStageFormulas::CalculatePortalStageMoney2(BattleModeType battleModeType,
                                                          int64_t stageIdx) {
  BigDouble level = CalculatePortalEnemyLevel(battleModeType, stageIdx);
  // Rises by one for every 50 levels: level 901 gives 99 + 1 = 100, level 951 gives 101. The mode
  // then multiplies it, so the first normal stage pays 300 and the first boss 8000.
  BigDouble money = B(99) + Ceil((level - B(900)) / B(50));
  switch (battleModeType) {
    case BattleModeType::Normal:
      return money * B(3);
    case BattleModeType::Boss:
      return money * B(80);
  }
  return money;
}

BigDouble PortalStageFormulas::CalculatePortalBossStageMoney3(BattleModeType battleModeType,
                                                              int64_t stageIdx) {
  if (battleModeType == BattleModeType::Normal) return B(1);
  BigDouble level = CalculatePortalEnemyLevel(battleModeType, stageIdx);
  // Boss stage 1 gives (Ceil(901 / 300) + 2) * 8 = 48. Money4 uses the same sum without the factor
  // 8, here 6, and in both modes.
  return (Ceil(level / B(300)) + B(2)) * B(8);
}

BigDouble PortalStageFormulas::CalculatePortalBossStageMoney4(BattleModeType battleModeType,
                                                              int64_t stageIdx) {
  BigDouble level = CalculatePortalEnemyLevel(battleModeType, stageIdx);
  return Ceil(level / B(300)) + B(2);
}

BigDouble PortalStageFormulas::CalculatePortalBossFirstClearStageMoney2(
    BattleModeType /*battleModeType*/, int64_t stageIdx) {
  // Starts at 10.5 million for stage 1 and reaches the limit of 20 million at stage 20.
  return Cap(B(Add64(Mul64(500000, stageIdx), 10000000)), 20000000);
}

BigDouble PortalStageFormulas::CalculatePLevelMaxExp(int64_t level) {
  return Ceil(B(100) * Pow(B(1.3), MinusOne(level)));
}

BigDouble PortalStageFormulas::CalculatePLevelDimensionPower(int64_t level) {
  // The formula would give 0 at level 1; from level 2 on it gives 3, 6, 9.
  if (level == 1) return B(1);
  return B(Sub64(Mul64(3, level), 3));
}

BigDouble PortalStageFormulas::CalculatePLevelBonusMagicPower(int64_t level) {
  // Level 1 must leave early, since level - 2 would put a negative base under a fractional power.
  // Level 2 gives 5 and level 3 gives Ceil(6.5) = 7.
  if (level == 1) return B(0);
  BigDouble exponent = Pow(B(Sub64(level, 2)), 1.2);
  return Ceil(B(5) * Pow(B(1.3), exponent));
}

}  // namespace bw
