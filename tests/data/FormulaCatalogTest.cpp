// The formula catalog: names, argument kinds, argument parsing and the printed text.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/FormulaCatalog.h"

namespace {

using bw::FindFormula;
using bw::FormulaArgumentError;

std::string Evaluate(const std::string& name, const std::vector<std::string>& args) {
  const bw::FormulaEntry* entry = FindFormula(name);
  // A misspelt name then shows up as a failed comparison instead of a null dereference.
  if (entry == nullptr) return "<unknown>";
  return entry->invoke(args).ToolText();
}

TEST(FormulaCatalog, NamesAreUniqueAndKnown) {
  std::set<std::string> names;
  for (const auto& entry : bw::FormulaCatalog()) {
    EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " listed twice";
    // Compares addresses, so the catalog has to hand out the same stored entries on each call; a
    // copy returned by value would fail.
    EXPECT_EQ(FindFormula(entry.name), &entry);
  }
  EXPECT_EQ(FindFormula("NoSuchFormula"), nullptr);
}

TEST(FormulaCatalog, ArgumentKindsComeFromTheSignature) {
  const bw::FormulaEntry* hp = FindFormula("CalculateStageEnemyHp");
  // Must hold before the entry is dereferenced below.
  ASSERT_NE(hp, nullptr);
  EXPECT_EQ(hp->argumentKinds, (std::vector<std::string>{"BattleModeType", "MonsterGradeType",
                                                         "AreaType", "StageLevelType", "int64"}));
  EXPECT_EQ(FindFormula("CalculatePolymorphLevelCost2")->argumentKinds,
            std::vector<std::string>{"int32"});
  EXPECT_EQ(FindFormula("GetAchievementRewardPoint")->argumentKinds,
            (std::vector<std::string>{"AchievementType", "number"}));
  EXPECT_TRUE(FindFormula("GetMaxPlayerLevel")->argumentKinds.empty());
}

TEST(FormulaCatalog, PrintsDisplayTextAndGeneralTextOfBigNumbers) {
  // A big number prints as display text, a tab and general text. The suffix a stands for
  // thousands, so 95025 shows as 95.025a, and e, the fifth letter, stands for 10^15. Below 1000
  // there is no suffix and both texts agree, as with 135.
  EXPECT_EQ(Evaluate("CalculateStageEnemyHp", {"Boss", "Boss", "Forest", "Level1", "1"}),
            "95.025a\t95025");
  EXPECT_EQ(Evaluate("CalculateMagicUpgradeDamage", {"1", "101"}), "5.000e\t5E+15");
  EXPECT_EQ(Evaluate("CalculateMagicUpgradeDamage", {"2", "1"}), "135\t135");
  EXPECT_EQ(Evaluate("GetMissionCompletePoint", {"38"}), "900");
  EXPECT_EQ(Evaluate("GetArtifactUpgradeType", {"13"}), "MagicExpBonus");
  EXPECT_EQ(Evaluate("IsAccumulateAchievement", {"EquipmentUpgradeCount"}), "true");
  EXPECT_EQ(Evaluate("GetMagicExpBasePoint", {}), "1");
  EXPECT_EQ(Evaluate("CalculatePortalPolymorphPower2", {"3"}), "0.5");
}

TEST(FormulaCatalog, EnumerationsByNameOrDefinedNumber) {
  // Numbers and names must lead to the same call, so the two printed results are compared with
  // each other.
  EXPECT_EQ(Evaluate("CalculateStageEnemyHp", {"1", "1", "1", "1", "1"}),
            Evaluate("CalculateStageEnemyHp", {"Boss", "Boss", "Forest", "Level1", "1"}));
  EXPECT_EQ(Evaluate("GetBossRushMaxStage", {"0"}), "20");
}

TEST(FormulaCatalog, BigNumberArguments) {
  // 1000 / 3 is 333.33, and the expected cost is the next whole number, 334.
  EXPECT_EQ(Evaluate("ApplyCostDiscount", {"1000", "3"}), "334\t334");
  // 2.5e400 is beyond the range of a double, so the argument has to be read as a big number. The
  // suffix counts thousands in letters: ec is 5 * 26 + 3 = 133, and 25 * 10^399 is the value
  // given.
  EXPECT_EQ(Evaluate("ApplyCostDiscount", {"2.5e400", "1"}), "25.000ec\t2.5E+400");
  EXPECT_EQ(Evaluate("CalculatePortalAntiDPowerMinus", {"1,1", "Normal", "10"}), "1\t1");
}

/// A wrong argument is refused with a message that names it.
struct BadCall {
  std::string name;
  std::vector<std::string> args;
  std::string messagePart;
};

TEST(FormulaCatalog, RefusesWrongArguments) {
  // The limits are met closely: 2147483648 is one above the largest int32, and the 20-digit number
  // exceeds int64. '7' is a number but not a defined area, and the blank in 'Boss ' is not trimmed
  // away.
  const std::vector<BadCall> calls = {
      {"GetMissionCompletePoint", {}, "takes 1 argument(s), got 0"},
      {"GetMissionCompletePoint", {"1", "2"}, "takes 1 argument(s), got 2"},
      {"GetMissionCompletePoint", {"x"}, "argument 1 (int64): 'x' is not a whole number"},
      {"GetMissionCompletePoint", {"1.5"}, "not a whole number"},
      {"GetMissionCompletePoint", {""}, "not a whole number"},
      {"GetMissionCompletePoint", {"99999999999999999999"}, "out of range"},
      {"CalculatePolymorphPower",
       {"2147483648"},
       "argument 1 (int32): '2147483648' is out of range"},
      {"CalculateStageMoney3",
       {"Normal", "Forest", "Level4", "1"},
       "argument 3 (StageLevelType): 'Level4' is not a StageLevelType value"},
      {"CalculateStageMoney3", {"Normal", "7", "Level1", "1"}, "'7' is not a AreaType value"},
      {"CalculateStageMoney3", {"Boss ", "Forest", "Level1", "1"}, "argument 1"},
      {"GetAchievementRewardPoint", {"PlayTime", "lots"}, "argument 2 (number)"},
  };
  for (const auto& call : calls) {
    const bw::FormulaEntry* entry = FindFormula(call.name);
    ASSERT_NE(entry, nullptr) << call.name;
    try {
      entry->invoke(call.args);
      // Reached when invoke returns normally. The failure is recorded and the loop goes on, so one
      // accepted call does not hide the others.
      ADD_FAILURE() << call.name << " accepted bad arguments";
    } catch (const FormulaArgumentError& e) {
      EXPECT_NE(std::string(e.what()).find(call.messagePart), std::string::npos)
          << call.name << ": " << e.what();
    }
  }
}

}  // namespace
