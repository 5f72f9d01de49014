// The daily reward on bare records: the next choice at the start of the next UTC day, one
// choice a day, the countdown text and the five key refills.
#include <gtest/gtest.h>

#include "core/AreaNumbering.h"
#include "core/EnumTraits.h"
#include "rules/DailyReward.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {
namespace {

constexpr int64_t Day = 86400;
// A whole multiple of Day is a UTC midnight, so Day0 plus some seconds reads directly as a time of
// day.
constexpr int64_t Day0 = 20000 * Day;  // 2024-10-04 00:00:00 UTC

// The extra ticks add a part of a second, which whole Unix seconds cannot express.
DateTime At(int64_t seconds, int64_t extraTicks = 0) {
  DateTime t = DateTime::FromUnixSeconds(seconds);
  t.ticks += extraTicks;
  return t;
}

TEST(DailyRewardTime, TheNextChoiceStartsTheNextUtcDay) {
  struct Case {
    const char* name;
    DateTime claimed;
    DateTime next;
  };
  const int64_t quarter = DateTime::Ticks_Per_Second / 4;
  // The wait runs to the next midnight and is not a fixed 24 hours, so it can be one second or
  // almost a day. Only whole seconds of the time of day are dropped: a claim at 23:59:59.25 opens
  // again at 00:00:00.25.
  const Case cases[] = {
      {"23:59:59 waits one second", At(Day0 + Day - 1), At(Day0 + Day)},
      {"00:00:01 waits almost a day", At(Day0 + 1), At(Day0 + Day)},
      {"the fraction of the claim's second remains", At(Day0 + Day - 1, quarter),
       At(Day0 + Day, quarter)},
      {"never claimed: the first day of the calendar", DateTime::MinValue(),
       DateTime{Day * DateTime::Ticks_Per_Second, DateTimeKind::Unspecified}},
  };
  for (const Case& c : cases) {
    // Compares ticks alone, so the DateTimeKind given to the expected values plays no part.
    EXPECT_EQ(NextDailyRewardTime(c.claimed).ticks, c.next.ticks) << c.name;
  }
}

TEST(DailyRewardTime, AllowedFromTheNextTimeOn) {
  UserInfoDataBase p;
  // Claimed in the last second of the day, so the next choice is allowed one second later. The
  // limit itself counts as allowed.
  p.dailyRewardTime = At(Day0 + Day - 1);
  EXPECT_FALSE(AllowDailyReward(p, At(Day0 + Day - 1)));
  EXPECT_TRUE(AllowDailyReward(p, At(Day0 + Day)));
  p.dailyRewardTime = At(Day0 + 1);
  EXPECT_FALSE(AllowDailyReward(p, At(Day0 + Day - 1)));
  EXPECT_TRUE(AllowDailyReward(p, At(Day0 + Day)));
  EXPECT_TRUE(AllowDailyReward(UserInfoDataBase{}, At(Day0)));  // never claimed
}

TEST(DailyRewardTime, CountdownShowsHoursMinutesSeconds) {
  const DateTime next = At(Day0 + Day);
  // The third argument is the current time, here 5 h 7 min 9 s before the next choice. A next time
  // already in the past shows zeros.
  EXPECT_EQ(DailyCountdownText("남은 시간", next, At(Day0 + Day - (5 * 3600 + 7 * 60 + 9))),
            "남은 시간 : 05:07:09 (UTC)");
  EXPECT_EQ(DailyCountdownText("Time Left", next, At(Day0 + 1)), "Time Left : 23:59:59 (UTC)");
  EXPECT_EQ(DailyCountdownText("x", next, At(Day0 + Day + 5)), "x : 00:00:00 (UTC)");
}

TEST(DailyRewardChoice, OneChoiceADay) {
  UserInfoDataBase p;
  UserBattleDataBase b;
  // Left at 1 key, below the cap, so a refill by the refused second choice would be visible.
  b.devildomInvasionStageData().keyCount = 1;
  b.bossRushStageDataM2().keyCount = 0;
  const DateTime now = At(Day0 + 3600);
  // The stat sheet may be null; the refill then uses the cap without bonuses.
  ASSERT_TRUE(ChooseDailyReward(p, b, 3, nullptr, now).done);
  EXPECT_EQ(p.selectDailyRewardNum, 3);
  EXPECT_EQ(p.dailyRewardTime, now);
  EXPECT_EQ(b.bossRushStageDataM2().keyCount, 3);

  // A second choice on the same day does nothing.
  EXPECT_FALSE(ChooseDailyReward(p, b, 2, nullptr, At(Day0 + 7200)).done);
  EXPECT_EQ(p.selectDailyRewardNum, 3);
  EXPECT_EQ(p.dailyRewardTime, now);
  EXPECT_EQ(b.devildomInvasionStageData().keyCount, 1);

  // The next day opens it again.
  EXPECT_FALSE(ReopenDailyReward(p, At(Day0 + Day - 1)));
  EXPECT_EQ(p.selectDailyRewardNum, 3);
  EXPECT_TRUE(ReopenDailyReward(p, At(Day0 + Day)));
  EXPECT_EQ(p.selectDailyRewardNum, 0);
  EXPECT_TRUE(ChooseDailyReward(p, b, 2, nullptr, At(Day0 + Day)).done);
  EXPECT_EQ(b.devildomInvasionStageData().keyCount, 8);
}

// Each case starts with the four single counters at 0 keys and an old clock. The mode that was
// chosen must show its cap and the current time, while the others must keep what they had. Choice
// 6 matches no mode: it is still recorded and reported as done, but refills nothing.
TEST(DailyRewardChoice, EachChoiceRefillsItsModeToTheCapWithTheClockAtNow) {
  struct Case {
    int num;
    const char* name;
  };
  const Case cases[] = {{1, "adventure bosses"}, {2, "invasion"},      {3, "Money2 boss rush"},
                        {4, "Money3 boss rush"}, {5, "portal bosses"}, {6, "no such choice"}};
  StatSheet stats;
  // The fraction is dropped, so 2.7 gives two keys and the Forest cap becomes 4 + 2 = 6. The other
  // areas stay at 4.
  stats[AreaStat(AreaType::Forest, 3)] = Farcount::BigDouble(2.7);  // two more Forest keys
  const DateTime earlier = At(Day0);
  const DateTime now = At(Day0 + 5000);
  for (const Case& c : cases) {
    UserInfoDataBase p;
    UserBattleDataBase b;
    // Gives one Forest boss record a cleared stage, so the refill meets both beaten and unbeaten
    // bosses.
    b.GetClearStageData(AreaType::Forest, BattleModeType::Boss, StageLevelType::Level2)
        .clearStageNum = 1;
    auto& inv = b.devildomInvasionStageData();
    inv.keyCount = 0;
    inv.keyAddTime = earlier;
    auto& m2 = b.bossRushStageDataM2();
    auto& m3 = b.bossRushStageDataM3();
    auto& portal = b.portalBossStageData();
    m2.keyCount = m3.keyCount = portal.keyCount = 0;
    m2.keyAddTime = m3.keyAddTime = portal.keyAddTime = earlier;

    ASSERT_TRUE(ChooseDailyReward(p, b, c.num, &stats, now).done) << c.name;
    EXPECT_EQ(p.selectDailyRewardNum, c.num);
    EXPECT_EQ(inv.keyCount, c.num == 2 ? 8 : 0) << c.name;
    EXPECT_EQ(inv.keyAddTime, c.num == 2 ? now : earlier) << c.name;
    EXPECT_EQ(m2.keyCount, c.num == 3 ? 3 : 0) << c.name;
    EXPECT_EQ(m3.keyCount, c.num == 4 ? 3 : 0) << c.name;
    EXPECT_EQ(m3.keyAddTime, c.num == 4 ? now : earlier) << c.name;
    EXPECT_EQ(portal.keyCount, c.num == 5 ? 6 : 0) << c.name;
    EXPECT_EQ(portal.keyAddTime, c.num == 5 ? now : earlier) << c.name;
    if (c.num == 1) {
      // Every boss of every area and level, beaten or not.
      for (AreaType area : EnumValues<AreaType>()) {
        for (StageLevelType level : EnumValues<StageLevelType>()) {
          auto& clear = b.GetClearStageData(area, BattleModeType::Boss, level);
          // Boss numbers start at 1, and each area and level is checked for three of them.
          for (int64_t n = 1; n <= 3; ++n) {
            const auto& boss = clear.GetBossClearData(n);
            EXPECT_EQ(boss.keyCount, area == AreaType::Forest ? 6 : 4);
            EXPECT_EQ(boss.keyAddTime, now);
          }
        }
      }
    }
  }
}

TEST(DailyRewardChoice, AllKeyResetRefillsEveryMode) {
  UserBattleDataBase b;
  const DateTime now = At(Day0 + 42);
  // Without a stat sheet each mode gets its plain cap, so the boss checked below holds 4 keys.
  AllKeyReset(b, nullptr, now);
  EXPECT_EQ(b.devildomInvasionStageData().keyCount, 8);
  EXPECT_EQ(b.bossRushStageDataM2().keyCount, 3);
  EXPECT_EQ(b.bossRushStageDataM3().keyCount, 3);
  EXPECT_EQ(b.portalBossStageData().keyCount, 6);
  EXPECT_EQ(b.GetClearStageData(AreaType::Snow, BattleModeType::Boss, StageLevelType::Level3)
                .GetBossClearData(3)
                .keyCount,
            4);
}

TEST(DailyRewardGate, OpensAfterFiftyDesertStages) {
  UserBattleDataBase b;
  // A new record has no cleared Desert stages, so the gate starts shut.
  EXPECT_FALSE(IsDailyRewardOpen(b));
  auto& desert =
      b.GetClearStageData(AreaType::Desert, BattleModeType::Normal, StageLevelType::Level1);
  desert.clearStageNum = 49;
  EXPECT_FALSE(IsDailyRewardOpen(b));
  desert.clearStageNum = 50;
  EXPECT_TRUE(IsDailyRewardOpen(b));
}

}  // namespace
}  // namespace bw::rules
