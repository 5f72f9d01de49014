// The authored equipment, fellow and animal records keep the invariants the game relies on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "data/AuthoredDataCheck.h"
#include "data/GameDataBase.h"
#include "save/DataBaseRoot.h"
#include "tests/support/AssetData.h"

using namespace bw;
using Farcount::BigDouble;

namespace {

// BW_SOURCE_DIR has to be a string literal set by the build, since it is joined to the next
// literal at compile time.
const std::string Data_Dir = BW_SOURCE_DIR "/assets/data";

using bw::test::Data;

// Both enumerations number their values by area in the hundreds, so integer division drops the
// rest: 101 / 100 gives area 1.
int32_t AreaOf(MoneyType m) { return ToInt(m) / 100; }
int32_t AreaOf(StatType s) { return ToInt(s) / 100; }

}  // namespace

TEST(AuthoredData, AdventureSets) {
  const auto& db = Data();
  ASSERT_EQ(db.GetEquipmentCount(), 18);
  int parts = 0;
  for (auto area : EnumValues<AreaType>()) {
    for (auto level : EnumValues<StageLevelType>()) {
      const auto* set = db.FindEquipmentSetData(area, level);
      ASSERT_NE(set, nullptr) << EnumName(area) << " " << EnumName(level);
      ASSERT_LE(set->equipmentDatas.size(), 10u);
      // Made anew for each set, so a slot may recur in another set but not within one.
      std::set<EquipmentPartType> slots;
      for (size_t k = 0; k < set->equipmentDatas.size(); ++k) {
        const auto& part = set->equipmentDatas[k];
        // idx is the position counted from 1, so reordering parts in the data without renumbering
        // them fails here.
        EXPECT_EQ(part.idx, static_cast<int32_t>(k + 1));
        EXPECT_TRUE(slots.insert(part.equipmentPartType).second) << "two parts in one slot";
        // Paid in the set's own area resources, one more kind per difficulty level.
        EXPECT_EQ(part.costDatas.size(), 2u + static_cast<size_t>(ToInt(level)));
        for (const auto& c : part.costDatas) EXPECT_EQ(AreaOf(c.moneyType), ToInt(area));
        ++parts;
      }
    }
  }
  // Every part counts once toward the crafting achievement, whose last target is 163.
  EXPECT_EQ(parts, 163);
}

TEST(AuthoredData, PortalSets) {
  const auto& db = Data();
  ASSERT_GE(db.portalEquipmentSetDatas.size(), 2u);
  for (size_t i = 0; i < db.portalEquipmentSetDatas.size(); ++i) {
    const auto& set = db.portalEquipmentSetDatas[i];
    // Comparing addresses shows that the lookup returns the loaded record itself and that set i +
    // 1 sits at position i.
    EXPECT_EQ(db.FindPortalEquipmentSetData(static_cast<int32_t>(i + 1)), &set);
    for (size_t k = 0; k < set.equipmentDatas.size(); ++k)
      EXPECT_EQ(set.equipmentDatas[k].idx, int32_t(k + 1));
  }
  // The save upgrade that refunds the older, higher portal prices reads cost entries 0 to 11 of
  // the parts of sets 1 and 2; it must find them and never pay back more than a part costs now.
  const double refund1[12] = {16000, 16000, 7500, 1000, 0, 0, 16000, 16000, 7500, 1000, 0, 10};
  const double refund2[12] = {25500, 25500, 12250, 2500, 0, 0, 25500, 25500, 12250, 2500, 0, 20};
  for (int s = 1; s <= 2; ++s) {
    const auto* set = db.FindPortalEquipmentSetData(s);
    ASSERT_NE(set, nullptr);
    EXPECT_GE(set->equipmentDatas.size(), 10u);
    for (const auto& part : set->equipmentDatas) {
      // Has to stop the test, because the loop below indexes entries 0 to 11 without a further
      // check.
      ASSERT_GE(part.costDatas.size(), 12u) << "set " << s << " part " << part.idx;
      for (int i = 0; i < 12; ++i) {
        // For example, cost 0 of a part in set 1 must be at least 16000, and cost 11 at least 10.
        // Where the table holds 0, a cost of zero or more passes.
        EXPECT_GE(part.costDatas[i].point, BigDouble((s == 1 ? refund1 : refund2)[i]))
            << "set " << s << " part " << part.idx << " cost " << i;
      }
    }
  }
}

