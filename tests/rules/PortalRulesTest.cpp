// Portal stage rules: choosing a stage, the options, the portal level's experience, what a
// stage pays and where a clear leads, the boss keys, first-clear rewards and subjugation.
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <set>
#include <string>

#include "core/AreaNumbering.h"
#include "core/ServerTime.h"
#include "data/PortalStageFormulas.h"
#include "engine/Random.h"
#include "rules/PortalKeys.h"
#include "rules/PortalRewards.h"
#include "rules/PortalStages.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {
namespace {

using Farcount::BigDouble;

/// Gives the draws it holds (integers and floats in their own queues).
class Draws : public engine::IRandom {
 public:
  // Tests fill these queues in the order in which the rule is expected to draw.
  std::deque<int> ints;
  std::deque<float> floats;
  // The queued value is returned without regard to the bounds. An empty queue fails the test but
  // still returns the lower bound, because calling front() on an empty deque is undefined.
  int Range(int lo, int) override {
    if (ints.empty()) {
      ADD_FAILURE() << "unexpected integer draw";
      return lo;
    }
    // Copied before the pop, which destroys the element.
    const int v = ints.front();
    ints.pop_front();
    return v;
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
  // Takes from the same float queue; the float literals select the float overload of Range.
  float Value01() override { return Range(0.0f, 1.0f); }
};

TEST(PortalStageChoice, ArrowsStayWithinOneToOnePastTheBest) {
  EXPECT_EQ(PortalStageLeft(1), 1);
  EXPECT_EQ(PortalStageLeft(5), 4);
  EXPECT_EQ(PortalStageRight(4, 4), 5);
  EXPECT_EQ(PortalStageRight(5, 4), 5);
  // With nothing cleared, one past the best is stage 1, so the right arrow has nowhere to go.
  EXPECT_EQ(PortalStageRight(1, 0), 1);
}

TEST(PortalStageChoice, TypedNumbersAreClampedAndLettersRefused) {
  struct Case {
    const char* text;
    bool done;
    int64_t select;  // with best 9 and a previous choice of 4
  };
  // Numbers that fit 64 bits are clamped to 1 and best + 1, here 10, and spaces around them are
  // accepted. Text that is not entirely one such number is refused, so the largest 64-bit value
  // gives 10 while a longer one leaves the choice alone.
  const Case cases[] = {
      {"7", true, 7},    {"0", true, 1},
      {"-3", true, 1},   {"-9223372036854775808", true, 1},
      {"11", true, 10},  {"9223372036854775807", true, 10},
      {" 8 ", true, 8},  {"abc", false, 4},
      {"", false, 4},    {"5a", false, 4},
      {"3.5", false, 4}, {"99999999999999999999", false, 4},  // not a 64-bit number
  };
  for (const Case& c : cases) {
    // Starts from 4 in every row, so a refused text can be seen to leave the earlier choice in
    // place.
    int64_t select = 4;
    const Outcome out = ChooseTypedPortalStage(c.text, 9, select);
    EXPECT_EQ(out.done, c.done) << c.text;
    EXPECT_EQ(select, c.select) << c.text;
    if (!c.done) {
      EXPECT_EQ(out.notice, "숫자를 입력해주세요.") << c.text;
    }
  }
}

TEST(PortalOptions, TheLimitNeedsAutoRetryAndFallsWithIt) {
  UserBattleDataBase p;
  // A new record has auto retry off, so the limit cannot be switched on yet and the notice says
  // so.
  const Outcome refused = TogglePortalLimitStage(p);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.notice, "StageHint-7");
  EXPECT_FALSE(p.pLimitStage);
  TogglePortalAutoRetry(p);
  EXPECT_TRUE(TogglePortalLimitStage(p));
  EXPECT_TRUE(p.pLimitStage);
  TogglePortalAutoRetry(p);  // off: the limit goes too
  EXPECT_FALSE(p.pAutoRetry);
  EXPECT_FALSE(p.pLimitStage);
  p.pLimitStage = true;  // an old save with the limit alone can still switch it off
  EXPECT_TRUE(TogglePortalLimitStage(p));
  EXPECT_FALSE(p.pLimitStage);
  TogglePortalAutoPotion(p);
  EXPECT_TRUE(p.pAutoPotion);
  // Speed is set to the given value and not toggled, so calling it twice with the same value
  // changes nothing.
  SetPortalFastSpeed(p, true);
  EXPECT_TRUE(p.pFastSpeed);
  SetPortalFastSpeed(p, false);
  EXPECT_FALSE(p.pFastSpeed);
}

TEST(PortalLevel, ExperienceShareAndItsText) {
  const BigDouble max = PortalStageFormulas::CalculatePLevelMaxExp(3);
  struct Case {
    BigDouble exp;
    double fraction;
    const char* text;
  };
  // The share is held between 0 and 1, so five times the requirement shows 100 percent and
  // negative experience shows 0. The whole part is padded to two digits, which turns 0.0512 into
  // 05.12%.
  const Case cases[] = {
      {BigDouble(0.0, 0), 0.0, "00.00%"},          {max * BigDouble(0.25), 0.25, "25.00%"},
      {max * BigDouble(0.0512), 0.0512, "05.12%"}, {max, 1.0, "100.00%"},
      {max * BigDouble(5.0), 1.0, "100.00%"},      {BigDouble(-1.0), 0.0, "00.00%"},
  };
  for (const Case& c : cases) {
    UserBattleDataBase p;
    // Must be the level whose requirement max was computed for, or the fractions in the table
    // would not hold.
    p.plevel = 3;
    p.plevelExp = c.exp;
    const double f = PLevelExpFraction(p);
    EXPECT_NEAR(f, c.fraction, 1e-9) << c.text;
    EXPECT_EQ(PLevelExpPercentText(f), c.text);
  }
}

TEST(PortalLevel, ExperienceLevelsUpAsManyTimesAsItFills) {
  UserBattleDataBase p;
  // Passed by reference: it goes in as the requirement of the current level and comes back as that
  // of the level reached. The return value is the number of levels gained.
  BigDouble max = PortalStageFormulas::CalculatePLevelMaxExp(1);
  const BigDouble two = PortalStageFormulas::CalculatePLevelMaxExp(2);
  EXPECT_EQ(AddPLevelExp(p, max * BigDouble(0.5), max), 0);
  EXPECT_EQ(p.plevel, 1);
  // The rest of level 1, all of level 2 and a little more: two levels at once.
  EXPECT_EQ(AddPLevelExp(p, max * BigDouble(0.5) + two + BigDouble(1.0), max), 2);
  EXPECT_EQ(p.plevel, 3);
  EXPECT_EQ(max, PortalStageFormulas::CalculatePLevelMaxExp(3));
  // What is left over is 1, but it comes from subtracting much larger numbers, so the tolerance
  // grows with the size of the level 2 requirement.
  EXPECT_NEAR(p.plevelExp.ToDouble(), 1.0, 1e-6 * two.ToDouble());
  BigDouble none(0.0, 0);  // a zero requirement is never left
  // Any experience covers a requirement of zero again and again, so the call has to stop at once
  // instead of levelling without end.
  EXPECT_EQ(AddPLevelExp(p, BigDouble(5.0), none), 0);
}

TEST(PortalPayout, TheAreaResourceFollowsTheThresholds) {
  struct Case {
    float roll;
    int resource;
    double base;
  };
  // Upper bounds are inclusive: 30.0 is still resource 1 and 30.01 is resource 2. Resources 1 and
  // 2 pay a base of 2, the rarer ones 1.
  const Case cases[] = {{0.0f, 1, 2},  {30.0f, 1, 2}, {30.01f, 2, 2}, {60.0f, 2, 2}, {60.5f, 3, 1},
                        {85.0f, 3, 1}, {94.9f, 4, 1}, {95.01f, 5, 1}, {100.0f, 5, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(PortalResourceForRoll(c.roll), c.resource) << c.roll;
    Draws draws;
    // One float is queued and no integer, so a second roll, or a draw for the area, would fail the
    // test. The area is given by the caller.
    draws.floats = {c.roll};
    const auto payout = PortalStagePayout(BattleModeType::Normal, 12, AreaType::Desert, {}, draws);
    // Money1, Money2, Money3 and exactly one resource of the stage's area.
    ASSERT_EQ(payout.size(), 4u);
    EXPECT_EQ(payout[3].type, AreaResource(AreaType::Desert, c.resource)) << c.roll;
    EXPECT_EQ(payout[3].amount, BigDouble(c.base)) << c.roll;
  }
}

TEST(PortalPayout, BonusesAndTheBossPayout) {
  // Three separate percentages: one for all portal resources, one for resource 2's neighbourhood
  // of the Snow stats, and one for Money4.
  StatSheet stats{{StatType::PortalResBonus, 100.0},
                  {AreaStat(AreaType::Snow, 2), 50.0},
                  {StatType::Money4Bonus, 100.0}};
  Draws draws;  // boss stages draw nothing
  const auto boss = PortalStagePayout(BattleModeType::Boss, 3, AreaType::Snow, stats, draws);
  ASSERT_EQ(boss.size(), 5u);
  EXPECT_EQ(boss[3].type, MoneyType::Money4);
  EXPECT_NEAR(
      boss[3].amount.ToDouble(),
      PortalStageFormulas::CalculatePortalBossStageMoney4(BattleModeType::Boss, 3).ToDouble() * 2.0,
      1e-3);
  EXPECT_EQ(boss[4].type, AreaResource(AreaType::Snow, 5));
  // The two resource bonuses multiply: 2 * 1.5 * 2 = 6. Adding them up first would give 2 * 2.5 =
  // 5.
  EXPECT_NEAR(boss[4].amount.ToDouble(), 2.0 * 1.5 * 2.0, 1e-5);
}

TEST(PortalNormalClear, FirstClearsMoveOnAndPayMoney4OnTens) {
  struct Case {
    const char* name;
    int64_t stage, cleared, select;
    // Auto retry first, then the stage limit. The chain repeats a stage when both are set, and
    // auto retry alone still moves on.
    PortalChainOptions options;
    int64_t next, selectAfter, clearedAfter;
    double money4;
  };
  // Money4 is paid for the first clear of a stage divisible by ten. Repeating under the limit
  // still records the clear, so stage 30 pays its 3 even though the chain stays there.
  const Case cases[] = {
      {"first clear of 20", 20, 19, 20, {}, 21, 21, 20, 3.0},
      {"second clear of 20", 20, 20, 21, {}, 21, 21, 20, 0.0},
      {"first clear of 19", 19, 18, 19, {}, 20, 20, 19, 0.0},
      {"limited stage 7 repeats", 7, 6, 7, {true, true}, 7, 7, 7, 0.0},
      {"limited again", 7, 7, 7, {true, true}, 7, 7, 7, 0.0},
      {"limited first clear of 30 pays", 30, 29, 30, {true, true}, 30, 30, 30, 3.0},
      {"auto retry alone moves on", 7, 6, 7, {true, false}, 8, 8, 7, 0.0},
  };
  for (const Case& c : cases) {
    UserBattleDataBase progress;
    UserInfoDataBase profile;
    progress.portalNormalStageData().clearStageNum = c.cleared;
    progress.portalNormalStageData().selectStageNum = c.select;
    Rewards rewards;
    // The returned stage is the one the chain plays next, and the stored choice is moved to the
    // same number.
    EXPECT_EQ(ClearPortalNormalStage(progress, profile, rewards, c.stage, c.stage, c.options),
              c.next)
        << c.name;
    EXPECT_EQ(progress.portalNormalStageData().selectStageNum, c.selectAfter) << c.name;
    EXPECT_EQ(progress.portalNormalStageData().clearStageNum, c.clearedAfter) << c.name;
    EXPECT_EQ(profile.GetMoney(MoneyType::Money4), BigDouble(c.money4)) << c.name;
    // A clear without Money4 must leave no entry at all, since an entry of zero would still be
    // counted here.
    EXPECT_EQ(rewards.count(MoneyType::Money4), c.money4 > 0 ? 1u : 0u) << c.name;
  }
}

class PortalBossTest : public ::testing::Test {
 protected:
  static constexpr int64_t Hour = 3600;
  // The clock is static and the key test moves it forward, so it has to be pinned again before
  // each test.
  void SetUp() override { ServerTime::UtcTime = DateTime::FromUnixSeconds(1'767'225'600); }
  UserBattleDataBase::PortalBossStageData& Boss() { return progress.portalBossStageData(); }
  UserBattleDataBase progress;
  UserInfoDataBase profile;
};

TEST_F(PortalBossTest, KeysEveryFourHoursUpToSixWithTheCountdown) {
  EXPECT_EQ(PortalBossKeyCap(), 6);
  Boss().keyCount = 2;
  // Keys fell due 9, 5 and 1 hours ago. Three periods of four hours move the due time to -9 + 12 =
  // 3 hours from now.
  Boss().keyAddTime = ServerTime::UtcTime.AddSeconds(-9 * Hour);  // three keys due
  RefreshPortalBossKeys(progress);
  EXPECT_EQ(Boss().keyCount, 5);
  EXPECT_EQ(Boss().keyAddTime, ServerTime::UtcTime.AddSeconds(3 * Hour));
  EXPECT_EQ(PortalBossKeyCountdown(progress), "03:00:00");
  // Just the clock moves here, with no refresh, so the countdown must be worked out from the
  // current time at each call.
  ServerTime::UtcTime = ServerTime::UtcTime.AddSeconds(1);
  EXPECT_EQ(PortalBossKeyCountdown(progress), "02:59:59");
  // At least 25 periods have passed, but the stock stops at the cap of six and the countdown
  // disappears.
  Boss().keyAddTime = ServerTime::UtcTime.AddSeconds(-100 * Hour);
  RefreshPortalBossKeys(progress);
  EXPECT_EQ(Boss().keyCount, 6);
  EXPECT_EQ(PortalBossKeyCountdown(progress), "");
  Boss().keyCount = 3;
  Boss().keyAddTime = ServerTime::UtcTime.AddSeconds(-5);  // overdue and not yet refreshed
  // An overdue key shows zero and not a negative time until the next refresh grants it.
  EXPECT_EQ(PortalBossKeyCountdown(progress), "00:00:00");
}

TEST_F(PortalBossTest, AWonBossStageSpendsAKeyAndMovesTheChoiceOnce) {
  Boss().keyCount = 6;
  Boss().clearStageNum = 2;
  Boss().selectStageNum = 3;
  ClearPortalBossStage(progress, 3);
  EXPECT_EQ(Boss().keyCount, 5);
  EXPECT_EQ(Boss().clearStageNum, 3);
  EXPECT_EQ(Boss().selectStageNum, 4);
  EXPECT_EQ(Boss().keyAddTime, ServerTime::UtcTime.AddSeconds(4 * Hour));  // left a full stock
  ClearPortalBossStage(progress, 3);                                       // again: no move
  // Replaying stage 3 still costs a key, although the best stage and the choice stay where they
  // are.
  EXPECT_EQ(Boss().keyCount, 4);
  EXPECT_EQ(Boss().selectStageNum, 4);
}

TEST_F(PortalBossTest, FirstRewardsAreClaimedInOrder) {
  // Counts the rewards already taken, so 3 means that stage 4 is next. Stage 3 being the best
  // clear is therefore one too few.
  Boss().firstRewarded = 3;
  Boss().clearStageNum = 3;
  BigDouble paid;
  const Outcome refused = ClaimPortalBossFirstReward(profile, progress, &paid);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.notice, "PortalHint-2");
  EXPECT_EQ(Boss().firstRewarded + 1, 4);  // the stage the notice names
  EXPECT_EQ(profile.GetMoney(MoneyType::Money2), BigDouble(0.0, 0));
  Boss().clearStageNum = 4;
  EXPECT_TRUE(ClaimPortalBossFirstReward(profile, progress, &paid));
  const BigDouble expected =
      PortalStageFormulas::CalculatePortalBossFirstClearStageMoney2(BattleModeType::Boss, 3);
  EXPECT_EQ(paid, expected);
  EXPECT_EQ(profile.GetMoney(MoneyType::Money2), expected);
  EXPECT_EQ(Boss().firstRewarded, 4);  // the next one shown is stage 5
  // The next reward belongs to stage 5, which is not cleared, so a second claim right away pays
  // nothing.
  EXPECT_FALSE(ClaimPortalBossFirstReward(profile, progress, &paid));
}

TEST_F(PortalBossTest, SubjugationRefusals) {
  Rewards rewards;
  // Both queues stay empty, so a refusal that drew anything would fail the test.
  Draws draws;
  struct Case {
    int64_t cleared;
    int32_t keys;
    const char* notice;
  };
  for (const Case& c : {Case{0, 4, "InvasionHint-3"}, Case{5, 0, "StageHint-5"}}) {
    Boss().clearStageNum = c.cleared;
    Boss().keyCount = c.keys;
    const auto r = SubjugatePortalBoss(profile, progress, rewards, {}, draws, true);
    EXPECT_FALSE(r.outcome);
    EXPECT_EQ(r.outcome.notice, c.notice);
    EXPECT_EQ(Boss().keyCount, c.keys);
  }
}

TEST_F(PortalBossTest, SubjugatingAllKeysAtAFullCap) {
  Boss().clearStageNum = 5;
  Boss().keyCount = 6;
  // The clock is an hour overdue on a full stock, so the four hours checked below can only come
  // from a restart on leaving the cap.
  Boss().keyAddTime = ServerTime::UtcTime.AddSeconds(-Hour);
  Draws draws;
  // A boss stage pays a fixed resource number, so just the areas are drawn and no float is needed.
  // Six different areas let every victory be found in the rewards.
  draws.ints = {1, 2, 3, 4, 5, 6};  // one area per victory
  Rewards rewards;
  rewards.Add(MoneyType::Money1, 1.0);  // a previous result is emptied first
  const auto r = SubjugatePortalBoss(profile, progress, rewards, {}, draws, true);
  ASSERT_TRUE(r.outcome);
  EXPECT_EQ(r.victories, 6);
  EXPECT_EQ(Boss().keyCount, 0);
  EXPECT_EQ(Boss().keyAddTime, ServerTime::UtcTime.AddSeconds(4 * Hour));
  // Each victory counts 42 monsters and one boss, which makes 6 * 42 = 252 and 6.
  EXPECT_EQ(profile.GetAchievementData(AchievementType::KillMonsterCount).point, BigDouble(252.0));
  EXPECT_EQ(profile.GetAchievementData(AchievementType::KillBossCount).point, BigDouble(6.0));
  for (int a = 1; a <= 6; ++a) {
    const MoneyType res = AreaResource(static_cast<AreaType>(a), 5);
    ASSERT_EQ(rewards.count(res), 1u) << a;
    EXPECT_EQ(rewards.at(res), BigDouble(6.0)) << a;  // 2 tripled
  }
  // Rounded up after tripling, for a single victory, so that six victories give a ratio of exactly
  // six within the tolerance.
  const BigDouble m1 = BigDouble::Ceiling(
      PortalStageFormulas::CalculatePortalStageMoney1(BattleModeType::Boss, 5) * BigDouble(3.0));
  EXPECT_NEAR((rewards.at(MoneyType::Money1) / m1).ToDouble(), 6.0, 1e-9);  // six victories
  // One key below the cap: the clock is left alone.
  Boss().keyCount = 2;
  const DateTime due = Boss().keyAddTime;
  // The six earlier draws are used up. The false below spends a single key, so one area is enough.
  draws.ints = {3};
  const auto one = SubjugatePortalBoss(profile, progress, rewards, {}, draws, false);
  EXPECT_EQ(one.victories, 1);
  EXPECT_EQ(Boss().keyCount, 1);
  EXPECT_EQ(Boss().keyAddTime, due);
}

}  // namespace
}  // namespace bw::rules
