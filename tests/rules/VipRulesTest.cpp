// The VIP tracks: capped bonuses and claims that turn 12 points into a level.
#include <gtest/gtest.h>

#include "rules/Vip.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {
namespace {

using Farcount::BigDouble;

// The bonus is the base times 3 to the power of the level, held at 150000000 and 1500000. Level
// 5000 would need about 10^2385, so the cap has to work even where the power cannot be held in a
// double.
TEST(VipBonus, GrowsThreefoldUpToTheCap) {
  struct Case {
    int64_t level;
    double track1, track2;
  };
  const Case cases[] = {
      {0, 10000000, 100000},    {1, 30000000, 300000},
      {2, 90000000, 900000},    {3, 150000000, 1500000},  // 270000000 and 2700000 stop at the caps
      {40, 150000000, 1500000}, {5000, 150000000, 1500000},  // far past the double range of 3^level
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalculateVIP1Bonus(c.level), BigDouble(c.track1)) << c.level;
    EXPECT_EQ(CalculateVIP2Bonus(c.level), BigDouble(c.track2)) << c.level;
    // The price of a level stays at 12 points, also for levels beyond the cap.
    EXPECT_EQ(CalculateVIPMAXExp(c.level), 12);
  }
}

TEST(VipClaim, ElevenPointsAreRefusedAndChangeNothing) {
  UserInfoDataBase p;
  // One point short of the 12 a claim costs.
  p.vip1Exp = 11;
  const VipClaim claim = ClaimVipReward(p, 1);
  EXPECT_FALSE(claim.outcome.done);
  EXPECT_EQ(claim.outcome.notice, "VIP 포인트가 부족합니다.");
  EXPECT_EQ(p.vip1Exp, 11);
  EXPECT_EQ(p.vip1Level, 0);
  EXPECT_EQ(p.GetMoney(MoneyType::Money2), BigDouble(0.0));
}

// 25 points are 12 + 12 + 1, so two claims succeed and the third is refused with 1 point left.
TEST(VipClaim, TwentyFivePointsMakeTwoLevelsAndLeaveOne) {
  struct Case {
    int track;
    MoneyType money;
    double paid;  // level 3 then level 4, both at the cap
  };
  for (const Case& c :
       {Case{1, MoneyType::Money2, 300000000}, Case{2, MoneyType::Money3, 3000000}}) {
    UserInfoDataBase p;
    // References into p, so the checks after the claims see what the claims changed.
    int64_t& level = c.track == 1 ? p.vip1Level : p.vip2Level;
    int64_t& points = c.track == 1 ? p.vip1Exp : p.vip2Exp;
    level = 3;
    points = 25;
    EXPECT_TRUE(ClaimVipReward(p, c.track).outcome.done);
    EXPECT_TRUE(ClaimVipReward(p, c.track).outcome.done);
    const VipClaim third = ClaimVipReward(p, c.track);
    EXPECT_FALSE(third.outcome.done);
    EXPECT_EQ(points, 1);
    EXPECT_EQ(level, 5);
    EXPECT_EQ(p.GetMoney(c.money), BigDouble(c.paid));
  }
}

// At level 0 the claim pays 100000, the level 0 bonus, and not the 300000 of the level it leads
// to.
TEST(VipClaim, TheBonusIsTheOneOfTheLevelBeforeTheClaim) {
  UserInfoDataBase p;
  p.vip2Exp = 12;
  const VipClaim claim = ClaimVipReward(p, 2);
  EXPECT_EQ(claim.money, MoneyType::Money3);
  EXPECT_EQ(claim.paid, BigDouble(100000.0));
  EXPECT_EQ(p.vip2Level, 1);
  EXPECT_EQ(p.GetMoney(MoneyType::Money2), BigDouble(0.0));
}

TEST(VipClaim, AnotherTrackNumberDoesNothing) {
  UserInfoDataBase p;
  // 30 points would cover two claims, so a refusal can only come from the track number.
  p.vip1Exp = p.vip2Exp = 30;
  for (int idx : {0, 3, -1}) {
    const VipClaim claim = ClaimVipReward(p, idx);
    EXPECT_FALSE(claim.outcome.done);
    EXPECT_TRUE(claim.outcome.notice.empty());
  }
  EXPECT_EQ(p.vip1Exp, 30);
  EXPECT_EQ(p.vip2Exp, 30);
}

// The bar is points divided by 12 and held between 0 and 1: 6 points fill half, and 40 points
// would be 3.33 but show as full.
TEST(VipRow, ShowsLevelPointsBarAndBonus) {
  UserInfoDataBase p;
  p.vip1Level = 2;
  p.vip1Exp = 6;
  const VipTrackRow row = GetVipTrackRow(p, 1);
  EXPECT_EQ(row.level, "Lv.2");
  EXPECT_EQ(row.progress, "6/12");
  EXPECT_FLOAT_EQ(row.fill, 0.5f);
  EXPECT_EQ(row.reward, BigDouble(90000000.0).ToDisplayText());
  p.vip2Exp = 40;
  EXPECT_FLOAT_EQ(GetVipTrackRow(p, 2).fill, 1.0f);
  EXPECT_FLOAT_EQ(GetVipTrackRow(UserInfoDataBase{}, 2).fill, 0.0f);
}

}  // namespace
}  // namespace bw::rules
