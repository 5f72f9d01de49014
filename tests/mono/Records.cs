// The three saved records with the fields (names, types, order) of the game's records.
using System;
using System.Collections.Generic;
using Farcount;

[Serializable]
public abstract class UserDataBase { }

[Serializable]
public abstract class UserDataBase<T> : UserDataBase where T : UserDataBase<T> { }

[Serializable]
public class UserInfoDataBase : UserDataBase<UserInfoDataBase> {
  public DateTime firstStartTime;
  public DateTime cloudLoadCoolTime;
  public bool soundBgmOn = true;
  public bool soundEffectOn = true;
  public bool showDamageText = true;
  public bool hideWeapon;
  public bool tutorialClear;
  public bool languageSelectClear;
  public bool agreeClear;
  public bool reviewClear;
  public int language = 23;
  public List<int> _tutorialNumbers = new List<int>();
  public bool socialLogin;
  public string userID = "";
  public bool autoAttack;
  public bool autoRetry;
  public bool autoAreaLimit;
  public bool autoLevelLimit;
  public bool autoManaPotion;
  public bool autoAttackFast;
  public bool autoManaPotionDevildom;
  public bool autoAttackFastDevildom;
  public Dictionary<MoneyType, BigDouble> moneys = new Dictionary<MoneyType, BigDouble>();
  public List<string> exclamationMarks = new List<string>();
  public Dictionary<BookType, List<BookData>> books = new Dictionary<BookType, List<BookData>>();
  public long vip1Level;
  public long vip1Exp;
  public long vip2Level;
  public long vip2Exp;
  public Dictionary<AchievementType, AchievementData> achievements = new Dictionary<AchievementType, AchievementData>();
  public int equipedStaffIdx = 1;
  public int equipedSwordIdx = 1;
  public UpgradeType equipStaffType = UpgradeType.Staff;
  public UpgradeType equipSwordType = UpgradeType.Sword;
  public long level = 1;
  public BigDouble curExp;
  public Dictionary<UpgradeType, List<UpgradeLevelData>> upgradeLevels = new Dictionary<UpgradeType, List<UpgradeLevelData>>();
  public int lastSelectSlotNum = 1;
  public Dictionary<int, long> selectSkillLevels = new Dictionary<int, long>();
  public Dictionary<int, BigDouble> _magicExps = new Dictionary<int, BigDouble>();
  public Dictionary<int, int> _placedMagics = new Dictionary<int, int>();
  public int _equipedPolymorphIdx = 1;
  public UpgradeType equipedPolymorphType = UpgradeType.Polymorph;
  public List<PolymorphData> _polymorphDatas = new List<PolymorphData>();
  public int polymorphGachaUpgradeLevel;
  public int portalPolymorphLevel;
  public int missionCompleteCount;
  public int servantUpgradeLevel;
  public int equipedServantIdx;
  public List<string> _allowContentPopups = new List<string>();
  public bool isBugUser;
  public bool isHackUser;
  public DateTime dailyRewardTime = DateTime.MinValue;
  public int selectDailyRewardNum;

  [Serializable] public class UpgradeLevelData { public int idx; public long level; }
  [Serializable] public class AchievementData { public AchievementType achievementType; public BigDouble point; public BigDouble completeCount; }
  [Serializable] public class PolymorphData { public int idx; public long count; public bool isGetted; }
  [Serializable] public class BookData { public int idx; public bool rewared; }
}

[Serializable]
public class UserBattleDataBase : UserDataBase<UserBattleDataBase> {
  public List<ClearStageData> clearStageData = new List<ClearStageData>();
  public List<EquipmentData> equipmentDatas = new List<EquipmentData>();
  public DevildomInvasionStageData _devildomInvasionStageData;
  public PortalStageData _portalStageData = new PortalStageData();
  public PortalBossStageData _portalBossStageData = new PortalBossStageData();
  public List<PortalEquipmentData> _portalEquipmentsData = new List<PortalEquipmentData>();
  public long plevel = 1;
  public BigDouble plevelExp;
  public bool pAutoRetry;
  public bool pLimitStage;
  public bool pAutoPotion;
  public bool pFastSpeed;
  public bool bRushAutoPotion;
  public bool bRushFastSpeed;
  public BossRushStageData _bossRushStageDataM2 = new BossRushStageData();
  public BossRushStageData _bossRushStageDataM3 = new BossRushStageData();

  [Serializable]
  public class ClearStageData {
    public BattleModeType battleModeType;
    public AreaType areaType;
    public StageLevelType stageLevelType;
    public long clearStageNum;
    public List<BossClearData> bossClearDatas = new List<BossClearData>();
    [Serializable]
    public class BossClearData {
      public AreaType areaType;
      public BattleModeType battleModeType;
      public StageLevelType stageLevelType;
      public long idx;
      public int keyCount = 2;
      public DateTime keyAddTime;
      public int firstRewarded;
    }
  }
  [Serializable]
  public class EquipmentData {
    public AreaType areaType;
    public StageLevelType stageLevelType;
    public List<int> makedList = new List<int>();
  }
  [Serializable]
  public class DevildomStageData {
    public long clearStageNum;
    public long selectStageNum = 1;
    public List<DevildomBossData> devildomInvasionBossData = new List<DevildomBossData>();
    [Serializable] public class DevildomBossData { public long idx; public long clearCount; }
  }
  [Serializable]
  public class DevildomInvasionStageData : DevildomStageData {
    public int keyCount = 4;
    public DateTime keyAddTime;
  }
  [Serializable]
  public class PortalStageData {
    public long clearStageNum;
    public long selectStageNum = 1;
  }
  [Serializable]
  public class PortalBossStageData : PortalStageData {
    public int keyCount = 4;
    public DateTime keyAddTime;
    public int firstRewarded;
  }
  [Serializable]
  public class PortalEquipmentData {
    public int setIdx;
    public List<int> makedList = new List<int>();
  }
  [Serializable]
  public class BossRushStageData {
    public long clearStageNum;
    public int keyCount = 2;
    public DateTime keyAddTime;
  }
}

[Serializable]
public class VersionChecker : UserDataBase<VersionChecker> {
  public List<string> updateVersions = new List<string>();
  public bool reseted;
}
