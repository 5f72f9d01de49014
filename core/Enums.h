/*
 * Defines the rule enumerations as fixed 32-bit integers and pairs each with an EnumTraits
 * specialisation that holds its type name and a value-to-name table. The templates in
 * core/EnumTraits.h do their work by walking that table: EnumName and TryParseEnum translate
 * between value and text, IsDefined checks a raw integer, and EnumValues lists the values sorted
 * by number. The compiler does not compare an enumeration with its table, so an enumerator added
 * to one must be added to the other by hand. The numbers have gaps in several types, so a range
 * check cannot replace IsDefined.
 */
#pragma once
// Every id of the game's rules. Values are stored in saves and used as keys; value names
// double as localization keys, icon names and resource folders, so neither may change.
// Generated once from the rules tables; edit by hand, keeping values fixed.
#include <cstdint>

#include "core/EnumTraits.h"

namespace bw {

// The numbers come in separate blocks: 0 to 18, 101 to 604 by area, 1001 to 1401, 2001 to 2004 and
// 10001 to 10005. The gaps are not valid values: IsDefined<StatType>(19) is false and EnumName
// gives "19" for it. A new entry needs an unused number, since two enumerators with one number
// would be the same value and EnumName would return whichever name is listed first.
enum class StatType : int32_t {
  MagicPower = 0,
  Mana = 1,
  CriticalChance = 2,
  CriticalPower = 3,
  ManaRegen = 4,
  ExpBonus = 5,
  Money1Bonus = 6,
  Money2Bonus = 7,
  Money3Bonus = 8,
  SuperCriChance = 9,
  SuperCriPower = 10,
  ManaPotion = 11,
  MagicExpBonus = 12,
  DimensionPower = 13,
  Money4Bonus = 14,
  ServantMana = 15,
  PortalResBonus = 16,
  PortalMoney2Bonus = 17,
  PortalMoney3Bonus = 18,
  // The digits in the name match the end of the number, including the two-digit ones:
  // MagicPowerPer12 is 1000 + 12 = 1012.
  MagicPowerPer1 = 1001,
  MagicPowerPer2 = 1002,
  MagicPowerPer3 = 1003,
  MagicPowerPer4 = 1004,
  MagicPowerPer5 = 1005,
  MagicPowerPer6 = 1006,
  MagicPowerPer7 = 1007,
  MagicPowerPer8 = 1008,
  MagicPowerPer9 = 1009,
  MagicPowerPer10 = 1010,
  MagicPowerPer11 = 1011,
  MagicPowerPer12 = 1012,
  ManaPer1 = 1101,
  ManaPer2 = 1102,
  ManaPer3 = 1103,
  CriPowerPer1 = 1201,
  SuperCriPowerPer1 = 1301,
  DimensionPowerPer1 = 1401,
  MagicCostDiscount = 2001,
  WeaponCostDiscount = 2002,
  MagicExpDiscount = 2003,
  PortalWeaponCostDiscount = 2004,
  // The highest numbers of the type, so EnumValues puts these five last even though the area
  // entries are declared after them.
  TotalMagicPower = 10001,
  TotalMana = 10002,
  TotalCriPower = 10003,
  TotalSuperCriPower = 10004,
  TotalDimensionPower = 10005,
  // The area entries are numbered 100 times the AreaType value plus 1 to 4 in a fixed order:
  // discount, bonus, boss key, M3 bonus. Snow is 6, so SnowBossKey is 6 * 100 + 3 = 603. Although
  // declared last, they sort between 18 and 1001 in EnumValues.
  ForestResDiscount = 101,
  ForestResBonus = 102,
  ForestBossKey = 103,
  ForestM3Bonus = 104,
  MineResDiscount = 201,
  MineResBonus = 202,
  MineBossKey = 203,
  MineM3Bonus = 204,
  DesertResDiscount = 301,
  DesertResBonus = 302,
  DesertBossKey = 303,
  DesertM3Bonus = 304,
  RuinsResDiscount = 401,
  RuinsResBonus = 402,
  RuinsBossKey = 403,
  RuinsM3Bonus = 404,
  SwampResDiscount = 501,
  SwampResBonus = 502,
  SwampBossKey = 503,
  SwampM3Bonus = 504,
  SnowResDiscount = 601,
  SnowResBonus = 602,
  SnowBossKey = 603,
  SnowM3Bonus = 604,
};
// The primary EnumTraits template is only declared, so the helpers do not compile for an
// enumeration without a specialisation like this one. It has to be visible before the helpers are
// first used with the type.
template <>
struct EnumTraits<StatType> {
  // Used in the message of EnumParseError, for example "'Foo' is not a StatType value".
  static constexpr std::string_view TypeName = "StatType";
  // An enumerator left out here would still compile, but EnumName would give its number, IsDefined
  // would deny it, EnumValues would skip it and ParseEnum would throw on its name. Names are
  // matched exactly, so "magicpower" does not find MagicPower.
  static constexpr EnumEntry<StatType> Declared[] = {
      {StatType::MagicPower, "MagicPower"},
      {StatType::Mana, "Mana"},
      {StatType::CriticalChance, "CriticalChance"},
      {StatType::CriticalPower, "CriticalPower"},
      {StatType::ManaRegen, "ManaRegen"},
      {StatType::ExpBonus, "ExpBonus"},
      {StatType::Money1Bonus, "Money1Bonus"},
      {StatType::Money2Bonus, "Money2Bonus"},
      {StatType::Money3Bonus, "Money3Bonus"},
      {StatType::SuperCriChance, "SuperCriChance"},
      {StatType::SuperCriPower, "SuperCriPower"},
      {StatType::ManaPotion, "ManaPotion"},
      {StatType::MagicExpBonus, "MagicExpBonus"},
      {StatType::DimensionPower, "DimensionPower"},
      {StatType::Money4Bonus, "Money4Bonus"},
      {StatType::ServantMana, "ServantMana"},
      {StatType::PortalResBonus, "PortalResBonus"},
      {StatType::PortalMoney2Bonus, "PortalMoney2Bonus"},
      {StatType::PortalMoney3Bonus, "PortalMoney3Bonus"},
      {StatType::MagicPowerPer1, "MagicPowerPer1"},
      {StatType::MagicPowerPer2, "MagicPowerPer2"},
      {StatType::MagicPowerPer3, "MagicPowerPer3"},
      {StatType::MagicPowerPer4, "MagicPowerPer4"},
      {StatType::MagicPowerPer5, "MagicPowerPer5"},
      {StatType::MagicPowerPer6, "MagicPowerPer6"},
      {StatType::MagicPowerPer7, "MagicPowerPer7"},
      {StatType::MagicPowerPer8, "MagicPowerPer8"},
      {StatType::MagicPowerPer9, "MagicPowerPer9"},
      {StatType::MagicPowerPer10, "MagicPowerPer10"},
      {StatType::MagicPowerPer11, "MagicPowerPer11"},
      {StatType::MagicPowerPer12, "MagicPowerPer12"},
      {StatType::ManaPer1, "ManaPer1"},
      {StatType::ManaPer2, "ManaPer2"},
      {StatType::ManaPer3, "ManaPer3"},
      {StatType::CriPowerPer1, "CriPowerPer1"},
      {StatType::SuperCriPowerPer1, "SuperCriPowerPer1"},
      {StatType::DimensionPowerPer1, "DimensionPowerPer1"},
      {StatType::MagicCostDiscount, "MagicCostDiscount"},
      {StatType::WeaponCostDiscount, "WeaponCostDiscount"},
      {StatType::MagicExpDiscount, "MagicExpDiscount"},
      {StatType::PortalWeaponCostDiscount, "PortalWeaponCostDiscount"},
      {StatType::TotalMagicPower, "TotalMagicPower"},
      {StatType::TotalMana, "TotalMana"},
      {StatType::TotalCriPower, "TotalCriPower"},
      {StatType::TotalSuperCriPower, "TotalSuperCriPower"},
      {StatType::TotalDimensionPower, "TotalDimensionPower"},
      {StatType::ForestResDiscount, "ForestResDiscount"},
      {StatType::ForestResBonus, "ForestResBonus"},
      {StatType::ForestBossKey, "ForestBossKey"},
      {StatType::ForestM3Bonus, "ForestM3Bonus"},
      {StatType::MineResDiscount, "MineResDiscount"},
      {StatType::MineResBonus, "MineResBonus"},
      {StatType::MineBossKey, "MineBossKey"},
      {StatType::MineM3Bonus, "MineM3Bonus"},
      {StatType::DesertResDiscount, "DesertResDiscount"},
      {StatType::DesertResBonus, "DesertResBonus"},
      {StatType::DesertBossKey, "DesertBossKey"},
      {StatType::DesertM3Bonus, "DesertM3Bonus"},
      {StatType::RuinsResDiscount, "RuinsResDiscount"},
      {StatType::RuinsResBonus, "RuinsResBonus"},
      {StatType::RuinsBossKey, "RuinsBossKey"},
      {StatType::RuinsM3Bonus, "RuinsM3Bonus"},
      {StatType::SwampResDiscount, "SwampResDiscount"},
      {StatType::SwampResBonus, "SwampResBonus"},
      {StatType::SwampBossKey, "SwampBossKey"},
      {StatType::SwampM3Bonus, "SwampM3Bonus"},
      {StatType::SnowResDiscount, "SnowResDiscount"},
      {StatType::SnowResBonus, "SnowResBonus"},
      {StatType::SnowBossKey, "SnowBossKey"},
      {StatType::SnowM3Bonus, "SnowM3Bonus"},
  };
};

// The first four numbers are one less than the digit in the name: Money1 is 0 and Money4 is 3.
// Converting between digit and value therefore needs that offset here, but not in the area blocks
// below.
enum class MoneyType : int32_t {
  Money1 = 0,
  Money2 = 1,
  Money3 = 2,
  Money4 = 3,
  // Area entries are 100 times the AreaType value plus 1 to 5, so Desert4 is 3 * 100 + 4 = 304.
  // The same integers occur in StatType, where 304 is DesertM3Bonus, so a bare number must be kept
  // together with the enumeration it belongs to.
  Forest1 = 101,
  Forest2 = 102,
  Forest3 = 103,
  Forest4 = 104,
  Forest5 = 105,
  Mine1 = 201,
  Mine2 = 202,
  Mine3 = 203,
  Mine4 = 204,
  Mine5 = 205,
  Desert1 = 301,
  Desert2 = 302,
  Desert3 = 303,
  Desert4 = 304,
  Desert5 = 305,
  Ruins1 = 401,
  Ruins2 = 402,
  Ruins3 = 403,
  Ruins4 = 404,
  Ruins5 = 405,
  Swamp1 = 501,
  Swamp2 = 502,
  Swamp3 = 503,
  Swamp4 = 504,
  Swamp5 = 505,
  Snow1 = 601,
  Snow2 = 602,
  Snow3 = 603,
  Snow4 = 604,
  Snow5 = 605,
};
template <>
struct EnumTraits<MoneyType> {
  static constexpr std::string_view TypeName = "MoneyType";
  // Listed in ascending order of value, so a walk over this table and one over EnumValues give the
  // same sequence, unlike StatType.
  static constexpr EnumEntry<MoneyType> Declared[] = {
      {MoneyType::Money1, "Money1"},   {MoneyType::Money2, "Money2"},
      {MoneyType::Money3, "Money3"},   {MoneyType::Money4, "Money4"},
      {MoneyType::Forest1, "Forest1"}, {MoneyType::Forest2, "Forest2"},
      {MoneyType::Forest3, "Forest3"}, {MoneyType::Forest4, "Forest4"},
      {MoneyType::Forest5, "Forest5"}, {MoneyType::Mine1, "Mine1"},
      {MoneyType::Mine2, "Mine2"},     {MoneyType::Mine3, "Mine3"},
      {MoneyType::Mine4, "Mine4"},     {MoneyType::Mine5, "Mine5"},
      {MoneyType::Desert1, "Desert1"}, {MoneyType::Desert2, "Desert2"},
      {MoneyType::Desert3, "Desert3"}, {MoneyType::Desert4, "Desert4"},
      {MoneyType::Desert5, "Desert5"}, {MoneyType::Ruins1, "Ruins1"},
      {MoneyType::Ruins2, "Ruins2"},   {MoneyType::Ruins3, "Ruins3"},
      {MoneyType::Ruins4, "Ruins4"},   {MoneyType::Ruins5, "Ruins5"},
      {MoneyType::Swamp1, "Swamp1"},   {MoneyType::Swamp2, "Swamp2"},
      {MoneyType::Swamp3, "Swamp3"},   {MoneyType::Swamp4, "Swamp4"},
      {MoneyType::Swamp5, "Swamp5"},   {MoneyType::Snow1, "Snow1"},
      {MoneyType::Snow2, "Snow2"},     {MoneyType::Snow3, "Snow3"},
      {MoneyType::Snow4, "Snow4"},     {MoneyType::Snow5, "Snow5"},
  };
};

enum class UpgradeType : int32_t {
  Stat = 0,
  Magic = 1,
  Staff = 2,
  Sword = 3,
  Artifact = 4,
  Fellow = 5,
  Animal = 6,
  Equipment = 7,
  Polymorph = 8,
  Servant = 9,
  // There is no single offset from the plain kinds to the Portal ones: Staff 2 to PortalStaff 10
  // is 8 apart, but Polymorph 8 to PortalPolymorph 13 is only 5. Map between them by name or by
  // case, not by arithmetic.
  PortalStaff = 10,
  PortalSword = 11,
  PortalArtifact = 12,
  PortalPolymorph = 13,
  PortalRes = 14,
};
template <>
struct EnumTraits<UpgradeType> {
  static constexpr std::string_view TypeName = "UpgradeType";
  static constexpr EnumEntry<UpgradeType> Declared[] = {
      {UpgradeType::Stat, "Stat"},
      {UpgradeType::Magic, "Magic"},
      {UpgradeType::Staff, "Staff"},
      {UpgradeType::Sword, "Sword"},
      {UpgradeType::Artifact, "Artifact"},
      {UpgradeType::Fellow, "Fellow"},
      {UpgradeType::Animal, "Animal"},
      {UpgradeType::Equipment, "Equipment"},
      {UpgradeType::Polymorph, "Polymorph"},
      {UpgradeType::Servant, "Servant"},
      {UpgradeType::PortalStaff, "PortalStaff"},
      {UpgradeType::PortalSword, "PortalSword"},
      {UpgradeType::PortalArtifact, "PortalArtifact"},
      {UpgradeType::PortalPolymorph, "PortalPolymorph"},
      {UpgradeType::PortalRes, "PortalRes"},
  };
};

// These numbers are the hundreds digit of the area entries in StatType and MoneyType, so changing
// one breaks that match. They start at 1: a zero-initialised AreaType is not a defined value, and
// the block below 100 belongs to no area.
enum class AreaType : int32_t {
  Forest = 1,
  Mine = 2,
  Desert = 3,
  Ruins = 4,
  Swamp = 5,
  Snow = 6,
};
template <>
struct EnumTraits<AreaType> {
  static constexpr std::string_view TypeName = "AreaType";
  static constexpr EnumEntry<AreaType> Declared[] = {
      {AreaType::Forest, "Forest"}, {AreaType::Mine, "Mine"},   {AreaType::Desert, "Desert"},
      {AreaType::Ruins, "Ruins"},   {AreaType::Swamp, "Swamp"}, {AreaType::Snow, "Snow"},
  };
};

// Starts at 1 so that the number equals the digit in the name; 0 is undefined and EnumName would
// return "0" for it.
enum class StageLevelType : int32_t {
  Level1 = 1,
  Level2 = 2,
  Level3 = 3,
};
template <>
struct EnumTraits<StageLevelType> {
  static constexpr std::string_view TypeName = "StageLevelType";
  static constexpr EnumEntry<StageLevelType> Declared[] = {
      {StageLevelType::Level1, "Level1"},
      {StageLevelType::Level2, "Level2"},
      {StageLevelType::Level3, "Level3"},
  };
};

// Numbered from 0 without gaps, so a zero-initialised value is Adventure rather than an undefined
// one.
enum class BattleSystemType : int32_t {
  Adventure = 0,
  DevildomInvasion = 1,
  DevildomCave = 2,
  DevildomHell = 3,
  Portal = 4,
  BossRush = 5,
};
template <>
struct EnumTraits<BattleSystemType> {
  static constexpr std::string_view TypeName = "BattleSystemType";
  static constexpr EnumEntry<BattleSystemType> Declared[] = {
      {BattleSystemType::Adventure, "Adventure"},
      {BattleSystemType::DevildomInvasion, "DevildomInvasion"},
      {BattleSystemType::DevildomCave, "DevildomCave"},
      {BattleSystemType::DevildomHell, "DevildomHell"},
      {BattleSystemType::Portal, "Portal"},
      {BattleSystemType::BossRush, "BossRush"},
  };
};

// Comparisons with < or > follow these numbers, which puts Pause between Wait and Play; a
// zero-initialised state is Wait.
enum class BattleStateType : int32_t {
  Wait = 0,
  Pause = 1,
  Play = 2,
  End = 3,
};
template <>
struct EnumTraits<BattleStateType> {
  static constexpr std::string_view TypeName = "BattleStateType";
  static constexpr EnumEntry<BattleStateType> Declared[] = {
      {BattleStateType::Wait, "Wait"},
      {BattleStateType::Pause, "Pause"},
      {BattleStateType::Play, "Play"},
      {BattleStateType::End, "End"},
  };
};

// Shares its names and numbers with MonsterGradeType. The compiler keeps the two types apart, but
// after ToInt or EnumName both give 1 or "Boss" and can no longer be told apart.
enum class BattleModeType : int32_t {
  Normal = 0,
  Boss = 1,
};
template <>
struct EnumTraits<BattleModeType> {
  static constexpr std::string_view TypeName = "BattleModeType";
  static constexpr EnumEntry<BattleModeType> Declared[] = {
      {BattleModeType::Normal, "Normal"},
      {BattleModeType::Boss, "Boss"},
  };
};

// The names also occur in MoneyType with other numbers: Money2 is 0 here and 1 there, Money3 is 1
// here and 2 there. Casting the integer across would select the wrong money, while going through
// the name gives the matching one.
enum class BossRushType : int32_t {
  Money2 = 0,
  Money3 = 1,
};
template <>
struct EnumTraits<BossRushType> {
  static constexpr std::string_view TypeName = "BossRushType";
  static constexpr EnumEntry<BossRushType> Declared[] = {
      {BossRushType::Money2, "Money2"},
      {BossRushType::Money3, "Money3"},
  };
};

enum class MonsterGradeType : int32_t {
  Normal = 0,
  Boss = 1,
};
template <>
struct EnumTraits<MonsterGradeType> {
  static constexpr std::string_view TypeName = "MonsterGradeType";
  static constexpr EnumEntry<MonsterGradeType> Declared[] = {
      {MonsterGradeType::Normal, "Normal"},
      {MonsterGradeType::Boss, "Boss"},
  };
};

enum class BookType : int32_t {
  Enemy = 0,
  Resources = 1,
};
template <>
struct EnumTraits<BookType> {
  static constexpr std::string_view TypeName = "BookType";
  static constexpr EnumEntry<BookType> Declared[] = {
      {BookType::Enemy, "Enemy"},
      {BookType::Resources, "Resources"},
  };
};

// Runs from 0 to 9 without gaps, so the number can serve directly as an index into a ten-element
// array. An added part would need such arrays to grow.
enum class EquipmentPartType : int32_t {
  Helmet = 0,
  Torso = 1,
  Cape = 2,
  Leg = 3,
  Feet = 4,
  Gauntlet = 5,
  Shield = 6,
  Necklace = 7,
  Ring = 8,
  Weapon = 9,
};
template <>
struct EnumTraits<EquipmentPartType> {
  static constexpr std::string_view TypeName = "EquipmentPartType";
  static constexpr EnumEntry<EquipmentPartType> Declared[] = {
      {EquipmentPartType::Helmet, "Helmet"}, {EquipmentPartType::Torso, "Torso"},
      {EquipmentPartType::Cape, "Cape"},     {EquipmentPartType::Leg, "Leg"},
      {EquipmentPartType::Feet, "Feet"},     {EquipmentPartType::Gauntlet, "Gauntlet"},
      {EquipmentPartType::Shield, "Shield"}, {EquipmentPartType::Necklace, "Necklace"},
      {EquipmentPartType::Ring, "Ring"},     {EquipmentPartType::Weapon, "Weapon"},
  };
};

// Starts at 1, so 0 is not an achievement; an array indexed by the raw number needs seven elements
// or a subtraction of 1.
enum class AchievementType : int32_t {
  PlayTime = 1,
  KillMonsterCount = 2,
  KillBossCount = 3,
  UsedMagicCount = 4,
  EquipmentUpgradeCount = 5,
  EquipmentSetCompleteCount = 6,
};
template <>
struct EnumTraits<AchievementType> {
  static constexpr std::string_view TypeName = "AchievementType";
  // ParseEnum<AchievementType>("KillBossCount") walks this table to the third entry and returns
  // the value 3.
  static constexpr EnumEntry<AchievementType> Declared[] = {
      {AchievementType::PlayTime, "PlayTime"},
      {AchievementType::KillMonsterCount, "KillMonsterCount"},
      {AchievementType::KillBossCount, "KillBossCount"},
      {AchievementType::UsedMagicCount, "UsedMagicCount"},
      {AchievementType::EquipmentUpgradeCount, "EquipmentUpgradeCount"},
      {AchievementType::EquipmentSetCompleteCount, "EquipmentSetCompleteCount"},
  };
};

}  // namespace bw
