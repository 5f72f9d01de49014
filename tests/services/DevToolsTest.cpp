// The developer tools in a headless scene: the test panel's buttons write and save the records,
// the rate readouts smooth on their own, the capture names keep every second apart.
#include <gtest/gtest.h>

#include "core/ServerTime.h"
#include "services/dev/FPSDisplay.h"
#include "services/dev/ScreenShotSystem.h"
#include "services/dev/TestMode.h"
#include "tests/services/SettingsFixture.h"

namespace bw {
namespace {

// Presses the panel's buttons by name, with no pointer input, against the live records and the
// in-memory store of the base fixture. A test can therefore compare what a button did in memory
// with what it wrote.
class TestModeTest : public test::SettingsTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, so that the data it works with is in place before the raw
    // pointer is taken. The fixture keeps the ownership; the panel only borrows.
    SettingsTest::SetUp();
    panel.context.data = data.get();
  }
  static UserBattleDataBase& Battle() { return UserBattleDataBase::Inst(); }
  /// The battle record as stored.
  UserBattleDataBase StoredBattle() const {
    const std::string text = store.GetString(std::string(UserBattleDataBase::Type_Name));
    // Before any save there is no text to decode, so a fresh record with default values stands for
    // the stored one.
    if (text.empty()) return {};
    return *UserDataBase<UserBattleDataBase>::Codec()->Decode(text).value;
  }
  // Member initializers run before SetUp, so the view exists by the time SetUp fills in its
  // context.
  TestMode& panel = Loader().BuildView<TestMode>(ui.scene, "TestMode");
};

