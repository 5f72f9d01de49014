// Claiming achievement levels on bare profiles: the surplus, the running totals, the last
// level, and what a row shows.
#include <gtest/gtest.h>

#include "rules/Achievements.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {
namespace {

using Farcount::BigDouble;

// Each claim pays one level into Money2 and raises completeCount by one. What is left of point
// depends on the kind: boss kills and play time subtract the target, while the equipment kinds
// leave their total untouched.
TEST(AchievementClaim, PaysTheLevelAndKeepsWhatTheKindKeeps) {
  struct Case {
    const char* name;
    AchievementType type;
    double count, point;
    double paid;       // Money2 for the level (by hand from the reward formula)
    double pointLeft;  // progress after the claim
  };
  const Case cases[] = {
      // target ceil(2 x 1.5^3) = 7, reward ceil(200 x 1.6^3) = 820; 10 - 7 carries over
      {"boss kills at level 3", AchievementType::KillBossCount, 3, 10, 820, 3},
      // target 8 x 4 = 32, reward 1000 x 27; a running total is not spent
      {"equipment upgrades keep their total", AchievementType::EquipmentUpgradeCount, 3, 40, 27000,
       40},
      // target 1 + 2 = 3, reward 15000 x 9
      {"set completions keep their total", AchievementType::EquipmentSetCompleteCount, 2, 5, 135000,
       5},
      // target ceil(1200 x 1.25^0) = 1200 seconds, reward 100
      {"play time at level 0", AchievementType::PlayTime, 0, 1250, 100, 50},
  };
  for (const Case& c : cases) {
    UserInfoDataBase p;
    // A reference into the profile, so the changes ClaimAchievement makes to p are read back
    // through d.
    auto& d = p.GetAchievementData(c.type);
    d.completeCount = BigDouble(c.count);
    d.point = BigDouble(c.point);
    const AchievementClaim claim = ClaimAchievement(p, c.type);
    EXPECT_TRUE(claim.outcome.done) << c.name;
    EXPECT_EQ(claim.paid, BigDouble(c.paid)) << c.name;
    EXPECT_EQ(p.GetMoney(MoneyType::Money2), BigDouble(c.paid)) << c.name;
    EXPECT_EQ(d.point, BigDouble(c.pointLeft)) << c.name;
    EXPECT_EQ(d.completeCount, BigDouble(c.count + 1)) << c.name;
  }
}

// A refused claim must leave progress, level and money exactly as they were.
TEST(AchievementClaim, RefusedBelowTheTargetAndAtTheLastLevel) {
  struct Case {
    const char* name;
    AchievementType type;
    double count, point;
  };
  // The first row fails on progress alone, with 6 points against a target of 7. The other two hold
  // far more points than they could need, so only the level limit can refuse them, and that limit
  // differs by kind: 100 for monster kills, 21 for equipment upgrades.
  const Case cases[] = {
      {"one short of 7", AchievementType::KillBossCount, 3, 6},
      {"all 100 levels claimed", AchievementType::KillMonsterCount, 100, 1e9},
      {"all 21 equipment levels claimed", AchievementType::EquipmentUpgradeCount, 21, 1e6},
  };
  for (const Case& c : cases) {
    // A fresh profile for each case keeps Money2 at zero, which the last check relies on.
    UserInfoDataBase p;
    auto& d = p.GetAchievementData(c.type);
    d.completeCount = BigDouble(c.count);
    d.point = BigDouble(c.point);
    EXPECT_FALSE(ClaimAchievement(p, c.type).outcome.done) << c.name;
    EXPECT_EQ(d.point, BigDouble(c.point)) << c.name;
    EXPECT_EQ(d.completeCount, BigDouble(c.count)) << c.name;
    EXPECT_EQ(p.GetMoney(MoneyType::Money2), BigDouble(0.0)) << c.name;
  }
}

TEST(AchievementClaim, TheHundredthLevelClearsProgressAndTheRowShowsMax) {
  UserInfoDataBase p;
  auto& d = p.GetAchievementData(AchievementType::KillBossCount);
  // One level below the limit, so this claim is the one that reaches 100.
  d.completeCount = BigDouble(99.0);
  d.point = BigDouble(5000.0);  // target capped at 2160: 2840 would carry over
  ASSERT_TRUE(ClaimAchievement(p, AchievementType::KillBossCount).outcome.done);
  EXPECT_EQ(d.completeCount, BigDouble(100.0));
  // With no level left to count toward, the surplus is dropped instead of carried over as it is at
  // lower levels.
  EXPECT_EQ(d.point, BigDouble(0.0));
  const AchievementRow row = GetAchievementRow(p, AchievementType::KillBossCount);
  EXPECT_TRUE(row.maxed);
  // Progress and reward turn into a fixed word, while the level label keeps its number.
  EXPECT_EQ(row.progress, "MAX");
  EXPECT_EQ(row.reward, "MAX");
  EXPECT_EQ(row.level, "Lv.100");
  EXPECT_FLOAT_EQ(row.fill, 1.0f);
  EXPECT_FALSE(row.collectable);
  // Looks across the kinds of the whole profile. The others have no progress here, so a true
  // result could only come from the maxed row.
  EXPECT_FALSE(AnyAchievementCollectable(p));
}

TEST(AchievementRow, ShowsProgressTowardTheNextLevel) {
  UserInfoDataBase p;
  auto& d = p.GetAchievementData(AchievementType::KillBossCount);
  d.completeCount = BigDouble(3.0);
  // 14 / 7 would give a fill of 2, which is limited to 1. The progress text is not limited and
  // still shows 14 over 7.
  d.point = BigDouble(14.0);  // twice the target: the bar stops full
  const AchievementRow row = GetAchievementRow(p, AchievementType::KillBossCount);
  EXPECT_EQ(row.level, "Lv.3");
  EXPECT_EQ(row.progress, BigDouble(14.0).ToDisplayText() + "/" + BigDouble(7.0).ToDisplayText());
  EXPECT_EQ(row.reward, BigDouble(820.0).ToDisplayText());
  EXPECT_FLOAT_EQ(row.fill, 1.0f);
  EXPECT_TRUE(row.collectable);
  EXPECT_TRUE(AnyAchievementCollectable(p));

  // Half of the target: 3.5 / 7 = 0.5. The row is computed again from the profile, so the new
  // value shows without any claim in between, and falling below 7 also ends collectability.
  d.point = BigDouble(3.5);
  EXPECT_FLOAT_EQ(GetAchievementRow(p, AchievementType::KillBossCount).fill, 0.5f);
  EXPECT_FALSE(AnyAchievementCollectable(p));
}

}  // namespace
}  // namespace bw::rules
