/*
 * Three independent builders each start from a default record, fill it through its own accessors
 * and return it by value. The contents come from literals, loop counters and enum values, with no
 * clock or random source, so repeated calls build the same data. Some steps depend on their order:
 * entries are added, removed and sometimes added again, because that leaves different bookkeeping
 * behind than filling a collection once. Changing a value or a step changes the bytes that users
 * of these records save.
 */
#pragma once
// A long-played player's records, built in code for tool tests and the save benchmark: every
// member family filled, big numbers near both ends of their range, Korean text, removed
// entries (reused dictionary slots, stale list slots) and many entries per collection.
#include <string>

#include "core/EnumTraits.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "save/VersionChecker.h"

namespace bw::test {

inline UserInfoDataBase RichInfo() {
  UserInfoDataBase u;
  u.firstStartTime = DateTime{638400000000000000, DateTimeKind::Utc};
  u.cloudLoadCoolTime = DateTime{638600000001234567, DateTimeKind::Utc};
  u.hideWeapon = u.tutorialClear = u.languageSelectClear = u.agreeClear = u.reviewClear = true;
  u.language = UserInfoDataBase::Language_English;
  for (int32_t i = 1; i <= 40; ++i) u.AddShowedTutoralNum(i);
  // The list has grown to its full length before one entry is taken from the middle, so the later
  // ones have to move down.
  u.tutorialNumbers().RemoveAt(3);
  u.socialLogin = true;
  u.userID = "마법사-견습생-01234567890";
  u.autoAttack = u.autoRetry = u.autoAreaLimit = u.autoManaPotion = u.autoAttackFastDevildom = true;
  int n = 0;
  // The exponents cycle through three kinds: close to the top of the 64-bit range, close to its
  // bottom, and small. The third currency gets the top value (n = 3), the first the bottom one.
  for (const MoneyType m : EnumValues<MoneyType>()) {
    ++n;
    u.moneys[m] = n % 3 == 0   ? BigDouble(1.2345678901234567, 9000000000000000000LL)
                  : n % 3 == 1 ? BigDouble(9.999999999, -9000000000000000000LL)
                               : BigDouble(4.5, n);
  }
  // Removing the third currency and adding it again exercises a freed dictionary slot. The new
  // value is negative, which the loop above never produces.
  u.moneys.Remove(EnumValues<MoneyType>()[2]);
  u.moneys[EnumValues<MoneyType>()[2]] = BigDouble(-7.25, 308);
  // The first mark comes again as the fifth, so the collection also meets a repeated value.
  for (const char* mark : {"상점", "길드", "마법", "Guild", "상점", "폴리모프", "포탈"})
    u.exclamationMarks.Add(mark);
  for (const BookType b : EnumValues<BookType>()) {
    for (int32_t i = 1; i <= 60; ++i) {
      u.GetBookData(b, i).rewared = i % 2 == 0;
    }
  }
  u.vip1Level = 12;
  u.vip1Exp = 123456789;
  u.vip2Level = 3;
  // The largest value the field can hold, to show any narrowing on the way through a save.
  u.vip2Exp = INT64_MAX;
  for (const AchievementType a : EnumValues<AchievementType>()) {
    // Exponents are spread by enum value: for value 2 the count is 3.75 with exponent 15.
    u.AddAchievementCount(a, BigDouble(3.75, 1 + static_cast<int64_t>(a) * 7));
    u.GetAchievementData(a).completeCount = BigDouble(2.0, static_cast<int64_t>(a) % 5);
  }
  u.equipedStaffIdx = 37;
  u.equipedSwordIdx = 41;
  u.level = 98765;
  u.curExp = BigDouble(6.02214076, 1234567);
  // Levels tell entries apart: i = 80 with enum value 2 gives 80002. `int64_t{i}` makes the
  // product 64-bit.
  for (const UpgradeType t : EnumValues<UpgradeType>()) {
    for (int32_t i = 1; i <= 80; ++i)
      u.GetUpgradeData(t, i).level = int64_t{i} * 1000 + static_cast<int>(t);
  }
  u.lastSelectSlotNum = 7;
  for (int32_t i = 1; i <= 60; ++i) u.selectSkillLevels[i] = int64_t{i} * 17;
  // The exponents run from -29000 at i = 1 through 0 at i = 30 to 30000 at i = 60, so both signs
  // and zero occur.
  for (int32_t i = 1; i <= 60; ++i) u.magicExps()[i] = BigDouble(1.0 + i / 100.0, i * 1000 - 30000);
  for (int32_t slot = 1; slot <= UserInfoDataBase::Magic_Place_Slot_Count; ++slot)
    u.PlaceMagic(slot, 40 + slot);
  u._equipedPolymorphIdx = 9;
  for (int32_t i = 1; i <= 50; ++i) {
    // Every fourth entry has a count but is not marked as obtained, for example i = 4 with count
    // 12.
    auto& p = u.GetPolymorphData(i);
    p.count = i * 3;
    p.isGetted = i % 4 != 0;
  }
  u.polymorphGachaUpgradeLevel = 14;
  u.portalPolymorphLevel = 6;
  u.missionCompleteCount = 9999;
  u.servantUpgradeLevel = 30;
  u.equipedServantIdx = 4;
  for (const char* view :
       {"GuildView", "ShopView", "PortalView", "BossRushView", "PolymorphView", "마법서"}) {
    u.AddShowedContentPopup(view);
  }
  u.dailyRewardTime = DateTime{638599000000000000, DateTimeKind::Utc};
  u.selectDailyRewardNum = 6;
  return u;
}

inline UserBattleDataBase RichBattle() {
  UserBattleDataBase b;
  for (const BattleModeType mode : EnumValues<BattleModeType>()) {
    for (const AreaType area : EnumValues<AreaType>()) {
      for (const StageLevelType level : EnumValues<StageLevelType>()) {
        auto& c = b.GetClearStageData(area, mode, level);
        // Area and level are both coded into the number, so a mix-up between entries shows in the
        // value.
        c.clearStageNum = static_cast<int64_t>(area) * 100 + static_cast<int64_t>(level);
        for (int64_t boss = 1; boss <= 3; ++boss) {
          auto& d = c.GetBossClearData(boss);
          d.keyCount = static_cast<int32_t>(boss);
          d.firstRewarded = 2;
        }
      }
    }
  }
  for (const AreaType area : EnumValues<AreaType>()) {
    for (const StageLevelType level : EnumValues<StageLevelType>()) {
      auto& e = b.GetEquipmentData(area, level);
      for (int32_t i = 1; i <= 10; ++i) e.makedList.Add(i);
      // Taking out the first entry shifts the other nine down, leaving 2 to 10.
      e.makedList.RemoveAt(0);
    }
  }
  auto& invasion = b.devildomInvasionStageData();
  invasion.keyCount = 2;
  invasion.keyAddTime = DateTime{638600000000000000, DateTimeKind::Utc};
  invasion.clearStageNum = 4500;
  invasion.selectStageNum = 4501;
  for (int64_t i = 1; i <= 30; ++i) invasion.GetBossData(i).clearCount = i * 11;
  b.portalNormalStageData().clearStageNum = 1900;
  b.portalBossStageData().firstRewarded = 19;
  for (int32_t set = 1; set <= 12; ++set) {
    for (int32_t i = 1; i <= 8; ++i) b.GetPortalEquipmentData(set).makedList.Add(i);
  }
  b.plevel = 345;
  // This mantissa is the next double above 1.0, so it survives only if all its digits are kept.
  b.plevelExp = BigDouble(1.0000000000000002, -9000000000000000000LL);
  b.pAutoRetry = b.pLimitStage = b.pAutoPotion = b.pFastSpeed = b.bRushAutoPotion =
      b.bRushFastSpeed = true;
  b.bossRushStageDataM2().clearStageNum = 77;
  b.bossRushStageDataM3().clearStageNum = 12;
  return b;
}

inline VersionChecker RichVersion() {
  VersionChecker v;
  // Called for what it records in `v`; the results are not used.
  for (int i = 1; i <= 30; ++i) v.CheckIsUpdatedVersion("1.0." + std::to_string(i));
  v.CheckIsUpdatedVersion("2.0.0-한국어");
  v.reseted = true;
  return v;
}

}  // namespace bw::test
