/*
 * Checks how lists of typed rows are read from JSON and written back. The second argument of
 * FromJson picks the layout: false for an object whose only member is "Items", true for a bare
 * list. Reading is strict, and a fault is thrown as JsonDataError with the path of the offending
 * value, which several tests here compare.
 */
#include <gtest/gtest.h>

#include "data/JsonHelper.h"

using namespace bw;
using Farcount::BigDouble;

TEST(JsonHelper, ReadsWrappedAndBareLists) {
  const auto wrapped = JsonHelper::FromJson<ResourcesData>(
      R"({"Items": [{"moneyType": "Forest3", "point": 12}, {"moneyType": "Money2", "point": 1.5e40}]})",
      false);
  ASSERT_EQ(wrapped.size(), 2u);
  EXPECT_EQ(wrapped[0].moneyType, MoneyType::Forest3);
  EXPECT_EQ(wrapped[0].point, BigDouble(12));
  EXPECT_EQ(wrapped[1].point, BigDouble(1.5e40));
  const auto bare =
      JsonHelper::FromJson<StatData>(R"([{"statType": "SnowBossKey", "point": 1}])", true);
  ASSERT_EQ(bare.size(), 1u);
  EXPECT_EQ(bare[0].statType, StatType::SnowBossKey);
  // An empty list is valid input and gives no rows, not an error.
  EXPECT_TRUE(JsonHelper::FromJson<StatData>("[]", true).empty());
}

TEST(JsonHelper, WritesWhatItReads) {
  FellowData f;
  f.idx = 3;
  f.displayName = "Fellow-3";
  f.costDatas1 = {{MoneyType::Money2, BigDouble(4000)}};
  f.costDatas2 = {{MoneyType::Forest2, BigDouble(40)}};
  f.statDatas = {{StatType::ForestBossKey, BigDouble(1)}};
  const std::string text = JsonHelper::ToJson(std::vector<FellowData>{f});
  // rfind with start position 0 can match only at the very beginning, so this is a prefix test. It
  // also fixes the order in which the fields are written.
  EXPECT_EQ(text.rfind("{\"Items\":[{\"idx\":3,\"displayName\":\"Fellow-3\",", 0), 0u) << text;
  const auto back = JsonHelper::FromJson<FellowData>(text, false);
  ASSERT_EQ(back.size(), 1u);
  // Comparing the text of a second writing covers each written field without needing an equality
  // operator on the rows.
  EXPECT_EQ(JsonHelper::ToJson(back), text);
  EXPECT_EQ(back[0].statDatas[0].statType, StatType::ForestBossKey);
}

TEST(JsonHelper, FaultsNameTheirPlace) {
  struct Case {
    const char* text;
    bool bare;
    // Only a part of the message has to match, so the text around it may change.
    const char* message;
  };
  // Rows are refused for a wrong name, a wrong type, a missing field and an unknown field alike.
  // In the sixth case the first row is good and the bare 5 follows it, so the fault is at
  // Items[1]. The last text is broken JSON, which is reported by line and column because no path
  // exists yet.
  const Case cases[] = {
      {R"([{"statType": "Power", "point": 1}])", true,
       "[0].statType: 'Power' is not a StatType value"},
      {R"([{"statType": 3, "point": 1}])", true,
       "[0].statType: expected the name of a StatType value"},
      {R"([{"statType": "Mana", "point": "7"}])", true, "[0].point: expected a number"},
      {R"([{"statType": "Mana"}])", true, "[0].point: missing field"},
      {R"([{"statType": "Mana", "point": 1, "bonus": 2}])", true, "[0]: unknown field 'bonus'"},
      {R"({"Items": [{"statType": "Mana", "point": 1}, 5]})", false,
       "Items[1]: expected an object"},
      {R"({"Items": [], "More": []})", false, "only member \"Items\""},
      {R"({"Rows": []})", false, "only member \"Items\""},
      {R"([1, 2)", true, "line 1 column"},
  };
  for (const auto& c : cases) {
    try {
      JsonHelper::FromJson<StatData>(c.text, c.bare);
      // Reached only when the reader threw nothing, which is a failure for each of these texts.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const JsonDataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(JsonHelper, NestedPathsAndNumberRanges) {
  const char* text =
      R"({"Items": [{"idx": 1, "displayName": "a", "costDatas1": [], "costDatas2": [],
      "statDatas": []}, {"idx": 2, "displayName": "b", "costDatas1": [{"moneyType": "Money2", "point": 1}],
      "costDatas2": [{"moneyType": "Gold", "point": 1}], "statDatas": []}]})";
  try {
    JsonHelper::FromJson<FellowData>(text, false);
    ADD_FAILURE();
  } catch (const JsonDataError& e) {
    // "Gold" is not a MoneyType. It stands in the second item, in the first entry of its second
    // cost list, and the good values before it make sure that the indexes really advance.
    EXPECT_EQ(e.Where(), "Items[1].costDatas2[0].moneyType");
  }
  // One past each end of the 32-bit range, a fraction, and a number in quotes: none of them may be
  // rounded, wrapped or converted.
  for (const char* idx : {"2147483648", "-2147483649", "1.5", "\"1\""}) {
    const std::string one =
        std::string(R"([{"idx": )") + idx +
        R"(, "displayName": "a", "costDatas1": [], "costDatas2": [], "statDatas": []}])";
    EXPECT_THROW(JsonHelper::FromJson<FellowData>(one, true), JsonDataError) << idx;
  }
  // The lowest 32-bit value itself is still accepted, so the limit is inclusive.
  const auto ok = JsonHelper::FromJson<FellowData>(
      R"([{"idx": -2147483648, "displayName": "a", "costDatas1": [], "costDatas2": [], "statDatas": []}])",
      true);
  EXPECT_EQ(ok[0].idx, INT32_MIN);
}
