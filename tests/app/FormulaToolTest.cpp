// brambleway-tool formula: output, --list and exit status, run as the real program.
#include <gtest/gtest.h>

#include <string>

#include "ToolRunner.h"

namespace {

using bw::testing::RunResult;
using bw::testing::ToolPath;

RunResult RunTool(const std::string& args) {
  return bw::testing::RunToolCommand("formula " + args);
}

class FormulaTool : public testing::Test {
 protected:
  void SetUp() override {
    // Without a built tool the tests are skipped rather than failed.
    if (!std::filesystem::exists(ToolPath())) GTEST_SKIP() << "no tool at " << ToolPath();
  }
};

TEST_F(FormulaTool, PrintsValues) {
  auto hp = RunTool("CalculateStageEnemyHp Boss Boss Forest Level1 1");
  EXPECT_EQ(hp.status, 0);
  // The short form comes first: 95025 / 1000 = 95.025 with the suffix a, then a tab and the plain
  // digits.
  EXPECT_EQ(hp.out, "95.025a\t95025\n");
  auto point = RunTool("GetMissionCompletePoint 38");
  EXPECT_EQ(point.status, 0);
  EXPECT_EQ(point.out, "900\n");
}

TEST_F(FormulaTool, ListsEveryNameWithItsArgumentKinds) {
  auto list = RunTool("--list");
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.out.find("CalculateStageEnemyHp BattleModeType MonsterGradeType AreaType "
                          "StageLevelType int64\n"),
            std::string::npos);
  // The newlines on both sides make this match a whole line, so the name must be listed without
  // argument kinds.
  EXPECT_NE(list.out.find("\nGetMaxMissionCompleteCount\n"), std::string::npos);
}

TEST_F(FormulaTool, BadInputIsOneLineAndStatusTwo) {
  for (const char* args :
       {"NoSuchFormula 1", "GetMissionCompletePoint", "GetMissionCompletePoint x",
        "CalculateStageMoney3 Normal Atlantis Level1 1", ""}) {
    auto r = RunTool(args);
    EXPECT_EQ(r.status, 2) << args;
    // The first newline must also be the last character, which means one line. Empty output would
    // pass here, as both sides wrap to the same value, but fails the prefix check below.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << args << ": " << r.out;
    EXPECT_EQ(r.out.rfind("brambleway-tool: ", 0), 0U) << args << ": " << r.out;
  }
}

}  // namespace
