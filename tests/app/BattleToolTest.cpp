// brambleway-tool battle --system DevildomInvasion: one line per wave, the summary, the saved
// records, and the refusals of options that do not fit the system; run as the real program.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "ToolRunner.h"
#include "core/nrbf/NrbfSave.h"
#include "save/RecordSchemas.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "tests/support/TempDir.h"

namespace {

/// The test program's input folder, removed when it exits.
const std::filesystem::path& BattleToolDir() {
  // Built on the first call, so a run whose tests write no input makes no folder.
  static const bw::test::TempDir dir;
  return dir.path();
}

std::filesystem::path WriteBattleInput(const std::string& name, const std::string& text) {
  // The unnamed stream closes at the end of the statement, so the file is complete before the tool
  // opens it.
  std::ofstream(BattleToolDir() / name) << text;
  return BattleToolDir() / name;
}

}  // namespace

// Saves two records made in memory, lets the tool play the stage from those files, then checks
// both the printed lines and the battle record the tool wrote back.
TEST(BattleTool, AnInvasionStageIsPlayedWaveByWaveAndRecorded) {
  bw::UserInfoDataBase profile;
  profile.GetUpgradeData(bw::UpgradeType::Stat, 1).level = 1000;  // strong enough for stage 1
  profile.GetUpgradeData(bw::UpgradeType::Stat, 2).level = 1000;
  profile.GetUpgradeData(bw::UpgradeType::Magic, 1).level = 1000;
  bw::UserBattleDataBase battle;
  battle.devildomInvasionStageData().keyCount = 3;
  const auto p = WriteBattleInput("profile.b64", bw::nrbf::SaveToBase64(profile));
  const auto b = WriteBattleInput("battle.b64", bw::nrbf::SaveToBase64(battle));
  const auto saved = BattleToolDir() / "saved";
  std::filesystem::create_directories(saved);
  const auto r = bw::testing::RunToolCommand(
      "battle --system DevildomInvasion --mode Normal --stage 1 --seconds 120 --profile " +
      p.string() + " --battle " + b.string() + " --save-to " + saved.string());
  ASSERT_EQ(r.status, 0) << r.out;
  std::istringstream lines(r.out);
  std::string line;
  std::vector<std::string> waves;
  while (std::getline(lines, line)) {
    // A search that may only match at position 0 is a prefix test; it keeps the wave lines and
    // drops the summary, which begins with another word.
    if (line.rfind("cleared", 0) == 0 || line.rfind("failed", 0) == 0) waves.push_back(line);
  }
  ASSERT_EQ(waves.size(), 3u) << r.out;
  for (int w = 0; w < 3; ++w) {
    // Waves are printed from 1, so index 0 must read "wave 1/3" and index 2 "wave 3/3".
    EXPECT_EQ(waves[w].rfind("cleared Normal stage 1 wave " + std::to_string(w + 1) + "/3", 0), 0u)
        << waves[w];
  }
  // The reward comes with the end of the stage: the first wave prints a dash and the third one
  // names Money1.
  EXPECT_NE(waves[0].find("rewards -"), std::string::npos) << waves[0];
  EXPECT_NE(waves[2].find("rewards Money1="), std::string::npos) << waves[2];
  EXPECT_NE(r.out.find("summary: stages cleared 1, failed 0, waves cleared 3, best stage 1"),
            std::string::npos)
      << r.out;
  std::ifstream in(saved / "UserBattleDataBase.b64");
  std::stringstream text;
  text << in.rdbuf();
  std::string stored = text.str();
  // Trailing white space goes first, so that only the Base64 text reaches the decoder.
  while (!stored.empty() && std::isspace(static_cast<unsigned char>(stored.back())))
    stored.pop_back();
  auto after = bw::nrbf::LoadFromBase64<bw::UserBattleDataBase>(stored);
  ASSERT_TRUE(static_cast<bool>(after)) << stored.substr(0, 80);
  EXPECT_EQ(after->devildomInvasionStageData().clearStageNum, 1);
  // Clearing stage 1 also moves the selection on to the next stage.
  EXPECT_EQ(after->devildomInvasionStageData().selectStageNum, 2);
}

// Each refusal must end with status 2 and contain the given fragment; the rest of the wording is
// free to change.
TEST(BattleTool, OptionsThatDoNotFitTheSystemAreRefused) {
  struct Case {
    const char* args;
    const char* says;
  };
  // Cases fail for different reasons: an unknown system, a missing --mode, an option of another
  // system, or a stage out of range. The two without --system use adventure options such as --area
  // and --level.
  const Case cases[] = {
      {"--system Boss --mode Normal --stage 1",
       "--system must be Adventure, DevildomInvasion, Portal or BossRush"},
      {"--system Portal --mode Normal --stage 1 --area Forest", "belong to the adventure"},
      {"--system Portal --stage 1", "needs --mode and --stage"},
      {"--system Portal --mode Normal --stage 1 --repeat", "--repeat belongs to portal Boss"},
      {"--mode Normal --area Forest --level 1 --stage 1 --limit-stage",
       "--limit-stage belongs to the portal"},
      {"--system DevildomInvasion --mode Boss --stage 4", "at most 3 for an invasion boss"},
      {"--system DevildomInvasion --mode Normal --stage 1 --area Forest",
       "belong to the adventure"},
      {"--system DevildomInvasion --stage 1", "needs --mode and --stage"},
      {"--mode Normal --area Forest --level 1 --stage 1 --repeat",
       "--repeat belongs to the invasion"},
  };
  for (const Case& c : cases) {
    const auto r = bw::testing::RunToolCommand(std::string("battle ") + c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
  }
}

TEST(BattleTool, PortalStagesPrintTheirWavesWithThePortalLevel) {
  // A new hero cannot clear a portal stage: with auto retry every time-out restarts stage 3.
  const auto r = bw::testing::RunToolCommand(
      "battle --system Portal --mode Normal --stage 3 --auto-retry "
      "--limit-stage --seconds 65");
  // A lost fight is a valid result and not a tool error, so the status stays 0.
  ASSERT_EQ(r.status, 0) << r.out;
  // Two spaces follow "failed", which makes it as wide as "cleared" with one.
  EXPECT_NE(r.out.find("failed  Normal stage 3 wave 1/3 area "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("PLv 1"), std::string::npos) << r.out;
  // Two restarts have to fit into the 65 seconds given above; a shorter run could end before the
  // second time-out.
  EXPECT_NE(r.out.find("restarts 2"), std::string::npos) << r.out;
}
