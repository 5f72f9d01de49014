// The stat sheet of a new player and of a rich profile whose totals are worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/GameDataBase.h"
#include "data/MagicFormulas.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

using namespace bw;
using Farcount::BigDouble;

namespace {

// 1 + p x 0.01f with the hundredth in single precision, as the sheet applies percentages.
double F(double p) { return 1.0 + p * static_cast<double>(0.01f); }

StatData S(StatType t, double p) { return {t, BigDouble(p)}; }

EquipmentSetData::EquipmentData Part(int32_t idx, std::vector<StatData> stats) {
  EquipmentSetData::EquipmentData part;
  part.idx = idx;
  part.statDatas = std::move(stats);
  return part;
}

FellowData Companion(int32_t idx, std::vector<StatData> stats) {
  FellowData f;
  f.idx = idx;
  f.displayName = "c";  // appended: GCC 12 warns wrongly (-Wrestrict) on "c" + std::string&&
  f.displayName += std::to_string(idx);
  f.statDatas = std::move(stats);
  f.costDatas1.assign(f.statDatas.size(), {MoneyType::Money2, BigDouble(1)});
  f.costDatas2 = f.costDatas1;
  return f;
}

void ExpectNear(const StatSheet& sheet, StatType s, double expected) {
  const double v = sheet.at(s).ToDouble();
  EXPECT_NEAR(v, expected, std::abs(expected) * 1e-12 + 1e-12) << EnumName(s);
}

}  // namespace

TEST(StatSheet, NewPlayer) {
  GameDataBase db;
  UserInfoDataBase profile;
  UserBattleDataBase battle;
  const StatSheet sheet = db.GetAllStats(profile, battle);

  ASSERT_EQ(sheet.size(), EnumValues<StatType>().size());
  // Hero level 1 with magic 1, staff 1, sword 1 at level 1, polymorph 1 owned, portal level 1.
  const std::map<StatType, double> expected = {
      {StatType::MagicPower, 20},  // 15 + staff 1's 5
      {StatType::Mana, 207},       // 100 + sword 1's 107
      {StatType::CriticalChance, 5},
      {StatType::CriticalPower, 100},
      {StatType::ManaRegen, 0.5},
      {StatType::SuperCriChance, 1},
      {StatType::SuperCriPower, 1000},
      {StatType::ManaPotion, 15},
      {StatType::MagicExpBonus, 1},
      {StatType::DimensionPower, 1},
      {StatType::ServantMana, 3},
      {StatType::MagicPowerPer1, 10},   // magic 1 at level 1
      {StatType::MagicPowerPer4, 1},    // polymorph 1, owned from the start
      {StatType::TotalMagicPower, 23},  // Ceil(20 x f(10) x f(1)) = Ceil(22.22)
      {StatType::TotalMana, 207},
      {StatType::TotalCriPower, 100},
      {StatType::TotalSuperCriPower, 1000},
      {StatType::TotalDimensionPower, 1},
  };
  for (const auto& [stat, value] : sheet) {
    const auto it = expected.find(stat);
    EXPECT_EQ(value, BigDouble(it == expected.end() ? 0.0 : it->second)) << EnumName(stat);
  }

  // Without the starting polymorph the total is Ceil(20 x (1 + 10 x 0.01f)) = 22.
  profile.GetPolymorphData(1).isGetted = false;
  EXPECT_EQ(db.GetAllStats(profile, battle).at(StatType::TotalMagicPower), BigDouble(22));
}

TEST(StatSheet, AwakeningFactorsMultiply) {
  GameDataBase db;
  UserBattleDataBase battle;
  struct Case {
    std::vector<int64_t> magicLevels;  // magics 1, 2, ...
    double per5;
  };
  const Case cases[] = {
      {{100}, 0},
      {{101}, 5},
      {{101, 101}, 25},       // 5 x 5, not 10
      {{101, 0, 102}, 125},   // 5 x 25
      {{50, 102, 101}, 125},  // the first awakened magic starts the product
  };
  for (const auto& c : cases) {
    UserInfoDataBase profile;
    for (size_t i = 0; i < c.magicLevels.size(); ++i) {
      profile.GetUpgradeData(UpgradeType::Magic, static_cast<int32_t>(i + 1)).level =
          c.magicLevels[i];
    }
    EXPECT_EQ(db.GetAllStats(profile, battle).at(StatType::MagicPowerPer5), BigDouble(c.per5))
        << c.per5;
  }
}

