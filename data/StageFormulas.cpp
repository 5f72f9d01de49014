/*
 * Computes the hero's base stats per level and the strength and rewards of adventure stages.
 * Nearly all stage values take one path: GetEnemyLevel folds mode, area, difficulty and stage
 * number into a single level, and a power or linear curve turns that level into experience, hit
 * points or money. Money3 and the first-clear reward bypass it, one reading the difficulty alone
 * and the other using its own boss numbering. No state is kept, so calls may come in any order.
 */
#include "data/StageFormulas.h"

#include "data/FormulaMath.h"

namespace bw {

using namespace formula;

int32_t StageFormulas::GetBossRushMaxStage(BossRushType bossRushType) {
  return bossRushType == BossRushType::Money2 ? 20 : 25;
}

BigDouble StageFormulas::CalculatePlayerMaxExp(int64_t level) {
  return Ceil(B(100) * Pow(B(1.25), MinusOne(level)));
}

BigDouble StageFormulas::CalculatePlayerLevelMagicPower(int64_t level) {
  // The 5 is added after rounding: level 1 gives 5 + 10 = 15, level 2 gives 5 + 13 = 18.
  return B(5) + Ceil(B(10) * Pow(B(1.25), MinusOne(level)));
}

BigDouble StageFormulas::CalculatePlayerLevelMp(int64_t level) {
  // Subtracting 100 makes level 1 start at 100 while growth still runs on the base of 200; level 2
  // gives 210 - 100 = 110.
  return Ceil(B(200) * Pow(B(1.05), MinusOne(level))) - B(100);
}

// The level is ignored here and in the next two: these are fixed starting values that GetAllStats
// adds upgrades to.
BigDouble StageFormulas::CalculatePlayerLevelCriticalChance(int64_t /*level*/) { return B(5); }
BigDouble StageFormulas::CalculatePlayerLevelCriticalPower(int64_t /*level*/) { return B(100); }
BigDouble StageFormulas::CalculatePlayerLevelMpRegen(int64_t /*level*/) { return B(0.5); }
BigDouble StageFormulas::GetManaPotionMpRegen() { return B(15); }
BigDouble StageFormulas::GetBaseSuperCriticalChance() { return B(1); }
BigDouble StageFormulas::GetBaseSuperCriticalPower() { return B(1000); }

int64_t StageFormulas::GetEnemyLevel(BattleModeType battleModeType, AreaType areaType,
                                     StageLevelType stageLevelType, int64_t stageNum) {
  // Bosses 1 to 3 count as stages 21, 42 and 63, so the last one is stronger than normal stage 50
  // of its area.
  int64_t s = battleModeType == BattleModeType::Boss ? Mul64(21, stageNum) : stageNum;
  int64_t area = Mul64(50, Sub64(ToInt(areaType), 1));
  // 300 is six areas of 50 levels, so a difficulty continues where the sixth area ends. Boss 3 in
  // area 2 of difficulty 1 has level 63 + 50 + 0 = 113.
  int64_t difficulty = Mul64(300, Sub64(ToInt(stageLevelType), 1));
  return Add64(Add64(s, area), difficulty);
}

BigDouble StageFormulas::CalculateEnemyExp(BattleModeType battleModeType, AreaType areaType,
                                           StageLevelType stageLevelType, int64_t stageIdx) {
  int64_t level = GetEnemyLevel(battleModeType, areaType, stageLevelType, stageIdx);
  return Ceil(B(10) * Pow(B(1.15), MinusOne(level)));
}

BigDouble StageFormulas::CalculateStageEnemyHp(BattleModeType battleModeType,
                                               MonsterGradeType monsterGradeType, AreaType areaType,
                                               StageLevelType stageLevelType, int64_t stageIdx) {
  int64_t level = GetEnemyLevel(battleModeType, areaType, stageLevelType, stageIdx);
  BigDouble hp = Ceil(B(20) * Pow(B(1.3), MinusOne(level)));
  // The monster's grade decides this factor, not the battle mode, which acts only through the
  // level. It applies after rounding: level 3 gives 33.8, rounded to 34, and a boss 850.
  if (monsterGradeType == MonsterGradeType::Boss) hp = hp * B(25);
  return hp;
}

BigDouble StageFormulas::CalculateStageMoney1(BattleModeType battleModeType, AreaType areaType,
                                              StageLevelType stageLevelType, int64_t stageIdx) {
  int64_t level = GetEnemyLevel(battleModeType, areaType, stageLevelType, stageIdx);
  return Ceil(B(200) * Pow(B(1.15), MinusOne(level)));
}

BigDouble StageFormulas::CalculateStageMoney2(BattleModeType battleModeType, AreaType areaType,
                                              StageLevelType stageLevelType, int64_t stageIdx) {
  int64_t level = GetEnemyLevel(battleModeType, areaType, stageLevelType, stageIdx);
  // The division is done in floating point so that a started ten counts in full: levels 1 to 10
  // give 5, level 11 gives 6.
  BigDouble money = B(4) + Ceil(B(static_cast<double>(level) / 10.0));
  // Boss 1 of the first area has level 21, so it pays (4 + 3) x 10 = 70.
  if (battleModeType == BattleModeType::Boss) money = money * B(10);
  return money;
}

BigDouble StageFormulas::CalculateStageMoney3(BattleModeType /*battleModeType*/,
                                              AreaType /*areaType*/, StageLevelType stageLevelType,
                                              int64_t /*stageIdx*/) {
  return B(ToInt(stageLevelType));
}

BigDouble StageFormulas::CalculateBossFirstClearMoney2(BattleModeType /*battleModeType*/,
                                                       AreaType areaType,
                                                       StageLevelType stageLevelType,
                                                       int64_t stageIdx) {
  // Bosses are numbered through the game: three per area, eighteen per difficulty.
  int64_t boss = Add64(Add64(stageIdx, Mul64(3, Sub64(ToInt(areaType), 1))),
                       Mul64(18, Sub64(ToInt(stageLevelType), 1)));
  // Boss 1 pays 400; boss 2 of area 2 on difficulty 1 is number 5 and pays 700. The curve passes
  // the cap at number 62.
  return Cap(Ceil(B(400) * Pow(B(1.15), MinusOne(boss))), 2000000);
}

}  // namespace bw