// The cases are one chain, not independent checks: the live records are never reset between
// presses, so a later row may count on what an earlier row left. Moving, adding or dropping a row
// can change the numbers expected after it.
TEST_F(TestModeTest, EveryButtonOfThePanelDoesItsPartAndSaves) {
  struct Case {
    const char* button;
    // The same predicate judges the live pair and the stored pair, so a case describes its result
    // only once.
    std::function<bool(UserInfoDataBase&, UserBattleDataBase&)> done;
  };
  // One stage is the sample for the whole sweep: it has to read 50 after the button ending in 1
  // and 0 after the one ending in 0.
  auto normal = [](UserBattleDataBase& b) {
    return b.GetClearStageData(AreaType::Mine, BattleModeType::Normal, StageLevelType::Level2)
        .clearStageNum;
  };
  auto boss = [](UserBattleDataBase& b) {
    return b.GetClearStageData(AreaType::Desert, BattleModeType::Boss, StageLevelType::Level3)
        .clearStageNum;
  };
  auto made = [](UserBattleDataBase& b) {
    return b.GetEquipmentData(AreaType::Forest, StageLevelType::Level1).makedList.Count();
  };
  // The two portal rows look at different sets: set 3 must hold 10 made items after the adding
  // button, set 1 must hold none after the removing one.
  auto portalMade = [](UserBattleDataBase& b, int32_t set) {
    return b.GetPortalEquipmentData(set).makedList.Count();
  };
  const Case cases[] = {
      {"ButtonAddAllMoneys",
       [](UserInfoDataBase& p, UserBattleDataBase&) {
         // A lower bound is enough for the first money, above 8 times ten to the power 300, while
         // the third must be exactly 100.
         return p.GetMoney(MoneyType::Money1) > BigDouble(8.0, 300) &&
                p.GetMoney(MoneyType::Money3) == BigDouble(100.0);
       }},
      {"ButtonRemoveAllMoneys",
       [](UserInfoDataBase& p, UserBattleDataBase&) {
         return p.GetMoney(MoneyType::Money1) == BigDouble(0.0);
       }},
      {"ButtonStageNormalAllClear:1",
       [&](UserInfoDataBase&, UserBattleDataBase& b) { return normal(b) == 50; }},
      {"ButtonStageNormalAllClear:0",
       [&](UserInfoDataBase&, UserBattleDataBase& b) { return normal(b) == 0; }},
      {"ButtonStageBossAllClear:1",
       [&](UserInfoDataBase&, UserBattleDataBase& b) { return boss(b) == 3; }},
      {"ButtonStageBossAllClear:0",
       [&](UserInfoDataBase&, UserBattleDataBase& b) { return boss(b) == 0; }},
      {"ButtonAddAllEquipment:1",
       [&](UserInfoDataBase&, UserBattleDataBase& b) { return made(b) > 0; }},
      {"ButtonAddAllEquipment:0",
       [&](UserInfoDataBase&, UserBattleDataBase& b) { return made(b) == 0; }},
      {"ButtonAddAllPortalEquipment:1:1",
       [&](UserInfoDataBase&, UserBattleDataBase& b) { return portalMade(b, 3) == 10; }},
      {"ButtonAddAllPortalEquipment:0:0",
       [&](UserInfoDataBase&, UserBattleDataBase& b) { return portalMade(b, 1) == 0; }},
      {"ButtonAddAchievements",
       [](UserInfoDataBase& p, UserBattleDataBase&) {
         return p.GetAchievementData(AchievementType::PlayTime).point == BigDouble(100.0);
       }},
      {"ButtonSetMagicLevel",
       [](UserInfoDataBase& p, UserBattleDataBase&) {
         // The upgrade level and the selected skill level are separate values, and the button has
         // to bring both to 26.
         return p.GetUpgradeData(UpgradeType::Magic, 7).level == 26 &&
                p.GetSelectSkillLevel(7) == 26;
       }},
      {"ButtonAddMagicExp",
       [](UserInfoDataBase& p, UserBattleDataBase&) {
         return p.GetMagicExp(4) == BigDouble(5000.0);
       }},
      {"ButtonMiddleLevel",
       [](UserInfoDataBase& p, UserBattleDataBase& b) {
         return p.level == 500 && p.GetUpgradeData(UpgradeType::Stat, 1).level == 1100 &&
                b.plevel == 100;
       }},
      {"ButtonFullLevel",
       [](UserInfoDataBase& p, UserBattleDataBase& b) {
         // These values are the starting point of the level rows below, which add to 1400 and 600.
         return p.GetUpgradeData(UpgradeType::Stat, 1).level == 1400 && b.plevel == 600 &&
                b.bossRushStageDataM3().clearStageNum == 25;
       }},
      {"ButtonChangePolymorph:1",
       [](UserInfoDataBase& p, UserBattleDataBase&) { return p.equipedPolymorphIdx() == 2; }},
      {"ButtonChangePolymorph:0",
       [](UserInfoDataBase& p, UserBattleDataBase&) { return p.equipedPolymorphIdx() == 1; }},
      {"ButtonAddStatLevel:100",
       [](UserInfoDataBase& p, UserBattleDataBase&) {
         // 1400 from the full level button plus the 100 in this button's name.
         return p.GetUpgradeData(UpgradeType::Stat, 1).level == 1500;
       }},
      {"ButtonAddPLevel:1",
       [](UserInfoDataBase&, UserBattleDataBase& b) { return b.plevel == 601; }},
      {"ButtonAddPLevel:0",
       [](UserInfoDataBase&, UserBattleDataBase& b) { return b.plevel == 600; }},
      {"ButtonAllStageClear",
       [](UserInfoDataBase& p, UserBattleDataBase& b) {
         return b.devildomInvasionStageData().clearStageNum == 405 &&
                b.devildomInvasionStageData().GetBossData(3).clearCount == 26 &&
                b.portalNormalStageData().selectStageNum == 256 && p.vip2Exp == 10;
       }},
      {"ButtonSetMissionComCount",
       [](UserInfoDataBase& p, UserBattleDataBase&) { return p.missionCompleteCount == 38; }},
      {"ButtonSetClearPortalStageNum",
       [](UserInfoDataBase&, UserBattleDataBase& b) {
         return b.portalNormalStageData().clearStageNum == 0;
       }},
  };
  for (const Case& c : cases) {
    // Only the stored text is wiped, so a record read back below was written by this press. The
    // live records stay, which is what carries the chain forward.
    store.DeleteAll();
    // Stops the whole test when a button is not found, because the rows after it build on its
    // effect.
    ASSERT_TRUE(panel.Press(c.button)) << c.button;
    EXPECT_TRUE(c.done(Profile(), Battle())) << c.button;
    // Named copies are needed, as the predicate takes non-const references and those cannot bind
    // to temporaries.
    UserInfoDataBase storedProfile = Stored();
    UserBattleDataBase storedBattle = StoredBattle();
    EXPECT_TRUE(c.done(storedProfile, storedBattle)) << c.button << " was not saved";
  }
  EXPECT_FALSE(panel.Press("ButtonNoSuchThing"));
}