TEST(StatSheet, RichProfile) {
  GameDataBase db;
  // Small authored data of our own, so every bonus below is visible.
  db.fellowDatas = {Companion(1, {S(StatType::Money1Bonus, 10), S(StatType::Money1Bonus, 10),
                                  S(StatType::Money1Bonus, 10)}),
                    Companion(2, {S(StatType::DimensionPower, 7), S(StatType::MagicPowerPer6, 9)}),
                    Companion(3, {S(StatType::Money2Bonus, 99)})};
  db.animalDatas = {Companion(1, {S(StatType::ManaPer2, 20), S(StatType::ManaPer3, 30)}),
                    Companion(2, {S(StatType::ExpBonus, 4)})};
  EquipmentSetData forest;
  forest.areaType = AreaType::Forest;
  forest.level = StageLevelType::Level1;
  forest.statDatas = {S(StatType::MagicPowerPer2, 100), S(StatType::DimensionPower, 50)};
  forest.equipmentDatas = {Part(1, {S(StatType::MagicPowerPer2, 10)}),
                           Part(2, {S(StatType::CriticalPower, 4)}),
                           Part(3, {S(StatType::ManaRegen, 0.25)})};
  EquipmentSetData mine;
  mine.areaType = AreaType::Mine;
  mine.level = StageLevelType::Level1;
  mine.statDatas = {S(StatType::MagicPowerPer2, 1000)};
  mine.equipmentDatas = {Part(1, {S(StatType::SuperCriPower, 5)}),
                         Part(2, {S(StatType::CriticalChance, 2)})};
  db.equipmentSetDatas = {forest, mine};
  EquipmentSetData portal;
  portal.idx = 1;
  portal.statDatas = {S(StatType::DimensionPowerPer1, 10)};
  portal.equipmentDatas = {Part(1, {S(StatType::SuperCriChance, 0.5)}),
                           Part(2, {S(StatType::SuperCriPower, 100)})};
  db.portalEquipmentSetDatas = {portal};

  UserInfoDataBase profile;
  profile.level = 3;
  auto set = [&](UpgradeType t, int32_t idx, int64_t level) {
    profile.GetUpgradeData(t, idx).level = level;
  };
  set(UpgradeType::Stat, 1, 2);  // +19 magic power
  set(UpgradeType::Stat, 2, 1);  // +110 mana
  set(UpgradeType::Stat, 3, 4);  // +1 critical chance
  set(UpgradeType::Stat, 4, 5);  // +10 critical power
  set(UpgradeType::Magic, 1, 101);
  set(UpgradeType::Magic, 2, 102);
  set(UpgradeType::Staff, 2, 1);      // +2500
  set(UpgradeType::Artifact, 1, 1);   // MagicPowerPer1 +50
  set(UpgradeType::Artifact, 4, 2);   // ManaPer1 +10
  set(UpgradeType::Artifact, 7, 4);   // critical chance +1
  set(UpgradeType::Artifact, 8, 3);   // critical power +6
  set(UpgradeType::Artifact, 11, 1);  // mana regen +0.5
  set(UpgradeType::Fellow, 1, 2);     // first two of three bonuses
  set(UpgradeType::Fellow, 2, 2);     // both land on entries the portal level replaces
  set(UpgradeType::Animal, 1, 2);
  set(UpgradeType::Animal, 2, 5);          // above its one bonus: grants the one
  profile.AddPolymorph(2);                 // with form 1: 1 + 35
  profile.servantUpgradeLevel = 2;         // 5 + 8
  set(UpgradeType::PortalStaff, 1, 1);     // MagicPowerPer8 +5
  set(UpgradeType::PortalSword, 1, 1);     // critical chance +1
  set(UpgradeType::PortalSword, 21, 1);    // CriPowerPer1 +5
  set(UpgradeType::PortalArtifact, 2, 3);  // super-critical chance +0.3
  set(UpgradeType::PortalArtifact, 3, 2);  // SuperCriPowerPer1 +4
  set(UpgradeType::PortalArtifact, 4, 2);  // DimensionPowerPer1 +3
  set(UpgradeType::PortalArtifact, 9, 1);  // MagicPowerPer9 +10
  profile.portalPolymorphLevel = 2;        // MagicPowerPer10 5 + 8, super-critical chance +1
  set(UpgradeType::PortalRes, 1, 2);
  set(UpgradeType::PortalRes, 3, 1);  // S = 3: MagicPowerPer12 3 x 12

  UserBattleDataBase battle;
  battle.GetEquipmentData(AreaType::Forest, StageLevelType::Level1).makedList = {3, 1,
                                                                                 2};  // complete
  battle.GetEquipmentData(AreaType::Mine, StageLevelType::Level1).makedList = {2};    // part 2 only
  battle.GetEquipmentData(AreaType::Desert, StageLevelType::Level1).makedList = {1};  // no such set
  auto& invasion = battle.devildomInvasionStageData();
  invasion.clearStageNum = 3;              // 36
  invasion.GetBossData(1).clearCount = 2;  // 25 + 75
  invasion.GetBossData(3).clearCount = 1;  // 75
  battle.plevel = 3;                       // DimensionPower 6, MagicPowerPer6 Ceil(5 x 1.3) = 7
  battle.GetPortalEquipmentData(1).makedList = {1, 2};

  const StatSheet sheet = db.GetAllStats(profile, battle);

  // Flat entries.
  ExpectNear(sheet, StatType::MagicPower, 21 + 19 + 5 + 2500);  // level 3: 5 + Ceil(15.625)
  ExpectNear(sheet, StatType::Mana, 121 + 110 + 107);           // level 3: Ceil(220.5) - 100
  ExpectNear(sheet, StatType::CriticalChance, 5 + 1 + 1 + 2 + 1);
  ExpectNear(sheet, StatType::CriticalPower, 100 + 10 + 6 + 4);
  ExpectNear(sheet, StatType::ManaRegen, 0.5 + 0.5 + 0.25);
  ExpectNear(sheet, StatType::SuperCriChance, 1 + 0.5 + 0.1 * 3 + 0.5 + 0.5);
  ExpectNear(sheet, StatType::SuperCriPower, 1000 + 100);  // the Mine part 1 is not made
  ExpectNear(sheet, StatType::Money1Bonus, 20);
  ExpectNear(sheet, StatType::Money2Bonus, 0);
  ExpectNear(sheet, StatType::ExpBonus, 4);
  ExpectNear(sheet, StatType::DimensionPower, 6);  // fellow +7 and set +50 replaced
  ExpectNear(sheet, StatType::MagicPowerPer6, 7);  // fellow +9 replaced

  // Percentages.
  const double per1 = MagicFormulas::CalculateMagicUpgradeMagicPowerPer(1, 101).ToDouble() +
                      MagicFormulas::CalculateMagicUpgradeMagicPowerPer(2, 102).ToDouble() + 50;
  const double per[13] = {0, per1, 110, 36 + 100 + 75, 36, 125, 7, 13, 5, 10, 13, 0, 36};
  for (int k = 1; k <= 12; ++k) ExpectNear(sheet, static_cast<StatType>(1000 + k), per[k]);
  ExpectNear(sheet, StatType::ManaPer1, 10);
  ExpectNear(sheet, StatType::ManaPer2, 20);
  ExpectNear(sheet, StatType::ManaPer3, 30);
  ExpectNear(sheet, StatType::CriPowerPer1, 5);
  ExpectNear(sheet, StatType::SuperCriPowerPer1, 4);
  ExpectNear(sheet, StatType::DimensionPowerPer1, 3 + 10);

  // Totals.
  double magic = 2545;
  for (int k = 1; k <= 12; ++k) magic *= F(per[k]);
  ExpectNear(sheet, StatType::TotalMagicPower, magic);
  EXPECT_EQ(sheet.at(StatType::TotalMana),
            BigDouble(581));  // Ceil(338 x 1.1 x 1.2 x 1.3 = 580.008)
  EXPECT_EQ(sheet.at(StatType::TotalCriPower), BigDouble(126));        // Ceil(120 x 1.0499999989)
  EXPECT_EQ(sheet.at(StatType::TotalSuperCriPower), BigDouble(1144));  // Ceil(1100 x 1.0399999991)
  EXPECT_EQ(sheet.at(StatType::TotalDimensionPower), BigDouble(7));    // Ceil(6 x 1.1299999971)
}

