// Equipment crafting and area resource purchases on bare records and a small set of sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameDataBase.h"
#include "rules/EquipmentCraft.h"
#include "rules/ResourcePurchase.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {
namespace {

using Farcount::BigDouble;
using Part = EquipmentSetData::EquipmentData;

// Every part carries the same stat because these tests look at costs, positions and completion,
// not at what a part gives.
Part MakePart(int32_t idx, std::vector<ResourcesData> costs) {
  Part p;
  p.idx = idx;
  p.statDatas = {{StatType::MagicPowerPer2, BigDouble(4.0)}};
  p.costDatas = std::move(costs);
  return p;
}

ResourcesData Cost(MoneyType m, double v) { return {m, BigDouble(v)}; }

/// Forest level 1 with three parts, Forest level 2 with two (the second pays Money2 twice), and
/// two portal sets of two parts.
class EquipmentRules : public ::testing::Test {
 protected:
  // The first set leaves its area and level at their defaults, which the tests look up as Forest
  // level 1. The second changes just the level. The portal sets are numbered from 1, and their
  // costs grow with the number: set 1 asks 10 Money4 and 3 Mine5, set 2 asks 20 and 6.
  void SetUp() override {
    EquipmentSetData l1;
    l1.displayName = "EquipmentSet-Forest-1";
    l1.equipmentDatas = {MakePart(1, {Cost(MoneyType::Forest1, 12), Cost(MoneyType::Forest3, 2)}),
                         MakePart(2, {Cost(MoneyType::Forest1, 16)}),
                         MakePart(3, {Cost(MoneyType::Forest2, 5)})};
    EquipmentSetData l2;
    l2.level = StageLevelType::Level2;
    l2.equipmentDatas = {MakePart(1, {Cost(MoneyType::Forest4, 1)}),
                         MakePart(2, {Cost(MoneyType::Money2, 60), Cost(MoneyType::Money2, 60)})};
    data.equipmentSetDatas = {l1, l2};
    for (int32_t n : {1, 2}) {
      EquipmentSetData p;
      p.idx = n;
      p.equipmentDatas = {MakePart(1, {Cost(MoneyType::Money4, 10 * n)}),
                          MakePart(2, {Cost(MoneyType::Mine5, 3 * n)})};
      data.portalEquipmentSetDatas.push_back(p);
    }
  }
  BigDouble Count(AchievementType a) { return profile.GetAchievementData(a).point; }
  // Replaces the balance instead of adding to it, so a test can also lower what the player holds.
  void Give(MoneyType m, double v) { profile.moneys.Set(m, BigDouble(v)); }

