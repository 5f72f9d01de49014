// Companion level-ups (costs, the cap, boss keys) and servant purchases on bare records over
// the game's authored data.
#include <gtest/gtest.h>

#include <string>

#include "data/GameDataBase.h"
#include "data/ServantFormulas.h"
#include "rules/GuildUpgrade.h"
#include "rules/ServantPurchase.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "tests/support/AssetData.h"

namespace bw::rules {
namespace {

using Farcount::BigDouble;

using bw::test::Data;

// Adds to the balance, so giving two costs in the same currency leaves their sum.
void Give(UserInfoDataBase& p, const ResourcesData& r) { p.AddMoney(r.moneyType, r.point); }

int32_t Keys(UserBattleDataBase& b, AreaType area, StageLevelType level, int64_t stage) {
  return b.GetClearStageData(area, BattleModeType::Boss, level).GetBossClearData(stage).keyCount;
}

// Walks through the game's data instead of fixed numbers, so changed costs or caps are followed
// without editing the test. The step from level L reads entry L of both cost lists and leads to
// level L + 1, so the first purchase uses entry 0.
TEST(CompanionLevel, EachStepPaysItsTwoCostsUpToTheCap) {
  for (UpgradeType family : {UpgradeType::Fellow, UpgradeType::Animal}) {
    for (int32_t idx = 1; idx <= CompanionCount(Data(), family); ++idx) {
      const FellowData& c = *FindCompanion(Data(), family, idx);
      const std::string name = EnumName(family) + " " + std::to_string(idx);
      UserInfoDataBase p;
      UserBattleDataBase b;
      for (int64_t level = 0; level < CompanionCap(c); ++level) {
        const CompanionCost cost = CompanionStepCost(c, level);
        EXPECT_EQ(cost.first.moneyType, c.costDatas1[level].moneyType) << name;
        EXPECT_EQ(cost.second.point, c.costDatas2[level].point) << name;
        // Exactly the amounts: the step succeeds and leaves nothing.
        Give(p, cost.first);
        Give(p, cost.second);
        const Purchase bought = BuyCompanionLevel(p, b, Data(), family, idx);
        // Stops at the first failed step, because each later step builds on the level this one
        // reached.
        ASSERT_TRUE(bought.outcome) << name << " level " << level;
        EXPECT_EQ(bought.newLevel, level + 1) << name;
        EXPECT_EQ(p.GetMoney(cost.first.moneyType), BigDouble(0.0)) << name;
        EXPECT_EQ(p.GetMoney(cost.second.moneyType), BigDouble(0.0)) << name;
      }
      // At the cap: refused without a word, even with money.
      Give(p, {MoneyType::Money2, BigDouble(1.0, 30)});
      const Purchase capped = BuyCompanionLevel(p, b, Data(), family, idx);
      EXPECT_FALSE(capped.outcome) << name;
      EXPECT_TRUE(capped.outcome.notice.empty()) << name;
      EXPECT_EQ(p.GetUpgradeData(family, idx).level, CompanionCap(c)) << name;
    }
  }
}

// A level has two costs, and both must be covered before either is taken. Each case makes one or
// both short and expects the level and the balances to stay as they were.
TEST(CompanionLevel, AShortAmountRefusesAndSpendsNothing) {
  const FellowData& c = *FindCompanion(Data(), UpgradeType::Fellow, 4);
  struct Case {
    const char* name;
    double firstShare, secondShare;  // of each cost the player holds
  };
  const Case cases[] = {{"first short", 0.5, 1.0}, {"second short", 1.0, 0.5}, {"none", 0, 0}};
  for (const Case& k : cases) {
    UserInfoDataBase p;
    UserBattleDataBase b;
    const CompanionCost cost = CompanionStepCost(c, 0);
    p.AddMoney(cost.first.moneyType, cost.first.point * BigDouble(k.firstShare));
    p.AddMoney(cost.second.moneyType, cost.second.point * BigDouble(k.secondShare));
    // Read after the money is handed out, so these are the balances a refusal has to preserve.
    const BigDouble m1 = p.GetMoney(cost.first.moneyType);
    const BigDouble m2 = p.GetMoney(cost.second.moneyType);
    EXPECT_FALSE(BuyCompanionLevel(p, b, Data(), UpgradeType::Fellow, 4).outcome) << k.name;
    EXPECT_EQ(p.GetUpgradeData(UpgradeType::Fellow, 4).level, 0) << k.name;
    EXPECT_EQ(p.GetMoney(cost.first.moneyType), m1) << k.name;
    EXPECT_EQ(p.GetMoney(cost.second.moneyType), m2) << k.name;
  }
}

TEST(CompanionLevel, ABossKeyBonusAddsAKeyToEachBossStageOfTheCompanionsArea) {
  struct Case {
    UpgradeType family;
    int32_t idx;
    AreaType area;  // where keys go; Forest with `keys` false: no keys anywhere
    bool keys;
  };
  // Fellow 4 adds keys in Mine while Animal 4 adds none, so the companion's number alone does not
  // decide it. Fellow 1 shows that a fellow may give no keys either.
  const Case cases[] = {{UpgradeType::Fellow, 4, AreaType::Mine, true},
                        {UpgradeType::Fellow, 3, AreaType::Forest, true},
                        {UpgradeType::Fellow, 8, AreaType::Snow, true},
                        {UpgradeType::Fellow, 1, AreaType::Forest, false},
                        {UpgradeType::Animal, 4, AreaType::Mine, false}};
  for (const Case& k : cases) {
    const FellowData& c = *FindCompanion(Data(), k.family, k.idx);
    const std::string name = EnumName(k.family) + " " + std::to_string(k.idx);
    UserInfoDataBase p;
    UserBattleDataBase b;
    const int32_t cap = CompanionCap(c);
    // Starts one level below the cap, so a single purchase reaches the last stat of the list, the
    // one this test is about.
    p.GetUpgradeData(k.family, k.idx).level = cap - 1;
    Give(p, CompanionStepCost(c, cap - 1).first);
    Give(p, CompanionStepCost(c, cap - 1).second);
    ASSERT_TRUE(BuyCompanionLevel(p, b, Data(), k.family, k.idx).outcome) << name;
    // The stat gained by a step sits at the index of the level before it: reaching `cap` uses
    // entry cap - 1.
    EXPECT_EQ(IsBossKeyStat(c.statDatas[cap - 1].statType), k.keys) << name;
    int added = 0;
    // Goes through all six areas and not just the expected one, so a key added elsewhere is
    // noticed.
    for (AreaType area : {AreaType::Forest, AreaType::Mine, AreaType::Desert, AreaType::Ruins,
                          AreaType::Swamp, AreaType::Snow}) {
      for (StageLevelType level :
           {StageLevelType::Level1, StageLevelType::Level2, StageLevelType::Level3}) {
        for (int64_t stage = 1; stage <= 3; ++stage) {
          const int32_t held = Keys(b, area, level, stage);
          const bool here = k.keys && area == k.area;
          // A new record holds 2 keys for each boss stage, and the bonus makes it 3 in the
          // companion's area.
          EXPECT_EQ(held, here ? 3 : 2) << name << " area " << static_cast<int>(area);
          added += held - 2;
        }
      }
    }
    // One key for each of 3 levels × 3 stages makes 9.
    EXPECT_EQ(added, k.keys ? 9 : 0) << name;
  }
}

TEST(CompanionLevel, UnknownCompanionsAndFamiliesAreRefused) {
  UserInfoDataBase p;
  UserBattleDataBase b;
  // Plenty of money, so these refusals must come from the number or the family. Staff is an
  // upgrade family too, but not one of companions.
  p.AddMoney(MoneyType::Money2, BigDouble(1.0, 30));
  EXPECT_FALSE(BuyCompanionLevel(p, b, Data(), UpgradeType::Fellow, 0).outcome);
  EXPECT_FALSE(BuyCompanionLevel(p, b, Data(), UpgradeType::Animal, 9).outcome);
  EXPECT_FALSE(BuyCompanionLevel(p, b, Data(), UpgradeType::Staff, 1).outcome);
  // A number without a key area gives an empty optional, which a caller has to check before using
  // it.
  EXPECT_EQ(CompanionKeyArea(2), std::nullopt);
  EXPECT_EQ(CompanionKeyArea(9), std::nullopt);
}

TEST(CompanionLevel, TwoCostsInOneCurrencyMustBeCoveredTogether) {
  // Built by hand so that both costs use one currency. A balance of 120 covers 100 or 50 taken
  // singly, but not the 150 they need together; adding 30 makes it exactly enough.
  FellowData c;
  c.costDatas1 = {{MoneyType::Money2, BigDouble(100.0)}};
  c.costDatas2 = {{MoneyType::Money2, BigDouble(50.0)}};
  UserInfoDataBase p;
  p.AddMoney(MoneyType::Money2, BigDouble(120.0));
  EXPECT_FALSE(CanAffordCompanion(p, CompanionStepCost(c, 0)));
  p.AddMoney(MoneyType::Money2, BigDouble(30.0));
  EXPECT_TRUE(CanAffordCompanion(p, CompanionStepCost(c, 0)));
}

// The default is the lowest count that opens the servants; the cases also pass 49 to stay just
// below it.
void OpenServants(UserBattleDataBase& b, int64_t cleared = 50) {
  b.GetClearStageData(AreaType::Snow, BattleModeType::Normal, StageLevelType::Level2)
      .clearStageNum = cleared;
}

// The stage gate is checked before the buying order: with 0 stages cleared, asking for servant 3
// gives the gate's notice and not the one about order. Owning the servant already, lacking money
// and asking for number 43 are refused without a notice.
TEST(ServantPurchase, RefusalsInOrderAndTheFirstIsEquipped) {
  struct Case {
    const char* name;
    int64_t snowCleared;
    int32_t owned;
    int32_t buy;
    bool rich;
    bool done;
    const char* notice;
    int32_t equippedAfter;
  };
  const Case cases[] = {
      {"servant 1 equipped on purchase", 50, 0, 1, true, true, "", 1},
      {"servant 2 keeps the equipped one", 50, 1, 2, true, true, "", 0},
      {"snow 2 at 49", 49, 0, 1, true, false, "ServantHint-5", 0},
      {"gate before order", 0, 0, 3, true, false, "ServantHint-5", 0},
      {"servant 3 with only 1 owned", 50, 1, 3, true, false, "ServantHint-2", 0},
      {"already owned", 50, 2, 2, true, false, "", 0},
      {"too poor", 50, 0, 1, false, false, "", 0},
      {"no servant 43", 50, 42, 43, true, false, "", 0},
  };
  for (const Case& k : cases) {
    UserInfoDataBase p;
    UserBattleDataBase b;
    OpenServants(b, k.snowCleared);
    // Servants are bought in order, so one number records them all: a value of 2 means that 1 and
    // 2 are owned.
    p.servantUpgradeLevel = k.owned;
    if (k.rich) {
      // Gives exactly the price of the servant to be bought, so a completed purchase must leave
      // both balances at 0.
      const ServantPrice price = ServantUpgradePrice(k.buy);
      p.AddMoney(MoneyType::Money2, price.money2);
      p.AddMoney(MoneyType::Money3, price.money3);
    }
    const BigDouble m2 = p.GetMoney(MoneyType::Money2);
    const Outcome got = BuyServant(p, b, k.buy);
    EXPECT_EQ(got.done, k.done) << k.name;
    EXPECT_EQ(std::string(got.notice), k.notice) << k.name;
    // A purchase raises the number to the servant just bought, and a refusal leaves it alone.
    EXPECT_EQ(p.servantUpgradeLevel, k.done ? k.buy : k.owned) << k.name;
    EXPECT_EQ(p.equipedServantIdx, k.equippedAfter) << k.name;
    if (k.done) {
      EXPECT_EQ(p.GetMoney(MoneyType::Money2), BigDouble(0.0)) << k.name;
      EXPECT_EQ(p.GetMoney(MoneyType::Money3), BigDouble(0.0)) << k.name;
    } else {
      EXPECT_EQ(p.GetMoney(MoneyType::Money2), m2) << k.name;
    }
  }
}

TEST(ServantPurchase, OnlyAnOwnedServantIsEquipped) {
  UserInfoDataBase p;
  // Owning up to 3 makes servant 3 the highest that can be equipped.
  p.servantUpgradeLevel = 3;
  EXPECT_TRUE(EquipServant(p, 3));
  EXPECT_EQ(p.equipedServantIdx, 3);
  // One above the owned number is refused with a notice, and servant 3 stays equipped.
  const Outcome refused = EquipServant(p, 4);
  EXPECT_FALSE(refused);
  EXPECT_EQ(std::string(refused.notice), "ServantHint-3");
  EXPECT_EQ(p.equipedServantIdx, 3);
  // 0 is the value for no servant equipped, and it cannot be chosen through this call.
  EXPECT_FALSE(EquipServant(p, 0));
}

}  // namespace
}  // namespace bw::rules
