// The stat tab's breakdowns: how each shown stat is made up, and the shares of a stat that
// come from fellows, animals and the two kinds of equipment.
#include "core/EnumTraits.h"
#include "data/ArtifactFormulas.h"
#include "data/GameDataBase.h"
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
#include "ui/PopupView.h"
#include "ui/ScreenText.h"
#include "ui/SorvikStatView.h"

namespace bw {

namespace {

using Farcount::BigDouble;

UserInfoDataBase& Profile() { return UserDataBase<UserInfoDataBase>::Inst(); }
UserBattleDataBase& Battle() { return UserDataBase<UserBattleDataBase>::Inst(); }
const GameDataBase* Data() { return GameDataBase::Inst(); }

std::string Name(StatType s) { return FindText(EnumName(s)); }
/// A value as the screens show numbers.
std::string D(const BigDouble& v) { return v.ToDisplayText(); }
/// "{0}" of `format` filled with the plain text of the value.
std::string With(std::string_view format, const BigDouble& v) {
  return FormatText(format, {v.ToString()});
}

int64_t Level(UpgradeType type, int32_t idx) { return Profile().GetUpgradeData(type, idx).level; }
// The stat upgrade number k picks the line: the breakdowns use 1 for magic power, 2 for mana, 3
// for critical chance and 4 for critical power.
BigDouble UpgradePoint(int32_t k) {
  return StatUpgradeFormulas::CalculateNormalStatUpgradePoint(k, Level(UpgradeType::Stat, k));
}
BigDouble ArtifactPower(int32_t k) {
  return ArtifactFormulas::CalculateArtifactPower(k, Level(UpgradeType::Artifact, k));
}
BigDouble PortalArtifactPower(int32_t k) {
  return PortalArtifactFormulas::CalculatePortalArtifactPower(
      k, Level(UpgradeType::PortalArtifact, k));
}

/// The sum of a weapon family's powers at the owned levels.
template <class Power>
BigDouble WeaponSum(UpgradeType type, int32_t count, Power power) {
  BigDouble sum(0.0, 0);
  // Weapons at level 0 are passed to power as well, so the formula decides what an unowned weapon
  // adds.
  for (int32_t idx = 1; idx <= count; ++idx) sum = sum + power(idx, Level(type, idx));
  return sum;
}

/// The portal swords' powers for the swords that raise `statType`.
BigDouble PortalSwordSum(StatType statType) {
  BigDouble sum(0.0, 0);
  const int32_t count = PortalWeaponFormulas::GetPortalWeaponCount(UpgradeType::PortalSword);
  for (int32_t idx = 1; idx <= count; ++idx) {
    // Each sword raises one stat; counting the others would mix unrelated units into the sum.
    if (PortalWeaponFormulas::GetPortalSwordStatType(idx) != statType) continue;
    sum = sum + PortalWeaponFormulas::CalculatePortalSwordPower(
                    idx, Level(UpgradeType::PortalSword, idx));
  }
  return sum;
}

// Adds to a running sum and returns it, so calls can be chained. A stat listed twice counts twice.
BigDouble AddMatching(BigDouble sum, const std::vector<StatData>& stats, StatType statType) {
  for (const StatData& s : stats) {
    if (s.statType == statType) sum = sum + s.point;
  }
  return sum;
}

/// The first `level` bonuses of every companion with a level, matching `statType`.
template <class Find>
BigDouble CompanionShare(UpgradeType type, int32_t count, Find find, StatType statType) {
  BigDouble sum(0.0, 0);
  for (int32_t idx = 1; idx <= count; ++idx) {
    const int64_t level = Level(type, idx);
    const FellowData* data = find(idx);
    if (level <= 0 || data == nullptr) continue;
    // The level unlocks bonuses in list order: level 3 with five bonuses counts the first three,
    // and level 9 counts all five. The cap keeps the loop inside the list.
    const auto n = std::min<int64_t>(level, static_cast<int64_t>(data->statDatas.size()));
    for (int64_t i = 0; i < n; ++i) {
      if (data->statDatas[static_cast<size_t>(i)].statType == statType) {
        sum = sum + data->statDatas[static_cast<size_t>(i)].point;
      }
    }
  }
  return sum;
}

/// Made parts (found by number) and, for a complete set, the set bonus, matching `statType`.
template <class Record>
BigDouble EquipmentShare(BigDouble sum, const EquipmentSetData* set, const Record& record,
                         StatType statType) {
  // A record whose set is not in the game data adds nothing and leaves the sum as it came in.
  if (set == nullptr) return sum;
  for (int32_t p : record.makedList) {
    for (const auto& part : set->equipmentDatas) {
      // makedList holds part numbers, not positions, so the part is searched for. The first match
      // ends the search, and a number with no part adds nothing.
      if (part.idx != p) continue;
      sum = AddMatching(sum, part.statDatas, statType);
      break;
    }
  }
  // The set bonus comes on top of the parts' own bonuses and needs the record to be complete
  // against the set's part list.
  if (record.IsComplete(set->equipmentDatas)) sum = AddMatching(sum, set->statDatas, statType);
  return sum;
}

}  // namespace

// Sums what the fellows add to one stat, through the level rule of CompanionShare. Without game
// data the share is zero, so the breakdown can still be written.
BigDouble SorvikStatView::GetFellowData(StatType statType) {
  const GameDataBase* data = Data();
  if (data == nullptr) return BigDouble(0.0, 0);
  return CompanionShare(
      UpgradeType::Fellow, data->GetFellowCount(),
      [data](int32_t i) { return data->FindFellowData(i); }, statType);
}

BigDouble SorvikStatView::GetAnimalData(StatType statType) {
  const GameDataBase* data = Data();
  if (data == nullptr) return BigDouble(0.0, 0);
  return CompanionShare(
      UpgradeType::Animal, data->GetAnimalCount(),
      [data](int32_t i) { return data->FindAnimalData(i); }, statType);
}

BigDouble SorvikStatView::GetEquipmentStatPoint(StatType statType) {
  BigDouble sum(0.0, 0);
  const GameDataBase* data = Data();
  if (data == nullptr) return sum;
  // Each record names its set by area and stage level type. The running sum goes into
  // EquipmentShare and comes back larger or unchanged.
  for (const auto& record : Battle().equipmentDatas) {
    sum = EquipmentShare(sum, data->FindEquipmentSetData(record.areaType, record.stageLevelType),
                         record, statType);
  }
  return sum;
}

BigDouble SorvikStatView::GetPortalEquipmentStatPoint(StatType statType) {
  BigDouble sum(0.0, 0);
  const GameDataBase* data = Data();
  if (data == nullptr) return sum;
  // Portal records name their set by a single index; parts and set bonus are then counted by the
  // same rules as above.
  for (const auto& record : Battle().portalEquipmentsData()) {
    sum = EquipmentShare(sum, data->FindPortalEquipmentSetData(record.setIdx), record, statType);
  }
  return sum;
}

// Writes the breakdown for line n as a total followed by its terms. The totals and most
// percentages come from the stat sheet through Stat, while the other terms are worked out again
// here from the saved records and the formulas. The two are not compared, so a change in how a
// stat is built up has to be repeated in its case here. An unknown n gives an empty string.
std::string SorvikStatView::DetailInfoText(int n) const {
  using S = StatType;
  auto d = [this](S s) { return D(Stat(s)); };
  const int64_t hero = Profile().level;
  std::string t;
  switch (n) {
    case 1:
      return FormatText("{0}\n{1} / {2}", {FindText(LocKey("Level")), std::to_string(hero),
                                           std::to_string(StageFormulas::GetMaxPlayerLevel())});
    case 2: {
      // Level power, stat upgrade 1 and the staffs' sum are added inside the brackets; the twelve
      // MagicPowerPer percentages then multiply the result.
      t = Name(S::TotalMagicPower) + "\n" + d(S::TotalMagicPower) + " = (" +
          D(StageFormulas::CalculatePlayerLevelMagicPower(hero)) + " + " + D(UpgradePoint(1)) +
          " + " +
          D(WeaponSum(UpgradeType::Staff, WeaponFormulas::GetWeaponCount(),
                      WeaponFormulas::CalculateStaffPower)) +
          ") * ";
      // Steps through the enum by value, so MagicPowerPer1 to MagicPowerPer11 must stay
      // consecutive and in order: k = 1 gives the first, k = 11 the eleventh. The twelfth is
      // written after the loop so that no multiplication sign trails.
      for (int k = 1; k <= 11; ++k)
        t += d(static_cast<S>(ToInt(S::MagicPowerPer1) + k - 1)) + "% * ";
      return t + d(S::MagicPowerPer12) + "%";
    }
    case 3:
      return Name(S::TotalMana) + "\n" + d(S::TotalMana) + " = (" +
             D(StageFormulas::CalculatePlayerLevelMp(hero)) + " + " + D(UpgradePoint(2)) + " + " +
             D(WeaponSum(UpgradeType::Sword, WeaponFormulas::GetWeaponCount(),
                         WeaponFormulas::CalculateSwordPower)) +
             ") * " + d(S::ManaPer1) + "% * " + d(S::ManaPer2) + "%";
    case 4:
      // The terms are simply added, starting from a base of 5 written here as a literal.
      return Name(S::CriticalChance) + "\n" + d(S::CriticalChance) + " " + With("= {0} ", 5) +
             With("+ {0} ", UpgradePoint(3)) + With("+ {0} ", ArtifactPower(7)) +
             With("+ {0} ", GetEquipmentStatPoint(S::CriticalChance)) + "+ " +
             D(PortalSwordSum(S::CriticalChance)) + " " + With("+ {0}", PortalArtifactPower(8));
    case 5:
      // Total and terms use different stat types: equipment is summed under CriticalPower, and the
      // portal swords, which multiply the bracket, under CriPowerPer1. The base is 100.
      return Name(S::TotalCriPower) + "\n" + d(S::TotalCriPower) + " " + With("= ({0} ", 100) +
             With("+ {0} ", UpgradePoint(4)) + With("+ {0} ", ArtifactPower(8)) +
             With("+ {0}) ", GetEquipmentStatPoint(S::CriticalPower)) + "* " +
             D(PortalSwordSum(S::CriPowerPer1)) + "%";
    case 6:
      return Name(S::ManaRegen) + "\n" + d(S::ManaRegen) + " " + With("= {0} ", 0.5) +
             With("+ {0} ", ArtifactPower(11)) + With("+ {0}", GetEquipmentStatPoint(S::ManaRegen));
    case 7:
    case 8:
    case 9:
    case 10: {
      const auto s = static_cast<S>(n - 2);
      return Name(s) + "\n" + d(s) + " " + With("= {0} ", GetFellowData(s)) +
             With("+ {0}", GetAnimalData(s));
    }
    case 11:
      return Name(S::MagicExpBonus) + "\n" + d(S::MagicExpBonus) + " = 1 " +
             With("+ {0}", ArtifactPower(13)) + "\n" + FindText(LocKey("StatHint-2"));
    case 12:
      return Name(S::TotalDimensionPower) + "\n" + d(S::TotalDimensionPower) + " = (" +
             D(PortalStageFormulas::CalculatePLevelDimensionPower(Battle().plevel)) + ") * " +
             d(S::DimensionPowerPer1) + "% \n" + FindText(LocKey("StatHint-3"));
    case 13: {
      BigDouble forms(0.0, 0);
      // Adds up the forms from 1 to the reached level: level 3 adds the powers of forms 1, 2 and
      // 3, and level 0 leaves the term at zero.
      for (int32_t k = 1; k <= Profile().portalPolymorphLevel; ++k) {
        forms = forms + BigDouble(PortalCollectionFormulas::CalculatePortalPolymorphPower2(k));
      }
      return Name(S::SuperCriChance) + "\n" + d(S::SuperCriChance) + " = " +
             D(StageFormulas::GetBaseSuperCriticalChance()) + " " +
             With("+ {0} ", GetPortalEquipmentStatPoint(S::SuperCriChance)) +
             With("+ {0} ", PortalArtifactPower(2)) + With("+ {0}", forms) + "\n" +
             FindText(LocKey("StatHint-4"));
    }
    case 14:
      return Name(S::TotalSuperCriPower) + "\n" + d(S::TotalSuperCriPower) + " = (" +
             D(StageFormulas::GetBaseSuperCriticalPower()) + " + " +
             D(GetPortalEquipmentStatPoint(S::SuperCriPower)) + ") * " + d(S::SuperCriPowerPer1) +
             "%\n" + FindText(LocKey("StatHint-5"));
    case 15:
      return Name(S::ServantMana) + "\n" + d(S::ServantMana) + " = " +
             D(ServantFormulas::GetServantManaBasePoint()) + " + " + D(ArtifactPower(14)) + "\n" +
             FindText(LocKey("StatHint-6"));
    default:
      return {};
  }
}

void SorvikStatView::ButtonDetailInfo(int n) {
  const std::string text = DetailInfoText(n);
  // A line number without a breakdown gives empty text, and no popup opens for it.
  if (text.empty()) return;
  if (PopupView* popup = PopupView::Inst())
    popup->OpenTextPopup(text, true, PopupView::Notice_Subject);
}

}  // namespace bw
