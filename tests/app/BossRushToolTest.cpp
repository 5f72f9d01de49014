// brambleway-tool battle --system BossRush: option refusals, a rush that clears nothing, and
// a rush whose reward is taken, run as the real program.
#include <gtest/gtest.h>

#include <fstream>

#include "ToolRunner.h"
#include "core/ServerTime.h"
#include "core/nrbf/NrbfSave.h"
#include "save/RecordSchemas.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "tests/support/TempDir.h"

namespace {

/// The test program's input folder, removed when it exits.
const std::filesystem::path& RushToolDir() {
  // Shared by the tests of this program, so a file written under the same name again replaces the
  // earlier one.
  static const bw::test::TempDir dir;
  return dir.path();
}

std::string WriteRushInput(const std::string& name, const std::string& text) {
  std::ofstream(RushToolDir() / name) << text;
  return (RushToolDir() / name).string();
}

/// A hero strong enough for the first rush stages, and progress with `keys` Money2 keys of
/// which none falls due soon.
std::string Records(int keys) {
  // Sets the clock of the test program only; the tool runs as its own process.
  bw::ServerTime::UtcTime = bw::DateTime::FromUnixSeconds(1'767'225'600);
  bw::UserInfoDataBase profile;
  profile.level = 100;
  for (int i = 1; i <= 4; ++i) profile.GetUpgradeData(bw::UpgradeType::Stat, i).level = 100;
  for (int i = 1; i <= 10; ++i) {
    profile.GetUpgradeData(bw::UpgradeType::Magic, i).level = 50;
    // The upgrade level and the selected cast level are separate values, so both are raised for
    // the ten skills.
    profile.selectSkillLevels[i] = 50;
  }
  bw::UserBattleDataBase progress;
  progress.bossRushStageDataM2().keyCount = keys;
  // Lies 2,232,774,400 seconds, about 70 years, after the clock value set above, so waiting adds
  // no key and Records(2) starts the rush with exactly 2.
  progress.bossRushStageDataM2().keyAddTime = bw::DateTime::FromUnixSeconds(4'000'000'000);
  // The file names are fixed, so a later call overwrites the records of an earlier one. Run the
  // tool with the returned options before calling this again.
  return "--profile " + WriteRushInput("p.b64", bw::nrbf::SaveToBase64(profile)) + " --battle " +
         WriteRushInput("b.b64", bw::nrbf::SaveToBase64(progress));
}

}  // namespace

TEST(BossRushTool, RefusesBadOptionsAndARushWithoutAKey) {
  struct Case {
    std::string args;
    std::string message;
  };
  // The last case has well-formed options and is refused for its records instead: with 0 keys the
  // rush may not start.
  const Case cases[] = {
      {"--system BossRush --take-reward yes", "needs --rush and --take-reward"},
      {"--system BossRush --rush Money4 --take-reward yes", "--rush must be Money2 or Money3"},
      {"--system BossRush --rush Money2 --take-reward maybe", "--take-reward must be yes or no"},
      {"--system BossRush --rush Money2 --take-reward no --stage 3", "unknown boss rush option"},
      {"--system Guild --mode Normal",
       "--system must be Adventure, DevildomInvasion, Portal or BossRush"},
      {"--system BossRush --rush Money2 --take-reward no " + Records(0), "no key left"},
  };
  for (const Case& c : cases) {
    const auto r = bw::testing::RunToolCommand("battle " + c.args);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
}

// No record files are passed, so the tool plays with new ones, which hold 3 keys. The reward is
// asked for, yet with no stage cleared there is nothing to pay and the count stays 3 -> 3.
TEST(BossRushTool, ARushOnNewRecordsTimesOutOnStageOneAndSpendsNothing) {
  const auto r =
      bw::testing::RunToolCommand("battle --system BossRush --rush Money3 --take-reward yes");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("failed  Money3 stage 1 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("stages cleared 0, nothing paid, no key spent"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("keys 3 -> 3, Money3 +0,"), std::string::npos) << r.out;
}

TEST(BossRushTool, TakingTheRewardSpendsOneKeyAndSavesTheBestStage) {
  const std::string out = (RushToolDir() / "out").string();
  // The folder is made before the tool is told to save into it.
  std::filesystem::create_directories(out);
  const auto r = bw::testing::RunToolCommand(
      "battle --system BossRush --rush Money2 --take-reward yes --save-to " + out + " " +
      Records(2));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("cleared Money2 stage 1 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("for one key"), std::string::npos) << r.out;
  // The printed count and the saved record are checked separately, since the tool could report a
  // spent key without storing it.
  EXPECT_NE(r.out.find("keys 2 -> 1"), std::string::npos) << r.out;
  std::ifstream in(std::filesystem::path(out) / "UserBattleDataBase.b64");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  while (!text.empty() && text.back() == '\n') text.pop_back();
  auto saved = bw::nrbf::LoadFromBase64<bw::UserBattleDataBase>(text);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->bossRushStageDataM2().keyCount, 1);
  // How far the hero gets depends on the fights, so any stage above 0 will do.
  EXPECT_GT(saved->bossRushStageDataM2().clearStageNum, 0);
}
