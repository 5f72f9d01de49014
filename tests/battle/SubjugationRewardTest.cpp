// The boss screen's instant victories pay what beating the boss in battle pays, and the
// battle takes the boss key cap from the boss screen when one exists.
#include <gtest/gtest.h>

#include "core/AreaNumbering.h"
#include "core/EnumTraits.h"
#include "tests/battle/BattleTestSupport.h"
#include "ui/BossStageSelectView.h"

namespace bw {
namespace {

using Farcount::BigDouble;

struct Position {
  AreaType area;
  StageLevelType level;
  int64_t boss;
};

class SubjugationRewardTest : public ::testing::TestWithParam<Position> {
 protected:
  void SetUp() override {
    f.SetStat(StatType::Money1Bonus, 37.5);
    f.SetStat(StatType::Money2Bonus, 120.0);
    f.SetStat(StatType::Money3Bonus, 15.0);
    for (AreaType a : EnumValues<AreaType>()) {
      f.SetStat(AreaStat(a, 2), 10.0 * static_cast<int>(a));  // resource bonus
      f.SetStat(AreaStat(a, 4), 3.0 * static_cast<int>(a));   // Money3 bonus
    }
    view = &f.battle->GetScene()
                .CreateObject("BossStageSelectView")
                .AddComponent<BossStageSelectView>();
    view->allStats = f.stats.sheet;
  }
  std::map<MoneyType, BigDouble> Profile() {
    std::map<MoneyType, BigDouble> m;
    for (MoneyType t : EnumValues<MoneyType>()) m[t] = f.Info().GetMoney(t);
    return m;
  }

  test::BattleFixture f;
  BossStageSelectView* view = nullptr;
};

TEST_P(SubjugationRewardTest, OneSubjugationPaysWhatTheBattlePays) {
  const Position p = GetParam();
  auto& clear = f.Progress().GetClearStageData(p.area, BattleModeType::Boss, p.level);
  clear.SetFirstClearStage(p.boss);  // not a first clear: only the stage rewards
  f.Start(BattleModeType::Boss, p.area, p.level, p.boss);
  const auto before = Profile();
  f.KillAll();
  ASSERT_EQ(f.View().battleState, BattleStateType::End);
  const auto battleRewards = f.View().rewards;
  const auto afterBattle = Profile();

  view->rewards.clear();
  view->AddReward(p.area, p.level, p.boss);
  EXPECT_EQ(view->rewards, battleRewards);
  // The profile gains the same from both.
  for (const auto& [type, amount] : battleRewards) {
    EXPECT_EQ(afterBattle.at(type), before.at(type) + amount) << EnumName(type);
    EXPECT_EQ(f.Info().GetMoney(type), afterBattle.at(type) + amount) << EnumName(type);
  }
}

INSTANTIATE_TEST_SUITE_P(Bosses, SubjugationRewardTest,
                         ::testing::Values(Position{AreaType::Forest, StageLevelType::Level1, 1},
                                           Position{AreaType::Desert, StageLevelType::Level2, 2},
                                           Position{AreaType::Snow, StageLevelType::Level3, 3}));

TEST(BossKeySeam, TheBattleAsksTheBossScreenForTheCap) {
  test::BattleFixture f;
  auto& view =
      f.battle->GetScene().CreateObject("BossStageSelectView").AddComponent<BossStageSelectView>();
  view.allStats[StatType::ForestBossKey] = BigDouble(3.0);
  ASSERT_EQ(view.GetMaxBossKeyCount(AreaType::Forest), 7);
  auto& clear = f.Progress().GetClearStageData(AreaType::Forest, BattleModeType::Boss,
                                               StageLevelType::Level1);
  clear.SetFirstClearStage(1);
  auto& boss = clear.GetBossClearData(1);
  boss.keyCount = 5;  // full under the default cap of 4, but not under the screen's 7
  boss.keyAddTime = ServerTime::UtcTime.AddSeconds(-20 * 60);
  f.Start(BattleModeType::Boss, AreaType::Forest, StageLevelType::Level1, 1);
  f.KillAll();
  // The screen's rules added the one key due (6 of 7) before one was spent; below the cap
  // the clock goes on from the old due time. The default cap of 4 would have restarted it.
  EXPECT_EQ(boss.keyCount, 5);
  EXPECT_EQ(boss.keyAddTime, ServerTime::UtcTime.AddSeconds(10 * 60));
}

}  // namespace
}  // namespace bw
