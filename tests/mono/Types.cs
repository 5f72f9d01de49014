// Value types and enumerations shared by the sample and the saved records.
using System;

namespace Farcount {
[Serializable]
public struct BigDouble {
  public double mantissa;
  public long exponent;
  public BigDouble(double m, long e) { mantissa = m; exponent = e; }
}
}

public enum MoneyType { Money1 = 0, Money2 = 1, Money3 = 2, Money4 = 3, Forest1 = 101 }
public enum BookType { Enemy = 0, Resources = 1 }
public enum AchievementType { PlayTime = 1, KillMonsterCount = 2, KillBossCount = 3 }
public enum UpgradeType { Stat = 0, Magic = 1, Staff = 2, Sword = 3, Artifact = 4, Polymorph = 8 }
public enum AreaType { Forest = 1, Mine = 2, Desert = 3, Ruins = 4, Swamp = 5, Snow = 6 }
public enum BattleModeType { }
public enum StageLevelType { Level1 = 1, Level2 = 2, Level3 = 3 }
