// The save upgrades on bare records with the game data: a new record, a second start, the
// once-per-start key refill, and one old profile per step that pays something.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/GameDataBase.h"
#include "data/StageFormulas.h"
#include "rules/VersionSteps.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "save/VersionChecker.h"
#include "tests/support/AssetData.h"

namespace bw::rules {
namespace {

using Farcount::BigDouble;

using bw::test::Data;

// The two clocks are 100 seconds apart, so a time stamp in a record tells which of them a step
// used. The 1.0.20 case below expects both.
const DateTime Server_Now = DateTime::FromUnixSeconds(1790000000);
const DateTime Device_Now = DateTime::FromUnixSeconds(1790000100);

/// A profile that has received every step except `missing`.
VersionChecker AllBut(std::initializer_list<const char*> missing) {
  VersionChecker v;
  // Walking the real step table keeps the versions in table order, whatever order the caller names
  // them in. A name that matches no step leaves nothing out.
  for (const VersionStep& s : VersionSteps()) {
    bool skip = false;
    // Making a string of m compares the characters and not the pointers.
    for (const char* m : missing) skip = skip || std::string(m) == s.version;
    if (!skip) v.updateVersions.Add(s.version);
  }
  return v;
}

// One player's saves over any number of game starts. The three records keep their state from one
// Start to the next, while popups, keyRefills and wipe are overwritten each time and describe the
// latest start only.
struct StartRun {
  UserInfoDataBase profile;
  UserBattleDataBase progress;
  VersionChecker checker;
  std::vector<Compensation> popups;
  int keyRefills = 0;
  bool wipe = false;

