// brambleway-tool profile: the developer profiles written into a data folder, read back
// through `save export` and measured through `stats`.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "ToolRunner.h"
#include "core/nrbf/NrbfSave.h"
#include "save/RecordSchemas.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace {

namespace fs = std::filesystem;
using namespace bw;

// What one run of the profile command left behind, as read back by other tool commands.
struct Written {
  UserInfoDataBase profile;
  UserBattleDataBase battle;
  std::map<std::string, std::string> stats;  // stat name -> value
};

// A file that cannot be opened gives an empty string; the failure then shows when the record is
// decoded.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  std::string t = s.str();
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  return t;
}

/// Writes `kind` into a fresh data folder and reads both records and the stat sheet back.
Written Write(const std::string& kind) {
  // Process id and kind are part of the name, so parallel test programs and the two profiles of
  // one test do not share a folder.
  const fs::path dir =
      fs::temp_directory_path() / ("bw-profile-" + std::to_string(getpid()) + kind);
  // Clears what an interrupted run with the same process id may have left.
  fs::remove_all(dir);
  Written w;
  auto r =
      bw::testing::RunToolCommand("profile " + kind + " --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.status, 0) << r.out;
  // The records are read through an export instead of from the store itself, so the profile and
  // export commands are tested together.
  r = bw::testing::RunToolCommand("save export " + (dir / "out").string() + " --data-dir " +
                                  (dir / "data").string());
  EXPECT_EQ(r.status, 0) << r.out;
  auto p = nrbf::LoadFromBase64<UserInfoDataBase>(Slurp(dir / "out" / "UserInfoDataBase.b64"));
  auto b = nrbf::LoadFromBase64<UserBattleDataBase>(Slurp(dir / "out" / "UserBattleDataBase.b64"));
  // EXPECT is used because ASSERT needs a function returning void. After a failed load the record
  // keeps its default values and the test goes on.
  EXPECT_TRUE(p && b);
  if (p) w.profile = std::move(*p);
  if (b) w.battle = std::move(*b);
  r = bw::testing::RunToolCommand("stats " + (dir / "out" / "UserInfoDataBase.b64").string() + " " +
                                  (dir / "out" / "UserBattleDataBase.b64").string());
  EXPECT_EQ(r.status, 0) << r.out;
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    // The value stands between the first and the last tab: "A\t12\tx" stores 12 under A. With a
    // single tab the length wraps to a huge number and the rest of the line is taken. Lines
    // without a tab are skipped.
    const size_t a = line.find('\t'), z = line.rfind('\t');
    if (a != std::string::npos) w.stats[line.substr(0, a)] = line.substr(a + 1, z - a - 1);
  }
  fs::remove_all(dir);
  return w;
}

// Writes each profile once and reads it through a table, so a new check needs just a name, the two
// expected values and a reader.
TEST(ProfileTool, FullAndMiddleProfilesHoldTheirLevels) {
  Written full = Write("full"), middle = Write("middle");
  struct Case {
    const char* what;
    int64_t full, middle;
    std::function<int64_t(Written&)> read;
  };
  // Makes a reader for one upgrade. The type and index are captured by value because the reader is
  // called long after this function has returned.
  auto level = [](UpgradeType t, int32_t idx) {
    return [t, idx](Written& w) { return w.profile.GetUpgradeData(t, idx).level; };
  };
  // The two profiles are not simply scaled: the middle one has the higher magic levels, 110
  // against 26, but the lower portal level. In the full profile the chosen invasion stage is one
  // past the best, 601 after 600, while in the middle one both are 500.
  const Case cases[] = {
      {"hero level", 500, 500, [](Written& w) { return w.profile.level; }},
      {"stat 1", 1400, 1100, level(UpgradeType::Stat, 1)},
      {"magic 1", 26, 110, level(UpgradeType::Magic, 1)},
      {"magic 10", 26, 110, level(UpgradeType::Magic, 10)},
      {"magic 10 cast level", 26, 110,
       [](Written& w) { return w.profile.GetSelectSkillLevel(10); }},
      {"staff 50", 10, 10, level(UpgradeType::Staff, 50)},
      {"sword 1", 10, 10, level(UpgradeType::Sword, 1)},
      {"portal artifact 1", 0, 0, level(UpgradeType::PortalArtifact, 1)},
      {"fellow 1", 4, 4, level(UpgradeType::Fellow, 1)},
      {"polymorphs owned", 35, 35,
       [](Written& w) { return static_cast<int64_t>(w.profile.polymorphDatas().Count()); }},
      {"servant upgrades", 42, 42,
       [](Written& w) { return int64_t{w.profile.servantUpgradeLevel}; }},
      {"servant equipped", 1, 1, [](Written& w) { return int64_t{w.profile.equipedServantIdx}; }},
      {"invasion best", 600, 500,
       [](Written& w) { return w.battle.devildomInvasionStageData().clearStageNum; }},
      {"invasion chosen", 601, 500,
       [](Written& w) { return w.battle.devildomInvasionStageData().selectStageNum; }},
      {"invasion boss 3", 75, 45,
       [](Written& w) { return w.battle.devildomInvasionStageData().GetBossData(3).clearCount; }},
      {"portal level", 600, 100, [](Written& w) { return w.battle.plevel; }},
      {"portal best", 5699, 9,
       [](Written& w) { return w.battle.portalNormalStageData().clearStageNum; }},
      {"portal boss best", 19, 19,
       [](Written& w) { return w.battle.portalBossStageData().clearStageNum; }},
      {"snow 3 normal", 50, 50,
       [](Written& w) {
         return w.battle
             .GetClearStageData(AreaType::Snow, BattleModeType::Normal, StageLevelType::Level3)
             .clearStageNum;
       }},
      // The data holds three portal sets of ten pieces; sets 1 to 5 are made.
      {"portal set 3 pieces", 10, 10,
       [](Written& w) {
         return static_cast<int64_t>(w.battle.GetPortalEquipmentData(3).makedList.Count());
       }},
      {"boss rush 2 best", 25, 0,
       [](Written& w) { return w.battle.bossRushStageDataM3().clearStageNum; }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.read(full), c.full) << "full: " << c.what;
    EXPECT_EQ(c.read(middle), c.middle) << "middle: " << c.what;
  }
  // The stat sheet sees it: the full hero out-powers the middle one by far.
  ASSERT_TRUE(full.stats.count("TotalMagicPower") && middle.stats.count("TotalMagicPower"));
  // Takes the power of ten from the printed number: "1.5E+12" gives 12, and a number without an E
  // gives 0. Comparing powers avoids parsing values that may be too large for a double.
  const auto exponent = [](const std::string& v) {
    const size_t e = v.find('E');
    return e == std::string::npos ? 0 : std::stoi(v.substr(e + 1));
  };
  // Only the powers are compared, so two values with the same exponent would fail even if the full
  // one were larger.
  EXPECT_GT(exponent(full.stats["TotalMagicPower"]), exponent(middle.stats["TotalMagicPower"]));
}

// Covers a missing kind, an unknown kind, a level that is not a number and an unknown option. Each
// must name the profile command in its message.
TEST(ProfileTool, RefusesWhatItDoesNotKnow) {
  for (const char* args :
       {"profile", "profile huge", "profile full --magic-level x", "profile full --frobnicate"}) {
    const auto r = bw::testing::RunToolCommand(args);
    EXPECT_EQ(r.status, 2) << args << ": " << r.out;
    EXPECT_NE(r.out.find("brambleway-tool: profile"), std::string::npos) << r.out;
  }
}

}  // namespace
