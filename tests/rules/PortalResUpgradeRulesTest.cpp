// The portal resource upgrade on bare records: the six-area price, what a refusal leaves
// untouched, and the bonus of the summed levels.
#include <gtest/gtest.h>

#include "rules/PortalResUpgrade.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {
namespace {

using Farcount::BigDouble;

// Areas are numbered from 1. An upgrade costs the same amount of resource k in each of them, so
// one call covers amount / price purchases.
void GiveAll(UserInfoDataBase& p, int k, double amount) {
  for (int a = 1; a <= Portal_Res_Area_Count; ++a) p.AddMoney(PortalResMoney(a, k), amount);
}

TEST(PortalResUpgrade, PricesAndResourceNumbers) {
  const std::pair<int, double> prices[] = {{1, 6000}, {2, 6000}, {3, 5000}, {4, 2000}, {5, 1000}};
  for (const auto& [k, price] : prices) EXPECT_EQ(PortalResUpgradePrice(k), BigDouble(price)) << k;
  EXPECT_EQ(PortalResMoney(1, 5), MoneyType::Forest5);
  EXPECT_EQ(PortalResMoney(6, 1), MoneyType::Snow1);
}

TEST(PortalResUpgrade, SpendsResourceKOfEveryAreaOrNothing) {
  struct Case {
    const char* name;
    int k;
    int shortArea;  // 0: every area has the price
    bool done;
  };
  const Case cases[] = {
      {"upgrade 5 with the price everywhere", 5, 0, true},
      {"upgrade 1 with the price everywhere", 1, 0, true},
      {"Snow one short", 5, 6, false},
      {"Forest one short", 3, 1, false},
      {"no upgrade 6", 6, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserInfoDataBase p;
    // Upgrade 6 has no price or resource of its own. The purse is filled for upgrade 1 instead,
    // and only the purchase below gets the invalid number.
    const int k = c.k <= Portal_Res_Upgrade_Count ? c.k : 1;
    GiveAll(p, k, PortalResUpgradePrice(k).ToDouble());
    if (c.shortArea) p.UseMoney(PortalResMoney(c.shortArea, k), 1);
    const Purchase bought = BuyPortalResUpgrade(p, c.k);
    EXPECT_EQ(static_cast<bool>(bought.outcome), c.done);
    EXPECT_TRUE(bought.outcome.notice.empty()) << "refusals are silent";
    for (int a = 1; a <= Portal_Res_Area_Count; ++a) {
      // The comparison counts as 1 for the short area: for upgrade 5 that leaves 999 in Snow and
      // 1000 elsewhere. Snow is the last area, so the full balances before it show that nothing is
      // taken until all six have been checked.
      const double left = c.done ? 0 : PortalResUpgradePrice(k).ToDouble() - (a == c.shortArea);
      EXPECT_EQ(p.GetMoney(PortalResMoney(a, k)), BigDouble(left)) << "area " << a;
    }
    EXPECT_EQ(PortalResTotalLevel(p), c.done ? 1 : 0);
  }
}

TEST(PortalResUpgrade, TheBonusFollowsTheSumOfTheLevels) {
  UserInfoDataBase p;
  EXPECT_EQ(PortalResPower(PortalResTotalLevel(p)), BigDouble(0));
  // The rate per level grows with the sum: it is 10 at one level and 13 at four, so the bonus is
  // not a fixed amount per level.
  EXPECT_EQ(PortalResPower(PortalResTotalLevel(p) + 1), BigDouble(10));
  GiveAll(p, 2, 6000);
  ASSERT_TRUE(BuyPortalResUpgrade(p, 2).outcome);
  // The purchase gave upgrade 2 one level, and these three on upgrade 4 bring the sum to 4.
  p.GetUpgradeData(UpgradeType::PortalRes, 4).level = 3;
  EXPECT_EQ(PortalResTotalLevel(p), 4);
  EXPECT_EQ(PortalResPower(4), BigDouble(52));  // 4 × 13
}

TEST(PortalResUpgrade, TheCapStopsEveryUpgrade) {
  UserInfoDataBase p;
  // The cap applies to the sum, 9999 + 1 = 10000. Upgrade 3 is still at level 0 and its price is
  // in the purse, yet it is refused and nothing is spent.
  p.GetUpgradeData(UpgradeType::PortalRes, 1).level = 9999;
  p.GetUpgradeData(UpgradeType::PortalRes, 5).level = 1;
  EXPECT_TRUE(PortalResAtMax(p));
  GiveAll(p, 3, 5000);
  EXPECT_FALSE(BuyPortalResUpgrade(p, 3).outcome);
  EXPECT_EQ(p.GetMoney(PortalResMoney(1, 3)), BigDouble(5000));
}

}  // namespace
}  // namespace bw::rules
