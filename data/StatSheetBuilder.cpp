// GameDataBase::GetAllStats: the hero's stat sheet from everything the player owns.
#include <algorithm>

#include "data/ArtifactFormulas.h"
#include "data/DevildomFormulas.h"
#include "data/GameDataBase.h"
#include "data/MagicFormulas.h"
#include "data/PolymorphFormulas.h"
#include "data/PortalArtifactFormulas.h"
#include "data/PortalCollectionFormulas.h"
#include "data/PortalStageFormulas.h"
#include "data/PortalWeaponFormulas.h"
#include "data/ServantFormulas.h"
#include "data/StageFormulas.h"
#include "data/StatUpgradeFormulas.h"
#include "data/WeaponFormulas.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw {

namespace {

using Farcount::BigDouble;

// Builds one sheet; every addition is entry = entry + value, in the order of the rules.
class SheetBuilder {
 public:
  explicit SheetBuilder(StatSheet& sheet) : sheet_(sheet) {}

  BigDouble& operator[](StatType s) { return sheet_[s]; }
  void Add(StatType s, BigDouble v) {
    BigDouble& entry = sheet_[s];
    entry = entry + v;
  }
  void AddAll(const std::vector<StatData>& stats) {
    for (const auto& s : stats) Add(s.statType, s.point);
  }

  // The first `level` bonuses of a fellow or an animal; a level above the record's bonus
  // count (a save from other data) grants what exists.
  void AddCompanion(const FellowData* data, int64_t level) {
    if (!data || level <= 0) return;
    const auto n = std::min<int64_t>(level, static_cast<int64_t>(data->statDatas.size()));
    for (int64_t i = 0; i < n; ++i) Add(data->statDatas[i].statType, data->statDatas[i].point);
  }

  // Made parts by position (idx - 1), then the set bonus when every part is made. Part numbers
  // the set does not have are skipped.
  template <typename Record>
  void AddEquipment(const EquipmentSetData* set, const Record& record) {
    if (!set) return;
    const auto count = static_cast<int32_t>(set->equipmentDatas.size());
    for (int32_t p : record.makedList) {
      if (p >= 1 && p <= count) AddAll(set->equipmentDatas[p - 1].statDatas);
    }
    if (record.IsComplete(set->equipmentDatas)) AddAll(set->statDatas);
  }

 private:
  StatSheet& sheet_;
};

// f(p) = B(1) + p x 0.01f, the single-precision hundredth widened to a big number.
BigDouble PercentFactor(BigDouble p) { return BigDouble(1) + p * BigDouble(0.01f); }

}  // namespace

StatSheet GameDataBase::GetAllStats() const {
  return GetAllStats(UserInfoDataBase::Inst(), UserBattleDataBase::Inst());
}