TEST_F(TestModeTest, BossKeyButtonsMoveEveryKeyTime) {
  const DateTime now = DateTime::FromUnixSeconds(1'800'000'000);
  // Freezes the panel's clock, so the offsets below can be compared exactly and not within a
  // tolerance.
  panel.now = [now] { return now; };
  // The returned entries are dropped: the calls are made so that two stages of different areas and
  // levels have boss keys for the loops to visit.
  Battle()
      .GetClearStageData(AreaType::Forest, BattleModeType::Boss, StageLevelType::Level1)
      .GetBossClearData(2);
  Battle()
      .GetClearStageData(AreaType::Snow, BattleModeType::Boss, StageLevelType::Level3)
      .GetBossClearData(1);
  // Offsets in seconds from the frozen time. The first puts the keys 2 h 59 min 30 s into the
  // past, the second 5 seconds into the future, counted from now and not from where the first
  // button left them.
  const std::pair<const char*, int64_t> cases[] = {{"ButtonBossKeyTimeSetAdd", -10770},
                                                   {"ButtonBossKeyTimeSetReturn", 5}};
  for (const auto& [button, offset] : cases) {
    panel.Press(button);
    for (const auto& stage : Battle().clearStageData) {
      for (const auto& key : stage.bossClearDatas)
        EXPECT_EQ(key.keyAddTime.ToUnixSeconds() - now.ToUnixSeconds(), offset) << button;
    }
  }
}

// The interval is smoothed and then inverted, not the rate itself. After 0.02 s, a step of 0.04 s
// gives 0.02 + 0.1 * 0.02 = 0.022 s, so about 45.5 per second; smoothing the rates 50 and 25 would
// give 47.5.
TEST(SmoothedRate, StartsAtTheFirstIntervalAndMovesATenthOfTheWayEachStep) {
  SmoothedRate r;
  EXPECT_DOUBLE_EQ(r.Add(0.02), 50.0);
  EXPECT_NEAR(r.Add(0.04), 1.0 / 0.022, 1e-9);
  // Without the reset the next step would blend into 0.022 s and read about 33.6, not 10.
  r.Reset();
  EXPECT_DOUBLE_EQ(r.Add(0.1), 10.0) << "each activation starts afresh";
  // Two readouts do not share their interval.
  SmoothedRate frame, physics;
  frame.Add(1.0 / 60);
  EXPECT_DOUBLE_EQ(physics.Add(0.02), 50.0);
}

TEST(ScreenShotName, TheUtcTimeWithTwoDigitClockParts) {
  // The second time is 3909 seconds after midnight on the first of January: hour, minute and
  // second are padded to 010509, while month and day stay single digits.
  const std::pair<int64_t, const char*> cases[] = {
      {1'798'297'339, "ScreenShots/2026-12-26-150219.png"},
      {1'767'229'509, "ScreenShots/2026-1-1-010509.png"},
  };
  for (const auto& [t, name] : cases)
    EXPECT_EQ(ScreenShotSystem::ScreenshotName(DateTime::FromUnixSeconds(t)), name);
}

}  // namespace
}  // namespace bw
