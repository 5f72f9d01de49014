/*
 * Derives one enemy level from mode, stage and clear count, then turns it into experience, hit
 * points, money and the invasion bonus. CalculateDevildomEnemyLevel is the shared first step, so a
 * change there moves nearly every other result. Experience, hit points and Money1 grow
 * exponentially with the level, whereas Money2 and Money3 grow more slowly in wave stages and
 * follow the clear count for bosses.
 */
#include "data/DevildomFormulas.h"

#include "data/FormulaMath.h"

namespace bw {

using namespace formula;

BigDouble DevildomFormulas::CalculateDevildomEnemyLevel(BattleSystemType devildomModeType,
                                                        BattleModeType battleModeType,
                                                        int64_t stageIdx, int64_t clearCount) {
  BigDouble level = B(GetInvasionStartLevel());
  if (devildomModeType != BattleSystemType::DevildomInvasion) return level;
  switch (battleModeType) {
    case BattleModeType::Normal:
      // The 5 taken off makes wave stage 1 start at exactly 150; stage 10 gives 150 + 50 - 5 =
      // 195.
      return level + B(Sub64(Mul64(5, stageIdx), 5));
    case BattleModeType::Boss:
      // Boss stage 2 after one clear gives 150 + 50 + 75 = 275.
      return level + B(Add64(Mul64(25, stageIdx), Mul64(75, clearCount)));
  }
  return level;
}

BigDouble DevildomFormulas::CalculateDevildomEnemyExp(BattleSystemType devildomModeType,
                                                      BattleModeType battleModeType,
                                                      int64_t stageIdx, int64_t clearCount) {
  BigDouble level =
      CalculateDevildomEnemyLevel(devildomModeType, battleModeType, stageIdx, clearCount);
  // Rounded up before the factor 5, so the result is a multiple of 5. Moving Ceil outside would
  // change the values.
  return Ceil(B(10) * Pow(B(1.15), level - B(1))) * B(5);
}

BigDouble DevildomFormulas::CalculateDevildomStageEnemyHp(BattleSystemType devildomModeType,
                                                          BattleModeType battleModeType,
                                                          int64_t stageIdx, int64_t clearCount,
                                                          MonsterGradeType monsterGradeType) {
  BigDouble level =
      CalculateDevildomEnemyLevel(devildomModeType, battleModeType, stageIdx, clearCount);
  BigDouble hp = Ceil(B(20) * Pow(B(1.3), level - B(1)));
  if (monsterGradeType == MonsterGradeType::Boss) hp = hp * B(25);
  return hp;
}

BigDouble DevildomFormulas::CalculateDevildomStageMoney1(BattleSystemType devildomModeType,
                                                         BattleModeType battleModeType,
                                                         int64_t stageIdx, int64_t clearCount) {
  BigDouble level =
      CalculateDevildomEnemyLevel(devildomModeType, battleModeType, stageIdx, clearCount);
  return Ceil(B(200) * Pow(B(1.15), level - B(1))) * B(5);
}

BigDouble DevildomFormulas::CalculateDevildomStageMoney2(BattleSystemType devildomModeType,
                                                         BattleModeType battleModeType,
                                                         int64_t stageIdx, int64_t clearCount) {
  BigDouble level =
      CalculateDevildomEnemyLevel(devildomModeType, battleModeType, stageIdx, clearCount);
  BigDouble money;
  switch (battleModeType) {
    case BattleModeType::Boss:
      // Stage and level do not enter here. The reward doubles with each clear: 4000, 8000 and so
      // on, until nine clears give 2048000, past the limit handed to Cap below.
      money = Ceil(B(4000) * PowInt(B(2), clearCount));
      break;
    case BattleModeType::Normal:
      // Level 195 gives (4 + Ceil(19.5)) * 10 = 240; the default branch uses the same sum without
      // the factor 10.
      money = (B(4) + Ceil(level / B(10))) * B(10);
      break;
    default:
      money = B(4) + Ceil(level / B(10));
      break;
  }
  return Cap(money, 2000000);
}

BigDouble DevildomFormulas::CalculateDevildomStageMoney3(BattleSystemType devildomModeType,
                                                         BattleModeType battleModeType,
                                                         int64_t stageIdx, int64_t clearCount) {
  BigDouble level =
      CalculateDevildomEnemyLevel(devildomModeType, battleModeType, stageIdx, clearCount);
  BigDouble money;
  switch (battleModeType) {
    case BattleModeType::Boss:
      // Ten clears give 1900 and eleven give 2050, which is past the 2000 handed to Cap.
      money = B(Add64(400, Mul64(150, clearCount)));
      break;
    case BattleModeType::Normal:
      // Level 150 gives Ceil(0.5) + 2 = 3, and the first level above 300 gives 4.
      money = Ceil(level / B(300)) + B(2);
      break;
    default:
      money = B(0);
      break;
  }
  return Cap(money, 2000);
}

BigDouble DevildomFormulas::CalculateInvasionBonusPower(BattleModeType battleModeType,
                                                        int64_t stageIdx, int64_t clearCount) {
  switch (battleModeType) {
    case BattleModeType::Normal:
      return B(Mul64(12, stageIdx));
    case BattleModeType::Boss:
      // An unbeaten boss grants nothing; the exit also keeps the clear count below from becoming
      // -1.
      if (clearCount == 0) return B(0);
      // The bonus is how far the boss last beaten stood above the start level, hence one clear
      // fewer. Stage 2 gives 50 after one clear and 125 after two.
      return CalculateDevildomEnemyLevel(BattleSystemType::DevildomInvasion, BattleModeType::Boss,
                                         stageIdx, Sub64(clearCount, 1)) -
             B(GetInvasionStartLevel());
  }
  return B(0);
}

}  // namespace bw