TEST(AuthoredData, Companions) {
  const auto& db = Data();
  for (const auto* list : {&db.fellowDatas, &db.animalDatas}) {
    ASSERT_FALSE(list->empty());
    for (size_t i = 0; i < list->size(); ++i) {
      const auto& f = (*list)[i];
      EXPECT_EQ(f.idx, static_cast<int32_t>(i + 1));
      // Both cost lists need an entry for each stat; extra entries are allowed.
      EXPECT_GE(f.costDatas1.size(), f.statDatas.size());
      EXPECT_GE(f.costDatas2.size(), f.statDatas.size());
      for (const auto& s : f.statDatas) {
        // Key bonuses are recognised by their enumeration name, so the rules below reach a new key
        // stat if its name contains BossKey. Other stats are skipped.
        if (EnumName(s.statType).find("BossKey") == std::string::npos) continue;
        // Unlocking a key bonus hands out keys of area idx - 2 at once.
        EXPECT_EQ(AreaOf(s.statType), f.idx - 2) << f.displayName;
        // A value equal to its own floor has no fraction.
        EXPECT_EQ(std::floor(s.point.ToDouble()), s.point.ToDouble()) << "keys are whole";
      }
    }
  }
  // As idx runs from 1 without gaps, the count is also the highest idx and must find the last
  // record.
  EXPECT_EQ(db.FindFellowData(db.GetFellowCount()), &db.fellowDatas.back());
  EXPECT_EQ(db.FindAnimalData(db.GetAnimalCount()), &db.animalDatas.back());
}

TEST(AuthoredData, DiscountsStayBelowTheWholePrice) {
  const auto& db = Data();
  // Indexing a missing key inserts 0, so an area with no discount at all passes the final check.
  std::map<StatType, double> total;
  // Sums stats as if the player owned each set, part, fellow and animal at once, which is the
  // largest discount the data can give.
  auto add = [&](const std::vector<StatData>& stats) {
    for (const auto& s : stats) total[s.statType] += s.point.ToDouble();
  };
  for (const auto* sets : {&db.equipmentSetDatas, &db.portalEquipmentSetDatas}) {
    for (const auto& set : *sets) {
      add(set.statDatas);
      for (const auto& p : set.equipmentDatas) add(p.statDatas);
    }
  }
  for (const auto* list : {&db.fellowDatas, &db.animalDatas}) {
    for (const auto& f : *list) add(f.statDatas);
  }
  for (auto area : EnumValues<AreaType>()) {
    // The discount stat of an area is its number times 100 plus 1, so area 2 uses 201.
    const StatType discount = static_cast<StatType>(ToInt(area) * 100 + 1);
    // Strictly below 100, since a total of 100 percent would leave nothing to pay.
    EXPECT_LT(total[discount], 100.0) << EnumName(discount);
  }
}

