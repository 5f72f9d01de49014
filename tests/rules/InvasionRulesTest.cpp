// The invasion's rules on bare records: the gate, the chooser, keys and their texts, the
// stage payout, recording a clear and subjugation.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/AreaNumbering.h"
#include "core/ServerTime.h"
#include "data/DevildomFormulas.h"
#include "engine/Random.h"
#include "rules/InvasionKeys.h"
#include "rules/InvasionRewards.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "tests/support/Shorthand.h"

namespace bw::rules {
namespace {

using Farcount::BigDouble;
using test::Minute;

// GoogleTest builds a new fixture object for each test, so the records, the stat sheet and the
// seeded generator start afresh. The server clock is static and outlives the object, which is why
// SetUp has to pin it again.
class InvasionRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { ServerTime::UtcTime = DateTime::FromUnixSeconds(1'767'225'600); }
  // Returns a reference into progress, so a value written through D() is what a rule sees when it
  // is handed progress itself.
  InvasionData& D() { return progress.devildomInvasionStageData(); }
  // Offsets count from the pinned clock, and a negative one gives a moment already past, such as
  // the time of a key that is overdue.
  static DateTime In(int64_t seconds) { return ServerTime::UtcTime.AddSeconds(seconds); }
  BigDouble Kills() { return profile.GetAchievementData(AchievementType::KillMonsterCount).point; }
  UserInfoDataBase profile;
  UserBattleDataBase progress;
  StatSheet stats;
  engine::SeededRandom random{5};
};

TEST_F(InvasionRulesTest, TheModeOpensAfterFiftyMineStages) {
  auto& mine =
      progress.GetClearStageData(AreaType::Mine, BattleModeType::Normal, StageLevelType::Level1);
  // mine is a reference to the stored record, so raising it from 49 to 50 changes what the second
  // gate check reads.
  mine.clearStageNum = 49;
  EXPECT_EQ(CanOpenInvasion(progress).notice, "InvasionHint-6");
  mine.clearStageNum = 50;
  EXPECT_TRUE(CanOpenInvasion(progress));
}

TEST_F(InvasionRulesTest, TheChooserStaysBetweenOneAndTheBestStagePlusOne) {
  struct Case {
    const char* name;
    int64_t cleared, selected;
    bool right;
    int64_t expected;
  };
  const Case cases[] = {
      {"nothing cleared: right stays at 1", 0, 1, true, 1},
      {"nothing cleared: left stays at 1", 0, 1, false, 1},
      {"right up to best + 1", 5, 5, true, 6},
      {"right stops at best + 1", 5, 6, true, 6},
      {"left goes down", 5, 6, false, 5},
      {"left stops at 1", 5, 1, false, 1},
  };
  for (const Case& c : cases) {
    // Both fields are written for every row, so no row depends on what the previous one left
    // behind.
    D().clearStageNum = c.cleared;
    D().selectStageNum = c.selected;
    // Both calls change the record in place. With best 5 and choice 6, a step right stays at 6
    // because 5 + 1 is the limit. With nothing cleared that limit is 1, so both arrows leave the
    // choice at 1.
    c.right ? SelectNextStage(D()) : SelectPreviousStage(D());
    EXPECT_EQ(D().selectStageNum, c.expected) << c.name;
  }
}

TEST_F(InvasionRulesTest, KeyTextsAndCountdown) {
  struct Case {
    const char* name;
    int32_t keys;
    // Seconds from the pinned clock until the next key: 2 * Minute + 3 is 123 seconds, shown as
    // 02:03.
    int64_t dueIn;
    const char* keyText;
    const char* countdown;
  };
  const Case cases[] = {
      {"7 of 8, 2:03 to go", 7, 2 * Minute + 3, "7/8", "02:03"},
      {"full stock shows no countdown", 8, 10 * Minute, "8/8", ""},
      {"0 keys, 29:59", 0, 30 * Minute - 1, "0/8", "29:59"},
  };
  for (const Case& c : cases) {
    D().keyCount = c.keys;
    D().keyAddTime = In(c.dueIn);
    // All rows have their due time in the future, so this refresh adds no key and the texts show
    // the count set above.
    RefreshInvasionKeys(D());
    const KeyTexts t = InvasionKeyTexts(D(), ServerTime::UtcTime);
    EXPECT_EQ(t.keys, c.keyText) << c.name;
    // A full stock gives an empty text even though its due time still lies ten minutes ahead.
    EXPECT_EQ(t.countdown, c.countdown) << c.name;
  }
}

TEST_F(InvasionRulesTest, KeysRegenerateEveryThirtyMinutesUpToEight) {
  D().keyCount = 5;
  D().keyAddTime = In(-61 * Minute);  // three keys due: at -61, -31 and -1 minutes
  RefreshInvasionKeys(D());
  EXPECT_EQ(D().keyCount, 8);
  // The same delay again from a lower stock: 2 + 3 stays below the cap of eight, so the clock
  // keeps running and its remainder can be checked.
  D().keyCount = 2;
  D().keyAddTime = In(-61 * Minute);
  RefreshInvasionKeys(D());
  EXPECT_EQ(D().keyCount, 5);
  // Three periods are added to the old due time: -61 + 3 * 30 = 29 minutes. Counting from now
  // instead would lose the minute already served towards the next key.
  EXPECT_EQ(D().keyAddTime, In(29 * Minute));
  EXPECT_EQ(InvasionKeyTexts(D(), ServerTime::UtcTime).countdown, "29:00");
}

TEST_F(InvasionRulesTest, StartingAStageNeedsAKey) {
  D().keyCount = 0;
  EXPECT_EQ(CanStartInvasionStage(D()).notice, "StageHint-5");
  D().keyCount = 1;
  EXPECT_TRUE(CanStartInvasionStage(D()));
}

TEST_F(InvasionRulesTest, TheResourceFollowsTheEnemyLevel) {
  struct Case {
    double level;
    int resource;
  };
  // The upper bounds are inclusive: level 300 still gives resource 3 and 301 gives 4. Past 600 the
  // number stays at 5, however high the level.
  const Case cases[] = {{150, 3}, {300, 3}, {301, 4}, {600, 4}, {601, 5}, {1e9, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(InvasionResourceNumber(BigDouble(c.level)), c.resource) << c.level;
  }
  // Through the stage number: stage 31 is level 300, stage 32 level 305, stage 92 level 605.
  struct StageCase {
    int64_t stage;
    int resource;
  };
  // These levels rise by 5 per stage, so stages 31 and 32 sit on either side of the 300 bound, and
  // 91 and 92 on either side of the 600 bound.
  for (const StageCase& c :
       {StageCase{31, 3}, StageCase{32, 4}, StageCase{91, 4}, StageCase{92, 5}}) {
    const auto payout = InvasionStagePayout(BattleModeType::Normal, c.stage, 0, stats, random);
    // A fatal check, because indexing entry 3 of a shorter payout would read past its end.
    ASSERT_EQ(payout.size(), 4u);
    // The enum value holds the area in its hundreds and the resource number in the remainder, so
    // 405 would split into area 4 and resource 5. The remainder can be checked whatever area was
    // drawn.
    EXPECT_EQ(static_cast<int>(payout[3].type) % 100, c.resource) << c.stage;
  }
}

TEST_F(InvasionRulesTest, ThePayoutIsTheThreeCoinsWithBonusesAndTwoResources) {
  // Bonuses are percentages on top of the base: 50 multiplies Money1 by 1.5 and 100 multiplies
  // Money3 by 2. Money2 gets no bonus here, so it must equal its formula exactly.
  stats[StatType::Money1Bonus] = 50.0;
  stats[StatType::Money3Bonus] = 100.0;
  engine::SeededRandom draw(9);
  const auto payout = InvasionStagePayout(BattleModeType::Normal, 10, 0, stats, draw);
  ASSERT_EQ(payout.size(), 4u);
  const auto I = BattleSystemType::DevildomInvasion;
  const auto N = BattleModeType::Normal;
  // Comparing the ratio makes the tolerance relative, so it does not depend on how large the
  // stage's coin amount is.
  EXPECT_NEAR(payout[0].amount.ToDouble() /
                  DevildomFormulas::CalculateDevildomStageMoney1(I, N, 10, 0).ToDouble(),
              1.5, 1e-6);
  EXPECT_EQ(payout[1].amount, DevildomFormulas::CalculateDevildomStageMoney2(I, N, 10, 0));
  EXPECT_NEAR(payout[2].amount.ToDouble(),
              2.0 * DevildomFormulas::CalculateDevildomStageMoney3(I, N, 10, 0).ToDouble(), 1e-6);
  const int area = static_cast<int>(payout[3].type) / 100;
  EXPECT_GE(area, 1);
  EXPECT_LE(area, 6);
  EXPECT_EQ(payout[3].amount, BigDouble(2.0));
  // The area is drawn uniformly: every area turns up.
  std::set<int> areas;
  // The generator carries on from call to call, so the areas vary. With six equally likely areas,
  // a given one is missing from 200 draws with a chance of (5/6)^200, about 1.5e-16, and the fixed
  // seed makes the outcome repeatable.
  for (int i = 0; i < 200; ++i) {
    areas.insert(static_cast<int>(InvasionStagePayout(N, 10, 0, stats, draw)[3].type) / 100);
  }
  EXPECT_EQ(areas.size(), 6u);
}

TEST_F(InvasionRulesTest, RecordingAClear) {
  struct Case {
    const char* name;
    BattleModeType mode;
    int64_t cleared, selected;
    int32_t keys;
    int64_t clearedAfter, selectedAfter;
    int32_t keysAfter;
  };
  const auto N = BattleModeType::Normal, B = BattleModeType::Boss;
  const Case cases[] = {
      {"first clear moves the choice", N, 4, 5, 3, 5, 6, 2},
      {"an older stage does not", N, 9, 5, 3, 9, 5, 2},
      {"a boss spends no key and moves nothing", B, 4, 5, 3, 4, 5, 3},
  };
  for (const Case& c : cases) {
    // A new record per row keeps the boss clear count at zero before the call, so the last check
    // sees this clear alone.
    UserBattleDataBase fresh;
    auto& d = fresh.devildomInvasionStageData();
    d.clearStageNum = c.cleared;
    d.selectStageNum = c.selected;
    d.keyCount = c.keys;
    // The next key is still ten minutes away, so any change in the key count comes from the clear
    // and not from regeneration.
    d.keyAddTime = In(10 * Minute);
    // The last argument is the boss whose record is read below. It is passed for normal stages
    // too, where that boss's count must stay at 0.
    RecordInvasionClear(fresh, c.mode, 2);
    EXPECT_EQ(d.clearStageNum, c.clearedAfter) << c.name;
    EXPECT_EQ(d.selectStageNum, c.selectedAfter) << c.name;
    EXPECT_EQ(d.keyCount, c.keysAfter) << c.name;
    EXPECT_EQ(d.GetBossData(2).clearCount, c.mode == B ? 1 : 0) << c.name;
  }
}

TEST_F(InvasionRulesTest, AClearAtAFullStockRestartsTheKeyClock) {
  D().keyCount = 8;
  // The due time is already past while the stock is full. If it were kept after the key is spent,
  // the next refresh would hand the key straight back.
  D().keyAddTime = In(-5 * Minute);
  RecordInvasionClear(progress, BattleModeType::Normal, 1);
  EXPECT_EQ(D().keyCount, 7);
  EXPECT_EQ(D().keyAddTime, In(30 * Minute));
}

TEST_F(InvasionRulesTest, SubjugationPaysTheBestStageOncePerKey) {
  struct Case {
    const char* name;
    // Which button is simulated: 1 spends a single key and 2 spends the whole stock. Both pay for
    // the best cleared stage, once per key.
    int idx;
    int32_t keysAfter;
    int32_t stages;
    double kills;
  };
  const Case cases[] = {
      {"one key", 1, 4, 1, 42},
      {"all keys", 2, 0, 5, 210},
  };
  for (const Case& c : cases) {
    UserInfoDataBase who;
    UserBattleDataBase where;
    auto& d = where.devildomInvasionStageData();
    d.clearStageNum = 12;
    d.keyCount = 5;
    d.keyAddTime = In(7 * Minute);
    Rewards rewards;
    engine::SeededRandom draw(3);
    const auto r = SubjugateInvasion(who, where, rewards, c.idx, stats, draw);
    ASSERT_TRUE(r.outcome) << c.name;
    EXPECT_EQ(r.stages, c.stages) << c.name;
    EXPECT_EQ(d.keyCount, c.keysAfter) << c.name;
    EXPECT_EQ(d.keyAddTime, In(7 * Minute)) << c.name;  // not full: the clock runs on
    // Every stage counts 42 kills, so five keys give 5 * 42 = 210.
    EXPECT_EQ(who.GetAchievementData(AchievementType::KillMonsterCount).point, BigDouble(c.kills))
        << c.name;
    // Each stage pays what one clear of the best stage pays (tripled).
    const BigDouble oneMoney1 =
        BigDouble::Ceiling(DevildomFormulas::CalculateDevildomStageMoney1(
                               BattleSystemType::DevildomInvasion, BattleModeType::Normal, 12, 0) *
                           BigDouble(3.0));
    EXPECT_NEAR(rewards.at(MoneyType::Money1).ToDouble() / oneMoney1.ToDouble(), c.stages, 1e-9)
        << c.name;
    EXPECT_EQ(who.GetMoney(MoneyType::Money1), rewards.at(MoneyType::Money1)) << c.name;
    double resources = 0;
    for (const auto& [type, amount] : rewards) {
      // Coin types have values of 100 or less, so this test picks out the area resources without
      // knowing which areas were drawn.
      if (static_cast<int>(type) > 100) resources += amount.ToDouble();
    }
    // Each stage pays 2 of a resource, tripled to 6, so five stages sum to 30. Such small whole
    // numbers are exact in a double, which allows plain equality.
    EXPECT_EQ(resources, 6.0 * c.stages) << c.name;
  }
}

TEST_F(InvasionRulesTest, SubjugationRefusals) {
  Rewards rewards;
  D().keyCount = 3;
  // Keys are in stock here, so the refusal can come only from having no cleared stage to pay for.
  D().clearStageNum = 0;
  EXPECT_EQ(SubjugateInvasion(profile, progress, rewards, 1, stats, random).outcome.notice,
            "InvasionHint-3");
  D().clearStageNum = 2;
  D().keyCount = 0;
  EXPECT_EQ(SubjugateInvasion(profile, progress, rewards, 2, stats, random).outcome.notice,
            "StageHint-5");
  D().keyCount = 3;
  // Stage and keys are both in order now, so it is the unknown index 7 that gets refused. The
  // checks after it show that none of the three refusals paid rewards, took keys or counted kills.
  EXPECT_FALSE(SubjugateInvasion(profile, progress, rewards, 7, stats, random).outcome);
  EXPECT_TRUE(rewards.empty());
  EXPECT_EQ(D().keyCount, 3);
  EXPECT_EQ(Kills(), BigDouble(0.0, 0));
}

TEST_F(InvasionRulesTest, AnAbsurdKeyCountIsPaidWithoutAStepPerKey) {
  D().clearStageNum = 4;
  D().keyCount = 2'000'000'000;  // a damaged save
  Rewards rewards;
  // Index 2 spends the whole stock, so the payout has to be a multiplication. A loop over the keys
  // would take two billion steps here.
  const auto r = SubjugateInvasion(profile, progress, rewards, 2, stats, random);
  ASSERT_TRUE(r.outcome);
  EXPECT_EQ(D().keyCount, 0);
  const BigDouble one =
      BigDouble::Ceiling(DevildomFormulas::CalculateDevildomStageMoney1(
                             BattleSystemType::DevildomInvasion, BattleModeType::Normal, 4, 0) *
                         BigDouble(3.0));
  // The tolerance is relative, one part in 1e9, which comes to 2 at this size.
  EXPECT_NEAR(rewards.at(MoneyType::Money1).ToDouble() / one.ToDouble(), 2e9, 2e9 * 1e-9);
  // The kill count is 8.4e10, too large for a 32-bit integer, so the product is formed in double.
  EXPECT_EQ(Kills(), BigDouble(2e9 * 42));
}

TEST_F(InvasionRulesTest, SubjugationAtAFullStockMovesTheNextKeyToThirtyMinutesFromNow) {
  D().clearStageNum = 3;
  D().keyCount = 8;
  // An overdue time on a full stock, as in the clear test above; spending one key this way must
  // restart the clock as well.
  D().keyAddTime = In(-3 * Minute);
  Rewards rewards;
  ASSERT_TRUE(SubjugateInvasion(profile, progress, rewards, 1, stats, random).outcome);
  EXPECT_EQ(D().keyCount, 7);
  EXPECT_EQ(D().keyAddTime, In(30 * Minute));
}

TEST_F(InvasionRulesTest, BonusesOfTheBestStageAndTheBosses) {
  D().clearStageNum = 3;
  EXPECT_EQ(InvasionStageBonus(D()), BigDouble(36.0));
  D().GetBossData(1).clearCount = 2;  // 25 + 75
  D().GetBossData(3).clearCount = 1;  // 75
  // The bonuses of the separate bosses are added up: 100 from boss 1 and 75 from boss 3.
  EXPECT_EQ(InvasionBossBonus(D()), BigDouble(175.0));
}

}  // namespace
}  // namespace bw::rules
