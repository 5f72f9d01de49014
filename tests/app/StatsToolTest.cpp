// brambleway-tool stats: the stat sheet of two record files, run as the real program.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ToolRunner.h"
#include "core/EnumTraits.h"
#include "core/nrbf/NrbfSave.h"
#include "save/RecordSchemas.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace {

std::filesystem::path Write(const std::string& name, const std::string& text) {
  auto dir = std::filesystem::temp_directory_path() / ("bw-stats-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / name) << text;
  return dir / name;
}

}  // namespace

TEST(StatsTool, PrintsOneLinePerStatInValueOrder) {
  bw::UserInfoDataBase profile;
  profile.level = 5;
  bw::UserBattleDataBase battle;
  auto p = Write("profile.b64", bw::nrbf::SaveToBase64(profile));
  auto b = Write("battle.b64", bw::nrbf::SaveToBase64(battle));
  auto r = bw::testing::RunToolCommand("stats " + p.string() + " " + b.string());
  ASSERT_EQ(r.status, 0) << r.out;
  std::istringstream lines(r.out);
  std::string line;
  size_t i = 0;
  const auto& all = bw::EnumValues<bw::StatType>();
  while (std::getline(lines, line)) {
    ASSERT_LT(i, all.size());
    EXPECT_EQ(line.substr(0, line.find('\t')), bw::EnumName(all[i])) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
    ++i;
  }
  EXPECT_EQ(i, all.size());
  EXPECT_NE(r.out.find("CriticalChance\t"), std::string::npos);
}

TEST(StatsTool, BadInputIsOneLineAndStatusTwo) {
  bw::UserBattleDataBase battle;
  auto b = Write("battle2.b64", bw::nrbf::SaveToBase64(battle));
  auto junk = Write("junk.b64", "not base64 at all!");
  for (const std::string& args :
       {std::string("stats"), "stats " + junk.string() + " " + b.string(),
        "stats " + b.string() + " " + b.string(), "stats /nonexistent/x " + b.string()}) {
    auto r = bw::testing::RunToolCommand(args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
}