TEST(AuthoredData, ChecksCatchBrokenRecords) {
  using Mutation = std::function<void(GameDataBase&)>;
  // Each mutation breaks one rule, and expected is a fragment of the message that gives the
  // position, the idx and the field at fault.
  struct Case {
    const char* name;
    Mutation mutate;
    const char* expected;
  };
  const Case cases[] = {
      {"parts swapped",
       [](GameDataBase& d) {
         // The parts trade places but keep their numbers, so position 0 now holds idx 2.
         std::swap(d.equipmentSetDatas[0].equipmentDatas[0],
                   d.equipmentSetDatas[0].equipmentDatas[1]);
       },
       "[0] (idx 1): equipmentDatas[0].idx: is 2"},
      {"two sets for one pair",
       [](GameDataBase& d) { d.equipmentSetDatas[1].areaType = AreaType::Forest; },
       "[1] (idx 2): areaType/level: a second set for Forest Level1"},
      {"a pair without a set", [](GameDataBase& d) { d.equipmentSetDatas.pop_back(); },
       "no set for Snow Level3"},
      {"free part",
       [](GameDataBase& d) {
         // A price of zero counts as a fault, not as a gift.
         d.equipmentSetDatas[2].equipmentDatas[3].costDatas[1].point = BigDouble(0);
       },
       "[2] (idx 3): equipmentDatas[3].costDatas[1].point"},
      {"portal gap", [](GameDataBase& d) { d.portalEquipmentSetDatas[1].idx = 3; },
       "[1] (idx 3): idx"},
      {"fellow gap", [](GameDataBase& d) { d.fellowDatas[2].idx = 9; }, "[2] (idx 9): idx"},
      {"short costs", [](GameDataBase& d) { d.fellowDatas[0].costDatas2.pop_back(); },
       "[0] (idx 1): costDatas2: 3 entries"},
      {"key on the wrong companion",
       [](GameDataBase& d) { d.animalDatas[3].statDatas[0].statType = StatType::ForestBossKey; },
       "[3] (idx 4): statDatas[0].statType: ForestBossKey"},
  };
  for (const auto& c : cases) {
    // Built from copies for each case, so a mutation reaches neither the shared Data() nor the
    // next case.
    GameDataBase d;
    d.equipmentSetDatas = Data().equipmentSetDatas;
    d.portalEquipmentSetDatas = Data().portalEquipmentSetDatas;
    d.fellowDatas = Data().fellowDatas;
    d.animalDatas = Data().animalDatas;
    c.mutate(d);
    // The checks run in a fixed order and the first fault wins. Fellows and animals pass through
    // the same check, so its message does not tell which of the two lists was wrong.
    std::optional<std::string> fault = CheckAdventureEquipmentSets(d.equipmentSetDatas);
    if (!fault) fault = CheckPortalEquipmentSets(d.portalEquipmentSetDatas);
    if (!fault) fault = CheckFellows(d.fellowDatas);
    if (!fault) fault = CheckFellows(d.animalDatas);
    ASSERT_TRUE(fault.has_value()) << c.name;
    EXPECT_NE(fault->find(c.expected), std::string::npos) << c.name << ": " << *fault;
  }
}

TEST(AuthoredData, BrokenFolderKeepsTheLoadedData) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  // Leftovers under the same name are removed next, because the copy would fail on files that
  // already exist.
  const fs::path dir = fs::temp_directory_path() / ("bw-data-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(Data_Dir, dir);
  {
    std::ofstream out(dir / "fellows.json", std::ios::trunc);
    // Valid JSON with text where a number is due, so the failure comes from reading the record and
    // not from parsing the file.
    out << R"({"Items": [{"idx": 1, "displayName": "Fellow-1", "costDatas1": [], "costDatas2": [],
             "statDatas": [{"statType": "Money1Bonus", "point": "ten"}]}]})";
  }
  GameDataBase db;
  std::string error;
  // Good data must be in place first; the later checks then show that a failed load leaves it
  // alone.
  ASSERT_TRUE(db.LoadDataFolder(Data_Dir, &error)) << error;
  EXPECT_FALSE(db.LoadDataFolder(dir.string(), &error));
  EXPECT_NE(error.find("fellows.json: Items[0].statDatas[0].point: expected a number"),
            std::string::npos)
      << error;
  // The broken file lists a single fellow, so a partly applied load would show up in this count.
  EXPECT_EQ(db.GetFellowCount(), Data().GetFellowCount());

  // Two faults exist now, hence the plain check for failure. Restoring fellows.json afterwards
  // leaves the missing file as the one thing to report.
  fs::remove(dir / "animals.json");
  EXPECT_FALSE(db.LoadDataFolder(dir.string(), &error));
  fs::copy_file(Data_Dir + "/fellows.json", dir / "fellows.json",
                fs::copy_options::overwrite_existing);
  EXPECT_FALSE(db.LoadDataFolder(dir.string(), &error));
  EXPECT_NE(error.find("animals.json: cannot be read"), std::string::npos) << error;
  EXPECT_EQ(db.GetAnimalCount(), Data().GetAnimalCount());
  fs::remove_all(dir);
}

TEST(AuthoredData, StartUpLoadsThroughTheRegistryHook) {
  GameDataBase::InstallGameDataLoader(Data_Dir);
  {
    // LoadGameData() receives no target, yet this instance must end up filled: it is the scene's
    // database while it lives. The block ends its life before the next call.
    GameDataBase scene;
    DataBaseRoot::LoadGameData();
    EXPECT_EQ(scene.GetEquipmentCount(), 18);
    EXPECT_EQ(scene.FindLocalizationsText("StageHint-5", Language_English), "Not enough keys.");
  }
  DataBaseRoot::LoadGameData();  // no scene instance: nothing to fill, no fault
  // The loader is shared state, so it is cleared to keep it from reaching later tests.
  DataBaseRoot::SetGameDataLoader(nullptr);
}
