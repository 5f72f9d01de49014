/*
 * Checks the lookups of GameDataBase: fixed mappings, searches in the data lists, and templates
 * fetched through a loader and cached. The template tests use a fake loader that counts requests
 * per path, so a repeated lookup can be shown to come from the cache. Each of them declares the
 * loader before the database, so the loader outlives the raw pointer handed to SetTemplateLoader.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "data/GameDataBase.h"

using namespace bw;

// Five stages share a map and six maps form a cycle of 30 stages. Stage 26 is in the sixth group
// and gives map 6, while stage 31 starts again at map 1. The cycle runs on below stage 1 without a
// break: 0 to -4 give map 6, and -5 gives map 5.
TEST(GameDataBase, StageMapIdx) {
  struct Case {
    int64_t stage;
    int32_t map;
  };
  const Case cases[] = {{1, 1},  {5, 1},  {6, 2},  {10, 2}, {11, 3},  {25, 5}, {26, 6},
                        {30, 6}, {31, 1}, {35, 1}, {36, 2}, {60, 6},  {61, 1}, {0, 6},
                        {-1, 6}, {-4, 6}, {-5, 5}, {-6, 5}, {900, 6}, {901, 1}};
  for (const auto& c : cases) EXPECT_EQ(GameDataBase::GetStageMapIdx(c.stage), c.map) << c.stage;
}

TEST(GameDataBase, StatPercentDisplayText) {
  // The suffix does not follow from the name. MagicExpBonus shows no percent sign while
  // ForestResBonus does, and MagicPower differs from TotalMagicPower.
  for (auto s : {StatType::MagicPower, StatType::Mana, StatType::ForestBossKey,
                 StatType::SnowBossKey, StatType::MagicExpBonus, StatType::DimensionPower}) {
    EXPECT_EQ(GameDataBase::GetStatPercentDisplayText(s), "") << EnumName(s);
  }
  for (auto s : {StatType::CriticalChance, StatType::TotalMagicPower, StatType::ForestResBonus,
                 StatType::TotalDimensionPower, StatType::MagicCostDiscount}) {
    EXPECT_EQ(GameDataBase::GetStatPercentDisplayText(s), "%") << EnumName(s);
  }
  // A number cast from outside the expected values must give empty text too.
  EXPECT_EQ(GameDataBase::GetStatPercentDisplayText(static_cast<StatType>(-3)), "");
}

TEST(GameDataBase, FindsTakeTheFirstMatch) {
  GameDataBase db;
  EquipmentSetData a, b, c;
  a.areaType = AreaType::Mine, a.level = StageLevelType::Level2, a.displayName = "first";
  b.areaType = AreaType::Mine, b.level = StageLevelType::Level2, b.displayName = "second";
  c.areaType = AreaType::Mine, c.level = StageLevelType::Level3, c.displayName = "other";
  // The Level3 set stands first, so a search that compared only the area would return "other". Of
  // the two full matches, a stands before b and must win.
  db.equipmentSetDatas = {c, a, b};
  ASSERT_NE(db.FindEquipmentSetData(AreaType::Mine, StageLevelType::Level2), nullptr);
  EXPECT_EQ(db.FindEquipmentSetData(AreaType::Mine, StageLevelType::Level2)->displayName, "first");
  EXPECT_EQ(db.FindEquipmentSetData(AreaType::Snow, StageLevelType::Level1), nullptr);
  EXPECT_EQ(db.GetEquipmentCount(), 3);

  FellowData f1, f2;
  f1.idx = 2, f1.displayName = "two";
  f2.idx = 1, f2.displayName = "one";
  // The indexes run against the list order, so a lookup by position instead of idx would return
  // the wrong companion.
  db.fellowDatas = {f1, f2};
  db.animalDatas = {f2};
  EXPECT_EQ(db.FindFellowData(1)->displayName, "one");
  EXPECT_EQ(db.FindFellowData(3), nullptr);
  // Index 2 exists among the fellows only; the two lists must not be mixed.
  EXPECT_EQ(db.FindAnimalData(2), nullptr);
  EXPECT_EQ(db.GetFellowCount(), 2);
  EXPECT_EQ(db.GetAnimalCount(), 1);

  // Portal sets are found by idx alone. The copy of a already stored in equipmentSetDatas is not
  // changed by this assignment.
  a.idx = 7;
  db.portalEquipmentSetDatas = {a};
  EXPECT_EQ(db.FindPortalEquipmentSetData(7)->displayName, "first");
  EXPECT_EQ(db.FindPortalEquipmentSetData(1), nullptr);
}

namespace {

// Serves templates named by the last path segment and counts the loads per path.
struct FakeLoader : ITemplateLoader {
  std::map<std::string, int> loads;
  std::map<std::string, std::vector<std::string>> folders;
  // Keeps a reference to each template made, so no address is freed and used again during a test.
  // The pointer comparisons below rely on that.
  std::vector<std::shared_ptr<const ObjectTemplate>> owned;
  // Paths for which LoadTemplate returns null.
  std::set<std::string> missing;
  // Paths for which LoadTemplate throws, as for a file with damaged content.
  std::set<std::string> broken;

  engine::TemplatePtr Make(const std::string& path) {
    owned.push_back(
        std::make_shared<const ObjectTemplate>(path, path + ".json", nlohmann::json::object()));
    return owned.back();
  }
  engine::TemplatePtr LoadTemplate(const std::string& path) override {
    // Counted before the outcome is chosen, so requests that return null or throw are included.
    ++loads[path];
    if (missing.contains(path)) return nullptr;
    if (broken.contains(path)) throw std::runtime_error(path + ".json: /components: bad");
    return Make(path);
  }
  std::vector<engine::TemplatePtr> LoadAllTemplates(const std::string& path) override {
    ++loads[path];
    std::vector<engine::TemplatePtr> list;
    // A folder that was not set up gets an empty entry here, so the result is an empty list and
    // not an error.
    for (const auto& n : folders[path]) list.push_back(Make(path + "/" + n));
    return list;
  }
};

}  // namespace

TEST(GameDataBase, MapsAndBossesLoadOncePerNumber) {
  FakeLoader loader;
  GameDataBase db;
  db.SetTemplateLoader(&loader);
  const ObjectTemplate* first = db.FindMap(AreaType::Desert, 3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "3");
  // The same pointer, together with a load count of 1, shows that the second call was answered
  // from the cache.
  EXPECT_EQ(db.FindMap(AreaType::Desert, 3), first);
  EXPECT_EQ(loader.loads["Maps/Desert/3"], 1);
  EXPECT_NE(db.FindMap(AreaType::Desert, 4), first);
  // One entry for each number asked for, 3 and 4; the repeated request for 3 added none.
  EXPECT_EQ(db.maps[AreaType::Desert].size(), 2u);

  EXPECT_EQ(db.FindBoss(AreaType::Snow, 2)->Name(), "2");
  // These lookups take the folder name from the battle system instead of the area, as the paths
  // counted below show.
  EXPECT_EQ(db.FindMapDevildom(BattleSystemType::DevildomInvasion, 1)->Name(), "1");
  EXPECT_EQ(db.FindBossDevildom(BattleSystemType::Portal, 5)->Name(), "5");
  EXPECT_EQ(loader.loads["Bosss/Snow/2"], 1);
  EXPECT_EQ(loader.loads["Maps/DevildomInvasion/1"], 1);
  EXPECT_EQ(loader.loads["Bosss/Portal/5"], 1);

  loader.missing.insert("Maps/Forest/9");
  EXPECT_EQ(db.FindMap(AreaType::Forest, 9), nullptr);
  EXPECT_TRUE(db.maps[AreaType::Forest].empty());  // nothing is cached for a missing template

  loader.broken.insert("Bosss/Mine/1");  // a damaged file reads as missing, never a crash
  EXPECT_EQ(db.FindBoss(AreaType::Mine, 1), nullptr);
}

TEST(GameDataBase, EnemyFoldersLoadOnce) {
  FakeLoader loader;
  loader.folders["Enemys/Mine"] = {"1", "2", "10"};
  loader.folders["Enemys/BossRush"] = {"4"};
  GameDataBase db;
  db.SetTemplateLoader(&loader);
  EXPECT_EQ(db.GetEnemyListAtMap(AreaType::Mine).size(), 3u);
  // Enemies are found by the number in their name, not by position: 10 is the third entry, and 3
  // finds nothing although the list has three.
  EXPECT_EQ(db.FindEnemy(AreaType::Mine, 10)->Name(), "10");
  EXPECT_EQ(db.FindEnemy(AreaType::Mine, 3), nullptr);
  // The list request and both searches above share a single folder load.
  EXPECT_EQ(loader.loads["Enemys/Mine"], 1);
  EXPECT_TRUE(db.GetEnemyListAtMap(AreaType::Ruins).empty());
  EXPECT_TRUE(db.GetEnemyListAtMap(AreaType::Ruins).empty());
  EXPECT_EQ(loader.loads["Enemys/Ruins"], 1);  // an empty folder is not asked again
  EXPECT_EQ(db.FindEnemyDevildom(BattleSystemType::BossRush, 4)->Name(), "4");
  EXPECT_EQ(db.FindEnemyDevildom(BattleSystemType::BossRush, 4)->Name(), "4");
  EXPECT_EQ(loader.loads["Enemys/BossRush"], 1);
}

TEST(GameDataBase, FormsAndServantsLoadOnce) {
  FakeLoader loader;
  GameDataBase db;
  db.SetTemplateLoader(&loader);
  // The same number exists in two folders, so the cache has to tell the upgrade types apart. With
  // the number alone as key, q would come back equal to p.
  const ObjectTemplate* p = db.FindPolymorph(3, UpgradeType::Polymorph);
  const ObjectTemplate* q = db.FindPolymorph(3, UpgradeType::PortalPolymorph);
  EXPECT_NE(p, q);
  EXPECT_EQ(db.FindPolymorph(3, UpgradeType::Polymorph), p);
  EXPECT_EQ(db.FindPolymorph(3, UpgradeType::PortalPolymorph), q);
  EXPECT_EQ(loader.loads["Polymorphs/3"], 1);
  EXPECT_EQ(loader.loads["PortalPolymorphs/3"], 1);
  EXPECT_EQ(db.FindServant(2), db.FindServant(2));
  EXPECT_EQ(loader.loads["Servants/2"], 1);

  // A database that was given no loader answers with null or an empty list, so callers can look
  // things up before one is set.
  GameDataBase noLoader;
  EXPECT_EQ(noLoader.FindServant(1), nullptr);
  EXPECT_EQ(noLoader.FindMap(AreaType::Forest, 1), nullptr);
  EXPECT_TRUE(noLoader.GetEnemyListAtMap(AreaType::Forest).empty());
}
