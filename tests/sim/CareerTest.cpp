// A seeded career replays to the same timeline, and its charts are written as PNG files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Career.h"
#include "Plots.h"
#include "core/ServerTime.h"
#include "data/GameDataBase.h"
#include "rules/DevProfiles.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::sim {
namespace {

constexpr int64_t Start_Unix_Seconds = 1'767'225'600;

// A career of `minutes` game minutes from fresh records (changed by `prepare` first); returns
// its rows, and its totals in `totals` when given.
std::vector<TimelineRow> Play(const GameDataBase& data, const std::string& strategy, double minutes,
                              uint64_t seed, const std::function<void()>& prepare = {},
                              CareerTotals* totals = nullptr) {
  ServerTime::UtcTime = DateTime::FromUnixSeconds(Start_Unix_Seconds);
  UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>();
  UserBattleDataBase::inst = std::make_shared<UserBattleDataBase>();
  if (prepare) prepare();
  std::string error;
  auto config = BattleConfig::LoadFile(BattleConfig::DefaultPath(), &error);
  EXPECT_TRUE(config) << error;
  if (!config) return {};
  auto s = MakeStrategy(strategy);
  Career career(*config, data, *s, seed);
  career.Run(minutes * 60.0);
  if (totals != nullptr) *totals = career.Totals();
  return career.Rows();
}

class CareerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(data.LoadDataFolder(BW_SOURCE_DIR "/assets/data", &error)) << error;
  }
  GameDataBase data;
};

TEST_F(CareerTest, ASeededCareerReplaysToTheSameTimeline) {
  const auto first = Play(data, "greedy", 60, 7);
  const auto again = Play(data, "greedy", 60, 7);
  ASSERT_EQ(first.size(), 61u);  // minute 0 and one row per minute after it
  const size_t hash = std::hash<std::string>{}(TimelineCsv(first));
  EXPECT_EQ(std::hash<std::string>{}(TimelineCsv(again)), hash);
  // The career moved: stages cleared, levels gained, something bought.
  EXPECT_GT(first.back().normalStage, 0);
  EXPECT_GT(first.back().heroLevel, 1);
  bool bought = false;
  for (const TimelineRow& r : first) bought = bought || !r.purchases.empty();
  EXPECT_TRUE(bought);
}

TEST_F(CareerTest, OnceTheModesOpenTheCareerPlaysThemOnTheGameClock) {
  CareerTotals totals;
  const auto rows = Play(
      data, "greedy", 60, 3, [] { rules::StageNormalAllClear(UserBattleDataBase::Inst(), true); },
      &totals);
  ASSERT_FALSE(rows.empty());
  // The keys' clock is the game clock: an hour of play moved it by an hour.
  EXPECT_EQ(ServerTime::UtcTime.ToUnixSeconds(), Start_Unix_Seconds + 3600);
  // The three invasion bosses at once; each rush at most twice in an hour (a half hour apart,
  // and never without a key); the portal after the finished adventure.
  EXPECT_GE(totals.battles[BattleSystemType::DevildomInvasion], 3);
  EXPECT_GE(totals.battles[BattleSystemType::BossRush], 2);
  EXPECT_LE(totals.battles[BattleSystemType::BossRush], 4);
  EXPECT_GE(totals.battles[BattleSystemType::Portal], 1);
}

TEST_F(CareerTest, TheChartsAreWrittenAsPngFiles) {
  const auto rows = Play(data, "cheapest", 10, 1);
  const auto dir = std::filesystem::temp_directory_path() / "bw_sim_charts";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string error;
  const auto files = WritePlots(dir.string(), rows, FindWalls(rows, 2), 2, error);
  EXPECT_EQ(files.size(), 4u) << error;
  for (const char* name : {"progress.png", "power.png", "currencies.png", "walls.png"}) {
    std::ifstream in(dir / name, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG") << name;
    EXPECT_GT(std::filesystem::file_size(dir / name), 5000u) << name;
  }
  EXPECT_TRUE(WritePlots(dir.string(), {}, {}, 2, error).empty());
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace bw::sim
