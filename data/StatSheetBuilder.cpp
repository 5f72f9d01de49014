// GameDataBase::GetAllStats: the hero's stat sheet from everything the player owns.
#include <algorithm>
#include <array>
#include <bitset>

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

// Position of every StatType value in ascending order, for a direct index into the sheet's
// entries; -1 for a number that is not a StatType value.
constexpr int32_t Max_Stat_Value = 10005;
const std::array<int16_t, Max_Stat_Value + 1>& StatPositions() {
  static const auto table = [] {
    std::array<int16_t, Max_Stat_Value + 1> t{};
    t.fill(-1);
    int16_t pos = 0;
    for (StatType s : EnumValues<StatType>()) t[static_cast<size_t>(ToInt(s))] = pos++;
    return t;
  }();
  return table;
}
constexpr size_t Stat_Count = std::size(EnumTraits<StatType>::Declared);

// Builds one sheet; every addition is entry = entry + value, in the order of the rules.
// Entries are reached through pointers taken once, not through a map search per addition.
class SheetBuilder {
 public:
  explicit SheetBuilder(StatSheet& target) : sheet(target) {
    size_t i = 0;
    for (auto& [stat, value] : sheet) entries[i++] = &value;
  }

  BigDouble& operator[](StatType s) {
    const int32_t v = ToInt(s);
    if (v >= 0 && v <= Max_Stat_Value) {
      const int16_t pos = StatPositions()[static_cast<size_t>(v)];
      if (pos >= 0) return *entries[static_cast<size_t>(pos)];
    }
    return sheet[s];  // a number outside the enumeration gets an entry of its own
  }
  void Add(StatType s, BigDouble v) {
    BigDouble& entry = (*this)[s];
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
  StatSheet& sheet;
  std::array<BigDouble*, Stat_Count> entries{};
};

// Results of a pure formula of (idx, level), kept once computed. The formulas never change at
// run time, so this only saves recomputing the same big-number powers on every sheet. Levels
// outside the table go straight to the formula.
template <int32_t Items, int64_t Levels>
class FormulaMemo {
 public:
  template <typename Formula>
  BigDouble Get(int32_t idx, int64_t level, Formula formula) {
    if (idx < 0 || idx >= Items || level < 0 || level >= Levels) return formula(idx, level);
    const auto slot =
        static_cast<size_t>(idx) * static_cast<size_t>(Levels) + static_cast<size_t>(level);
    if (!known[slot]) {
      values[slot] = formula(idx, level);
      known[slot] = true;
    }
    return values[slot];
  }

 private:
  std::array<BigDouble, static_cast<size_t>(Items) * static_cast<size_t>(Levels)> values{};
  std::bitset<static_cast<size_t>(Items) * static_cast<size_t>(Levels)> known;
};

// Levels of items 1..count of one upgrade family, read in one pass over the profile's list
// (the first entry of a number wins, as in the lookup). Missing entries are then created
// through the lookup, in ascending number, exactly as reading them one by one would.
constexpr int32_t Max_Family_Size = 170;

void ReadLevels(UserInfoDataBase& profile, UpgradeType type, int32_t count,
                std::array<int64_t, Max_Family_Size + 1>& levels) {
  std::bitset<Max_Family_Size + 1> seen;
  for (const auto& entry : profile.GetUpgradeDataList(type)) {
    if (entry.idx >= 1 && entry.idx <= count && !seen[static_cast<size_t>(entry.idx)]) {
      seen[static_cast<size_t>(entry.idx)] = true;
      levels[static_cast<size_t>(entry.idx)] = entry.level;
    }
  }
  for (int32_t idx = 1; idx <= count; ++idx) {
    if (!seen[static_cast<size_t>(idx)])
      levels[static_cast<size_t>(idx)] = profile.GetUpgradeData(type, idx).level;
  }
}

// The run start + v(first) + ... + v(last) of one family into one entry, kept for the last
// inputs seen. The same start and the same levels repeat the same additions in the same order,
// so the kept result is exactly what the additions would give; a sheet recomputed without a
// change in that family skips them.
class RunCache {
 public:
  using Levels = std::array<int64_t, Max_Family_Size + 1>;
  template <typename Value>
  BigDouble Sum(BigDouble start, const Levels& lv, int32_t first, int32_t last, Value value) {
    if (last < first) return start;
    const auto b = lv.begin() + first, e = lv.begin() + last + 1;
    if (cached && start.mantissa == cachedStart.mantissa &&
        start.exponent == cachedStart.exponent && first == cachedFirst && last == cachedLast &&
        std::equal(b, e, cachedLevels.begin() + first)) {
      return cachedResult;
    }
    BigDouble sum = start;
    for (int32_t idx = first; idx <= last; ++idx)
      sum = sum + value(idx, lv[static_cast<size_t>(idx)]);
    cached = true;
    cachedStart = start;
    cachedFirst = first;
    cachedLast = last;
    std::copy(b, e, cachedLevels.begin() + first);
    cachedResult = sum;
    return sum;
  }