  // Runs the version check as a game start would. The context is built anew with no popups and a
  // refill count of 0, but it works on the records of this struct, so what the steps change is
  // still there for the next call.
  void Start(std::vector<std::string> bugIds = {}) {
    VersionStepContext c{profile, progress, checker, &Data(), Server_Now, Device_Now, {}, 0};
    wipe = RunVersionCheck(c, bugIds);
    popups = c.popups;
    keyRefills = c.keyRefills;
  }
};

TEST(VersionCheck, ANewRecordAppliesEveryStepOnceAndPaysNothing) {
  StartRun r;
  // These three values are deliberately not what the steps should leave behind, so the checks on
  // the magic slots, the staff type and plevel below cannot pass by default.
  r.profile.PlaceMagic(1, 5);
  r.profile.equipStaffType = UpgradeType::PortalStaff;
  r.progress.plevel = 0;
  r.Start();
  std::vector<std::string> all;
  for (const VersionStep& s : VersionSteps()) all.push_back(s.version);
  // Comparing whole lists also checks the order and that no version is recorded twice.
  EXPECT_EQ(
      std::vector<std::string>(r.checker.updateVersions.begin(), r.checker.updateVersions.end()),
      all);
  EXPECT_TRUE(r.popups.empty());
  EXPECT_EQ(r.keyRefills, 1);
  EXPECT_FALSE(r.wipe);
  // The earlier PlaceMagic(1, 5) must be gone: every place from 1 to 8 holds its own number again.
  for (int32_t n = 1; n <= 8; ++n) EXPECT_EQ(r.profile.GetPlacedMagicNum(n), n);
  EXPECT_EQ(r.profile.lastSelectSlotNum, 1);
  // plevel was set to 0 above, so some step must raise it to the lowest level, 1.
  EXPECT_EQ(r.progress.plevel, 1);
  EXPECT_EQ(r.profile.equipStaffType, UpgradeType::Staff);
  EXPECT_EQ(r.profile.equipSwordType, UpgradeType::Sword);
  EXPECT_TRUE(r.profile.autoAttackFast);
  EXPECT_EQ(r.progress.devildomInvasionStageData().keyCount, 8);
  EXPECT_EQ(r.progress.portalBossStageData().keyCount, 6);
  // Refilled to 3 by 1.0.30; 1.0.33's extra key comes after the one refill of this start.
  EXPECT_EQ(r.progress.bossRushStageDataM2().keyCount, 4);
  EXPECT_EQ(r.profile.dailyRewardTime, DateTime::MinValue());
  // An empty popup list would not show money that was added silently, so the balances are checked
  // as well.
  for (MoneyType m : {MoneyType::Money1, MoneyType::Money2, MoneyType::Money3, MoneyType::Money4})
    EXPECT_EQ(r.profile.GetMoney(m), BigDouble(0.0));
}

// Starts twice on the same records. The second start finds every version recorded, so it must
// leave the profile and the progress as they were.
TEST(VersionCheck, ASecondStartAppliesNothing) {
  StartRun r;
  r.Start();
  // Full copies, so a change to any compared field is found, not just to the ones named below.
  const UserInfoDataBase profile = r.profile;
  const UserBattleDataBase progress = r.progress;
  const size_t applied = r.checker.updateVersions.size();
  r.progress.devildomInvasionStageData().keyCount = 0;  // spent since: no refill this time
  r.Start();
  EXPECT_TRUE(r.popups.empty());
  EXPECT_EQ(r.keyRefills, 0);
  EXPECT_EQ(r.checker.updateVersions.size(), applied);
  EXPECT_EQ(r.profile, profile);
  // This must come before the next line, which puts the count back.
  EXPECT_EQ(r.progress.devildomInvasionStageData().keyCount, 0);
  // The spent keys are the one intended difference from the copy. With the 8 of the first start
  // restored, the whole progress record can be compared at once.
  r.progress.devildomInvasionStageData().keyCount = 8;
  EXPECT_EQ(r.progress, progress);
}

TEST(VersionCheck, SeveralStepsAskingForTheRefillRefillOnce) {
  StartRun r;
  // Four steps are outstanding together, yet the refill count must end at 1.
  r.checker = AllBut({"1.0.30", "1.0.33", "1.1.3", "1.1.19"});
  r.checker.reseted = true;  // left set by the last start: cleared first
  // Starting from 0 separates the outcomes: the refill gives 3 and the extra key makes 4. If the
  // stale flag held the refill back, only the extra key would be added.
  r.progress.bossRushStageDataM2().keyCount = 0;
  r.Start();
  EXPECT_EQ(r.keyRefills, 1);
  // 1.0.33 adds a key before its refill; the refill already ran in 1.0.30, so 3 + 1 stays.
  EXPECT_EQ(r.progress.bossRushStageDataM2().keyCount, 4);
  // The flag stays set after the run, which is why each start has to clear it before the first
  // step.
  EXPECT_TRUE(r.checker.reseted);
}

// Only 1.0.30 is outstanding. It has to look at the portal stage for the currencies before it
// lowers that stage: capped first, the 320 would already be 190 when the currencies are decided.
TEST(VersionCheck, PortalStage320ZeroesTheCurrenciesThenCapsTheStage) {
  StartRun r;
  r.checker = AllBut({"1.0.30"});
  for (MoneyType m : {MoneyType::Money1, MoneyType::Money2, MoneyType::Money3, MoneyType::Money4})
    r.profile.AddMoney(m, BigDouble(123456.0));
  // This value and the ones below lie above the caps of the step, so each cap has something to
  // cut.
  r.progress.portalNormalStageData().clearStageNum = 320;
  r.progress.plevel = 150;
  r.progress.plevelExp = BigDouble(77.0);
  r.progress.portalBossStageData().clearStageNum = 25;
  r.progress.portalBossStageData().firstRewarded = 22;
  r.progress.devildomInvasionStageData().clearStageNum = 400;
  r.progress.devildomInvasionStageData().GetBossData(2).clearCount = 30;
  r.Start();
  // Taking currencies away is not announced; popups are for payments.
  EXPECT_TRUE(r.popups.empty());
  for (MoneyType m : {MoneyType::Money1, MoneyType::Money2, MoneyType::Money3})
    EXPECT_EQ(r.profile.GetMoney(m), BigDouble(0.0));
  // Money4 is the one of the four currencies that is left alone.
  EXPECT_EQ(r.profile.GetMoney(MoneyType::Money4), BigDouble(123456.0));
  EXPECT_EQ(r.progress.portalNormalStageData().clearStageNum, 190);
  // The selected stage follows the cap and is the one after the last cleared: 190 gives 191, and
  // below 20 gives 21 and 340 gives 341.
  EXPECT_EQ(r.progress.portalNormalStageData().selectStageNum, 191);
  EXPECT_EQ(r.progress.plevel, 100);
  // The 77 experience belonged to level 150 and is dropped together with the levels above 100.
  EXPECT_EQ(r.progress.plevelExp, BigDouble(0.0));
  EXPECT_EQ(r.progress.portalBossStageData().clearStageNum, 20);
  EXPECT_EQ(r.progress.portalBossStageData().selectStageNum, 21);
  // The first-reward mark was 22 and comes down to the capped stage, so it does not stay ahead of
  // what counts as cleared.
  EXPECT_EQ(r.progress.portalBossStageData().firstRewarded, 20);
  EXPECT_EQ(r.progress.devildomInvasionStageData().clearStageNum, 340);
  EXPECT_EQ(r.progress.devildomInvasionStageData().selectStageNum, 341);
  // The clear count of a single boss is cut along with the stage, here from 30 to 23.
  EXPECT_EQ(r.progress.devildomInvasionStageData().GetBossData(2).clearCount, 23);
  EXPECT_EQ(r.keyRefills, 1);
}

// Each case leaves exactly one step outstanding, so every popup comes from that step. Titles,
// currencies, amounts and the two display fields must match, in the order of the table.
TEST(VersionCheck, EachCompensatingStepPaysWhatWasWorkedOutByHand) {
  using P = Compensation;
  const auto M = [](double v) { return BigDouble(v); };
  // setup changes a bare record before the start; popups lists the expected payments in order,
  // each as title, currency, amount, outlined and uiIcon.
  struct Case {
    const char* version;
    std::function<void(StartRun&)> setup;
    std::vector<Compensation> popups;
  };
  // Shared by the 17 popups of 1.0.23, which differ only in currency and amount.
  const std::string portal = "차원문 장비 비용 변경 차액";
  const Case cases[] = {
      {"1.0.11",
       [](StartRun& r) {
         // The 500 held under the id 106 must come back as Forest5, as a popup of its own ahead of
         // the boss payment.
         r.profile.moneys.Set(static_cast<MoneyType>(106), BigDouble(500.0));
         // Two bosses have clears, but the step pays in a single Money2 popup and not in one per
         // boss.
         r.progress.devildomInvasionStageData().GetBossData(1).clearCount = 12;
         r.progress.devildomInvasionStageData().GetBossData(2).clearCount = 11;
       },
       {P{"마계 침공 일반 오류 정정 지급", MoneyType::Forest5, M(500), true, ""},
        P{"마계 침공 보스 보상 상승 차액", MoneyType::Money2, M(1500000), false, ""}}},
      // boss 1 beaten twice: new 400 + 550, old 60 + 120; (950 - 180) x 3
      {"1.0.14", [](StartRun& r) { r.progress.devildomInvasionStageData().GetBossData(1).clearCount = 2; },
       {P{"마계 침공 보스 보상 상승 차액", MoneyType::Money3, M(2310), false, ""}}},
      // three set levels: new 15000 + 45000 + 135000, old 1500 + 4500 + 13500
      {"1.0.17",
       [](StartRun& r) {
         // Three completions add up to 195000 at the new rate and 19500 at the old one, which
         // leaves 175500.
         r.profile.GetAchievementData(AchievementType::EquipmentSetCompleteCount).completeCount =
             BigDouble(3.0);
       },
       {P{"장비 세트 업적 보상 상승 차액 지급", MoneyType::Money2, M(175500), false, ""}}},
      {"1.0.19",
       [](StartRun& r) {
         // Two levels on the first track pay 60000000 and one on the second pays 300000, which
         // fits 30000000 and 300000 a level. The tracks stay separate, each with its own currency
         // and icon.
         r.profile.vip1Level = 2;
         r.profile.vip2Level = 1;
       },
       {P{"VIP 보너스", MoneyType::Money2, M(60000000), false, "Shop-1"},
        P{"VIP 보너스", MoneyType::Money3, M(300000), false, "Shop-2"}}},
      // set 1 part 1; set 2 parts 1 and 10 (part 10 only 20 on its tenth cost, Ruins4)
      {"1.0.23",
       [](StartRun& r) {
         r.progress.GetPortalEquipmentData(1).AddMakedEquipment(1);
         r.progress.GetPortalEquipmentData(2).AddMakedEquipment(1);
         // Costs are summed per currency over all parts, not reported per part. Part 10 shows in
         // Ruins4 alone: 2520, where Desert4 has 2500.
         r.progress.GetPortalEquipmentData(2).AddMakedEquipment(10);
       },
       {P{portal, MoneyType::Money4, M(30), true, ""},     P{portal, MoneyType::Forest1, M(16000), true, ""},
        P{portal, MoneyType::Forest2, M(16000), true, ""}, P{portal, MoneyType::Forest3, M(7500), true, ""},
        P{portal, MoneyType::Forest4, M(1000), true, ""},  P{portal, MoneyType::Mine1, M(16000), true, ""},
        P{portal, MoneyType::Mine2, M(16000), true, ""},   P{portal, MoneyType::Mine3, M(7500), true, ""},
        P{portal, MoneyType::Mine4, M(1000), true, ""},    P{portal, MoneyType::Desert1, M(25500), true, ""},
        P{portal, MoneyType::Desert2, M(25500), true, ""}, P{portal, MoneyType::Desert3, M(12250), true, ""},
        P{portal, MoneyType::Desert4, M(2500), true, ""},  P{portal, MoneyType::Ruins1, M(25500), true, ""},
        P{portal, MoneyType::Ruins2, M(25500), true, ""},  P{portal, MoneyType::Ruins3, M(12250), true, ""},
        P{portal, MoneyType::Ruins4, M(2520), true, ""}}},
      {"1.0.30",
       [](StartRun& r) {
         // Leftover points are paid one by one: 3 points at 10000000 make 30000000 Money2, and 2
         // points at 100000 make 200000 Money3.
         r.profile.vip1Exp = 3;
         r.profile.vip2Exp = 2;
       },
       {P{"VIP 삭제 및 남은 점수 보상 지급", MoneyType::Money2, M(30000000), false, ""},
        P{"VIP 삭제 및 남은 점수 보상 지급", MoneyType::Money3, M(200000), false, ""}}},
      {"1.0.38", [](StartRun& r) { r.profile.GetUpgradeData(UpgradeType::Artifact, 15).level = 4; },
       {P{"마법 경험치 감소 유물 변경에 따른 초기화", MoneyType::Money3, M(400000), false, ""}}},
      // old 100000 + 125000 + 150000 + 175000, new 100000 + 101000 + 102000 + 103000
      {"1.0.39", [](StartRun& r) { r.profile.GetUpgradeData(UpgradeType::Artifact, 15).level = 4; },
       {P{"마법경험치감소 유물 비용 변경 차액", MoneyType::Money3, M(144000), false, ""}}},
      {"1.1.1", [](StartRun& r) { r.progress.plevel = 5; },
       {P{"차원 레벨 초기화 보상", MoneyType::Money4, M(10), false, ""}}},
      // forms up to 4: ceil(4^1.5 x 10) = 80; portal artifact 2 at 40: 5 + ... + 44 = 980,
      // less 600; artifact 3 at 30: 585 less 450; artifact 2 at 20 would be 290 less 300
      {"1.1.10",
       [](StartRun& r) {
         // Form 4 is the highest one owned, and it sets the reward of 80.
         r.profile.GetPolymorphData(4).isGetted = true;
         r.profile.GetPolymorphData(4).count = 3;
         // The old price was 15 a level, while the new one starts at 5 and rises by 1. Both reach
         // 315 in total at level 21, so only higher levels leave something to refund: 980 - 600 =
         // 380 at level 40 and 585 - 450 = 135 at level 30.
         r.profile.GetUpgradeData(UpgradeType::PortalArtifact, 2).level = 40;
         r.profile.GetUpgradeData(UpgradeType::PortalArtifact, 3).level = 30;
       },
       {P{"변신 개편 보상", MoneyType::Money4, M(80), false, ""},
        P{"차원유물2 비용 변경 차액 반환", MoneyType::Money4, M(380), false, ""},
        P{"차원유물3 비용 변경 차액 반환", MoneyType::Money4, M(135), false, ""}}},
  };
  for (const Case& c : cases) {
    // A new set of records for each case, so that no payment or recorded version carries over.
    StartRun r;
    r.checker = AllBut({c.version});
    c.setup(r);
    r.Start();
    // An ASSERT, because the loop below indexes r.popups by the expected count. A mismatch ends
    // the whole test, and the cases after it do not run.
    ASSERT_EQ(r.popups.size(), c.popups.size()) << c.version;
    for (size_t i = 0; i < c.popups.size(); ++i) {
      EXPECT_EQ(r.popups[i].title, c.popups[i].title) << c.version << " #" << i;
      EXPECT_EQ(r.popups[i].money, c.popups[i].money) << c.version << " #" << i;
      EXPECT_EQ(r.popups[i].amount, c.popups[i].amount)
          << c.version << " #" << i << ": " << r.popups[i].amount.ToString();
      EXPECT_EQ(r.popups[i].outlined, c.popups[i].outlined) << c.version << " #" << i;
      EXPECT_EQ(r.popups[i].uiIcon, c.popups[i].uiIcon) << c.version << " #" << i;
    }
  }
}

// Five steps run in one start, and each check below looks at a field that has no popup to show for
// its change.
TEST(VersionCheck, StepSideEffectsOnOldProfiles) {
  StartRun r;
  r.checker = AllBut({"1.0.11", "1.0.17", "1.1.10", "1.0.41", "1.1.1"});
  // The 7 under the id 306 must be added to the 3 already in Desert5, giving 10, and the old entry
  // must be removed so that it cannot be moved a second time.
  r.profile.moneys.Set(static_cast<MoneyType>(306), BigDouble(7.0));
  r.profile.moneys.Set(MoneyType::Desert5, BigDouble(3.0));
  // Two cleared boss stages mean that bosses 1 and 2 count as already rewarded, while boss 3 stays
  // at 0.
  r.progress.GetClearStageData(AreaType::Mine, BattleModeType::Boss, StageLevelType::Level1)
      .clearStageNum = 2;
  r.profile.GetPolymorphData(3).count = 9;
  // Far above the last stage, so the step has to cut it. The check asks StageFormulas for the
  // limit and therefore follows the formula if it changes.
  r.progress.bossRushStageDataM3().clearStageNum = 1000000;
  r.progress.plevel = 3;
  r.progress.portalNormalStageData().clearStageNum = 50;
  r.Start();
  EXPECT_FALSE(r.profile.moneys.ContainsKey(static_cast<MoneyType>(306)));
  EXPECT_EQ(r.profile.GetMoney(MoneyType::Desert5), BigDouble(10.0));
  auto& mine =
      r.progress.GetClearStageData(AreaType::Mine, BattleModeType::Boss, StageLevelType::Level1);
  EXPECT_EQ(mine.GetBossClearData(1).firstRewarded, 1);
  EXPECT_EQ(mine.GetBossClearData(2).firstRewarded, 1);
  EXPECT_EQ(mine.GetBossClearData(3).firstRewarded, 0);
  EXPECT_EQ(r.profile.GetPolymorphData(3).count, 0);
  EXPECT_EQ(r.progress.bossRushStageDataM3().clearStageNum,
            StageFormulas::GetBossRushMaxStage(BossRushType::Money3));
  EXPECT_EQ(r.progress.plevel, 1);
  EXPECT_EQ(r.progress.portalNormalStageData().clearStageNum, 0);
  // With nothing cleared, the selection goes back to stage 1, again one past the cleared number.
  EXPECT_EQ(r.progress.portalNormalStageData().selectStageNum, 1);
}

// Covers steps that change fields without paying. Each case runs its step alone, expects no popup,
// and then looks at the records with its own check.
TEST(VersionCheck, StepsThatOnlySetValues) {
  // setup puts in the old value and check looks at the result after the start. Both get the whole
  // run, so check can also read keyRefills and wipe.
  struct Case {
    const char* version;
    std::function<void(StartRun&)> setup;
    std::function<void(StartRun&)> check;
  };
  const Case cases[] = {
      {"1.0.10", [](StartRun& r) { r.profile.autoManaPotion = true; },
       [](StartRun& r) {
         EXPECT_TRUE(r.profile.autoAttackFast);
         EXPECT_TRUE(r.profile.autoAttackFastDevildom);
         // The setting made in setup for the ordinary potion must carry over to its Devildom
         // counterpart.
         EXPECT_TRUE(r.profile.autoManaPotionDevildom);
       }},
      {"1.0.20",
       [](StartRun& r) {
         // Both key counts start below what the step gives, so an unchanged count fails the check.
         r.progress.GetClearStageData(AreaType::Swamp, BattleModeType::Boss, StageLevelType::Level1)
             .GetBossClearData(2)
             .keyCount = 0;
         r.progress.devildomInvasionStageData().keyCount = 1;
       },
       [](StartRun& r) {
         const auto& boss =
             r.progress
                 .GetClearStageData(AreaType::Swamp, BattleModeType::Boss, StageLevelType::Level1)
                 .GetBossClearData(2);
         EXPECT_EQ(boss.keyCount, 4);  // 2 + no key stat + 2
         // The boss keys are stamped with the server clock and the invasion keys below with the
         // device clock. The 100 seconds between the two constants make a swap visible.
         EXPECT_EQ(boss.keyAddTime, Server_Now);
         EXPECT_EQ(r.progress.devildomInvasionStageData().keyCount, 8);
         EXPECT_EQ(r.progress.devildomInvasionStageData().keyAddTime, Device_Now);
       }},
      {"1.0.29",
       [](StartRun& r) {
         r.progress.GetClearStageData(AreaType::Mine, BattleModeType::Boss, StageLevelType::Level3)
             .GetBossClearData(1)
             .keyCount = 1;
       },
       [](StartRun& r) {
         const auto& boss =
             r.progress
                 .GetClearStageData(AreaType::Mine, BattleModeType::Boss, StageLevelType::Level3)
                 .GetBossClearData(1);
         EXPECT_EQ(boss.keyCount, 4);
         // Unlike 1.0.20, this step stamps the boss keys with the device clock.
         EXPECT_EQ(boss.keyAddTime, Device_Now);
       }},
      {"1.0.31", [](StartRun& r) { r.profile.vip1Exp = r.profile.vip2Exp = 9; },
       [](StartRun& r) {
         // The points go without a popup here, because 1.0.30, the step that pays for leftover
         // points, is already recorded as applied.
         EXPECT_EQ(r.profile.vip1Exp, 0);
         EXPECT_EQ(r.profile.vip2Exp, 0);
       }},
      {"1.0.32", [](StartRun& r) { r.progress.plevel = -3; },
       [](StartRun& r) { EXPECT_EQ(r.progress.plevel, 1); }},
      {"1.0.36",
       [](StartRun& r) {
         r.profile.equipStaffType = UpgradeType::PortalStaff;
         r.profile.equipSwordType = UpgradeType::PortalSword;
       },
       [](StartRun& r) {
         // Both slots go back to the ordinary family; a type left on the portal family would fail.
         EXPECT_EQ(r.profile.equipStaffType, UpgradeType::Staff);
         EXPECT_EQ(r.profile.equipSwordType, UpgradeType::Sword);
       }},
      {"1.1.8",
       [](StartRun& r) {
         // Both fields describe a daily reward in progress, and the step must reset the two
         // together.
         r.profile.dailyRewardTime = Server_Now;
         r.profile.selectDailyRewardNum = 4;
       },
       [](StartRun& r) {
         EXPECT_EQ(r.profile.dailyRewardTime, DateTime::MinValue());
         EXPECT_EQ(r.profile.selectDailyRewardNum, 0);
         // This step asks for the key refill too, and as the only one outstanding it must cause
         // exactly one.
         EXPECT_EQ(r.keyRefills, 1);
       }},
      {"1.1.11",
       [](StartRun& r) {
         r.profile.equipedPolymorphType = UpgradeType::PortalPolymorph;
         r.profile.portalPolymorphLevel = 7;
       },
       [](StartRun& r) {
         // The portal level drops to 0, so the equipped type has to move back to the ordinary form
         // in the same step.
         EXPECT_EQ(r.profile.equipedPolymorphType, UpgradeType::Polymorph);
         EXPECT_EQ(r.profile.portalPolymorphLevel, 0);
       }},
      {"1.1.17", [](StartRun& r) { r.profile.isHackUser = true; },
       [](StartRun& r) {
         EXPECT_FALSE(r.profile.isHackUser);
         EXPECT_FALSE(r.wipe) << "the flag is cleared before the wipe is decided";
       }},
  };
  for (const Case& c : cases) {
    // The expectations inside the check lambdas do not name their case, so the trace adds the
    // version to every failure.
    SCOPED_TRACE(c.version);
    StartRun r;
    r.checker = AllBut({c.version});
    c.setup(r);
    r.Start();
    EXPECT_TRUE(r.popups.empty());
    c.check(r);
  }
}

// Feeds absurd counts to steps that add up rewards per clear, per level and per stage. A plain
// loop up to these counts would not finish, so the test ending at all is part of what it proves.
TEST(VersionCheck, DamagedCountsDoNotStallTheStart) {
  StartRun r;
  r.checker = AllBut({"1.0.14", "1.0.17"});
  // If the old payout rises by 60 a clear, it passes 2000 at the 34th (34 × 60 = 2040). Over this
  // many clears the old total is the larger one, and no difference is left to pay.
  r.progress.devildomInvasionStageData().GetBossData(1).clearCount = INT64_MAX;
  // The second argument is the exponent, so this is 10^300 completed sets, far beyond the range of
  // int64_t.
  r.profile.GetAchievementData(AchievementType::EquipmentSetCompleteCount).completeCount =
      BigDouble(1.0, 300);
  // The reference is taken before the start and read after it, so the steps have to work on this
  // entry in place.
  auto& clear =
      r.progress.GetClearStageData(AreaType::Ruins, BattleModeType::Boss, StageLevelType::Level2);
  clear.clearStageNum = INT64_MAX;
  r.Start();
  EXPECT_EQ(clear.bossClearDatas.size(), 3u) << "only the three boss stages exist";
  // Boss 3 is within the cleared range, so limiting the work to three stages must not skip the
  // last one.
  EXPECT_EQ(clear.GetBossClearData(3).firstRewarded, 1);
  // The set levels' difference is paid once; the invasion one is not: the old 60 a clear grows
  // past the new payout, which stops at 2000 a clear.
  ASSERT_EQ(r.popups.size(), 1u);
  EXPECT_EQ(r.popups[0].title, "장비 세트 업적 보상 상승 차액 지급");
  // Only the sign is checked, since the sum over that many levels is not worked out by hand here.
  EXPECT_GT(r.popups[0].amount, BigDouble(0.0));
  // Money3 is the currency that 1.0.14 pays in. Whatever that step does with the huge count, the
  // balance must stay within its maximum.
  EXPECT_LE(r.profile.GetMoney(MoneyType::Money3),
            BigDouble(UserInfoDataBase::Max_Money_Point_Not_Money1));
}

// Follows one profile over several starts to show that the two flags differ: a bug flag can be
// forgiven by the list, while a hack flag makes the start ask for a wipe.
TEST(VersionCheck, AntiCheatClearsAListedBugFlagAndReportsAHackedProfile) {
  StartRun r;
  // The first start uses up all the steps, so the later ones show only what the flags cause.
  r.Start();
  r.profile.userID = "player-7";
  r.profile.isBugUser = true;
  // The matching id is second in the list, so looking at the first entry alone would not be
  // enough.
  r.Start({"someone", "player-7"});
  EXPECT_FALSE(r.profile.isBugUser);
  ASSERT_EQ(r.popups.size(), 1u);
  EXPECT_EQ(r.popups[0].title, "악용 감지 오류 보상");
  EXPECT_EQ(r.popups[0].money, MoneyType::Money4);
  // The compensation is added to the balance as well as announced.
  EXPECT_EQ(r.profile.GetMoney(MoneyType::Money4), BigDouble(400.0));
  r.Start({"player-7"});  // flag already cleared: nothing more
  EXPECT_TRUE(r.popups.empty());

  r.profile.isBugUser = true;
  r.Start();  // the list is empty by default
  EXPECT_TRUE(r.profile.isBugUser);
  // A bug flag that no list entry clears stays set, but it does not lead to a wipe.
  EXPECT_FALSE(r.wipe);
  // Set after 1.1.17 has been recorded, so no step clears it any more. In the 1.1.17 case above
  // the same flag is removed in time and no wipe follows.
  r.profile.isHackUser = true;
  r.Start();
  EXPECT_TRUE(r.wipe);
}

}  // namespace
}  // namespace bw::rules
