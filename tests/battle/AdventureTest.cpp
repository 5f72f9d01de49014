/*
 * Drives adventure battles through the shared battle helpers and checks what follows the end of a
 * stage. Two tests call static rules of BattleAdventureSystem directly; the others start a battle,
 * move it on with kills, steps or seconds, and read the outcome from the view, the mode, the saver
 * and the recorded display calls. A clear or a time-out sets the End state at once, while the next
 * stage, the retry or the result comes about one second later, so many tests look both before and
 * after that wait. Stats are set before Start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "BattleTestSupport.h"
#include "data/StageFormulas.h"

using namespace bw;
using namespace bw::test;
using Farcount::BigDouble;

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so every such test gets its own battle
// and its own recorders.
struct AdventureFixture : ::testing::Test, BattleFixture {};

using P = StagePosition;
constexpr auto F = AreaType::Forest, M = AreaType::Mine, D = AreaType::Desert, S = AreaType::Snow;
constexpr auto L1 = StageLevelType::Level1, L2 = StageLevelType::Level2,
               L3 = StageLevelType::Level3;

}  // namespace

TEST(AdventureNextPosition, EveryRowOfTheTable) {
  const int64_t last = StageFormulas::GetLastNormalStageNum();
  // Stage 7 rather than 1, so that a return to the start cannot be mistaken for an ordinary move,
  // which lands on stage 1.
  const P start{D, L2, 7};
  // The flags in o are, in order, retry, area limit and level limit. From Desert level 2, the area
  // limit alone keeps the area and gives Desert level 3 stage 1, and the level limit alone keeps
  // the level and gives Ruins level 2 stage 1. Where the permitted direction is used up, the run
  // goes back to start.
  struct Row {
    const char* name;
    P cur;
    AutoRunOptions o;
    // Empty when there is no position to go on to, which needs retry off and the last area at
    // level 3.
    std::optional<P> next;
  };
  const Row rows[] = {
      {"no retry, area < Snow", {M, L2, last}, {false, false, false}, P{D, L2, 1}},
      {"no retry, Snow, level < 3", {S, L2, last}, {false, false, false}, P{F, L3, 1}},
      {"no retry, Snow level 3", {S, L3, last}, {false, false, false}, std::nullopt},
      {"no retry ignores limits", {M, L1, last}, {false, true, true}, P{D, L1, 1}},
      {"both limits", {D, L2, last}, {true, true, true}, P{D, L2, 7}},
      {"area limit, level < 3", {D, L2, last}, {true, true, false}, P{D, L3, 1}},
      {"area limit, level 3", {D, L3, last}, {true, true, false}, P{D, L2, 7}},
      {"level limit, area < Snow", {D, L2, last}, {true, false, true}, P{AreaType::Ruins, L2, 1}},
      {"level limit, Snow", {S, L2, last}, {true, false, true}, P{D, L2, 7}},
      {"no limit, area < Snow", {M, L1, last}, {true, false, false}, P{D, L1, 1}},
      {"no limit, Snow, level < 3", {S, L1, last}, {true, false, false}, P{F, L2, 1}},
      {"no limit, Snow level 3", {S, L3, last}, {true, false, false}, P{D, L2, 7}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(BattleAdventureSystem::NextPositionAfterLastStage(r.cur, start, r.o), r.next)
        << r.name;
  }
}

TEST(AdventureEnemyKinds, ByStageNumber) {
  engine::SeededRandom random(3);
  // Collects the distinct kinds out of 400 draws. The sets are compared for equality, so a kind
  // that never turns up fails the test just like an unexpected one. The seeded generator is shared
  // by all the calls, so reordering them changes the draws each one sees.
  auto kinds = [&](BattleModeType mode, int64_t s) {
    std::set<int32_t> seen;
    for (int i = 0; i < 400; ++i)
      seen.insert(BattleAdventureSystem::ChooseEnemyKind(mode, s, random));
    return seen;
  };
  using K = std::set<int32_t>;
  // Up to stage 30 the kind is fixed, and the values fit blocks of five stages: (5 - 1) / 5 + 1 =
  // 1, (6 - 1) / 5 + 1 = 2 and (30 - 1) / 5 + 1 = 6 in whole numbers.
  EXPECT_EQ(kinds(BattleModeType::Normal, 1), K{1});
  EXPECT_EQ(kinds(BattleModeType::Normal, 5), K{1});
  EXPECT_EQ(kinds(BattleModeType::Normal, 6), K{2});
  EXPECT_EQ(kinds(BattleModeType::Normal, 30), K{6});
  // The outer parentheses are needed because the macro would otherwise split its arguments at the
  // comma inside the braces.
  EXPECT_EQ(kinds(BattleModeType::Normal, 31), (K{1, 2}));
  EXPECT_EQ(kinds(BattleModeType::Normal, 36), (K{2, 4}));
  EXPECT_EQ(kinds(BattleModeType::Normal, 45), (K{3, 6}));
  EXPECT_EQ(kinds(BattleModeType::Normal, 46), (K{1, 2, 3, 4, 5, 6}));
  // Boss stage s mixes kinds 2s - 1 and 2s, so stage 3 gives 5 and 6.
  EXPECT_EQ(kinds(BattleModeType::Boss, 1), (K{1, 2}));
  EXPECT_EQ(kinds(BattleModeType::Boss, 2), (K{3, 4}));
  EXPECT_EQ(kinds(BattleModeType::Boss, 3), (K{5, 6}));
}

TEST_F(AdventureFixture, ClearingLastStageWithoutRetryGoesToTheNextArea) {
  const int64_t last = StageFormulas::GetLastNormalStageNum();
  Start(BattleModeType::Normal, F, L1, last);
  KillAll();
  EXPECT_EQ(View().battleState, BattleStateType::End);
  // The position already moves on at the clear; the enemies of the new stage come only after the
  // wait.
  EXPECT_EQ(Mode().areaType, M);
  EXPECT_EQ(Mode().stageIdx, 1);
  Seconds(1.1);
  EXPECT_EQ(View().battleState, BattleStateType::Play);
  EXPECT_EQ(saver.saves, 1);
  EXPECT_EQ(View().enemys.size(), 14u);
  EXPECT_EQ(Mode().elapsedTime,
            Mode().stageTime - (Mode().stageTime - Mode().elapsedTime));  // timer restarted
  // elapsedTime counts down from 30, so a value this high means that the new stage began with a
  // full clock.
  EXPECT_GT(Mode().elapsedTime, 29.9f);
}

TEST_F(AdventureFixture, ABossStageHasTheBossOfItsNumber) {
  Start(BattleModeType::Boss, F, L1, 2);
  // An assertion that stops the test, because back() on an empty list would be undefined. The boss
  // comes last, after the 14 ordinary enemies that a normal stage also has.
  ASSERT_EQ(View().enemys.size(), 15u);
  EXPECT_EQ(View().enemys.back()->monsterGradeType, MonsterGradeType::Boss);
  EXPECT_TRUE(battle->Pool().ContainsKey("ForestBoss2"));
  EXPECT_EQ(View().enemys.back()->maxHp, Mode().curHpBoss);
}

TEST_F(AdventureFixture, TimeOutWithoutRetryEndsTheBattleAsALoss) {
  // Without magic power the enemies outlast the 30 seconds, so the stage can end only by the
  // clock.
  SetStat(StatType::TotalMagicPower, 0);
  Start(BattleModeType::Normal, D, L2, 37);
  Seconds(30.0);
  EXPECT_EQ(View().battleState, BattleStateType::End);
  EXPECT_EQ(Mode().failedStages, 1);
  EXPECT_TRUE(display.results.empty());  // the result waits one second
  Seconds(1.1);
  ASSERT_EQ(display.results.size(), 1u);
  EXPECT_FALSE(display.results[0].win);
  EXPECT_FALSE(View().battlePlaying);
  EXPECT_EQ(display.timeTexts.back(), "00.00");
}

TEST_F(AdventureFixture, TimeOutWithRetryGoesBackToTheStartPosition) {
  SetStat(StatType::TotalMagicPower, 0);
  Info().autoRetry = true;
  Start(BattleModeType::Normal, F, L1, 5);
  // Changing the mode's current position leaves the start position kept from Start alone, which is
  // what the retry must return to.
  Mode().areaType = D;  // as if the run had gone on to Desert level 2 stage 37
  Mode().stageLevelType = L2;
  Mode().stageIdx = 37;
  Seconds(30.0);
  EXPECT_EQ(View().battleState, BattleStateType::End);
  EXPECT_TRUE(View().enemys.empty());
  // The position is reset and the enemies are removed as soon as the time runs out, before the
  // wait is over.
  EXPECT_EQ(Mode().Position(), (P{F, L1, 5}));
  Seconds(1.1);
  EXPECT_EQ(View().battleState, BattleStateType::Play);
  EXPECT_TRUE(View().battlePlaying);
  EXPECT_EQ(View().enemys.size(), 14u);
  // A retry takes the place of the result, so nothing may have been shown.
  EXPECT_TRUE(display.results.empty());
}

TEST_F(AdventureFixture, BossClearFromAFullStockRestartsTheKeyTimerThenSpends) {
  auto& boss = Progress().GetClearStageData(F, BattleModeType::Boss, L1).GetBossClearData(1);
  const int32_t cap = Mode().bossKeyRules->GetMaxBossKeyCount(F);
  boss.keyCount = cap;
  // A due time two hours in the past is stale. Kept as it is, it would count as long overdue once
  // the stock falls below the cap.
  boss.keyAddTime = ServerTime::UtcTime.AddSeconds(-7200);
  Start(BattleModeType::Boss, F, L1, 1);
  // Moving the clock between start and clear shows that the new due time is counted from the
  // clear: 30 minutes after this moment, not after Start.
  ServerTime::UtcTime = ServerTime::UtcTime.AddSeconds(5);
  KillAll();
  EXPECT_EQ(boss.keyCount, cap - 1);
  EXPECT_EQ(boss.keyAddTime, ServerTime::UtcTime.AddSeconds(30 * 60));
  Seconds(1.1);
  ASSERT_EQ(display.results.size(), 1u);
  EXPECT_TRUE(display.results[0].win);
}

TEST_F(AdventureFixture, BossClearBelowTheCapKeepsTheKeyTimer) {
  auto& boss = Progress().GetClearStageData(F, BattleModeType::Boss, L1).GetBossClearData(1);
  boss.keyCount = 1;
  // Still ahead when the boss dies, so a key timer that is already running must keep its due time
  // when a key is spent.
  const DateTime due = ServerTime::UtcTime.AddSeconds(600);
  boss.keyAddTime = due;
  Start(BattleModeType::Boss, F, L1, 1);
  KillAll();
  EXPECT_EQ(boss.keyCount, 0);
  EXPECT_EQ(boss.keyAddTime, due);
}

TEST_F(AdventureFixture, FirstClearIsMarkedOnce) {
  Start(BattleModeType::Boss, F, L1, 1);
  KillAll();
  auto& clear = Progress().GetClearStageData(F, BattleModeType::Boss, L1);
  EXPECT_EQ(clear.clearStageNum, 1);
  EXPECT_EQ(clear.GetBossClearData(1).firstRewarded, 1);
  // The mark goes from 1, cleared, to 2, claimed. A second clear that wrote 1 again would offer
  // the reward twice.
  clear.GetBossClearData(1).firstRewarded = 2;  // the reward was claimed
  Seconds(1.1);
  Mode().OnLoadRetry();
  KillAll();
  EXPECT_EQ(clear.GetBossClearData(1).firstRewarded, 2);

  Start(BattleModeType::Normal, F, L1, 3);
  KillAll();
  // Normal and boss progress are kept apart by mode. Clearing stage 3 directly records 3, although
  // stages 1 and 2 were not played here.
  EXPECT_EQ(Progress().GetClearStageData(F, BattleModeType::Normal, L1).clearStageNum, 3);
}

TEST_F(AdventureFixture, RewardsOfAnAutomaticRunAddUpAcrossStages) {
  Start(BattleModeType::Normal, F, L1, 1);
  KillAll();
  const BigDouble firstMoney1 = View().rewards.at(MoneyType::Money1);
  Seconds(1.1);
  KillAll();
  // Each stage is rounded up by itself before the sum. If two stages paid 1.1 each, this would
  // give 4 + 4 = 8, while rounding the total of 6.6 would give 7.
  const BigDouble m1 =
      BigDouble::Ceiling(StageFormulas::CalculateStageMoney1(BattleModeType::Normal, F, L1, 1) *
                         BigDouble(3.0)) +
      BigDouble::Ceiling(StageFormulas::CalculateStageMoney1(BattleModeType::Normal, F, L1, 2) *
                         BigDouble(3.0));
  EXPECT_EQ(View().rewards.at(MoneyType::Money1), m1);
  EXPECT_GT(View().rewards.at(MoneyType::Money1), firstMoney1);
  // A newly made UserInfoDataBase holds the money a user begins with, so the balance must be that
  // plus the rewards, paid exactly once.
  EXPECT_EQ(Info().GetMoney(MoneyType::Money1),
            m1 + UserInfoDataBase().GetMoney(MoneyType::Money1));
}

TEST_F(AdventureFixture, BossRewardsPayMoney3AndTheLevelsResource) {
  // The bonus is a percentage: 50 becomes the factor 1.5 in the Forest4 amount below.
  SetStat(StatType::ForestResBonus, 50);
  Start(BattleModeType::Boss, F, L2, 1);
  KillAll();
  EXPECT_EQ(View().rewards.at(MoneyType::Money3),
            BigDouble::Ceiling(StageFormulas::CalculateStageMoney3(BattleModeType::Boss, F, L2, 1) *
                               BigDouble(3.0)));
  EXPECT_EQ(View().rewards.at(MoneyType::Forest4), BigDouble(9.0));  // ceil(2 x 1.5 x 3)
}

TEST_F(AdventureFixture, NormalResourceDropsFollowTheThresholds) {
  // Level 3: resource 1 up to 20, 2 up to 40, 3 up to 50, 4 up to 55, none above.
  struct Case {
    float roll;
    std::optional<MoneyType> drop;
  };
  // A roll exactly on a threshold still belongs to the lower resource: 20.0 gives Forest1 and 20.5
  // gives Forest2, while 55.0 is the last roll that drops anything.
  const Case cases[] = {{0.0f, MoneyType::Forest1},  {20.0f, MoneyType::Forest1},
                        {20.5f, MoneyType::Forest2}, {50.0f, MoneyType::Forest3},
                        {55.0f, MoneyType::Forest4}, {55.5f, std::nullopt},
                        {100.0f, std::nullopt}};
  Start(BattleModeType::Normal, F, L3, 1);
  for (const Case& c : cases) {
    auto r = std::make_unique<ScriptedRandom>();
    r->floats.push_back(c.roll);
    // The scene takes ownership of a new generator for each case, so no scripted roll is left over
    // from the case before.
    battle->GetScene().SetRandom(std::move(r));
    // Rewards add up over a run, so without this the drops of earlier cases would be counted
    // again.
    View().rewards.clear();
    Mode().AddReward();
    int resources = 0;
    // Only types with an enum value above 100 count as resources here. The count shows that no
    // second resource came along, and the lookup below shows that it is the right one.
    for (const auto& [type, amount] : View().rewards)
      resources += static_cast<int>(type) > 100 ? 1 : 0;
    if (c.drop) {
      EXPECT_EQ(resources, 1) << c.roll;
      EXPECT_TRUE(View().rewards.count(*c.drop)) << c.roll;
    } else {
      EXPECT_EQ(resources, 0) << c.roll;
    }
  }
}

TEST_F(AdventureFixture, TimeOutAndLastKillInOneStepWhicheverComesFirst) {
  // The kill first: the clear sets End, so the timer does not run out.
  Start(BattleModeType::Normal, F, L1, 1);
  // The loop ends because a killed enemy leaves the list. One enemy is kept alive so that the
  // stage is not cleared yet.
  while (View().enemys.size() > 1) {
    DamageInfo hit;
    hit.damage = BigDouble(1.0, 300);
    View().enemys.front()->OnTakeDamage(hit);
  }
  // So little time is left that the next step would run the clock out.
  Mode().elapsedTime = 0.01f;
  KillAll();
  Step();
  EXPECT_EQ(Mode().clearedStages, 1);
  EXPECT_EQ(Mode().failedStages, 0);

  // The time-out first: the kill that follows is ignored.
  Seconds(1.1);
  while (View().enemys.size() > 1) {
    DamageInfo hit;
    hit.damage = BigDouble(1.0, 300);
    View().enemys.front()->OnTakeDamage(hit);
  }
  Mode().elapsedTime = 0.01f;
  Step();
  ASSERT_EQ(View().enemys.size(), 1u);
  EnemyBehavior* last = View().enemys.front();
  // The enemy survives the time-out, so the pointer can still be read after KillAll to show that
  // the hit took nothing.
  const BigDouble hp = last->curHp;
  KillAll();
  EXPECT_EQ(last->curHp, hp);
  EXPECT_EQ(Mode().clearedStages, 1);
  EXPECT_EQ(Mode().failedStages, 1);
}

TEST_F(AdventureFixture, GivingUpDuringTheWaitCancelsTheNextStageAndKeepsTheMoney) {
  Start(BattleModeType::Normal, F, L1, 1);
  KillAll();
  // A copy, so that the result can be compared with the rewards as they stood before giving up.
  const auto rewards = View().rewards;
  ASSERT_FALSE(rewards.empty());
  Seconds(0.5);
  View().ButtonGiveup();
  // Runs well past the moment at which the next stage would have loaded. No enemies and no save
  // show that the pending step was dropped.
  Seconds(2.0);
  EXPECT_TRUE(View().enemys.empty());
  EXPECT_EQ(View().battleState, BattleStateType::End);
  EXPECT_FALSE(View().battlePlaying);
  EXPECT_EQ(saver.saves, 0);
  ASSERT_EQ(display.results.size(), 1u);
  // Giving up counts as a loss even though the stage itself had been cleared.
  EXPECT_FALSE(display.results[0].win);
  EXPECT_EQ(display.results[0].rewards, rewards);
  EXPECT_EQ(Info().GetMoney(MoneyType::Money1) - UserInfoDataBase().GetMoney(MoneyType::Money1),
            rewards.at(MoneyType::Money1));
}

TEST_F(AdventureFixture, StageTextShowsAreaLevelAndStage) {
  struct Text : IBattleDisplay {
    std::string stage;
    void SetStageText(const std::string& t) override { stage = t; }
  } text;
  // Has to be in place before Start, which sends the stage text.
  View().services.display = &text;
  Start(BattleModeType::Normal, F, L2, 17);
  EXPECT_EQ(text.stage, "Forest 2 - 17");
}

TEST_F(AdventureFixture, ATimeOutWhileCastsWereRefusedForManaHintsAtTheCastLevelOnce) {
  const std::string hint = "안내:" + std::string(BattleView::Cast_Mana_Hint_Key);
  struct Case {
    const char* name;
    double mana;  // the pool; every cast of the magic in slot 1 costs more than 1
    bool hinted;
  } cases[] = {{"every cast affordable", 1e9, false}, {"casts refused for mana", 0.5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A separate battle for each case keeps stats and recorded popups from carrying over.
    BattleFixture f;
    f.SetStat(StatType::TotalMagicPower, 0);
    f.SetStat(StatType::TotalMana, c.mana);
    // With no regeneration a pool of 0.5 can never reach the cost of a cast.
    f.SetStat(StatType::ManaRegen, 0);
    f.Start(BattleModeType::Normal, D, L2, 37);
    // Covers the 30 seconds of the stage, the one second wait and a small margin.
    f.Seconds(31.5);
    ASSERT_EQ(f.View().endReason, BattleEndReason::TimeOver);
    // The bool is compared as a number: false expects no hint and true expects exactly one.
    EXPECT_EQ(std::count(f.display.popups.begin(), f.display.popups.end(), hint), c.hinted);
    // A second time-out never repeats it.
    f.Mode().OnLoadRetry();
    f.Seconds(31.5);
    // At most one in total fits both cases: none when the casts were affordable, and still only
    // the first when they were refused.
    EXPECT_LE(std::count(f.display.popups.begin(), f.display.popups.end(), hint), 1);
  }
}
