// Subjugation: instant victories paid as the battle pays them, keys spent, bosses counted,
// and the first-clear reward.
#include <gtest/gtest.h>

#include <string>

#include "core/AreaNumbering.h"
#include "core/ServerTime.h"
#include "data/StageFormulas.h"
#include "rules/BossKeys.h"
#include "rules/StageRewards.h"
#include "rules/Subjugation.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {
namespace {

using Farcount::BigDouble;
constexpr auto F = AreaType::Forest, D = AreaType::Desert;
constexpr auto L1 = StageLevelType::Level1, L2 = StageLevelType::Level2;

class SubjugationTest : public ::testing::Test {
 protected:
  // The server time is a static value, pinned before each test so that key times worked out from
  // it compare exactly. The bonuses make the payouts depend on the stats being passed along.
  void SetUp() override {
    ServerTime::UtcTime = DateTime::FromUnixSeconds(1'767'225'600);
    stats[StatType::Money1Bonus] = 37.5;
    stats[AreaStat(D, 2)] = 20.0;
  }
  // Prepares one boss and returns a reference into the progress. The first clear is recorded only
  // if the stage is not cleared yet. Tests hold several of these references across later calls, so
  // adding a record must not move the earlier ones.
  BossClearData& Boss(AreaType a, StageLevelType l, int64_t n, int32_t keys, bool beaten = true) {
    auto& clear = progress.GetClearStageData(a, BattleModeType::Boss, l);
    if (beaten && !clear.IsClearStage(n)) clear.SetFirstClearStage(n);
    auto& boss = clear.GetBossClearData(n);
    boss.keyCount = keys;
    return boss;
  }
  BigDouble Kills() { return profile.GetAchievementData(AchievementType::KillBossCount).point; }
  /// What `victories` victories over one boss pay, summed on a fresh profile.
  Rewards Expected(AreaType a, StageLevelType l, int64_t n, int victories) {
    // The separate profile leaves the tested balances alone. Paying through PayBossVictory also
    // puts the entries in the order of first gain, which matters because rewards with the same
    // amounts in another order are not equal.
    UserInfoDataBase scratch;
    Rewards r;
    for (int k = 0; k < victories; ++k) PayBossVictory(scratch, r, a, l, n, stats);
    return r;
  }
  // The tests read the fixture's profile and progress after a call, so the context must refer to
  // them and not to copies.
  SubjugationContext Ctx() { return {profile, progress, stats}; }

  UserInfoDataBase profile;
  UserBattleDataBase progress;
  StatSheet stats;
};

TEST_F(SubjugationTest, OneVictoryPaysABossRewardSpendsAKeyAndCountsTheBoss) {
  BossClearData& boss = Boss(D, L2, 2, 1);
  Rewards rewards;
  const SubjugationResult r = SubjugateOne(Ctx(), rewards, D, L2, 2);
  EXPECT_TRUE(r.outcome.done);
  EXPECT_EQ(r.killCount, 1);
  EXPECT_EQ(rewards, Expected(D, L2, 2, 1));
  // The profile started without money, so each balance must equal the reward recorded for it.
  for (const auto& [type, amount] : rewards) EXPECT_EQ(profile.GetMoney(type), amount);
  EXPECT_EQ(boss.keyCount, 0);
  EXPECT_EQ(Kills(), BigDouble(1.0));
}

TEST_F(SubjugationTest, RefusalsOfOneChangeNothing) {
  // Boss 1 is beaten but has no key, and boss 3 has keys but is not beaten, so each meets just one
  // of the two refusals that carry a notice. Stages 0 and 4 are refused silently.
  Boss(F, L1, 1, 0);
  Boss(F, L1, 3, 2, /*beaten=*/false);
  struct Case {
    int64_t n;
    std::string notice;
  };
  for (const Case& c : {Case{1, "StageHint-5"}, Case{3, "StageHint-1"}, Case{0, ""}, Case{4, ""}}) {
    Rewards rewards;
    const SubjugationResult r = SubjugateOne(Ctx(), rewards, F, L1, c.n);
    EXPECT_FALSE(r.outcome.done) << c.n;
    EXPECT_EQ(std::string(r.outcome.notice), c.notice) << c.n;
    EXPECT_TRUE(rewards.empty()) << c.n;
  }
  EXPECT_EQ(profile.GetMoney(MoneyType::Money1), BigDouble(0.0));
  EXPECT_EQ(Kills(), BigDouble(0.0));
}

TEST_F(SubjugationTest, AllSpendsEveryKeyInScopeAndRestartsFullClocks) {
  // The cap is taken from the same stats the call receives, so boss 3 starts exactly full.
  const int32_t cap = MaxBossKeyCount(F, &stats);
  BossClearData& a = Boss(F, L1, 1, 2);
  BossClearData& b = Boss(F, L1, 2, 0);
  BossClearData& c = Boss(F, L1, 3, cap);
  BossClearData& elsewhere = Boss(D, L1, 1, 3);
  const DateTime past = ServerTime::UtcTime.AddSeconds(-3600);
  // Both clocks start an hour in the past, so a restarted one can be told from one left running.
  a.keyAddTime = c.keyAddTime = past;

  Rewards rewards;
  // The level passed is L2 although every Forest key lies under L1: with the Area scope the level
  // must not narrow the search.
  const SubjugationResult r =
      SubjugateAll(Ctx(), rewards, static_cast<int>(SubjugationScope::Area), F, L2);
  EXPECT_TRUE(r.outcome.done);
  EXPECT_EQ(r.killCount, 2 + cap);
  EXPECT_EQ(Kills(), BigDouble(static_cast<double>(2 + cap)));
  EXPECT_EQ(a.keyCount, 0);
  EXPECT_EQ(b.keyCount, 0);
  EXPECT_EQ(c.keyCount, 0);
  EXPECT_EQ(elsewhere.keyCount, 3);  // another area
  EXPECT_EQ(a.keyAddTime, past);     // was below the cap: its clock runs on
  // This boss was full, so spending its keys starts a new wait of 30 minutes from the pinned time,
  // in place of the old time.
  EXPECT_EQ(c.keyAddTime, ServerTime::UtcTime.AddSeconds(30 * 60));
  // The expected sums follow stage order, boss 1 twice and then boss 3 cap times. Boss 2 had no
  // key and adds nothing.
  Rewards expected = Expected(F, L1, 1, 2);
  for (const auto& [type, amount] : Expected(F, L1, 3, cap)) expected.Add(type, amount);
  EXPECT_EQ(rewards, expected);

  // Nothing left to spend: refused, nothing counted.
  Rewards none;
  const SubjugationResult again =
      SubjugateAll(Ctx(), none, static_cast<int>(SubjugationScope::AreaAndLevel), F, L1);
  EXPECT_FALSE(again.outcome.done);
  EXPECT_EQ(std::string(again.outcome.notice), "StageHint-6");
  EXPECT_EQ(Kills(), BigDouble(static_cast<double>(2 + cap)));
  // Scope number 7 gets the same refusal, even though the Desert boss still holds 3 keys.
  EXPECT_EQ(std::string(SubjugateAll(Ctx(), none, 7, F, L1).outcome.notice), "StageHint-6");
}

TEST_F(SubjugationTest, AnAbsurdKeyCountIsPaidInOneStepWithTheSameSums) {
  // Being 500 above the limit sends the payment down the single-step path instead of one victory
  // at a time.
  const int32_t many = Max_Rewards_One_By_One + 500;
  Rewards rewards;
  PayVictories(profile, rewards, D, L1, 1, many, stats);
  const Rewards one = Expected(D, L1, 1, 1);
  ASSERT_EQ(rewards.size(), one.size());
  auto it = rewards.begin();
  // Walks both lists side by side, so the types must come in the same order as for one victory,
  // each with its amount multiplied by the number of victories.
  for (const auto& [type, amount] : one) {
    EXPECT_EQ(it->first, type);
    EXPECT_EQ(it->second, amount * BigDouble(static_cast<double>(many)));
    ++it;
  }
}

TEST_F(SubjugationTest, TheFirstClearRewardIsPaidOnce) {
  // The boss is beaten and has keys, yet neither makes a first reward claimable. Only
  // firstRewarded at 1 does.
  BossClearData& boss = Boss(F, L1, 2, 2);
  BigDouble paid;
  EXPECT_FALSE(ClaimBossFirstReward(profile, progress, F, L1, 2, &paid).done);  // not waiting
  boss.firstRewarded = 1;
  EXPECT_TRUE(ClaimBossFirstReward(profile, progress, F, L1, 2, &paid).done);
  const BigDouble amount =
      StageFormulas::CalculateBossFirstClearMoney2(BattleModeType::Boss, F, L1, 2);
  EXPECT_EQ(paid, amount);
  EXPECT_EQ(profile.GetMoney(MoneyType::Money2), amount);
  EXPECT_EQ(boss.firstRewarded, 2);
  // The claim moved firstRewarded from 1 to 2, so a second one is refused and Money2 stays at a
  // single payment.
  EXPECT_FALSE(ClaimBossFirstReward(profile, progress, F, L1, 2, &paid).done);
  EXPECT_EQ(profile.GetMoney(MoneyType::Money2), amount);
}

}  // namespace
}  // namespace bw::rules
