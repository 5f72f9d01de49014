// brambleway-tool stats: the stat sheet of two record files, run as the real program.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "ToolRunner.h"
#include "core/EnumTraits.h"
#include "core/nrbf/NrbfSave.h"
#include "data/GameDataBase.h"
#include "save/RecordSchemas.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "tests/support/TempDir.h"

namespace {

// The folder is a function-local static, so it is made on the first call and shared by the tests
// of this program; a second call with the same name overwrites the earlier file. The temporary
// stream closes at the end of its statement, so the text is on disk before the path is handed to
// the tool.
std::filesystem::path WriteStatsInput(const std::string& name, const std::string& text) {
  static const bw::test::TempDir dir;  // removed when the test program exits
  std::ofstream(dir / name) << text;
  return dir / name;
}

}  // namespace

TEST(StatsTool, PrintsOneLinePerStatInValueOrder) {
  bw::UserInfoDataBase profile;
  profile.level = 5;
  bw::UserBattleDataBase battle;
  auto p = WriteStatsInput("profile.b64", bw::nrbf::SaveToBase64(profile));
  auto b = WriteStatsInput("battle.b64", bw::nrbf::SaveToBase64(battle));
  auto r = bw::testing::RunToolCommand("stats " + p.string() + " " + b.string());
  ASSERT_EQ(r.status, 0) << r.out;
  std::istringstream lines(r.out);
  std::string line;
  size_t i = 0;
  const auto& all = bw::EnumValues<bw::StatType>();
  while (std::getline(lines, line)) {
    // Stops the test when the tool prints more lines than there are stats, since all[i] below
    // would otherwise read past the end.
    ASSERT_LT(i, all.size());
    EXPECT_EQ(line.substr(0, line.find('\t')), bw::EnumName(all[i])) << line;
    // Two tabs make three columns: the stat name, the raw value and the display text.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
    ++i;
  }
  // The loop checks only lines that arrived, so this catches output that ends early, including a
  // run that printed nothing.
  EXPECT_EQ(i, all.size());
  EXPECT_NE(r.out.find("CriticalChance\t"), std::string::npos);
}

// A profile that reaches every kind of authored bonus: fellows, animals, area and portal sets.
TEST(StatsTool, RichProfileMatchesTheGamesSheetEntryForEntry) {
  bw::GameDataBase data;
  std::string error;
  ASSERT_TRUE(data.LoadDataFolder(BW_SOURCE_DIR "/assets/data", &error)) << error;
  ASSERT_FALSE(data.fellowDatas.empty());
  ASSERT_FALSE(data.animalDatas.empty());
  ASSERT_FALSE(data.equipmentSetDatas.empty());
  ASSERT_FALSE(data.portalEquipmentSetDatas.empty());

  bw::UserInfoDataBase profile;
  profile.level = 40;
  auto set = [&](bw::UpgradeType t, int32_t idx, int64_t level) {
    profile.GetUpgradeData(t, idx).level = level;
  };
  set(bw::UpgradeType::Stat, 1, 30);
  set(bw::UpgradeType::Stat, 2, 12);
  set(bw::UpgradeType::Magic, 1, 120);
  set(bw::UpgradeType::Magic, 3, 40);
  set(bw::UpgradeType::Staff, 2, 1);
  set(bw::UpgradeType::Artifact, 1, 3);
  // The levels cycle so that neighbours differ while none is 0: fellows 1 to 4 get 2, 3, 4, 1 and,
  // below, animals 1 to 3 get 2, 3, 1.
  for (int32_t i = 1; i <= data.GetFellowCount(); ++i) set(bw::UpgradeType::Fellow, i, 1 + i % 4);
  for (int32_t i = 1; i <= data.GetAnimalCount(); ++i) set(bw::UpgradeType::Animal, i, 1 + i % 3);
  set(bw::UpgradeType::PortalArtifact, 2, 3);
  profile.AddPolymorph(2);
  profile.servantUpgradeLevel = 2;

  bw::UserBattleDataBase battle;
  const auto& first = data.equipmentSetDatas.front();
  // With every part index of the first set in the made list, that set is complete; the last set
  // gets just its first part, so the sheet covers both situations.
  auto& made = battle.GetEquipmentData(first.areaType, first.level).makedList;
  for (const auto& part : first.equipmentDatas) made.push_back(part.idx);
  const auto& second = data.equipmentSetDatas.back();
  battle.GetEquipmentData(second.areaType, second.level).makedList = {
      second.equipmentDatas.front().idx};
  const auto& portal = data.portalEquipmentSetDatas.front();
  auto& portalMade = battle.GetPortalEquipmentData(portal.idx).makedList;
  for (const auto& part : portal.equipmentDatas) portalMade.push_back(part.idx);
  battle.plevel = 2;

  // The expected text is built from the game's own GetAllStats and then laid out as the tool
  // prints it. A stat absent from the sheet is expected as a default BigDouble, not left out,
  // because the tool prints a line for each stat.
  std::ostringstream expected;
  const bw::StatSheet sheet = data.GetAllStats(profile, battle);
  for (bw::StatType type : bw::EnumValues<bw::StatType>()) {
    auto it = sheet.find(type);
    const Farcount::BigDouble v = it == sheet.end() ? Farcount::BigDouble() : it->second;
    expected << bw::EnumName(type) << '\t' << v.ToString() << '\t' << v.ToDisplayText()
             << bw::GameDataBase::GetStatPercentDisplayText(type) << '\n';
  }

  auto p = WriteStatsInput("rich-profile.b64", bw::nrbf::SaveToBase64(profile));
  auto b = WriteStatsInput("rich-battle.b64", bw::nrbf::SaveToBase64(battle));
  auto r = bw::testing::RunToolCommand("stats " + p.string() + " " + b.string());
  ASSERT_EQ(r.status, 0) << r.out;
  std::istringstream want(expected.str()), got(r.out);
  std::string w, g;
  // Both texts are read in step. A missing line stops the test at once, as the lines after it
  // could not be paired; the extra read after the loop must fail, which proves the tool printed
  // nothing more.
  while (std::getline(want, w)) {
    ASSERT_TRUE(std::getline(got, g)) << "missing: " << w;
    EXPECT_EQ(g, w);
  }
  EXPECT_FALSE(std::getline(got, g)) << "extra: " << g;
  // The authored bonuses are really in the sheet this compares (fellow 1 gives silver).
  EXPECT_GT(sheet.at(bw::StatType::Money1Bonus).ToDouble(), 0);
}