 private:
  bool cached = false;
  BigDouble cachedStart, cachedResult;
  int32_t cachedFirst = 0, cachedLast = 0;
  Levels cachedLevels{};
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
  std::array<int64_t, Max_Family_Size + 1> lv{};
  auto read = [&](UpgradeType type, int32_t count) {
    ReadLevels(profile, type, std::min(count, Max_Family_Size), lv);
    return std::min(count, Max_Family_Size);
  };
  static FormulaMemo<11, 201> magicPer, magicPer2;
  static FormulaMemo<51, 11> staffPower, swordPower;
  static FormulaMemo<16, 241> artifactPower;
  static FormulaMemo<171, 11> portalStaffPower;
  static FormulaMemo<64, 1> polymorphPower, servantPower, portalPolymorphPower;
  static RunCache staffRun, swordRun, portalStaffRun, portalSwordChanceRun, portalSwordPowerRun;
  auto run = [&](RunCache& cache, StatType target, int32_t first, int32_t last, auto value) {
    BigDouble& entry = b[target];
    entry = cache.Sum(entry, lv, first, last, value);
  };
  auto one = [](auto formula) { return [formula](int32_t idx, int64_t) { return formula(idx); }; };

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
  for (int32_t idx = 1, n = read(UpgradeType::Stat, 4); idx <= n; ++idx) {
    b.Add(static_cast<StatType>(idx - 1),
          StatUpgradeFormulas::CalculateNormalStatUpgradePoint(idx, lv[idx]));
  }

  // Magic levels; the awakening factors multiply into MagicPowerPer5.
  for (int32_t idx = 1, n = read(UpgradeType::Magic, MagicFormulas::GetMagicCount()); idx <= n;
       ++idx) {
    const int64_t L = lv[idx];
    b.Add(StatType::MagicPowerPer1,
          magicPer.Get(idx, L, MagicFormulas::CalculateMagicUpgradeMagicPowerPer));
    const BigDouble w = magicPer2.Get(idx, L, MagicFormulas::CalculateMagicUpgradeMagicPowerPer2);
    BigDouble& per5 = b[StatType::MagicPowerPer5];
    if (per5 == BigDouble(0)) {
      per5 = per5 + w;
    } else if (w != BigDouble(0)) {
      per5 = per5 * w;
    }
  }

  run(staffRun, StatType::MagicPower, 1, read(UpgradeType::Staff, WeaponFormulas::GetWeaponCount()),
      [](int32_t idx, int64_t L) {
        return staffPower.Get(idx, L, WeaponFormulas::CalculateStaffPower);
      });
  run(swordRun, StatType::Mana, 1, read(UpgradeType::Sword, WeaponFormulas::GetWeaponCount()),
      [](int32_t idx, int64_t L) {
        return swordPower.Get(idx, L, WeaponFormulas::CalculateSwordPower);
      });
  for (int32_t idx = 1, n = read(UpgradeType::Artifact, ArtifactFormulas::GetArtifactCount());
       idx <= n; ++idx) {
    b.Add(ArtifactFormulas::GetArtifactUpgradeType(idx),
          artifactPower.Get(idx, lv[idx], ArtifactFormulas::CalculateArtifactPower));
  }

  // Companions are read one by one: their count comes from the data and is not bounded.
  for (int32_t idx = 1; idx <= GetFellowCount(); ++idx) {
    b.AddCompanion(FindFellowData(idx), profile.GetUpgradeData(UpgradeType::Fellow, idx).level);
  }
  for (int32_t idx = 1; idx <= GetAnimalCount(); ++idx) {
    b.AddCompanion(FindAnimalData(idx), profile.GetUpgradeData(UpgradeType::Animal, idx).level);
  }

  for (const auto& record : battle.equipmentDatas) {
    b.AddEquipment(FindEquipmentSetData(record.areaType, record.stageLevelType), record);
  }

  // Devildom invasion: the highest wave stage, then bosses 1 to 3 by their clears.
  auto& invasion = battle.devildomInvasionStageData();
  b.Add(StatType::MagicPowerPer3, DevildomFormulas::CalculateInvasionBonusPower(
                                      BattleModeType::Normal, invasion.clearStageNum, 0));
  for (int32_t boss = 1; boss <= StageFormulas::GetDevildomInvasionLastBossStageNum(); ++boss) {
    b.Add(StatType::MagicPowerPer3,
          DevildomFormulas::CalculateInvasionBonusPower(BattleModeType::Boss, boss,
                                                        invasion.GetBossData(boss).clearCount));
  }

