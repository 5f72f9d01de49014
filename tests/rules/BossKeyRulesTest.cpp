// Boss keys on the server clock: the cap, regeneration, entering and spending.
#include <gtest/gtest.h>

#include <string>

#include "core/AreaNumbering.h"
#include "core/ServerTime.h"
#include "data/StageFormulas.h"
#include "rules/BossKeys.h"
#include "save/UserBattleDataBase.h"
#include "tests/support/Shorthand.h"

namespace bw::rules {
namespace {

using test::Minute;

// Holds a bare progress record and drives the server clock by hand. UtcTime is static and shared
// by the tests, so SetUp puts it back to one fixed instant; otherwise time passed in one test
// would leak into the next.
class BossKeysTest : public ::testing::Test {
 protected:
  void SetUp() override { ServerTime::UtcTime = DateTime::FromUnixSeconds(1'767'225'600); }
  static void Pass(int64_t seconds) {
    ServerTime::UtcTime = ServerTime::UtcTime.AddSeconds(seconds);
  }
  UserBattleDataBase::ClearStageData& Clear(AreaType area, StageLevelType level) {
    return progress.GetClearStageData(area, BattleModeType::Boss, level);
  }
  UserBattleDataBase progress;
};

TEST_F(BossKeysTest, TheCapAddsTheWholePartOfTheAreasKeyStat) {
  // The cap without any stat is the formula's count plus 2, and the bonuses below are added on top
  // of it.
  const int32_t base = StageFormulas::GetMaxBossKeyCount() + 2;
  struct Case {
    const char* name;
    double bonus;  // NaN: no entry
    int32_t cap;
  };
  const Case cases[] = {
      {"no entry", std::numeric_limits<double>::quiet_NaN(), base},
      {"fraction cut", 2.7, base + 2},
      {"negative ignored", -5.0, base},
      {"absurd bounded", 1.0e12, base + 1'000'000},
  };
  for (const Case& c : cases) {
    StatSheet stats;
    // NaN can't be compared with ==, hence isnan. Leaving the key out tests a missing entry rather
    // than a stored zero.
    if (!std::isnan(c.bonus)) stats[AreaStat(AreaType::Ruins, 3)] = c.bonus;
    EXPECT_EQ(MaxBossKeyCount(AreaType::Ruins, &stats), c.cap) << c.name;
    EXPECT_EQ(MaxBossKeyCount(AreaType::Mine, &stats), base) << c.name;  // another area's stat
  }
  // A null sheet is accepted and counts as having no bonus.
  EXPECT_EQ(MaxBossKeyCount(AreaType::Ruins, nullptr), base);
}

TEST_F(BossKeysTest, BeatenBossesRegenerateOnTheClockUpToTheCap) {
  const int32_t cap = 4;
  auto capOf = [](AreaType) { return cap; };
  auto& clear = Clear(AreaType::Forest, StageLevelType::Level1);
  clear.SetFirstClearStage(2);  // bosses 1 and 2 beaten, boss 3 not
  // These references are used together to the end of the test, so fetching a later boss must not
  // move an earlier one's data.
  auto& one = clear.GetBossClearData(1);
  auto& two = clear.GetBossClearData(2);
  auto& three = clear.GetBossClearData(3);
  one.keyCount = 1;
  one.keyAddTime = ServerTime::UtcTime.AddSeconds(10 * Minute);
  two.keyCount = 0;
  three.keyCount = 0;
  // Copied now because the refresh moves keyAddTime forward.
  const DateTime oneDue = one.keyAddTime;

  RefreshAllKeyCount(progress, capOf);
  EXPECT_EQ(one.keyCount, 1);  // not due yet
  Pass(10 * Minute);
  RefreshAllKeyCount(progress, capOf);
  EXPECT_EQ(one.keyCount, 2);
  // The next key is due 30 minutes after the previous due time, not after the refresh.
  EXPECT_EQ(one.keyAddTime, oneDue.AddSeconds(30 * Minute));

  // The clock is now 190 minutes past the start. Boss 1 holds 2 keys and its next ones fall due at
  // minutes 40 and 70, so it reaches 4 long before and must stop there.
  Pass(3 * 60 * Minute);  // a long absence fills up to the cap only
  RefreshAllKeyCount(progress, capOf);
  EXPECT_EQ(one.keyCount, cap);
  EXPECT_EQ(two.keyCount, cap);
  EXPECT_EQ(three.keyCount, 0);                    // not beaten: no regeneration
  EXPECT_LT(one.keyAddTime, ServerTime::UtcTime);  // stays in the past while full
}

TEST_F(BossKeysTest, EnteringNeedsTheBossReachedAndAKey) {
  auto& clear = Clear(AreaType::Snow, StageLevelType::Level3);
  clear.SetFirstClearStage(1);
  clear.GetBossClearData(2).keyCount = 0;
  struct Case {
    int64_t n;
    int32_t keys;
    const char* notice;  // "": may enter
  };
  // With boss 1 beaten, boss 2 is the furthest that may be entered. Boss 3 is given keys so that
  // its refusal can only come from not being reached, which has a different notice from lacking a
  // key.
  const Case cases[] = {{1, 2, ""}, {2, 0, "StageHint-5"}, {2, 1, ""}, {3, 2, "StageHint-1"}};
  for (const Case& c : cases) {
    clear.GetBossClearData(c.n).keyCount = c.keys;
    const Outcome r = CanEnterBoss(clear, c.n);
    EXPECT_EQ(r.done, std::string(c.notice).empty()) << c.n;
    EXPECT_EQ(std::string(r.notice), c.notice) << c.n;
    EXPECT_EQ(clear.GetBossClearData(c.n).keyCount, c.keys);  // nothing spent
  }
}

// While the stock is full the due time lies in the past. If spending kept it, the next refresh
// would hand the key straight back, so the wait starts again at now plus 30 minutes.
TEST_F(BossKeysTest, SpendingFromAFullStockRestartsTheClock) {
  auto& boss = Clear(AreaType::Forest, StageLevelType::Level1).GetBossClearData(1);
  const DateTime past = ServerTime::UtcTime.AddSeconds(-120 * Minute);
  struct Case {
    int32_t keys;
    bool done;
    bool restarted;
  };
  // The cap is 4. Stocks of 4 and 5 both count as full and restart the clock, 3 keeps the wait
  // already running, and 0 is refused with nothing changed.
  for (const Case c :
       {Case{4, true, true}, Case{5, true, true}, Case{3, true, false}, Case{0, false, false}}) {
    // The same boss serves every case, so both fields are set again each time.
    boss.keyCount = c.keys;
    boss.keyAddTime = past;
    const Outcome r = SpendBossKey(boss, 4);
    EXPECT_EQ(r.done, c.done) << c.keys;
    EXPECT_EQ(boss.keyCount, c.done ? c.keys - 1 : c.keys) << c.keys;
    EXPECT_EQ(boss.keyAddTime, c.restarted ? ServerTime::UtcTime.AddSeconds(30 * Minute) : past)
        << c.keys;
    if (!c.done) {
      EXPECT_EQ(std::string(r.notice), "StageHint-5");
    }
  }
}

TEST_F(BossKeysTest, TheRulesObjectReadsItsSourcesOnEveryCall) {
  StatSheet stats;
  UserBattleDataBase* record = &progress;
  // The explicit reference return type matters: without it the lambda would return a copy of the
  // record. Both lambdas capture by reference, so later changes to record and stats reach the
  // rules object.
  BossKeyRules keys([&]() -> UserBattleDataBase& { return *record; }, [&] { return &stats; });
  const int32_t base = MaxBossKeyCount(AreaType::Forest, nullptr);
  EXPECT_EQ(keys.GetMaxBossKeyCount(AreaType::Forest), base);
  stats[AreaStat(AreaType::Forest, 3)] = 3.0;
  EXPECT_EQ(keys.GetMaxBossKeyCount(AreaType::Forest), base + 3);

  UserBattleDataBase other;
  // Points the rules at a second record after construction; a reference kept from the first call
  // would refresh the wrong one.
  record = &other;
  auto& clear =
      other.GetClearStageData(AreaType::Forest, BattleModeType::Boss, StageLevelType::Level1);
  clear.SetFirstClearStage(1);
  clear.GetBossClearData(1).keyCount = 0;
  Pass(24 * 60 * Minute);
  keys.RefreshAllKeyCount();
  // Needs both sources to be current: the keys arrive in the second record, and the cap includes
  // the 3 added to the stats.
  EXPECT_EQ(clear.GetBossClearData(1).keyCount, base + 3);
}

}  // namespace
}  // namespace bw::rules