TEST(StatSheet, AllPartsMadeCountOnce) {
  GameDataBase db;
  EquipmentSetData set;
  set.statDatas = {S(StatType::Money3Bonus, 7)};
  set.equipmentDatas = {Part(1, {S(StatType::Money3Bonus, 1)}),
                        Part(2, {S(StatType::Money3Bonus, 2)})};
  db.equipmentSetDatas = {set};
  UserInfoDataBase profile;
  UserBattleDataBase battle;
  // Part numbers the set does not have (an old save, other data) are skipped.
  battle.GetEquipmentData(AreaType::Forest, StageLevelType::Level1).makedList = {1, 2, 9, 0};
  EXPECT_EQ(db.GetAllStats(profile, battle).at(StatType::Money3Bonus), BigDouble(10));
}

TEST(StatSheet, RecomputedSheetsFollowEveryChange) {
  // Sheets are rebuilt on demand; a change between two builds must always show.
  GameDataBase db;
  UserInfoDataBase profile;
  UserBattleDataBase battle;
  const StatSheet first = db.GetAllStats(profile, battle);
  EXPECT_EQ(db.GetAllStats(profile, battle), first);

  struct Change {
    UpgradeType type;
    int32_t idx;
    StatType entry;
  };
  const Change changes[] = {{UpgradeType::Staff, 3, StatType::MagicPower},
                            {UpgradeType::Sword, 50, StatType::Mana},
                            {UpgradeType::PortalStaff, 170, StatType::MagicPowerPer8},
                            {UpgradeType::PortalSword, 20, StatType::CriticalChance},
                            {UpgradeType::PortalSword, 102, StatType::CriPowerPer1}};
  for (const auto& c : changes) {
    profile.GetUpgradeData(c.type, c.idx).level = 1;
    const StatSheet changed = db.GetAllStats(profile, battle);
    EXPECT_GT(changed.at(c.entry), first.at(c.entry)) << EnumName(c.entry);
    profile.GetUpgradeData(c.type, c.idx).level = 0;
    EXPECT_EQ(db.GetAllStats(profile, battle), first) << EnumName(c.entry);
  }
  // The same levels on a different starting value (a fellow's flat bonus) are summed afresh.
  db.fellowDatas = {Companion(1, {S(StatType::MagicPowerPer8, 3)})};
  profile.GetUpgradeData(UpgradeType::Fellow, 1).level = 1;
  EXPECT_EQ(db.GetAllStats(profile, battle).at(StatType::MagicPowerPer8), BigDouble(3));
}
