// Polymorph forms, portal forms and the gacha, on bare records.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "data/PolymorphFormulas.h"
#include "engine/Random.h"
#include "rules/Gacha.h"
#include "rules/PolymorphPurchase.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {
namespace {

using Farcount::BigDouble;

// Sets the record that the purchase gate reads. The gate opens at stage 50, so 49 is the last
// value that refuses.
void ClearMine(UserBattleDataBase& b, int64_t stage) {
  b.GetClearStageData(AreaType::Mine, BattleModeType::Normal, StageLevelType::Level1)
      .clearStageNum = stage;
}

// Gives 1e14 of both currencies, which covers even the last form and the last gacha upgrade in the
// tables below. Price can then not be the reason for a refusal in a rich row.
void GiveGachaMoney(UserInfoDataBase& p) {
  p.AddMoney(MoneyType::Money2, BigDouble(1.0, 14));
  p.AddMoney(MoneyType::Money3, BigDouble(1.0, 14));
}

// The order of the refusals matters because it decides the notice. Form 3 with an uncleared mine
// reports the mine, and reports the skipped form 2 only once the mine is done. An empty notice
// means the refusal is silent.
TEST(PolymorphPurchase, RefusalsComeInOrderAndChangeNothing) {
  struct Case {
    const char* what;
    int64_t mineStage;
    bool rich;
    int32_t owned;  // forms 1..owned are owned
    int32_t idx;
    bool done;
    std::string notice;
  };
  const Case cases[] = {
      {"Mine not cleared", 49, true, 1, 2, false, "PolymorphHint-6"},
      {"Mine gate before the order", 0, true, 1, 3, false, "PolymorphHint-6"},
      {"form 3 before form 2", 50, true, 1, 3, false, "PolymorphHint-1"},
      {"already owned", 50, true, 2, 2, false, ""},
      {"form 1 is owned from the start", 50, true, 1, 1, false, ""},
      {"too poor", 50, false, 1, 2, false, ""},
      {"no such form", 50, true, 35, 36, false, ""},
      {"the next one", 50, true, 1, 2, true, ""},
      {"the last one", 50, true, 34, 35, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserInfoDataBase p;
    UserBattleDataBase b;
    ClearMine(b, c.mineStage);
    if (c.rich) GiveGachaMoney(p);
    // In the row for form 36 all 35 forms are owned, so 36 would be next in order and is refused
    // only because it does not exist.
    for (int32_t n = 1; n <= c.owned; ++n) p.AddPolymorph(n);
    // Balances are kept from before the purchase, so a refusal can be checked against them
    // unchanged and a success against them less the price.
    const BigDouble m2 = p.GetMoney(MoneyType::Money2), m3 = p.GetMoney(MoneyType::Money3);
    const Outcome o = BuyPolymorph(p, b, c.idx);
    EXPECT_EQ(o.done, c.done);
    EXPECT_EQ(std::string(o.notice), c.notice);
    if (c.done) {
      EXPECT_TRUE(OwnsPolymorph(p, c.idx));
      EXPECT_EQ(p.GetMoney(MoneyType::Money2),
                m2 - PolymorphFormulas::CalculatePolymorphLevelCost2(c.idx));
      EXPECT_EQ(p.GetMoney(MoneyType::Money3),
                m3 - PolymorphFormulas::CalculatePolymorphLevelCost3(c.idx));
    } else {
      EXPECT_EQ(p.GetMoney(MoneyType::Money2), m2);
      EXPECT_EQ(p.GetMoney(MoneyType::Money3), m3);
      // Form 36 does not exist and the forms up to owned were there beforehand, so neither says
      // anything about a refused purchase and both are left out.
      if (c.idx <= 35 && c.idx > c.owned) {
        EXPECT_FALSE(OwnsPolymorph(p, c.idx));
      }
    }
  }
}

TEST(PolymorphPurchase, OneCurrencyShortSpendsNeither) {
  UserInfoDataBase p;
  UserBattleDataBase b;
  ClearMine(b, 50);
  // Exactly the price of form 2 in one currency and nothing in the other. A purchase that took the
  // coins one after the other would lose Money2 before noticing the lack of Money3.
  p.AddMoney(MoneyType::Money2, PolymorphFormulas::CalculatePolymorphLevelCost2(2));
  EXPECT_FALSE(CanAffordPolymorph(p, 2));
  EXPECT_FALSE(BuyPolymorph(p, b, 2));
  EXPECT_EQ(p.GetMoney(MoneyType::Money2), PolymorphFormulas::CalculatePolymorphLevelCost2(2));
  p.AddMoney(MoneyType::Money3, PolymorphFormulas::CalculatePolymorphLevelCost3(2));
  EXPECT_TRUE(CanAffordPolymorph(p, 2));
  EXPECT_TRUE(BuyPolymorph(p, b, 2));
  // Both balances end at zero, so holding exactly the price is enough to buy.
  EXPECT_EQ(p.GetMoney(MoneyType::Money2), BigDouble(0.0, 0));
  EXPECT_EQ(p.GetMoney(MoneyType::Money3), BigDouble(0.0, 0));
}

TEST(PortalPolymorph, FormsComeByStageInOrderWithoutCurrency) {
  struct Case {
    const char* what;
    // Forms come strictly in order, so the highest one obtained stands for all of them: level 3
    // means forms 1 to 3 are owned.
    int32_t level;  // portalPolymorphLevel before
    int64_t stage;  // portal's highest cleared normal stage
    int32_t idx;
    bool done;
    std::string notice;
  };
  // The stage bounds are inclusive: form 1 comes at 10 and not at 9, form 5 at 300 and not at 299.
  // Form 33 is refused at any stage because 32 is the last.
  const Case cases[] = {
      {"form 1 below its stage 10", 0, 9, 1, false, ""},
      {"form 1 at stage 10", 0, 10, 1, true, ""},
      {"form 3 before form 2", 1, 1000, 3, false, "PolymorphHint-1"},
      {"owned", 2, 1000, 2, false, ""},
      {"form 4 at stage 100", 3, 100, 4, true, ""},
      {"form 5 needs 300", 4, 299, 5, false, ""},
      {"form 5 at 300", 4, 300, 5, true, ""},
      {"no form 33", 32, 100000, 33, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserInfoDataBase p;
    UserBattleDataBase b;
    p.portalPolymorphLevel = c.level;
    b.portalNormalStageData().clearStageNum = c.stage;
    const BigDouble m2 = p.GetMoney(MoneyType::Money2);
    // Asked before obtaining, since a success raises the level and would change the answer. The
    // predicate must agree with the action in every row.
    EXPECT_EQ(CanObtainPortalPolymorph(p, b, c.idx), c.done);
    const Outcome o = ObtainPortalPolymorph(p, b, c.idx);
    EXPECT_EQ(o.done, c.done);
    EXPECT_EQ(std::string(o.notice), c.notice);
    EXPECT_EQ(p.portalPolymorphLevel, c.done ? c.idx : c.level);
    EXPECT_EQ(p.GetMoney(MoneyType::Money2), m2);
  }
}

TEST(PolymorphEquip, OnlyOwnedFormsOfEitherFamily) {
  UserInfoDataBase p;
  // A new profile already wears shop form 1, with no call to equip it.
  EXPECT_TRUE(IsPolymorphEquipped(p, UpgradeType::Polymorph, 1));
  EXPECT_EQ(std::string(EquipPolymorph(p, UpgradeType::Polymorph, 2).notice), "PolymorphHint-3");
  EXPECT_EQ(std::string(EquipPolymorph(p, UpgradeType::PortalPolymorph, 1).notice),
            "PolymorphHint-3");
  p.AddPolymorph(2);
  // Level 3 makes portal forms 1 to 3 available without any entry per form.
  p.portalPolymorphLevel = 3;
  EXPECT_TRUE(EquipPolymorph(p, UpgradeType::Polymorph, 2));
  EXPECT_TRUE(IsPolymorphEquipped(p, UpgradeType::Polymorph, 2));
  // Form 2 of the other family has the same number. There is one equipped form in all, so the
  // family must be stored with the number, or shop form 2 would still count as worn.
  EXPECT_TRUE(EquipPolymorph(p, UpgradeType::PortalPolymorph, 2));
  EXPECT_EQ(p.equipedPolymorphType, UpgradeType::PortalPolymorph);
  EXPECT_FALSE(IsPolymorphEquipped(p, UpgradeType::Polymorph, 2));
  EXPECT_TRUE(IsPolymorphEquipped(p, UpgradeType::PortalPolymorph, 2));
}

TEST(PolymorphAttack, PlainAttackForTheFirstNineteenShopForms) {
  // The third argument picks the clip variant, but shop forms 1 to 19 ignore it. From shop form 20
  // on, and for portal forms even at number 1, it is appended to the name. EXPECT_STREQ compares
  // the characters and not the pointers.
  EXPECT_STREQ(PolymorphAttackClip(1, UpgradeType::Polymorph, 2), "Attack");
  EXPECT_STREQ(PolymorphAttackClip(19, UpgradeType::Polymorph, 3), "Attack");
  EXPECT_STREQ(PolymorphAttackClip(20, UpgradeType::Polymorph, 1), "Attack1");
  EXPECT_STREQ(PolymorphAttackClip(1, UpgradeType::PortalPolymorph, 2), "Attack2");
  EXPECT_STREQ(PolymorphAttackClip(35, UpgradeType::Polymorph, 3), "Attack3");
}

TEST(Gacha, PriceIsPerDrawBelowSixtyAndFlatFromSixty) {
  // Below sixty each draw costs 300, so 59 draws cost 17700. At sixty the flat 15000 applies,
  // which is less than the price of 59.
  const std::pair<int32_t, double> cases[] = {{1, 300}, {10, 3000}, {59, 17700}, {60, 15000}};
  for (const auto& [draws, price] : cases) EXPECT_EQ(GachaPrice(draws), BigDouble(price)) << draws;

  UserInfoDataBase p;
  engine::SeededRandom random(7);
  // One short of the flat price: the refusal must neither draw nor spend. The single coin added
  // afterwards makes the balance exact, and it ends at zero.
  p.AddMoney(MoneyType::Money3, BigDouble(14999.0));
  GachaDraw d = DrawGacha(p, random, 60);
  EXPECT_EQ(std::string(d.outcome.notice), "MoneyHint-5");
  EXPECT_TRUE(d.results.empty());
  EXPECT_EQ(p.GetMoney(MoneyType::Money3), BigDouble(14999.0));
  p.AddMoney(MoneyType::Money3, BigDouble(1.0));
  d = DrawGacha(p, random, 60);
  ASSERT_TRUE(d.outcome);
  EXPECT_EQ(d.results.size(), 60u);
  EXPECT_EQ(p.GetMoney(MoneyType::Money3), BigDouble(0.0, 0));
  // A request for zero draws is refused instead of succeeding with an empty result.
  EXPECT_FALSE(DrawGacha(p, random, 0).outcome);
}

TEST(Gacha, RollsMapOntoTheWindowAndTheLastForm) {
  struct Case {
    // The current upgrade level, which shifts the window: the forms on offer run from level + 1 to
    // level + 8 and are cut off at 35.
    int32_t level;
    float roll;
    int32_t form;
  };
  // Rolls are percentages, and low rolls give high forms. Bounds are inclusive: 0.006 is still
  // form 8 and 0.0061 is form 7. At level 30 a roll of 1.0 gives 30 + 4 = 34, while a roll of 0
  // would give 38 and is held at 35.
  const Case cases[] = {
      {0, 0.0f, 8},   {0, 0.006f, 8},   {0, 0.0061f, 7}, {0, 0.024f, 7}, {0, 1.0f, 4},
      {0, 6.25f, 3},  {0, 6.26f, 2},    {0, 25.0f, 2},   {0, 25.01f, 1}, {0, 100.0f, 1},
      {30, 0.0f, 35}, {30, 100.0f, 31}, {30, 1.0f, 34},  {30, 0.1f, 35}, {35, 100.0f, 35},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GachaFormForRoll(c.level, c.roll), c.form) << c.level << " " << c.roll;
}

TEST(Gacha, DrawsStayInTheWindowAndAreNewOnlyOnce) {
  struct Case {
    int32_t level, lo, hi;
  };
  for (const Case& c : {Case{0, 1, 8}, Case{30, 31, 35}}) {
    SCOPED_TRACE(c.level);
    UserInfoDataBase p;
    p.polymorphGachaUpgradeLevel = c.level;
    // Twenty batches of sixty cost 20 * 15000 = 300000, so the money cannot run out during the
    // loop.
    p.AddMoney(MoneyType::Money3, BigDouble(1.0, 10));
    engine::SeededRandom random(11);
    // Kept outside the batch loop, because a form is new once for the profile and not once per
    // batch.
    std::map<int32_t, int> seen;
    for (int batch = 0; batch < 20; ++batch) {
      const GachaDraw d = DrawGacha(p, random, 60);
      ASSERT_TRUE(d.outcome);
      for (const GachaResultData& r : d.results) {
        EXPECT_GE(r.idx, c.lo);
        EXPECT_LE(r.idx, c.hi);
        // Duplicates are not merged: each draw has its own result with a count of one.
        EXPECT_EQ(r.count, 1);
        // New exactly the first time a form is seen; form 1 is owned from the start.
        EXPECT_EQ(r.isFirst, seen[r.idx]++ == 0 && r.idx != 1);
        EXPECT_TRUE(OwnsPolymorph(p, r.idx));
      }
    }
  }
}

TEST(Gacha, FrequenciesFollowTheThresholds) {
  // 400000 seeded draws at level 0; each form's share must lie within five standard
  // deviations (binomial) of its chance, plus one draw for the rounding of tiny counts.
  constexpr int N = 400000;
  UserInfoDataBase p;
  // The price is flat from sixty draws on, so 15000 pays for all 400000.
  p.AddMoney(MoneyType::Money3, BigDouble(15000.0));
  engine::SeededRandom random(20261226);
  const GachaDraw d = DrawGacha(p, random, N);
  ASSERT_EQ(d.results.size(), static_cast<size_t>(N));
  std::map<int32_t, int> counts;
  for (const GachaResultData& r : d.results) ++counts[r.idx];
  const auto& t = GachaThresholds();
  float below = 0.0f;
  for (int j = 0; j < 8; ++j) {
    // The thresholds are cumulative percentages, so a form's own chance is the step from the
    // threshold before it. Both are widened to double first, which keeps float rounding out of the
    // small differences.
    const double chance = (static_cast<double>(t[j]) - static_cast<double>(below)) / 100.0;
    below = t[j];
    // The first threshold belongs to the rarest form of the window, so the index runs against the
    // form number: 0 is form 8 and 7 is form 1.
    const int form = 8 - j;
    const double expected = chance * N;
    const double sigma = std::sqrt(N * chance * (1.0 - chance));
    // Indexing the map yields 0 for a form that was not drawn, so a missing form is still
    // compared. With a chance near 75 percent, form 1 is expected about 300000 times with a
    // deviation of about 274, which allows roughly 1370 either way.
    EXPECT_NEAR(counts[form], expected, 5.0 * sigma + 1.0) << "form " << form;
  }
}

TEST(GachaUpgrade, RefusalsAndTheStep) {
  struct Case {
    const char* what;
    int32_t level;
    int64_t copies;  // of form level + 1
    bool rich;
    bool done;
    std::string notice;
  };
  // Five copies of the next form block the upgrade and four do not. Level 35 is the last, so the
  // step from 34 succeeds and the one from 35 is refused without a notice.
  const Case cases[] = {
      {"five copies of the next form", 0, 5, true, false, "GachaHint-1"},
      {"four copies", 0, 4, true, true, ""},
      {"at the last level", 35, 0, true, false, ""},
      {"too poor", 3, 0, false, false, "MoneyHint-4"},
      {"level 34 to 35", 34, 0, true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserInfoDataBase p;
    p.polymorphGachaUpgradeLevel = c.level;
    // Looked up only when the row has copies, so that the other rows leave the form records as a
    // new profile has them.
    if (c.copies > 0) p.GetPolymorphData(c.level + 1).count = c.copies;
    if (c.rich) GiveGachaMoney(p);
    const BigDouble m2 = p.GetMoney(MoneyType::Money2);
    // Counted so that a refusal can be shown to add no form record, for instance by looking up
    // form 36 when the level is already 35.
    const size_t entries = p.polymorphDatas().Count();
    const Outcome o = UpgradeGacha(p);
    EXPECT_EQ(o.done, c.done);
    EXPECT_EQ(std::string(o.notice), c.notice);
    if (c.done) {
      EXPECT_EQ(p.polymorphGachaUpgradeLevel, c.level + 1);
      EXPECT_EQ(p.GetMoney(MoneyType::Money2), m2 - GachaUpgradePrice(c.level));
    } else {
      EXPECT_EQ(p.polymorphGachaUpgradeLevel, c.level);
      EXPECT_EQ(p.GetMoney(MoneyType::Money2), m2);
      EXPECT_EQ(p.polymorphDatas().Count(), entries);
    }
  }
}

}  // namespace
}  // namespace bw::rules
