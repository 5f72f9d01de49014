/*
 * Describes, for each saved class, the stored class name and the ordered list of stored member
 * names, each tied to the C++ field that holds its value. Every Get builds its descriptor on the
 * first call and returns the same object afterwards. Nested records have descriptors of their own,
 * and the two large records reach them through their list and sub-record fields. The strings and
 * their order are the stored layout, while the member pointers only say where a value lives in
 * memory.
 */
#include "save/RecordSchemas.h"

namespace bw::nrbf {

// Building inside the function instead of at namespace scope means a caller in another source file
// gets a finished descriptor even during static initialisation.
const ClassDesc<UserInfoDataBase::UpgradeLevelData>&
Schema<UserInfoDataBase::UpgradeLevelData>::Get() {
  using T = UserInfoDataBase::UpgradeLevelData;
  // The '+' joins a nested class to its outer class where C++ writes '::', as .NET does in type
  // names. Plain auto makes desc an object of its own, so it does not depend on the temporary that
  // the chain starts from.
  static const auto desc = ClassDesc<T>("UserInfoDataBase+UpgradeLevelData")
                               .Member("idx", &T::idx)
                               .Member("level", &T::level);
  // The reference stays valid until static objects are destroyed at program exit, so callers may
  // keep it.
  return desc;
}

const ClassDesc<UserInfoDataBase::AchievementData>&
Schema<UserInfoDataBase::AchievementData>::Get() {
  using T = UserInfoDataBase::AchievementData;
  // The type names in these strings are independent of the C++ alias T: renaming the C++ class
  // leaves the stored name alone, and editing the string changes the format.
  static const auto desc = ClassDesc<T>("UserInfoDataBase+AchievementData")
                               .Member("achievementType", &T::achievementType)
                               .Member("point", &T::point)
                               .Member("completeCount", &T::completeCount);
  return desc;
}

const ClassDesc<UserInfoDataBase::PolymorphData>& Schema<UserInfoDataBase::PolymorphData>::Get() {
  using T = UserInfoDataBase::PolymorphData;
  // "isGetted" is the stored spelling. Correcting it in the string would give the member a
  // different name from the one in existing saves.
  static const auto desc = ClassDesc<T>("UserInfoDataBase+PolymorphData")
                               .Member("idx", &T::idx)
                               .Member("count", &T::count)
                               .Member("isGetted", &T::isGetted);
  return desc;
}

const ClassDesc<UserInfoDataBase::BookData>& Schema<UserInfoDataBase::BookData>::Get() {
  using T = UserInfoDataBase::BookData;
  // "rewared" is likewise part of the format as spelled, so only the C++ field could be renamed
  // freely.
  static const auto desc = ClassDesc<T>("UserInfoDataBase+BookData")
                               .Member("idx", &T::idx)
                               .Member("rewared", &T::rewared);
  return desc;
}

// The top-level record mixes plain values with collections of the nested records above. Adding a
// field to the C++ class does not store it; it also needs a Member line here, and the place of
// that line decides its position in the stream.
const ClassDesc<UserInfoDataBase>& Schema<UserInfoDataBase>::Get() {
  using T = UserInfoDataBase;
  // The stored names follow no single pattern, so copy them exactly. Some begin with an
  // underscore, such as "_magicExps", while neighbours such as "selectSkillLevels" do not. The
  // staff and sword pairs use "equipedStaffIdx" but "equipStaffType", whereas the polymorph pair
  // keeps "equiped" in both names. A name formed by analogy would therefore be a different member.
  static const auto desc = ClassDesc<T>("UserInfoDataBase")
                               .Member("firstStartTime", &T::firstStartTime)
                               .Member("cloudLoadCoolTime", &T::cloudLoadCoolTime)
                               .Member("soundBgmOn", &T::soundBgmOn)
                               .Member("soundEffectOn", &T::soundEffectOn)
                               .Member("showDamageText", &T::showDamageText)
                               .Member("hideWeapon", &T::hideWeapon)
                               .Member("tutorialClear", &T::tutorialClear)
                               .Member("languageSelectClear", &T::languageSelectClear)
                               .Member("agreeClear", &T::agreeClear)
                               .Member("reviewClear", &T::reviewClear)
                               .Member("language", &T::language)
                               .Member("_tutorialNumbers", &T::_tutorialNumbers)
                               .Member("socialLogin", &T::socialLogin)
                               .Member("userID", &T::userID)
                               .Member("autoAttack", &T::autoAttack)
                               .Member("autoRetry", &T::autoRetry)
                               .Member("autoAreaLimit", &T::autoAreaLimit)
                               .Member("autoLevelLimit", &T::autoLevelLimit)
                               .Member("autoManaPotion", &T::autoManaPotion)
                               .Member("autoAttackFast", &T::autoAttackFast)
                               .Member("autoManaPotionDevildom", &T::autoManaPotionDevildom)
                               .Member("autoAttackFastDevildom", &T::autoAttackFastDevildom)
                               .Member("moneys", &T::moneys)
                               .Member("exclamationMarks", &T::exclamationMarks)
                               .Member("books", &T::books)
                               .Member("vip1Level", &T::vip1Level)
                               .Member("vip1Exp", &T::vip1Exp)
                               .Member("vip2Level", &T::vip2Level)
                               .Member("vip2Exp", &T::vip2Exp)
                               .Member("achievements", &T::achievements)
                               .Member("equipedStaffIdx", &T::equipedStaffIdx)
                               .Member("equipedSwordIdx", &T::equipedSwordIdx)
                               .Member("equipStaffType", &T::equipStaffType)
                               .Member("equipSwordType", &T::equipSwordType)
                               .Member("level", &T::level)
                               .Member("curExp", &T::curExp)
                               .Member("upgradeLevels", &T::upgradeLevels)
                               .Member("lastSelectSlotNum", &T::lastSelectSlotNum)
                               .Member("selectSkillLevels", &T::selectSkillLevels)
                               .Member("_magicExps", &T::_magicExps)
                               .Member("_placedMagics", &T::_placedMagics)
                               .Member("_equipedPolymorphIdx", &T::_equipedPolymorphIdx)
                               .Member("equipedPolymorphType", &T::equipedPolymorphType)
                               .Member("_polymorphDatas", &T::_polymorphDatas)
                               .Member("polymorphGachaUpgradeLevel", &T::polymorphGachaUpgradeLevel)
                               .Member("portalPolymorphLevel", &T::portalPolymorphLevel)
                               .Member("missionCompleteCount", &T::missionCompleteCount)
                               .Member("servantUpgradeLevel", &T::servantUpgradeLevel)
                               .Member("equipedServantIdx", &T::equipedServantIdx)
                               .Member("_allowContentPopups", &T::_allowContentPopups)
                               .Member("isBugUser", &T::isBugUser)
                               .Member("isHackUser", &T::isHackUser)
                               .Member("dailyRewardTime", &T::dailyRewardTime)
                               .Member("selectDailyRewardNum", &T::selectDailyRewardNum);
  return desc;
}

using Battle = UserBattleDataBase;

// These entries sit inside a ClearStageData and repeat its area, battle mode and stage level,
// which GetBossClearData copies from the parent when it adds an entry.
const ClassDesc<Battle::ClearStageData::BossClearData>&
Schema<Battle::ClearStageData::BossClearData>::Get() {
  using T = Battle::ClearStageData::BossClearData;
  // Two levels of nesting give two '+' signs. The area comes before the battle mode here, the
  // reverse of the order in ClearStageData below, so the lists cannot be copied from one another.
  static const auto desc = ClassDesc<T>("UserBattleDataBase+ClearStageData+BossClearData")
                               .Member("areaType", &T::areaType)
                               .Member("battleModeType", &T::battleModeType)
                               .Member("stageLevelType", &T::stageLevelType)
                               .Member("idx", &T::idx)
                               .Member("keyCount", &T::keyCount)
                               .Member("keyAddTime", &T::keyAddTime)
                               .Member("firstRewarded", &T::firstRewarded);
  return desc;
}

const ClassDesc<Battle::ClearStageData>& Schema<Battle::ClearStageData>::Get() {
  using T = Battle::ClearStageData;
  // The first three members together form the key that GetClearStageData searches by. The boss
  // list comes last and its elements use the BossClearData layout above.
  static const auto desc = ClassDesc<T>("UserBattleDataBase+ClearStageData")
                               .Member("battleModeType", &T::battleModeType)
                               .Member("areaType", &T::areaType)
                               .Member("stageLevelType", &T::stageLevelType)
                               .Member("clearStageNum", &T::clearStageNum)
                               .Member("bossClearDatas", &T::bossClearDatas);
  return desc;
}

const ClassDesc<Battle::EquipmentData>& Schema<Battle::EquipmentData>::Get() {
  using T = Battle::EquipmentData;
  // Area and stage level identify an entry in GetEquipmentData; there is no battle mode in this
  // key, unlike in ClearStageData.
  static const auto desc = ClassDesc<T>("UserBattleDataBase+EquipmentData")
                               .Member("areaType", &T::areaType)
                               .Member("stageLevelType", &T::stageLevelType)
                               .Member("makedList", &T::makedList);
  return desc;
}

const ClassDesc<Battle::DevildomStageData::DevildomBossData>&
Schema<Battle::DevildomStageData::DevildomBossData>::Get() {
  using T = Battle::DevildomStageData::DevildomBossData;
  // The pair is stored in the same order in which GetBossData fills a new entry: the index, then a
  // count that starts at 0.
  static const auto desc = ClassDesc<T>("UserBattleDataBase+DevildomStageData+DevildomBossData")
                               .Member("idx", &T::idx)
                               .Member("clearCount", &T::clearCount);
  return desc;
}

const ClassDesc<Battle::DevildomStageData>& Schema<Battle::DevildomStageData>::Get() {
  using T = Battle::DevildomStageData;
  // The boss list is named "devildomInvasionBossData" even in this base record, and the derived
  // record below stores it under the same name.
  static const auto desc = ClassDesc<T>("UserBattleDataBase+DevildomStageData")
                               .Member("clearStageNum", &T::clearStageNum)
                               .Member("selectStageNum", &T::selectStageNum)
                               .Member("devildomInvasionBossData", &T::devildomInvasionBossData);
  return desc;
}

// Derived records: own fields first, then the inherited ones.
const ClassDesc<Battle::DevildomInvasionStageData>&
Schema<Battle::DevildomInvasionStageData>::Get() {
  using T = Battle::DevildomInvasionStageData;
  // The list is flat and does not refer to the DevildomStageData descriptor. A field added to that
  // base must be added here as well, after keyCount and keyAddTime, or it will be missing from
  // this record's layout.
  static const auto desc = ClassDesc<T>("UserBattleDataBase+DevildomInvasionStageData")
                               .Member("keyCount", &T::keyCount)
                               .Member("keyAddTime", &T::keyAddTime)
                               .Member("clearStageNum", &T::clearStageNum)
                               .Member("selectStageNum", &T::selectStageNum)
                               .Member("devildomInvasionBossData", &T::devildomInvasionBossData);
  return desc;
}

const ClassDesc<Battle::PortalStageData>& Schema<Battle::PortalStageData>::Get() {
  using T = Battle::PortalStageData;
  // These two members appear again at the end of the PortalBossStageData layout, so a change to
  // them concerns both descriptors.
  static const auto desc = ClassDesc<T>("UserBattleDataBase+PortalStageData")
                               .Member("clearStageNum", &T::clearStageNum)
                               .Member("selectStageNum", &T::selectStageNum);
  return desc;
}

const ClassDesc<Battle::PortalBossStageData>& Schema<Battle::PortalBossStageData>::Get() {
  using T = Battle::PortalBossStageData;
  // Three own members come first, then clearStageNum and selectStageNum in the order
  // PortalStageData uses. Moving the shared pair to the front would change the stored member
  // order.
  static const auto desc = ClassDesc<T>("UserBattleDataBase+PortalBossStageData")
                               .Member("keyCount", &T::keyCount)
                               .Member("keyAddTime", &T::keyAddTime)
                               .Member("firstRewarded", &T::firstRewarded)
                               .Member("clearStageNum", &T::clearStageNum)
                               .Member("selectStageNum", &T::selectStageNum);
  return desc;
}

const ClassDesc<Battle::PortalEquipmentData>& Schema<Battle::PortalEquipmentData>::Get() {
  using T = Battle::PortalEquipmentData;
  // Entries are identified by setIdx alone, which is what GetPortalEquipmentData compares, so this
  // class is separate from EquipmentData although both have a makedList.
  static const auto desc = ClassDesc<T>("UserBattleDataBase+PortalEquipmentData")
                               .Member("setIdx", &T::setIdx)
                               .Member("makedList", &T::makedList);
  return desc;
}

const ClassDesc<Battle::BossRushStageData>& Schema<Battle::BossRushStageData>::Get() {
  using T = Battle::BossRushStageData;
  // Here clearStageNum precedes the key fields, the opposite of PortalBossStageData. One
  // descriptor serves both the M2 and M3 fields of the battle record, so a change affects both.
  static const auto desc = ClassDesc<T>("UserBattleDataBase+BossRushStageData")
                               .Member("clearStageNum", &T::clearStageNum)
                               .Member("keyCount", &T::keyCount)
                               .Member("keyAddTime", &T::keyAddTime);
  return desc;
}

const ClassDesc<UserBattleDataBase>& Schema<UserBattleDataBase>::Get() {
  using T = UserBattleDataBase;
  // The underscored entries point at the raw fields, not at the accessors that create a missing
  // part. Describing the field keeps an unset part distinguishable from one holding default
  // values. Note also that "clearStageData" is a list despite its singular name, and that
  // "_portalEquipmentsData" has its 's' in a different place from "equipmentDatas".
  static const auto desc = ClassDesc<T>("UserBattleDataBase")
                               .Member("clearStageData", &T::clearStageData)
                               .Member("equipmentDatas", &T::equipmentDatas)
                               .Member("_devildomInvasionStageData", &T::_devildomInvasionStageData)
                               .Member("_portalStageData", &T::_portalStageData)
                               .Member("_portalBossStageData", &T::_portalBossStageData)
                               .Member("_portalEquipmentsData", &T::_portalEquipmentsData)
                               .Member("plevel", &T::plevel)
                               .Member("plevelExp", &T::plevelExp)
                               .Member("pAutoRetry", &T::pAutoRetry)
                               .Member("pLimitStage", &T::pLimitStage)
                               .Member("pAutoPotion", &T::pAutoPotion)
                               .Member("pFastSpeed", &T::pFastSpeed)
                               .Member("bRushAutoPotion", &T::bRushAutoPotion)
                               .Member("bRushFastSpeed", &T::bRushFastSpeed)
                               .Member("_bossRushStageDataM2", &T::_bossRushStageDataM2)
                               .Member("_bossRushStageDataM3", &T::_bossRushStageDataM3);
  return desc;
}

const ClassDesc<VersionChecker>& Schema<VersionChecker>::Get() {
  using T = VersionChecker;
  // The smallest of the three top-level records goes through the same mechanism as the others.
  // "reseted" is the stored spelling and has to stay as it is.
  static const auto desc = ClassDesc<T>("VersionChecker")
                               .Member("updateVersions", &T::updateVersions)
                               .Member("reseted", &T::reseted);
  return desc;
}

}  // namespace bw::nrbf
