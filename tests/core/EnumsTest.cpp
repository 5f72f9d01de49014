/*
 * Checks the enum helpers that turn values into names and back, list an enum's values, and map an
 * area with a number to a stat or resource. The expected integers are written out, so renumbering
 * one of the tested members shows up here.
 */
#include <gtest/gtest.h>

#include "core/AreaNumbering.h"
#include "core/Enums.h"

using namespace bw;

TEST(Enums, StatTypeListsInAscendingValueOrder) {
  const auto& all = EnumValues<StatType>();
  ASSERT_FALSE(all.empty());
  // The strict comparison also rules out two listed members with the same value.
  for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(ToInt(all[i - 1]), ToInt(all[i]));
  EXPECT_EQ(all.front(), StatType::MagicPower);
  EXPECT_EQ(all[19], StatType::ForestResDiscount);  // 0..18, then the per-area stats
  EXPECT_EQ(all.back(), StatType::TotalDimensionPower);
  EXPECT_EQ(all.size(), 19u + 24u + 12u + 3u + 3u + 4u + 5u);
}

// The number within the area forms the low digits of the value: 2 for Ruins gives 402 and 5 for
// Snow gives 605.
TEST(Enums, AreaNumberingRule) {
  EXPECT_EQ(AreaStat(AreaType::Ruins, 2), StatType::RuinsResBonus);
  EXPECT_EQ(ToInt(StatType::RuinsResBonus), 402);
  EXPECT_EQ(AreaResource(AreaType::Snow, 5), MoneyType::Snow5);
  EXPECT_EQ(ToInt(MoneyType::Snow5), 605);
}

TEST(Enums, NamesAndParsing) {
  struct Case {
    std::string name;
    int32_t value;
  };
  for (const auto& c : std::vector<Case>{{"MagicPower", 0},
                                         {"SnowM3Bonus", 604},
                                         {"MagicPowerPer12", 1012},
                                         {"TotalMana", 10002}}) {
    EXPECT_EQ(EnumName(static_cast<StatType>(c.value)), c.name);
    EXPECT_EQ(ToInt(ParseEnum<StatType>(c.name)), c.value);
  }
  EXPECT_EQ(EnumName(BossRushType::Money2), EnumName(MoneyType::Money2));
  EXPECT_THROW(ParseEnum<AreaType>("Volcano"), EnumParseError);
  EXPECT_FALSE(TryParseEnum<AreaType>("").has_value());
  // A value without a member is named by its decimal digits instead of failing, whereas parsing an
  // unknown name throws.
  EXPECT_EQ(EnumName(static_cast<AreaType>(42)), "42");
  EXPECT_FALSE(IsDefined<AreaType>(0));
  EXPECT_TRUE(IsDefined<AchievementType>(6));
}