// A completed set adds its set bonus on top of its parts; one part short, only the parts count.
TEST(StatsTool, ACompletedSetShowsItsSetBonus) {
  bw::GameDataBase data;
  std::string error;
  ASSERT_TRUE(data.LoadDataFolder(BW_SOURCE_DIR "/assets/data", &error)) << error;
  const auto* set = data.FindEquipmentSetData(bw::AreaType::Forest, bw::StageLevelType::Level1);
  ASSERT_NE(set, nullptr);
  // The same set is tried whole and then without its last part. The second pass reuses the file
  // names, so its input replaces that of the first.
  for (bool complete : {true, false}) {
    bw::UserBattleDataBase battle;
    auto& made = battle.GetEquipmentData(set->areaType, set->level).makedList;
    std::map<bw::StatType, double> want;  // every stat the set touches, from the data alone
    for (const auto& part : set->equipmentDatas) {
      // Adding 0 creates the map entry even for the part skipped on the next line, so a stat that
      // only this part gives is still expected, with the value 0.
      for (const auto& s : part.statDatas) want[s.statType] += 0;
      if (!complete && part.idx == set->equipmentDatas.back().idx) continue;
      made.push_back(part.idx);
      for (const auto& s : part.statDatas) want[s.statType] += s.point.ToDouble();
    }
    // The set bonus also gets an entry when the set is incomplete, so its absence from the total
    // is checked and not just ignored.
    for (const auto& s : set->statDatas) want[s.statType] += complete ? s.point.ToDouble() : 0;
    auto p = WriteStatsInput("set-profile.b64", bw::nrbf::SaveToBase64(bw::UserInfoDataBase()));
    auto b = WriteStatsInput("set-battle.b64", bw::nrbf::SaveToBase64(battle));
    auto r = bw::testing::RunToolCommand("stats " + p.string() + " " + b.string());
    ASSERT_EQ(r.status, 0) << r.out;
    // Stats with a base value of their own are left out; these start at 0.
    for (bw::StatType type : {bw::StatType::ForestResBonus, bw::StatType::MagicPowerPer2}) {
      ASSERT_TRUE(want.count(type)) << bw::EnumName(type);
      std::ostringstream line;
      // The newline in front ties the name to the start of a line, and the closing tab ends the
      // number: a wanted 5 cannot match 50. The output gets a newline in front as well, so that
      // its first line can match.
      line << "\n"
           << bw::EnumName(type) << '\t' << Farcount::BigDouble(want[type]).ToString() << '\t';
      EXPECT_NE(("\n" + r.out).find(line.str()), std::string::npos)
          << (complete ? "complete: " : "one short: ") << line.str() << "\n"
          << r.out;
    }
  }
}

TEST(StatsTool, BadInputIsOneLineAndStatusTwo) {
  bw::UserBattleDataBase battle;
  auto b = WriteStatsInput("battle2.b64", bw::nrbf::SaveToBase64(battle));
  auto junk = WriteStatsInput("junk.b64", "not base64 at all!");
  // The inputs are, in order: no files, a profile that is not base64, a battle record in the place
  // of the profile, a path that does not exist, a data folder that does not exist, and --data
  // without its value.
  for (const std::string& args :
       {std::string("stats"), "stats " + junk.string() + " " + b.string(),
        "stats " + b.string() + " " + b.string(), "stats /nonexistent/x " + b.string(),
        "stats " + b.string() + " " + b.string() + " --data /nonexistent",
        "stats " + b.string() + " " + b.string() + " --data"}) {
    auto r = bw::testing::RunToolCommand(args);
    // Status 2 is the tool's own answer; RunToolCommand gives -1 when the tool could not be
    // started or did not exit normally.
    EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
    // RunToolCommand folds standard error into the output, so this counts the message wherever it
    // was printed.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
}
