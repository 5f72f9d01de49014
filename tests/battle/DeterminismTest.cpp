#include <gtest/gtest.h>

#include "BattleTestSupport.h"

using namespace bw;
using namespace bw::test;

namespace {

// Two minutes of Forest normal stages with a hero that needs several hits per enemy, critical
// hits on, the servant out and the automatic potion on.
uint64_t PlayAndHash(uint64_t seed) {
  BattleFixture f(seed);
  f.SetStat(StatType::TotalMagicPower, 8);
  f.SetStat(StatType::CriticalChance, 30);
  f.SetStat(StatType::SuperCriChance, 20);
  f.SetStat(StatType::TotalCriPower, 100);
  f.SetStat(StatType::TotalSuperCriPower, 100);
  f.SetStat(StatType::ManaPotion, 30);
  f.SetStat(StatType::ServantMana, 10);
  f.SetStat(StatType::TotalMana, 60);
  f.SetStat(StatType::ManaRegen, 5);
  f.Info().autoAttackFast = true;
  f.Info().autoManaPotion = true;
  f.Info().autoRetry = true;
  f.Info().equipedServantIdx = 1;
  f.Start();
  f.Seconds(120.0);
  EXPECT_GT(f.Mode().clearedStages + f.Mode().failedStages, 1);
  return f.battle->StateHash();
}

}  // namespace

TEST(BattleDeterminism, AFixedSeedReplaysIdentically) {
  const uint64_t a = PlayAndHash(42);
  const uint64_t b = PlayAndHash(42);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, PlayAndHash(43));
}

TEST(BattleDeterminism, TheRecordedBattleKeepsItsHash) {
  // Changes of battle behaviour show up here: update the value only for intended changes.
  EXPECT_EQ(PlayAndHash(42), 0x3b707d371eceb65eull);
}