  GameDataBase data;
  UserInfoDataBase profile;
  UserBattleDataBase progress;
};

TEST_F(EquipmentRules, TheSelectionStaysInsideTheSet) {
  struct Case {
    int32_t pos;
    StageLevelType level;
    int32_t want;
  };
  // Positions count from 1. One past the end moves to the last part, while 0, or a set that was
  // not found, gives 1.
  const Case cases[] = {{3, StageLevelType::Level1, 3},
                        {3, StageLevelType::Level2, 2},  // shorter set: its last part
                        {9, StageLevelType::Level2, 2},
                        {0, StageLevelType::Level1, 1},
                        {2, StageLevelType::Level3, 1}};  // no such set
  for (const Case& c : cases) {
    const EquipmentSetData* set = data.FindEquipmentSetData(AreaType::Forest, c.level);
    EXPECT_EQ(ClampPartSelection(c.pos, set), c.want) << c.pos << " " << int(c.level);
  }
  // PartAt does not clamp: position 4 of a three-part set gives null, so its result has to be
  // checked before use.
  EXPECT_EQ(PartAt(data.FindEquipmentSetData(AreaType::Forest, StageLevelType::Level1), 4),
            nullptr);
  EXPECT_EQ(PartAt(nullptr, 1), nullptr);
}

TEST_F(EquipmentRules, ACraftPaysEveryCostOrNothing) {
  struct Case {
    const char* name;
    StageLevelType level;
    int32_t pos;
    MoneyType money;
    double have;
    bool done;
    double left;
  };
  // For the part that lists Money2 twice, a balance of 100 covers either 60 but not the sum of
  // 120, so it is refused with nothing taken. With 130 both are paid and 10 remains. A position or
  // set that does not exist is refused in the same way as a lack of money.
  const Case cases[] = {
      {"exact", StageLevelType::Level1, 2, MoneyType::Forest1, 16, true, 0},
      {"short by one", StageLevelType::Level1, 2, MoneyType::Forest1, 15, false, 15},
      {"plenty", StageLevelType::Level1, 2, MoneyType::Forest1, 100, true, 84},
      // Two entries of one currency are added up before either is paid.
      {"two entries, one balance", StageLevelType::Level2, 2, MoneyType::Money2, 100, false, 100},
      {"two entries paid", StageLevelType::Level2, 2, MoneyType::Money2, 130, true, 10},
      {"no such part", StageLevelType::Level1, 4, MoneyType::Forest1, 100, false, 100},
      {"position 0", StageLevelType::Level1, 0, MoneyType::Forest1, 100, false, 100},
      {"no such set", StageLevelType::Level3, 1, MoneyType::Forest1, 100, false, 100},
  };
  for (const Case& c : cases) {
    // New records for each case, so the made parts and the achievement count start from nothing.
    profile = UserInfoDataBase();
    progress = UserBattleDataBase();
    Give(c.money, c.have);
    const Craft craft = CraftEquipment(profile, progress, data, AreaType::Forest, c.level, c.pos);
    EXPECT_EQ(craft.outcome.done, c.done) << c.name;
    EXPECT_TRUE(craft.outcome.notice.empty()) << c.name;  // refusals are silent
    EXPECT_EQ(profile.GetMoney(c.money), BigDouble(c.left)) << c.name;
    // This query runs before the check that the battle record is still empty, so it also shows
    // that asking about a part does not create an entry.
    EXPECT_EQ(IsEquipmentMade(progress, AreaType::Forest, c.level, c.pos), c.done) << c.name;
    EXPECT_EQ(Count(AchievementType::EquipmentUpgradeCount), BigDouble(c.done ? 1.0 : 0.0))
        << c.name;
    // A refusal leaves the battle record as it was: no empty entry is made.
    if (!c.done) {
      EXPECT_TRUE(progress.equipmentDatas.empty()) << c.name;
    }
  }
}

TEST_F(EquipmentRules, AMadePartIsNotCraftedTwice) {
  // Enough for six crafts at 16 each, so the second refusal can come just from the part being made
  // already. One payment leaves 84.
  Give(MoneyType::Forest1, 100);
  ASSERT_TRUE(
      CraftEquipment(profile, progress, data, AreaType::Forest, StageLevelType::Level1, 2).outcome);
  const Craft again =
      CraftEquipment(profile, progress, data, AreaType::Forest, StageLevelType::Level1, 2);
  EXPECT_FALSE(again.outcome);
  EXPECT_EQ(profile.GetMoney(MoneyType::Forest1), BigDouble(84.0));
  EXPECT_EQ(Count(AchievementType::EquipmentUpgradeCount), BigDouble(1.0));
  // The position is stored once; the refused craft must not add it again.
  EXPECT_EQ(progress.GetEquipmentData(AreaType::Forest, StageLevelType::Level1).makedList.size(),
            1u);
}

TEST_F(EquipmentRules, TheLastPartCompletesTheSetAndRaisesBothCounts) {
  for (MoneyType m : {MoneyType::Forest1, MoneyType::Forest2, MoneyType::Forest3}) Give(m, 1000);
  // Crafted out of order, so completion has to depend on which parts are made and not on reaching
  // the highest position. Part 2 comes last and is the one that completes the set.
  const int32_t order[] = {3, 1, 2};
  for (int32_t pos : order) {
    // Asked before each craft, so it sees the set with zero, one and two of its three parts.
    EXPECT_FALSE(IsEquipmentSetComplete(progress, data, AreaType::Forest, StageLevelType::Level1));
    const Craft craft =
        CraftEquipment(profile, progress, data, AreaType::Forest, StageLevelType::Level1, pos);
    ASSERT_TRUE(craft.outcome) << pos;
    // The flag belongs to the craft that finishes the set; the crafts before it report false.
    EXPECT_EQ(craft.setCompleted, pos == 2) << pos;
    EXPECT_EQ(Count(AchievementType::EquipmentSetCompleteCount), BigDouble(pos == 2 ? 1.0 : 0.0))
        << pos;
  }
  EXPECT_TRUE(IsEquipmentSetComplete(progress, data, AreaType::Forest, StageLevelType::Level1));
  EXPECT_EQ(Count(AchievementType::EquipmentUpgradeCount), BigDouble(3.0));
  // Another set's crafts leave the set count alone until that set is complete too.
  Give(MoneyType::Forest4, 1);
  EXPECT_FALSE(CraftEquipment(profile, progress, data, AreaType::Forest, StageLevelType::Level2, 1)
                   .setCompleted);
  EXPECT_EQ(Count(AchievementType::EquipmentSetCompleteCount), BigDouble(1.0));
}

TEST_F(EquipmentRules, PortalSetsOpenInOrder) {
  Give(MoneyType::Money4, 1000);
  Give(MoneyType::Mine5, 1000);
  // Set 1 is open with nothing made. Each later set here waits until the one before it is
  // complete.
  EXPECT_TRUE(IsPortalSetOpen(progress, data, 1));
  EXPECT_FALSE(IsPortalSetOpen(progress, data, 2));
  // The player could pay for this part, so the lock is what refuses it. Unlike the refusals of
  // CraftEquipment, this one carries a notice.
  const Craft locked = CraftPortalEquipment(profile, progress, data, 2, 1);
  EXPECT_FALSE(locked.outcome);
  EXPECT_EQ(locked.outcome.notice, "PortalHint-8");
  EXPECT_EQ(profile.GetMoney(MoneyType::Money4), BigDouble(1000.0));
  EXPECT_FALSE(IsPortalEquipmentMade(progress, 2, 1));

  ASSERT_TRUE(CraftPortalEquipment(profile, progress, data, 1, 1).outcome);
  EXPECT_FALSE(IsPortalSetOpen(progress, data, 2));  // one part of set 1 is not enough
  const Craft last = CraftPortalEquipment(profile, progress, data, 1, 2);
  ASSERT_TRUE(last.outcome);
  EXPECT_TRUE(last.setCompleted);
  EXPECT_TRUE(IsPortalSetOpen(progress, data, 2));
  ASSERT_TRUE(CraftPortalEquipment(profile, progress, data, 2, 1).outcome);
  // One Money4 part was paid in each set, 10 and then 20. The locked attempt cost nothing.
  EXPECT_EQ(profile.GetMoney(MoneyType::Money4), BigDouble(1000.0 - 10 - 20));
  // The portal counts no achievement.
  EXPECT_EQ(Count(AchievementType::EquipmentUpgradeCount), BigDouble(0.0));
  EXPECT_EQ(Count(AchievementType::EquipmentSetCompleteCount), BigDouble(0.0));
  // Short by one: nothing spent.
  Give(MoneyType::Mine5, 5);
  // The second part of set 2 asks 6 Mine5, one more than the 5 just set.
  EXPECT_FALSE(CraftPortalEquipment(profile, progress, data, 2, 2).outcome);
  EXPECT_EQ(profile.GetMoney(MoneyType::Mine5), BigDouble(5.0));
}

TEST_F(EquipmentRules, CostRowsAndLabels) {
  Give(MoneyType::Mine5, 2);
  // Holding 2 of the 3 needed, the row is marked as short and still reports both amounts.
  const CostRow resource = MakeCostRow(profile, Cost(MoneyType::Mine5, 3));
  EXPECT_TRUE(resource.shortfall);
  EXPECT_TRUE(resource.outlined);
  EXPECT_EQ(resource.owned, BigDouble(2.0));
  EXPECT_EQ(resource.needed, BigDouble(3.0));
  Give(MoneyType::Money2, 3);
  const CostRow gold = MakeCostRow(profile, Cost(MoneyType::Money2, 3));
  EXPECT_FALSE(gold.shortfall);  // exactly enough
  EXPECT_FALSE(gold.outlined);
  // The first argument says the part is made and the second that it can be paid for. Being made
  // wins, so the second matters just for a part not yet made.
  EXPECT_EQ(CraftLabelKey(true, true), "제작완료");
  EXPECT_EQ(CraftLabelKey(true, false), "제작완료");
  EXPECT_EQ(CraftLabelKey(false, true), "제작하기");
  EXPECT_EQ(CraftLabelKey(false, false), "재료부족");
}

// The unit price is fixed by the resource number, lowered by the area's discount, and multiplied
// by 1, 10 or 50 units for offers 1, 2 and 3. For Forest resource 3 at 20 percent that is 500 ×
// 0.8 = 400, then 4000 and 20000. For Snow resource 4 at 30 percent it is 5000 × 0.7 × 50 =
// 175000. Discounts of 100 or more end at 0.
TEST(ResourcePurchaseRules, UnitAndOfferPricesWithTheAreaDiscount) {
  struct Case {
    AreaType area;
    double discount;  // the area's ResDiscount stat; <0: the stat is absent
    int32_t idx;
    int32_t offer;
    double price;
  };
  const Case cases[] = {
      {AreaType::Forest, 20, 3, 1, 400},  // Round(500 × 0.8)
      {AreaType::Forest, 20, 3, 2, 4000},
      {AreaType::Forest, 20, 3, 3, 20000},
      {AreaType::Forest, -1, 1, 2, 1000},
      {AreaType::Mine, 0, 5, 1, 50000},
      {AreaType::Mine, 33, 1, 1, 67},  // 100 × 0.67 rounds to 67
      {AreaType::Snow, 30, 4, 3, 175000},
      {AreaType::Forest, 20, 3, 7, 400},   // any other offer is one unit
      {AreaType::Forest, 20, 9, 1, 8000},  // any other resource costs 10000 before the discount
      {AreaType::Desert, 100, 4, 3, 0},
      {AreaType::Desert, 150, 4, 3, 0},  // never a negative price
  };
  for (const Case& c : cases) {
    // The sheet also gets a 50 percent discount for a different area: the next number, with 6
    // wrapping round to 1. If Forest resource 3 read that one, a unit would cost 250 instead of
    // 400.
    StatSheet stats;
    // A discount of 0 is written to the sheet, while a negative one leaves the stat out. Both must
    // give the full price.
    if (c.discount >= 0)
      stats[static_cast<StatType>(int(c.area) * 100 + 1)] = BigDouble(c.discount);
    // Another area's discount does not count.
    stats[static_cast<StatType>((int(c.area) % 6 + 1) * 100 + 1)] = BigDouble(50.0);
    const std::string name = std::to_string(int(c.area)) + "/" + std::to_string(c.idx) + " offer " +
                             std::to_string(c.offer) + " discount " + std::to_string(c.discount);
    EXPECT_EQ(ResourceOfferPrice(c.area, c.idx, c.offer, stats), BigDouble(c.price)) << name;
  }
  EXPECT_EQ(ToMoneyType(AreaType::Forest, 3), MoneyType::Forest3);
  // The currency number is the area number times 100 plus the resource number, so area 6 with
  // resource 5 gives 605.
  EXPECT_EQ(static_cast<int>(ToMoneyType(AreaType::Snow, 5)), 605);
}

TEST(ResourcePurchaseRules, BuyingPaysMoney2OrChangesNothing) {
  struct Case {
    const char* name;
    int32_t idx;
    int32_t offer;
    double money2;
    bool done;
    const char* notice;
    double left, got;
  };
  // Fifty units of resource 3 cost 500 × 0.8 × 50 = 20000, so 19999 is refused with a notice and
  // stays untouched. Ten units of resource 1 cost 800. Resource 6 does not exist and is refused
  // without a notice, although the player has money.
  const Case cases[] = {
      {"50 with the discount", 3, 3, 20000, true, "", 0, 50},
      {"50 short by one", 3, 3, 19999, false, "금화가 부족합니다.", 19999, 0},
      {"no Money2", 1, 1, 0, false, "금화가 부족합니다.", 0, 0},
      {"10 units", 1, 2, 5000, true, "", 5000 - 800, 10},
      {"no such resource", 6, 1, 5000, false, "", 5000, 0},
  };
  for (const Case& c : cases) {
    UserInfoDataBase profile;
    profile.moneys.Set(MoneyType::Money2, BigDouble(c.money2));
    StatSheet stats{{StatType::ForestResDiscount, BigDouble(20.0)}};
    const ResourceBuy buy = BuyResources(profile, AreaType::Forest, c.idx, c.offer, stats);
    EXPECT_EQ(buy.outcome.done, c.done) << c.name;
    EXPECT_EQ(buy.outcome.notice, c.notice) << c.name;
    EXPECT_EQ(profile.GetMoney(MoneyType::Money2), BigDouble(c.left)) << c.name;
    // Skipped for resource 6, since its number does not stand for a currency of the area.
    if (IsAreaResourceIdx(c.idx)) {
      EXPECT_EQ(profile.GetMoney(ToMoneyType(AreaType::Forest, c.idx)), BigDouble(c.got)) << c.name;
    }
    // The resource and count of the result are checked for a completed purchase alone.
    if (c.done) {
      EXPECT_EQ(buy.resource, ToMoneyType(AreaType::Forest, c.idx)) << c.name;
      EXPECT_EQ(buy.count, static_cast<int32_t>(c.got)) << c.name;
    }
  }
}

TEST(ResourcePurchaseRules, WhereEachResourceIsFound) {
  // Resources 1 and 2 share one hint. Numbers outside 1 to 5 give an empty key.
  const std::pair<int32_t, std::string_view> cases[] = {{1, "EquipmentHint-1"},
                                                        {2, "EquipmentHint-1"},
                                                        {3, "EquipmentHint-2"},
                                                        {4, "EquipmentHint-3"},
                                                        {5, "EquipmentHint-4"},
                                                        {0, ""},
                                                        {6, ""}};
  for (const auto& [idx, key] : cases) EXPECT_EQ(ResourceHintKey(idx), key) << idx;
}

}  // namespace
}  // namespace bw::rules
