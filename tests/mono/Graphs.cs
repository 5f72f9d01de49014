// The named object graphs the compatibility tests build on both sides.
using System;
using System.Collections.Generic;
using Farcount;

public static class Graphs {
  public static object Build(string name) {
    switch (name) {
      case "sample-new": return new NrbfSample();
      case "sample-rich": return SampleRich();
      case "sample-shared": return SampleShared();
      case "info-new": return new UserInfoDataBase();
      case "battle-new": return new UserBattleDataBase();
      case "version-new": return new VersionChecker();
      case "info-rich": return InfoRich();
      case "battle-rich": return BattleRich();
      case "version-rich": return VersionRich();
      case "cloud-rich": return new List<UserDataBase> { InfoRich(), BattleRich(), VersionRich() };
    }
    throw new ArgumentException("unknown graph " + name);
  }

  static NrbfSample SampleRich() {
    var s = new NrbfSample();
    s.created = new DateTime(2024, 3, 5, 6, 7, 8, DateTimeKind.Utc).AddTicks(1234567);
    s.flag = true;
    s.count = -123456;
    s.big = 9007199254740993L;
    s.ratio = 0.1f;
    s.precise = 1.0 / 3.0;
    s.language = 23;
    s.numbers.Add(3); s.numbers.Add(1); s.numbers.Add(2);
    s.name = "마법사 Brambleway";
    s.missing = null;
    s.moneys[MoneyType.Money1] = new BigDouble(1.2345678901234567, 308000000000L);
    s.moneys[MoneyType.Money2] = new BigDouble(9.99999, -300);
    s.moneys[MoneyType.Forest1] = new BigDouble(0, 0);
    s.moneys[(MoneyType)606] = new BigDouble(5, 1);
    s.notes.Add("첫째"); s.notes.Add("second"); s.notes.Add("첫째"); s.notes.Add(null); s.notes.Add("");
    var e1 = new NrbfSample.Entry { idx = 1, done = true, details = new List<NrbfSample.Entry.Detail>() };
    e1.details.Add(new NrbfSample.Entry.Detail { idx = 7, kind = UpgradeType.Staff });
    var e2 = new NrbfSample.Entry { idx = 2, done = false, details = new List<NrbfSample.Entry.Detail>() };
    s.books[BookType.Resources] = new List<NrbfSample.Entry> { e1, e2 };
    s.books[BookType.Enemy] = new List<NrbfSample.Entry>();
    s.progress[AchievementType.KillBossCount] = new NrbfSample.Progress {
      type = AchievementType.KillBossCount, point = new BigDouble(1.5, 3), total = new BigDouble(2, 0) };
    s.progress[AchievementType.PlayTime] = new NrbfSample.Progress {
      type = AchievementType.PlayTime, point = new BigDouble(0, 0), total = new BigDouble(0, 0) };
    s.kind = UpgradeType.Sword;
    s.amount = new BigDouble(-4.25, 12);
    s.levels[1] = 1; s.levels[5] = long.MaxValue; s.levels[-3] = long.MinValue;
    s.exps[2] = new BigDouble(3, 4);
    for (int i = 1; i <= 8; i++) s.slots[i] = i;
    s.slots.Remove(4);
    s.slots[9] = 44;
    for (int i = 0; i < 5; i++) s.entries.Add(new NrbfSample.Entry { idx = 10 + i, details = new List<NrbfSample.Entry.Detail>() });
    s.entries.RemoveAt(1);
    s.single = new NrbfSample.Entry { idx = 99, done = true };
    s.derived = new NrbfSample.Derived { keyCount = 4, keyAddTime = new DateTime(2023, 12, 31, 23, 59, 59, DateTimeKind.Utc),
                                         clearStageNum = 20, selectStageNum = 21 };
    s.nothing = null;
    s.emptyA.Add(1); s.emptyA.Clear();
    return s;
  }

  static NrbfSample SampleShared() {
    var s = SampleRich();
    var shared = new NrbfSample.Entry { idx = 5, details = new List<NrbfSample.Entry.Detail>() };
    s.entries.Add(shared);
    s.single = shared;
    s.books[BookType.Enemy].Add(shared);
    return s;
  }

  static readonly DateTime T0 = new DateTime(2024, 5, 6, 7, 8, 9, DateTimeKind.Utc);