StatSheet GameDataBase::GetAllStats(UserInfoDataBase& profile, UserBattleDataBase& battle) const {
  StatSheet sheet;
  for (StatType s : EnumValues<StatType>()) sheet.emplace_hint(sheet.end(), s, BigDouble(0));
  SheetBuilder b(sheet);
  auto level = [&profile](UpgradeType type, int32_t idx) { return profile.GetUpgradeData(type, idx).level; };

  // Hero level and fixed bases.
  const int64_t h = profile.level;
  b[StatType::MagicPower] = StageFormulas::CalculatePlayerLevelMagicPower(h);
  b[StatType::Mana] = StageFormulas::CalculatePlayerLevelMp(h);
  b[StatType::CriticalChance] = StageFormulas::CalculatePlayerLevelCriticalChance(h);
  b[StatType::CriticalPower] = StageFormulas::CalculatePlayerLevelCriticalPower(h);
  b[StatType::ManaRegen] = StageFormulas::CalculatePlayerLevelMpRegen(h);
  b[StatType::ManaPotion] = StageFormulas::GetManaPotionMpRegen();
  b[StatType::MagicExpBonus] = BigDouble(MagicFormulas::GetMagicExpBasePoint());
  b[StatType::SuperCriChance] = StageFormulas::GetBaseSuperCriticalChance();
  b[StatType::SuperCriPower] = StageFormulas::GetBaseSuperCriticalPower();
  b[StatType::ServantMana] = ServantFormulas::GetServantManaBasePoint();

  // Stat upgrades 1 to 4 raise MagicPower, Mana, CriticalChance, CriticalPower.
  for (int32_t idx = 1; idx <= 4; ++idx) {
    b.Add(static_cast<StatType>(idx - 1),
          StatUpgradeFormulas::CalculateNormalStatUpgradePoint(idx, level(UpgradeType::Stat, idx)));
  }

  // Magic levels; the awakening factors multiply into MagicPowerPer5.
  for (int32_t idx = 1; idx <= MagicFormulas::GetMagicCount(); ++idx) {
    const int64_t L = level(UpgradeType::Magic, idx);
    b.Add(StatType::MagicPowerPer1, MagicFormulas::CalculateMagicUpgradeMagicPowerPer(idx, L));
    const BigDouble w = MagicFormulas::CalculateMagicUpgradeMagicPowerPer2(idx, L);
    BigDouble& per5 = b[StatType::MagicPowerPer5];
    if (per5 == BigDouble(0)) {
      per5 = per5 + w;
    } else if (w != BigDouble(0)) {
      per5 = per5 * w;
    }
  }

  for (int32_t idx = 1; idx <= WeaponFormulas::GetWeaponCount(); ++idx) {
    b.Add(StatType::MagicPower, WeaponFormulas::CalculateStaffPower(idx, level(UpgradeType::Staff, idx)));
  }
  for (int32_t idx = 1; idx <= WeaponFormulas::GetWeaponCount(); ++idx) {
    b.Add(StatType::Mana, WeaponFormulas::CalculateSwordPower(idx, level(UpgradeType::Sword, idx)));
  }
  for (int32_t idx = 1; idx <= ArtifactFormulas::GetArtifactCount(); ++idx) {
    b.Add(ArtifactFormulas::GetArtifactUpgradeType(idx),
          ArtifactFormulas::CalculateArtifactPower(idx, level(UpgradeType::Artifact, idx)));
  }

  for (int32_t idx = 1; idx <= GetFellowCount(); ++idx) {
    b.AddCompanion(FindFellowData(idx), level(UpgradeType::Fellow, idx));
  }
  for (int32_t idx = 1; idx <= GetAnimalCount(); ++idx) {
    b.AddCompanion(FindAnimalData(idx), level(UpgradeType::Animal, idx));
  }

  for (const auto& record : battle.equipmentDatas) {
    b.AddEquipment(FindEquipmentSetData(record.areaType, record.stageLevelType), record);
  }

  // Devildom invasion: the highest wave stage, then bosses 1 to 3 by their clears.
  auto& invasion = battle.devildomInvasionStageData();
  b.Add(StatType::MagicPowerPer3,
        DevildomFormulas::CalculateInvasionBonusPower(BattleModeType::Normal, invasion.clearStageNum, 0));
  for (int32_t boss = 1; boss <= StageFormulas::GetDevildomInvasionLastBossStageNum(); ++boss) {
    b.Add(StatType::MagicPowerPer3, DevildomFormulas::CalculateInvasionBonusPower(
                                        BattleModeType::Boss, boss, invasion.GetBossData(boss).clearCount));
  }

  for (const auto& form : profile.polymorphDatas()) {
    if (form.isGetted) b.Add(StatType::MagicPowerPer4, PolymorphFormulas::CalculatePolymorphPower(form.idx));
  }

  // The portal level replaces both entries, whatever was added to them before.
  b[StatType::DimensionPower] = PortalStageFormulas::CalculatePLevelDimensionPower(battle.plevel);
  b[StatType::MagicPowerPer6] = PortalStageFormulas::CalculatePLevelBonusMagicPower(battle.plevel);

  for (const auto& record : battle.portalEquipmentsData()) {
    b.AddEquipment(FindPortalEquipmentSetData(record.setIdx), record);
  }

  for (int32_t n = 1; n <= profile.servantUpgradeLevel; ++n) {
    b.Add(StatType::MagicPowerPer7, ServantFormulas::CalculateServantPower(n));
  }

  for (int32_t idx = 1; idx <= PortalWeaponFormulas::GetPortalWeaponCount(UpgradeType::PortalStaff); ++idx) {
    b.Add(StatType::MagicPowerPer8,
          PortalWeaponFormulas::CalculatePortalStaffPower(idx, level(UpgradeType::PortalStaff, idx)));
  }
  for (int32_t idx = 1; idx <= PortalWeaponFormulas::GetPortalWeaponCount(UpgradeType::PortalSword); ++idx) {
    b.Add(idx < 21 ? StatType::CriticalChance : StatType::CriPowerPer1,
          PortalWeaponFormulas::CalculatePortalSwordPower(idx, level(UpgradeType::PortalSword, idx)));
  }
  for (int32_t idx = 1; idx <= PortalArtifactFormulas::GetPortalArtifactCount(); ++idx) {
    b.Add(PortalArtifactFormulas::GetPortalArtifactUpgradeType(idx),
          PortalArtifactFormulas::CalculatePortalArtifactPower(idx, level(UpgradeType::PortalArtifact, idx)));
  }
  for (int32_t n = 1; n <= profile.portalPolymorphLevel; ++n) {
    b.Add(StatType::MagicPowerPer10, PortalCollectionFormulas::CalculatePortalPolymorphPower(n));
  }
  for (int32_t n = 1; n <= profile.portalPolymorphLevel; ++n) {
    b.Add(StatType::SuperCriChance, BigDouble(PortalCollectionFormulas::CalculatePortalPolymorphPower2(n)));
  }
  int64_t resLevels = 0;
  for (int32_t idx = 1; idx <= 5; ++idx) resLevels += level(UpgradeType::PortalRes, idx);
  b.Add(StatType::MagicPowerPer12, PortalCollectionFormulas::GetPortalResUpgradePower(resLevels));

  // Totals: one rounding at the end of each product, multiplied left to right.
  BigDouble magic = b[StatType::MagicPower];
  for (int32_t k = 1; k <= 12; ++k) magic = magic * PercentFactor(b[static_cast<StatType>(1000 + k)]);
  b[StatType::TotalMagicPower] = BigDouble::Ceiling(magic);
  b[StatType::TotalMana] = BigDouble::Ceiling(b[StatType::Mana] * PercentFactor(b[StatType::ManaPer1]) *
                                              PercentFactor(b[StatType::ManaPer2]) *
                                              PercentFactor(b[StatType::ManaPer3]));
  b[StatType::TotalCriPower] =
      BigDouble::Ceiling(b[StatType::CriticalPower] * PercentFactor(b[StatType::CriPowerPer1]));
  b[StatType::TotalSuperCriPower] =
      BigDouble::Ceiling(b[StatType::SuperCriPower] * PercentFactor(b[StatType::SuperCriPowerPer1]));
  b[StatType::TotalDimensionPower] =
      BigDouble::Ceiling(b[StatType::DimensionPower] * PercentFactor(b[StatType::DimensionPowerPer1]));
  return sheet;
}

}  // namespace bw