  for (const auto& form : profile.polymorphDatas()) {
    if (form.isGetted) {
      b.Add(StatType::MagicPowerPer4,
            polymorphPower.Get(form.idx, 0, one(PolymorphFormulas::CalculatePolymorphPower)));
    }
  }

  // The portal level replaces both entries, whatever was added to them before.
  b[StatType::DimensionPower] = PortalStageFormulas::CalculatePLevelDimensionPower(battle.plevel);
  b[StatType::MagicPowerPer6] = PortalStageFormulas::CalculatePLevelBonusMagicPower(battle.plevel);

  for (const auto& record : battle.portalEquipmentsData()) {
    b.AddEquipment(FindPortalEquipmentSetData(record.setIdx), record);
  }

  for (int32_t n = 1; n <= profile.servantUpgradeLevel; ++n) {
    b.Add(StatType::MagicPowerPer7,
          servantPower.Get(n, 0, one(ServantFormulas::CalculateServantPower)));
  }

  run(portalStaffRun, StatType::MagicPowerPer8, 1,
      read(UpgradeType::PortalStaff,
           PortalWeaponFormulas::GetPortalWeaponCount(UpgradeType::PortalStaff)),
      [](int32_t idx, int64_t L) {
        return portalStaffPower.Get(idx, L, PortalWeaponFormulas::CalculatePortalStaffPower);
      });
  // Portal swords 1 to 20 raise CriticalChance, the rest CriPowerPer1: two runs, one per entry.
  const int32_t swords = read(UpgradeType::PortalSword,
                              PortalWeaponFormulas::GetPortalWeaponCount(UpgradeType::PortalSword));
  run(portalSwordChanceRun, StatType::CriticalChance, 1, std::min(swords, 20),
      PortalWeaponFormulas::CalculatePortalSwordPower);
  run(portalSwordPowerRun, StatType::CriPowerPer1, 21, swords,
      PortalWeaponFormulas::CalculatePortalSwordPower);
  for (int32_t idx = 1, n = read(UpgradeType::PortalArtifact,
                                 PortalArtifactFormulas::GetPortalArtifactCount());
       idx <= n; ++idx) {
    b.Add(PortalArtifactFormulas::GetPortalArtifactUpgradeType(idx),
          PortalArtifactFormulas::CalculatePortalArtifactPower(idx, lv[idx]));
  }
  for (int32_t n = 1; n <= profile.portalPolymorphLevel; ++n) {
    b.Add(StatType::MagicPowerPer10,
          portalPolymorphPower.Get(n, 0,
                                   one(PortalCollectionFormulas::CalculatePortalPolymorphPower)));
  }
  for (int32_t n = 1; n <= profile.portalPolymorphLevel; ++n) {
    b.Add(StatType::SuperCriChance,
          BigDouble(PortalCollectionFormulas::CalculatePortalPolymorphPower2(n)));
  }
  int64_t resLevels = 0;
  for (int32_t idx = 1, n = read(UpgradeType::PortalRes, 5); idx <= n; ++idx) resLevels += lv[idx];
  b.Add(StatType::MagicPowerPer12, PortalCollectionFormulas::GetPortalResUpgradePower(resLevels));

  // Totals: one rounding at the end of each product, multiplied left to right.
  BigDouble magic = b[StatType::MagicPower];
  for (int32_t k = 1; k <= 12; ++k)
    magic = magic * PercentFactor(b[static_cast<StatType>(1000 + k)]);
  b[StatType::TotalMagicPower] = BigDouble::Ceiling(magic);
  b[StatType::TotalMana] = BigDouble::Ceiling(
      b[StatType::Mana] * PercentFactor(b[StatType::ManaPer1]) *
      PercentFactor(b[StatType::ManaPer2]) * PercentFactor(b[StatType::ManaPer3]));
  b[StatType::TotalCriPower] =
      BigDouble::Ceiling(b[StatType::CriticalPower] * PercentFactor(b[StatType::CriPowerPer1]));
  b[StatType::TotalSuperCriPower] = BigDouble::Ceiling(
      b[StatType::SuperCriPower] * PercentFactor(b[StatType::SuperCriPowerPer1]));
  b[StatType::TotalDimensionPower] = BigDouble::Ceiling(
      b[StatType::DimensionPower] * PercentFactor(b[StatType::DimensionPowerPer1]));
  return sheet;
}

}  // namespace bw
