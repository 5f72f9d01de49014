/*
 * Plays one seeded battle twice, with the default physics shortcuts and with all three flags off,
 * and requires equal state hashes at every mark.
 */
#include <gtest/gtest.h>

#include "BattleTestSupport.h"

using namespace bw;
using namespace bw::test;

namespace {

// The battle's state every ten seconds of five minutes of Forest normal stages, with the
// servant out and automatic retries.
std::vector<uint64_t> PlayAndTrace(uint64_t seed, engine::PhysicsShortcuts shortcuts) {
  BattleFixture f(seed);
  // Set before Start, so the battle runs on the chosen paths from its first stage.
  f.battle->GetScene().Physics().SetShortcuts(shortcuts);
  f.SetStat(StatType::TotalMagicPower, 8);
  f.SetStat(StatType::CriticalChance, 30);
  f.SetStat(StatType::TotalMana, 60);
  f.SetStat(StatType::ManaRegen, 5);
  f.SetStat(StatType::ServantMana, 10);
  f.Info().autoAttackFast = true;
  f.Info().autoRetry = true;
  f.Info().equipedServantIdx = 1;
  f.Start();
  std::vector<uint64_t> marks;
  for (int i = 0; i < 30; ++i) {
    f.Seconds(10.0);
    marks.push_back(f.battle->StateHash());
  }
  // Guards against an idle battle, whose hashes would agree without testing much.
  EXPECT_GT(f.Mode().clearedStages + f.Mode().failedStages, 3);
  return marks;
}

}  // namespace

TEST(BattlePhysicsShortcuts, TheBattleRunsTheSameWithThePlainPhysicsPaths) {
  const std::vector<uint64_t> fast = PlayAndTrace(42, {});
  const std::vector<uint64_t> plain = PlayAndTrace(42, {false, false, false});
  ASSERT_EQ(fast.size(), plain.size());
  // The first mark that differs narrows a divergence down to ten seconds of play.
  for (size_t i = 0; i < fast.size(); ++i)
    EXPECT_EQ(fast[i], plain[i]) << "after " << (i + 1) * 10 << " s";
}