  static UserInfoDataBase InfoRich() {
    var u = new UserInfoDataBase();
    u.firstStartTime = T0;
    u.cloudLoadCoolTime = T0.AddMinutes(30).AddTicks(7);
    u.hideWeapon = true; u.tutorialClear = true; u.languageSelectClear = true; u.agreeClear = true;
    u.language = 10;
    u._tutorialNumbers.Add(1); u._tutorialNumbers.Add(3); u._tutorialNumbers.Add(2); u._tutorialNumbers.RemoveAt(0);
    u.socialLogin = true; u.userID = "g1234567890";
    u.autoAttack = true; u.autoManaPotion = true; u.autoAttackFastDevildom = true;
    u.moneys[MoneyType.Money1] = new BigDouble(9.87654321, 1234567890123L);
    u.moneys[MoneyType.Money2] = new BigDouble(9.99999, 14);
    u.moneys[MoneyType.Money3] = new BigDouble(1.5, -320);
    u.moneys[(MoneyType)106] = new BigDouble(3, 2);
    u.moneys.Remove(MoneyType.Money3);
    u.moneys[MoneyType.Money4] = new BigDouble(-2.5, 0);
    u.exclamationMarks.Add("상점"); u.exclamationMarks.Add("상점"); u.exclamationMarks.Add("Guild");
    u.books[BookType.Enemy] = new List<UserInfoDataBase.BookData> {
      new UserInfoDataBase.BookData { idx = 1, rewared = true }, new UserInfoDataBase.BookData { idx = 2 } };
    u.books[BookType.Resources] = new List<UserInfoDataBase.BookData>();
    u.vip1Level = 3; u.vip1Exp = 45; u.vip2Level = 1; u.vip2Exp = long.MaxValue;
    u.achievements[AchievementType.KillMonsterCount] = new UserInfoDataBase.AchievementData {
      achievementType = AchievementType.KillMonsterCount, point = new BigDouble(1.25, 6), completeCount = new BigDouble(4, 0) };
    u.achievements[AchievementType.PlayTime] = new UserInfoDataBase.AchievementData {
      achievementType = AchievementType.PlayTime, point = new BigDouble(0, 0), completeCount = new BigDouble(0, 0) };
    u.equipedStaffIdx = 12; u.equipSwordType = (UpgradeType)11;
    u.level = 250;
    u.curExp = new BigDouble(7.77, 99);
    u.upgradeLevels[UpgradeType.Magic] = new List<UserInfoDataBase.UpgradeLevelData> {
      new UserInfoDataBase.UpgradeLevelData { idx = 1, level = 40 }, new UserInfoDataBase.UpgradeLevelData { idx = 2, level = 3 } };
    u.upgradeLevels[UpgradeType.Stat] = new List<UserInfoDataBase.UpgradeLevelData>();
    for (int i = 1; i <= 5; i++) u.upgradeLevels[UpgradeType.Stat].Add(new UserInfoDataBase.UpgradeLevelData { idx = i, level = i * 10 });
    u.lastSelectSlotNum = 4;
    u.selectSkillLevels[1] = 40; u.selectSkillLevels[2] = 3;
    u._magicExps[1] = new BigDouble(5, 300); u._magicExps[2] = new BigDouble(1, -5);
    for (int i = 1; i <= 8; i++) u._placedMagics[i] = 9 - i;
    u._equipedPolymorphIdx = 2;
    u._polymorphDatas.Add(new UserInfoDataBase.PolymorphData { idx = 1, isGetted = true });
    u._polymorphDatas.Add(new UserInfoDataBase.PolymorphData { idx = 2, count = 17, isGetted = true });
    u.polymorphGachaUpgradeLevel = 2; u.portalPolymorphLevel = 1; u.missionCompleteCount = 99;
    u.servantUpgradeLevel = 5; u.equipedServantIdx = 3;
    u._allowContentPopups = null;
    u.isBugUser = true;
    u.dailyRewardTime = T0.AddDays(-1);
    u.selectDailyRewardNum = 6;
    return u;
  }

  static UserBattleDataBase BattleRich() {
    var b = new UserBattleDataBase();
    for (int a = 1; a <= 3; a++) {
      var c = new UserBattleDataBase.ClearStageData { areaType = (AreaType)a, battleModeType = (BattleModeType)1,
                                                      stageLevelType = (StageLevelType)2, clearStageNum = a * 7 };
      var boss = new UserBattleDataBase.ClearStageData.BossClearData { areaType = (AreaType)a,
          battleModeType = (BattleModeType)1, stageLevelType = (StageLevelType)2, idx = 1, keyCount = 3,
          keyAddTime = T0.AddHours(a), firstRewarded = 2 };
      c.bossClearDatas.Add(boss);
      b.clearStageData.Add(c);
    }
    b.equipmentDatas.Add(new UserBattleDataBase.EquipmentData { areaType = AreaType.Mine, stageLevelType = StageLevelType.Level3 });
    b.equipmentDatas[0].makedList.Add(3); b.equipmentDatas[0].makedList.Add(1);
    b.equipmentDatas.Add(new UserBattleDataBase.EquipmentData { areaType = AreaType.Snow, stageLevelType = StageLevelType.Level1 });
    b._devildomInvasionStageData = new UserBattleDataBase.DevildomInvasionStageData { keyCount = 6, keyAddTime = T0,
                                                                                       clearStageNum = 340, selectStageNum = 341 };
    b._devildomInvasionStageData.devildomInvasionBossData.Add(
        new UserBattleDataBase.DevildomStageData.DevildomBossData { idx = 1, clearCount = 23 });
    b._portalStageData = new UserBattleDataBase.PortalStageData { clearStageNum = 190, selectStageNum = 191 };
    b._portalBossStageData = new UserBattleDataBase.PortalBossStageData { keyCount = 1, keyAddTime = T0.AddHours(4),
                                                                          firstRewarded = 20, clearStageNum = 20, selectStageNum = 21 };
    b._portalEquipmentsData.Add(new UserBattleDataBase.PortalEquipmentData { setIdx = 1 });
    for (int p = 0; p < 12; p++) b._portalEquipmentsData[0].makedList.Add(p);
    b.plevel = 100;
    b.plevelExp = new BigDouble(1.0000000000000002, 3);
    b.pAutoRetry = true; b.pFastSpeed = true; b.bRushFastSpeed = true;
    b._bossRushStageDataM2 = new UserBattleDataBase.BossRushStageData { clearStageNum = 12, keyCount = 0, keyAddTime = T0.AddHours(8) };
    b._bossRushStageDataM3 = null;
    return b;
  }

  static VersionChecker VersionRich() {
    var v = new VersionChecker();
    foreach (var s in new[] { "1.0.10", "1.0.11", "1.0.14", "1.0.17", "1.0.19" }) v.updateVersions.Add(s);
    v.reseted = true;
    return v;
  }
}
