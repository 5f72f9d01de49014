// Battle progress: stage checks, lazy entries, keys regenerating on the server clock and the
// spending rule, crafted equipment.
#include <gtest/gtest.h>

#include <vector>

#include "SaveTestSupport.h"

namespace bw::test {
namespace {

using Battle = UserBattleDataBase;
using BossClearData = Battle::ClearStageData::BossClearData;

// Exercises the battle record through its own methods, without loading or saving anything. Lookups
// create missing entries on demand and hand out references, which the tests then change and look
// up again. Key rules compare a stored due time with ServerTime::UtcTime; the fixture keeps that
// clock still, so due times can be compared exactly. The cap is not part of the record: callers
// pass it to RegenerateKeys and SpendKeys. Regeneration cases are table rows that
// CheckRegeneration applies to any record type with the same key members.
class UserBattleDataBaseTest : public SaveFixture {};

TEST_F(UserBattleDataBaseTest, NewRecordHoldsTheStartValues) {
  Battle b;
  EXPECT_EQ(b.clearStageData.Count(), 0);
  EXPECT_EQ(b.equipmentDatas.Count(), 0);
  // Unlike the records below, this one is absent at first and is created by its accessor.
  EXPECT_FALSE(b._devildomInvasionStageData.has_value());
  // ASSERT rather than EXPECT, because the following lines dereference these optionals.
  ASSERT_TRUE(b._portalStageData && b._portalBossStageData && b._bossRushStageDataM2 &&
              b._bossRushStageDataM3 && b._portalEquipmentsData);
  EXPECT_EQ(b._portalStageData->clearStageNum, 0);
  EXPECT_EQ(b._portalStageData->selectStageNum, 1);
  EXPECT_EQ(b._portalBossStageData->keyCount, 4);
  EXPECT_EQ(b._portalBossStageData->keyAddTime, Now());
  EXPECT_EQ(b._portalBossStageData->firstRewarded, 0);
  EXPECT_EQ(b._portalBossStageData->clearStageNum, 0);
  EXPECT_EQ(b._portalBossStageData->selectStageNum, 1);
  EXPECT_EQ(b._portalEquipmentsData->Count(), 0);
  EXPECT_EQ(b.plevel, 1);
  EXPECT_EQ(b.plevelExp, Farcount::BigDouble(0));
  EXPECT_FALSE(b.pAutoRetry || b.pLimitStage || b.pAutoPotion || b.pFastSpeed ||
               b.bRushAutoPotion || b.bRushFastSpeed);
  for (const auto* rush : {&*b._bossRushStageDataM2, &*b._bossRushStageDataM3}) {
    EXPECT_EQ(rush->clearStageNum, 0);
    EXPECT_EQ(rush->keyCount, 2);
    EXPECT_EQ(rush->keyAddTime, Now());
  }
}

TEST_F(UserBattleDataBaseTest, ClearStageLookupAppendsOnceAndKeepsItsKeys) {
  Battle b;
  // The reference is used again after three more entries are appended, so the test relies on
  // entries staying in place as the list grows.
  auto& forest =
      b.GetClearStageData(AreaType::Forest, BattleModeType::Boss, StageLevelType::Level2);
  EXPECT_EQ(b.clearStageData.Count(), 1);
  EXPECT_EQ(forest.clearStageNum, 0);
  EXPECT_EQ(forest.areaType, AreaType::Forest);
  EXPECT_EQ(forest.battleModeType, BattleModeType::Boss);
  EXPECT_EQ(forest.stageLevelType, StageLevelType::Level2);
  EXPECT_EQ(&b.GetClearStageData(AreaType::Forest, BattleModeType::Boss, StageLevelType::Level2),
            &forest);
  // Each of the three keys tells entries apart.
  b.GetClearStageData(AreaType::Mine, BattleModeType::Boss, StageLevelType::Level2);
  // Every extra lookup differs from forest in exactly one key. If a key were ignored, an existing
  // entry would come back and the count would stay below 4.
  b.GetClearStageData(AreaType::Forest, BattleModeType::Normal, StageLevelType::Level2);
  b.GetClearStageData(AreaType::Forest, BattleModeType::Boss, StageLevelType::Level3);
  EXPECT_EQ(b.clearStageData.Count(), 4);

  // A boss entry takes area, mode and level from the stage entry that owns it; only the index
  // comes from the caller.
  auto& boss = forest.GetBossClearData(7);
  EXPECT_EQ(boss.areaType, AreaType::Forest);
  EXPECT_EQ(boss.battleModeType, BattleModeType::Boss);
  EXPECT_EQ(boss.stageLevelType, StageLevelType::Level2);
  EXPECT_EQ(boss.idx, 7);
  EXPECT_EQ(boss.keyCount, 2);
  EXPECT_EQ(boss.keyAddTime, Now());
  EXPECT_EQ(boss.firstRewarded, 0);
  EXPECT_EQ(&forest.GetBossClearData(7), &boss);
  EXPECT_EQ(forest.bossClearDatas.Count(), 1);
}

TEST_F(UserBattleDataBaseTest, StageChecksAgainstTheClearedCount) {
  Battle b;
  auto& adventure =
      b.GetClearStageData(AreaType::Desert, BattleModeType::Normal, StageLevelType::Level1);
  auto& portal = b.portalNormalStageData();
  adventure.clearStageNum = 5;
  portal.clearStageNum = 5;
  // With 5 stages cleared, entry is allowed up to 5 + 1 = 6. Stage 7 is locked but still counts as
  // a first clear, because that check asks only whether the stage lies above the cleared count.
  const struct {
    int64_t stage;
    bool allowEnter, isClear, isFirst;
  } cases[] = {
      {1, true, true, false},
      {5, true, true, false},
      {6, true, false, true},
      {7, false, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(adventure.AllowEnterStage(c.stage), c.allowEnter) << c.stage;
    EXPECT_EQ(adventure.IsClearStage(c.stage), c.isClear) << c.stage;
    EXPECT_EQ(adventure.IsFirstClearStage(c.stage), c.isFirst) << c.stage;
    EXPECT_EQ(portal.AllowEnterStage(c.stage), c.allowEnter) << c.stage;
    EXPECT_EQ(portal.IsClearStage(c.stage), c.isClear) << c.stage;
    EXPECT_EQ(portal.IsFirstClearStage(c.stage), c.isFirst) << c.stage;
  }
  // The count only rises: 3 leaves it at 5, and 6 moves it to 6.
  adventure.SetFirstClearStage(3);
  EXPECT_EQ(adventure.clearStageNum, 5);
  adventure.SetFirstClearStage(6);
  EXPECT_EQ(adventure.clearStageNum, 6);
  b.portalBossStageData().SetFirstClearStage(2);  // inherited checks on the boss record
  EXPECT_TRUE(b.portalBossStageData().IsClearStage(2));

  auto& invasion = b.devildomInvasionStageData();
  invasion.SetClearStage(9);
  invasion.SetClearStage(4);
  EXPECT_EQ(invasion.clearStageNum, 9);
  EXPECT_FALSE(invasion.IsFirstClearStage(9));
  EXPECT_TRUE(invasion.IsFirstClearStage(10));
  // Money3 selects the M3 record. The later 11 must not pull its 12 back, and M2 staying at 0
  // shows that the two keep separate counts.
  auto& rush = b.bossRushStageData(BossRushType::Money3);
  rush.SetFirstClearStage(12);
  rush.SetFirstClearStage(11);
  EXPECT_EQ(b.bossRushStageDataM3().clearStageNum, 12);
  EXPECT_EQ(b.bossRushStageDataM2().clearStageNum, 0);
}

TEST_F(UserBattleDataBaseTest, UseKeyRefusesWithoutChange) {
  BossClearData boss;
  boss.keyCount = 2;
  EXPECT_FALSE(boss.UseKey(3));
  EXPECT_EQ(boss.keyCount, 2);
  // Plain subtraction would turn a negative spend into a gain, 2 - (-1) = 3, so it is refused like
  // a spend that is too large.
  EXPECT_FALSE(boss.UseKey(-1));
  EXPECT_EQ(boss.keyCount, 2);
  EXPECT_TRUE(boss.UseKey(2));
  EXPECT_EQ(boss.keyCount, 0);
  boss.AddKey(7);  // no cap in the record itself
  EXPECT_EQ(boss.keyCount, 7);
}

// One key falls due every interval after the previous due time, up to the screen's cap.
// Intervals: boss and invasion 30 minutes, portal boss 4 hours, boss rush 8 hours.
struct RegenCase {
  int32_t keys;
  int64_t dueMinutesAgo;  // negative: due in the future
  int32_t cap;
  int32_t keysAfter;
  // Same sign rule as dueMinutesAgo: 5 means the next key fell due five minutes ago, -30 that it
  // falls due in thirty minutes.
  int64_t dueMinutesAgoAfter;
};

template <typename Record>
void CheckRegeneration(const RegenCase& c, const char* name) {
  const DateTime now = ServerTime::UtcTime;
  const auto minutes = [](int64_t m) { return m * 60 * DateTime::Ticks_Per_Second; };
  Record r;
  r.keyCount = c.keys;
  // Subtracting a negative number of minutes puts the due time in the future.
  r.keyAddTime = {now.ticks - minutes(c.dueMinutesAgo), DateTimeKind::Utc};
  r.RegenerateKeys(c.cap);
  EXPECT_EQ(r.keyCount, c.keysAfter) << name << " " << c.keys << " keys, due " << c.dueMinutesAgo;
  EXPECT_EQ(r.keyAddTime.ticks, now.ticks - minutes(c.dueMinutesAgoAfter)) << name;
  // Running again at the same instant adds nothing more.
  r.RegenerateKeys(c.cap);
  // Holds even where the new due time is already past, as in the 95-minute row: there the cap
  // stops a further key, not the clock.
  EXPECT_EQ(r.keyCount, c.keysAfter) << name;
}

TEST_F(UserBattleDataBaseTest, KeysRegenerateOnTheServerClockUpToTheCap) {
  // In the first row keys fall due 95, 65 and 35 minutes ago, taking 1 key to 4. The next due
  // time, 95 - 3 * 30 = 5 minutes ago, is also past, but the cap is reached.
  const RegenCase bossCases[] = {
      {1, 95, 4, 4, 5},     // three intervals after a 95-minute absence
      {1, 0, 4, 2, -30},    // due right now
      {1, -1, 4, 1, -1},    // not yet due
      {4, 500, 4, 4, 500},  // full: the due time stays where it was
      {0, 60 * 24 * 365, 4, 4, 60 * 24 * 365 - 4 * 30},  // a year away adds only up to the cap
      {6, 95, 4, 6, 95},  // above the cap (bonus keys): nothing added, nothing lost
  };
  for (const auto& c : bossCases) CheckRegeneration<BossClearData>(c, "boss");
  CheckRegeneration<Battle::DevildomInvasionStageData>({1, 95, 4, 4, 5}, "invasion");
  // Here the clock ends the run, not the cap: keys fall due 540, 300 and 60 minutes ago, and the
  // next one is 180 minutes ahead, leaving 3 of 4.
  CheckRegeneration<Battle::PortalBossStageData>({0, 9 * 60, 4, 3, -3 * 60}, "portal boss");
  // 17 hours are 1020 minutes, so keys fall due 1020 and 540 minutes ago. The cap of 2 then leaves
  // the due time at 1020 - 2 * 480 = 60 minutes ago.
  CheckRegeneration<Battle::BossRushStageData>({0, 17 * 60, 2, 2, 60}, "boss rush");
}

TEST_F(UserBattleDataBaseTest, SpendingFromAFullSetRestartsTheClock) {
  const struct {
    int32_t keys, cap, spend;
    bool ok;
    int32_t keysAfter;
    bool restarted;
  } cases[] = {
      {4, 4, 1, true, 3, true},    // leaving the full state: next key in 30 minutes from now
      {5, 4, 1, true, 4, true},    // above the cap counts as full
      {3, 4, 1, true, 2, false},   // already regenerating: the clock runs on
      {4, 4, 5, false, 4, false},  // refused: neither keys nor clock change
  };
  for (const auto& c : cases) {
    BossClearData boss;
    boss.keyCount = c.keys;
    // Long overdue on purpose: if leaving the full state did not restart the clock, the next
    // regeneration would hand the spent key straight back.
    boss.keyAddTime = MinutesFromNow(-95);
    EXPECT_EQ(boss.SpendKeys(c.spend, c.cap), c.ok) << c.keys << "/" << c.cap;
    EXPECT_EQ(boss.keyCount, c.keysAfter);
    EXPECT_EQ(boss.keyAddTime, c.restarted ? MinutesFromNow(30) : MinutesFromNow(-95));
  }
  Battle::BossRushStageData rush;
  rush.keyCount = 2;
  rush.SpendKeys(1, 2);
  // The restart uses the record's own interval, 8 hours for boss rush against 30 minutes for a
  // boss.
  EXPECT_EQ(rush.keyAddTime, MinutesFromNow(8 * 60));
}

TEST_F(UserBattleDataBaseTest, KeyTimesMoveByTheirOwnInterval) {
  Battle b;
  auto& portalBoss = b.portalBossStageData();
  portalBoss.keyAddTime = MinutesFromNow(-10);
  // Counts from the stored due time, so being late carries over: -10 + 240 = 230 minutes. The
  // ByNow form counts from the clock and gives the full 240.
  portalBoss.AddKeyAddTime();
  EXPECT_EQ(portalBoss.keyAddTime, MinutesFromNow(230));
  portalBoss.AddKeyAddTimeByNow();
  EXPECT_EQ(portalBoss.keyAddTime, MinutesFromNow(240));
}

TEST_F(UserBattleDataBaseTest, MissingInvasionRecordStartsWithKeysDueLongAgo) {
  Battle b;
  b._devildomInvasionStageData.reset();
  auto& invasion = b.devildomInvasionStageData();
  EXPECT_EQ(invasion.keyCount, 4);
  // The earliest possible time, not the present one, so keys up to a higher cap are due
  // immediately.
  EXPECT_EQ(invasion.keyAddTime, DateTime::MinValue());
  EXPECT_EQ(invasion.clearStageNum, 0);
  EXPECT_EQ(invasion.selectStageNum, 1);
  // Countless intervals have passed since then, but only the missing 6 - 4 = 2 keys are added.
  invasion.RegenerateKeys(6);  // the screen tops it up to its cap at once
  EXPECT_EQ(invasion.keyCount, 6);
  auto& boss = invasion.GetBossData(3);
  boss.clearCount = 2;
  // Finding the change through a second lookup shows that GetBossData hands out the stored entry
  // and not a copy.
  EXPECT_EQ(invasion.GetBossData(3).clearCount, 2);
  EXPECT_EQ(invasion.devildomInvasionBossData.Count(), 1);

  b._bossRushStageDataM2.reset();
  b._portalBossStageData.reset();
  EXPECT_EQ(b.bossRushStageDataM2().keyCount, 2);
  // A recreated boss rush record is due from now, unlike the invasion record above.
  EXPECT_EQ(b.bossRushStageDataM2().keyAddTime, Now());
  EXPECT_EQ(b.portalBossStageData().keyCount, 4);
}

TEST_F(UserBattleDataBaseTest, EquipmentSetCompletion) {
  Battle b;
  auto& made = b.GetEquipmentData(AreaType::Swamp, StageLevelType::Level3);
  made.AddMakedEquipment(3);
  made.AddMakedEquipment(1);
  const std::vector<int32_t> set = {1, 2, 3};
  EXPECT_FALSE(made.IsComplete(set));
  made.AddMakedEquipment(2);
  EXPECT_TRUE(made.IsComplete(set));
  // Adding a piece twice leaves one entry, and the list keeps the order of adding, so 3, 1, 2 is
  // expected rather than a sorted list.
  made.AddMakedEquipment(2);
  EXPECT_EQ(made.makedList, (List<int32_t>{3, 1, 2}));
  // An empty set counts as complete, since no required piece is missing.
  EXPECT_TRUE(made.IsComplete(std::vector<int32_t>{}));
  EXPECT_EQ(&b.GetEquipmentData(AreaType::Swamp, StageLevelType::Level3), &made);
  EXPECT_EQ(b.equipmentDatas.Count(), 1);

  // Has no tie to the battle record beyond a member called idx, so IsComplete must accept such
  // types as well as plain integers.
  struct Piece {
    int32_t idx;
  };
  auto& portal = b.GetPortalEquipmentData(2);
  portal.AddMakedEquipment(10);
  EXPECT_TRUE(portal.IsComplete(std::vector<Piece>{{10}}));
  // Piece 10 is made but 11 is not, and one missing piece is enough to leave the set incomplete.
  EXPECT_FALSE(portal.IsComplete(std::vector<Piece>{{10}, {11}}));
  EXPECT_EQ(b.portalEquipmentsData().Count(), 1);
  EXPECT_EQ(b.GetPortalEquipmentData(2).setIdx, 2);
}

}  // namespace
}  // namespace bw::test
