// Stat and magic purchases on bare records: what each refusal leaves untouched and what a
// purchase pays.
#include <gtest/gtest.h>

#include <string>

#include "data/MagicFormulas.h"
#include "data/StatUpgradeFormulas.h"
#include "rules/MagicPurchase.h"
#include "rules/StatPurchase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {
namespace {

using Farcount::BigDouble;
using MF = MagicFormulas;

// Gives a reference into the profile's own record, so the tests set a level and read it back after
// a purchase through the same call.
int64_t& Level(UserInfoDataBase& p, UpgradeType type, int32_t idx) {
  return p.GetUpgradeData(type, idx).level;
}

TEST(StatPurchase, PaysMoney1ForOneLevelOrChangesNothing) {
  struct Case {
    const char* name;
    int n;
    int64_t level;   // -1: the upgrade's cap
    double shortBy;  // Money1 short of the price (0: exactly the price)
    bool done;
  };
  const Case cases[] = {
      {"exact price", 1, 0, 0.0, true},      {"a later level", 3, 7, 0.0, true},
      {"one short", 2, 5, 1.0, false},       {"at the cap", 4, -1, 0.0, false},
      {"no such upgrade", 5, 0, 0.0, false}, {"no upgrade zero", 0, 0, 0.0, false},
  };
  for (const Case& c : cases) {
    UserInfoDataBase p;
    // A number outside 1..Stat_Upgrade_Count has no level or price to prepare, so those rows skip
    // the setup and check only that the purchase is refused without a notice.
    const bool real = c.n >= 1 && c.n <= Stat_Upgrade_Count;
    // The cap is looked up only for a real upgrade. The row for upgrade 4 turns -1 into that
    // upgrade's highest level, while an unreal number keeps the row's level, which is then never
    // stored.
    const int64_t level =
        c.level >= 0 || !real ? c.level : StatUpgradeFormulas::MaxNormalStatUpgradeLevel(c.n);
    if (real) Level(p, UpgradeType::Stat, c.n) = level;
    // An unreal upgrade still gets 100 of Money1, so its refusal cannot be put down to an empty
    // balance.
    const BigDouble price = real ? StatUpgradePrice(c.n, level) : BigDouble(100.0);
    // The row at the cap has shortBy 0 and so holds the full price, which leaves the cap as the
    // only ground for refusing. The row that is one short holds price - 1.
    const BigDouble money = price - BigDouble(c.shortBy);
    p.AddMoney(MoneyType::Money1, money);

    const Purchase r = BuyStatUpgrade(p, c.n);
    EXPECT_EQ(r.outcome.done, c.done) << c.name;
    EXPECT_TRUE(r.outcome.notice.empty()) << c.name;  // stat refusals are silent
    if (!real) continue;
    // A purchase adds exactly one level, such as 7 to 8, and a refusal at level 5 leaves 5.
    EXPECT_EQ(Level(p, UpgradeType::Stat, c.n), c.done ? level + 1 : level) << c.name;
    EXPECT_EQ(p.GetMoney(MoneyType::Money1), c.done ? money - price : money) << c.name;
    if (c.done) {
      EXPECT_EQ(r.newLevel, level + 1) << c.name;
    }
  }
}

class MagicPurchaseTest : public ::testing::Test {
 protected:
  // Mana of 1e100 and level 10 for every magic keep the mana check and the check on the previous
  // magic out of the way, so a test meets those refusals only when it lowers one of them itself.
  void SetUp() override {
    stats[StatType::TotalMana] = BigDouble(1.0, 100);
    for (int n = 1; n <= MF::GetMagicCount(); ++n) Level(p, UpgradeType::Magic, n) = 10;
  }
  BigDouble Money(MoneyType t) { return p.GetMoney(t); }
  UserInfoDataBase p;
  StatSheet stats;
};

TEST_F(MagicPurchaseTest, TheCurrencyAndPriceFollowTheLevel) {
  // The cost discount is a divisor, not a percentage: with 3, a base cost of 100 would become 33.3
  // and round up to 34.
  stats[StatType::MagicCostDiscount] = BigDouble(3.0);
  struct Case {
    int64_t level;
    MoneyType currency;
    bool discounted;
  };
  // The level is the one held before the purchase. Level 99 still pays discounted Money2, level
  // 100 is the single step paid in Money3, and from 101 the currency is Money2 again but at the
  // full price.
  const Case cases[] = {{0, MoneyType::Money2, true},
                        {99, MoneyType::Money2, true},
                        {100, MoneyType::Money3, false},  // the awakening ignores the discount
                        {101, MoneyType::Money2, false},
                        {199, MoneyType::Money2, false}};
  for (const Case& c : cases) {
    const BigDouble base = MF::CalculateMagicUpgradeCost(1, c.level);
    EXPECT_EQ(MagicUpgradeCurrency(c.level), c.currency) << c.level;
    EXPECT_EQ(MagicUpgradePrice(1, c.level, stats),
              c.discounted ? BigDouble::Ceiling(base / BigDouble(3.0)) : base)
        << c.level;
  }
  // No discount stat, or a zero one, leaves the price whole.
  EXPECT_EQ(MagicUpgradePrice(1, 40, {}), MF::CalculateMagicUpgradeCost(1, 40));
  // The stat is used as a divisor, so a stored zero has to act like a missing entry instead of
  // being divided by.
  stats[StatType::MagicCostDiscount] = BigDouble(0.0);
  EXPECT_EQ(MagicUpgradePrice(1, 40, stats), MF::CalculateMagicUpgradeCost(1, 40));
  // Experience has a divisor of its own and rounds up in the same way: a need of 101 halved
  // becomes 51. The cost discount is still zero here and plays no part.
  stats[StatType::MagicExpDiscount] = BigDouble(2.0);
  EXPECT_EQ(MagicExpNeed(150, stats),
            BigDouble::Ceiling(MF::CalculateMagicExp(150) / BigDouble(2.0)));
}

TEST_F(MagicPurchaseTest, RefusalsInOrderWithTheirNotices) {
  // A balance of 1e14 gives a refused purchase something to take, so a wrong charge would show.
  p.AddMoney(MoneyType::Money2, BigDouble(1.0, 14));
  const BigDouble before = Money(MoneyType::Money2);
  struct Case {
    const char* name;
    int32_t n;
    int64_t previousLevel;  // level of magic n - 1
    int64_t level;
    double mana;  // 0: plenty
    std::string notice;
  };
  // The first three rows are refused without a notice. The row with both faults, previous magic at
  // 4 and mana of 1, must name the previous magic, which fixes the order of the two checks. Level
  // 5 on the previous magic is enough, since the last row gets as far as the mana check.
  const Case cases[] = {
      {"magic 0", 0, 10, 10, 0, ""},
      {"magic 11", 11, 10, 10, 0, ""},
      {"last level", 3, 10, 200, 0, ""},
      {"previous at 4", 3, 4, 10, 0, "MagicIHint-2"},
      {"previous at 4 beats mana", 3, 4, 10, 1.0, "MagicIHint-2"},
      {"mana short", 3, 5, 10, 1.0, "MagicIHint-3"},
  };
  for (const Case& c : cases) {
    // The profile is shared by all rows, so each row sets both levels again. The bounds keep magic
    // 0 and 11 from touching any record, and magic 1 has no previous one.
    if (c.n >= 2 && c.n <= MF::GetMagicCount())
      Level(p, UpgradeType::Magic, c.n - 1) = c.previousLevel;
    if (c.n >= 1 && c.n <= MF::GetMagicCount()) Level(p, UpgradeType::Magic, c.n) = c.level;
    // Lowering mana on a copy keeps one row's shortage out of the next.
    StatSheet sheet = stats;
    if (c.mana > 0) sheet[StatType::TotalMana] = BigDouble(c.mana);
    const Purchase r = BuyMagicUpgrade(p, c.n, sheet);
    EXPECT_FALSE(r.outcome.done) << c.name;
    EXPECT_EQ(std::string(r.outcome.notice), c.notice) << c.name;
    if (c.n >= 1 && c.n <= MF::GetMagicCount()) {
      EXPECT_EQ(Level(p, UpgradeType::Magic, c.n), c.level) << c.name;
    }
    EXPECT_EQ(Money(MoneyType::Money2), before) << c.name;
  }
  // The mana check reads the next level's cost: exactly the total mana is enough.
  Level(p, UpgradeType::Magic, 2) = 10;
  // Magic 3 stands at level 10, so the cost compared is that of level 11. Having exactly that much
  // must pass, which a strict comparison would refuse.
  stats[StatType::TotalMana] = MF::CalculateMagicUpgradeMP(3, 11);
  Level(p, UpgradeType::Magic, 3) = 10;
  EXPECT_TRUE(BuyMagicUpgrade(p, 3, stats).outcome.done);
}

TEST_F(MagicPurchaseTest, EachStepPaysItsCurrencyAndShortMoneyChangesNothing) {
  struct Case {
    int64_t level;
    MoneyType currency;
  };
  // One level before the awakening and the awakening step itself. The test gives the magic no
  // experience, and both purchases must still go through.
  for (const Case c : {Case{10, MoneyType::Money2}, Case{100, MoneyType::Money3}}) {
    Level(p, UpgradeType::Magic, 1) = c.level;
    const BigDouble price = MagicUpgradePrice(1, c.level, stats);
    // Set replaces the balance instead of adding to it. By the second row Money2 has been spent to
    // 0, so the awakening step can only be paid from Money3.
    p.moneys.Set(c.currency, price - BigDouble(1.0));
    EXPECT_FALSE(BuyMagicUpgrade(p, 1, stats).outcome.done) << c.level;
    EXPECT_EQ(Level(p, UpgradeType::Magic, 1), c.level);
    EXPECT_EQ(Money(c.currency), price - BigDouble(1.0));
    p.moneys.Set(c.currency, price);
    const Purchase r = BuyMagicUpgrade(p, 1, stats);
    EXPECT_TRUE(r.outcome.done) << c.level;
    EXPECT_EQ(r.newLevel, c.level + 1);
    EXPECT_EQ(Money(c.currency), BigDouble(0.0)) << c.level;
  }
}

TEST_F(MagicPurchaseTest, AfterTheAwakeningMoneyAndExperienceAreBothCheckedFirst) {
  const int64_t level = 150;
  Level(p, UpgradeType::Magic, 1) = level;
  const BigDouble price = MagicUpgradePrice(1, level, stats);
  const BigDouble need = MagicExpNeed(level, stats);
  struct Case {
    const char* name;
    bool moneyShort, expShort;
  };
  for (const Case c : {Case{"money short", true, false}, Case{"experience short", false, true},
                       Case{"both short", true, true}}) {
    const BigDouble money = c.moneyShort ? price - BigDouble(1.0) : price;
    // The shortfall scales with the need, because taking 1 from a very large number could be lost
    // in rounding. For a need of 2e20 it is 1e17.
    const BigDouble exp = c.expShort ? need - BigDouble(1.0, need.exponent - 3) : need;
    p.moneys.Set(MoneyType::Money2, money);
    p.magicExps().Set(1, exp);
    EXPECT_FALSE(BuyMagicUpgrade(p, 1, stats).outcome.done) << c.name;
    // Both balances are checked in every row: a purchase that took the money before looking at the
    // experience would fail the row where only experience is short.
    EXPECT_EQ(Money(MoneyType::Money2), money) << c.name;
    EXPECT_EQ(p.GetMagicExp(1), exp) << c.name;
    EXPECT_EQ(Level(p, UpgradeType::Magic, 1), level) << c.name;
  }
  // Exactly the price and exactly the need are enough, and both are used up in the same purchase.
  p.moneys.Set(MoneyType::Money2, price);
  p.magicExps().Set(1, need);
  EXPECT_TRUE(BuyMagicUpgrade(p, 1, stats).outcome.done);
  EXPECT_EQ(Money(MoneyType::Money2), BigDouble(0.0));
  EXPECT_EQ(p.GetMagicExp(1), BigDouble(0.0));
  EXPECT_EQ(Level(p, UpgradeType::Magic, 1), level + 1);
}

}  // namespace
}  // namespace bw::rules
