// Stage rewards: the tripling rule, the payouts of boss and normal stages, first clears and
// the order rewards enumerate in.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "core/AreaNumbering.h"
#include "data/StageFormulas.h"
#include "engine/Random.h"
#include "rules/StageRewards.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {
namespace {

using Farcount::BigDouble;

/// Gives the float draws it holds, then fails the test on any other draw.
class Rolls : public engine::IRandom {
 public:
  std::deque<float> floats;
  int Range(int lo, int) override {
    ADD_FAILURE() << "unexpected integer draw";
    return lo;
  }
  float Range(float lo, float) override {
    if (floats.empty()) {
      ADD_FAILURE() << "unexpected float draw";
      return lo;
    }
    const float v = floats.front();
    floats.pop_front();
    return v;
  }
  float Value01() override { return Range(0.0f, 1.0f); }
};

TEST(AddMoneyRule, TriplesRoundsUpRecordsAndCaps) {
  const double cap = UserInfoDataBase::Max_Money_Point_Not_Money1;
  struct Case {
    MoneyType type;
    BigDouble start, amount, paid, balance;
  };
  const Case cases[] = {
      {MoneyType::Money2, 0.0, 0.2, 1.0, 1.0},           // 0.6 rounds up to 1
      {MoneyType::Money2, 0.0, 1.5, 5.0, 5.0},           // 4.5 -> 5
      {MoneyType::Money1, 10.0, 2.0, 6.0, 16.0},         // whole: no rounding
      {MoneyType::Forest1, 0.0, 0.0, 0.0, 0.0},          // nothing stays nothing
      {MoneyType::Money3, cap - 2.0, 1.0, 3.0, cap},     // the profile stops at the cap
      {MoneyType::Money1, BigDouble(1.0, 20), 1.0, 3.0,  // Money1 has no cap
       BigDouble(1.0, 20) + BigDouble(3.0)},
  };
  for (const Case& c : cases) {
    UserInfoDataBase p;
    p.moneys.Set(c.type, c.start);
    Rewards rewards;
    EXPECT_EQ(AddMoney(p, rewards, c.type, c.amount), c.paid) << c.amount.ToDouble();
    // The rewards record the whole tripled amount even when the cap cuts the profile's.
    EXPECT_EQ(rewards.at(c.type), c.paid);
    EXPECT_EQ(p.GetMoney(c.type), c.balance) << c.amount.ToDouble();
  }
}

TEST(RewardsOrder, EnumeratesInTheOrderOfFirstGain) {
  Rewards r;
  r.Add(MoneyType::Forest2, 1.0);
  r.Add(MoneyType::Money1, 5.0);
  r.Add(MoneyType::Forest1, 2.0);
  r.Add(MoneyType::Forest2, 4.0);  // adds to its entry, which keeps its place
  std::vector<MoneyType> order;
  for (const auto& [type, amount] : r) order.push_back(type);
  EXPECT_EQ(order,
            (std::vector<MoneyType>{MoneyType::Forest2, MoneyType::Money1, MoneyType::Forest1}));
  EXPECT_EQ(r.at(MoneyType::Forest2), BigDouble(5.0));
  EXPECT_EQ(r.count(MoneyType::Money2), 0u);
  EXPECT_THROW(r.at(MoneyType::Money2), std::out_of_range);
  // The same entries in another order are other rewards.
  EXPECT_NE(
      r, (Rewards{{MoneyType::Money1, 5.0}, {MoneyType::Forest2, 5.0}, {MoneyType::Forest1, 2.0}}));
}

TEST(BossStagePayout, PaysTheThreeMoneysAndTwoOfTheLevelsResourceWithBonuses) {
  StatSheet stats;
  stats[StatType::Money1Bonus] = 50.0;
  stats[StatType::Money3Bonus] = 10.0;
  stats[AreaStat(AreaType::Desert, 4)] = 5.0;   // the area's Money3 bonus
  stats[AreaStat(AreaType::Desert, 2)] = 50.0;  // the area's resource bonus
  const auto mode = BattleModeType::Boss;
  const auto area = AreaType::Desert;
  const auto level = StageLevelType::Level2;
  const BigDouble c = Percent();
  const std::vector<Payout> payout = BossStagePayout(area, level, 2, stats);
  ASSERT_EQ(payout.size(), 4u);
  EXPECT_EQ(payout[0].type, MoneyType::Money1);
  EXPECT_EQ(payout[0].amount, StageFormulas::CalculateStageMoney1(mode, area, level, 2) *
                                  (BigDouble(1.0) + BigDouble(50.0) * c));
  EXPECT_EQ(payout[1].type, MoneyType::Money2);
  EXPECT_EQ(payout[1].amount, StageFormulas::CalculateStageMoney2(mode, area, level, 2));
  EXPECT_EQ(payout[2].type, MoneyType::Money3);
  EXPECT_EQ(payout[2].amount, StageFormulas::CalculateStageMoney3(mode, area, level, 2) *
                                  (BigDouble(1.0) + BigDouble(15.0) * c));
  EXPECT_EQ(payout[3].type, AreaResource(area, 4));  // level 2: the area's fourth resource
  EXPECT_EQ(payout[3].amount, BigDouble(2.0) * (BigDouble(1.0) + BigDouble(50.0) * c));
  // The hundredth is the single-precision one.
  EXPECT_EQ(c, BigDouble(static_cast<double>(0.01f)));
}

TEST(NormalStagePayout, OneRollPicksAtMostOneResource) {
  struct Case {
    StageLevelType level;
    float roll;
    int resource;  // 0: none
  };
  const Case cases[] = {
      {StageLevelType::Level1, 0.0f, 1},  {StageLevelType::Level1, 20.0f, 1},
      {StageLevelType::Level1, 20.5f, 2}, {StageLevelType::Level1, 40.0f, 2},
      {StageLevelType::Level1, 40.5f, 0}, {StageLevelType::Level2, 50.0f, 3},
      {StageLevelType::Level2, 50.5f, 0}, {StageLevelType::Level3, 55.0f, 4},
      {StageLevelType::Level3, 55.5f, 0}, {StageLevelType::Level3, 100.0f, 0},
  };
  for (const Case& c : cases) {
    Rolls rolls;
    rolls.floats = {c.roll};
    const std::vector<Payout> payout =
        NormalStagePayout(AreaType::Mine, c.level, 3, StatSheet{}, rolls);
    EXPECT_TRUE(rolls.floats.empty());
    ASSERT_EQ(payout.size(), c.resource == 0 ? 2u : 3u) << c.roll;
    EXPECT_EQ(payout[0].type, MoneyType::Money1);
    EXPECT_EQ(payout[1].type, MoneyType::Money2);
    if (c.resource != 0) {
      EXPECT_EQ(payout[2].type, AreaResource(AreaType::Mine, c.resource)) << c.roll;
      EXPECT_EQ(payout[2].amount, BigDouble(1.0));
    }
  }
}

TEST(RecordStageClear, AFirstClearMovesOnOnceAndABossRewardWaits) {
  UserBattleDataBase progress;
  const auto area = AreaType::Forest;
  const auto level = StageLevelType::Level1;
  RecordStageClear(progress, BattleModeType::Boss, area, level, 1);
  auto& boss = progress.GetClearStageData(area, BattleModeType::Boss, level);
  EXPECT_EQ(boss.clearStageNum, 1);
  EXPECT_EQ(boss.GetBossClearData(1).firstRewarded, 1);
  boss.GetBossClearData(1).firstRewarded = 2;  // claimed
  RecordStageClear(progress, BattleModeType::Boss, area, level, 1);
  EXPECT_EQ(boss.GetBossClearData(1).firstRewarded, 2);  // a second victory pays no first reward

  RecordStageClear(progress, BattleModeType::Normal, area, level, 4);
  RecordStageClear(progress, BattleModeType::Normal, area, level, 2);  // replaying an old stage
  EXPECT_EQ(progress.GetClearStageData(area, BattleModeType::Normal, level).clearStageNum, 4);
}

}  // namespace
}  // namespace bw::rules
