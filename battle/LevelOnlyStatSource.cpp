/*
 * Builds a stat sheet from the hero's saved level, read anew on each request, and lays the fixed
 * extras over it.
 */
#include "battle/LevelOnlyStatSource.h"

#include "core/EnumTraits.h"
#include "data/StageFormulas.h"
#include "save/UserInfoDataBase.h"

namespace bw {

StatSheet LevelOnlyStatSource::GetAllStats() {
  const int64_t level = UserInfoDataBase::Inst().level;
  StatSheet s;
  // Each stat gets an entry, so one that no formula fills reads as zero.
  for (StatType t : EnumValues<StatType>()) s[t] = Farcount::BigDouble(0.0, 0);
  // No bonuses are added here, so a total equals its base value.
  s[StatType::MagicPower] = s[StatType::TotalMagicPower] =
      StageFormulas::CalculatePlayerLevelMagicPower(level);
  s[StatType::Mana] = s[StatType::TotalMana] = StageFormulas::CalculatePlayerLevelMp(level);
  s[StatType::CriticalChance] = StageFormulas::CalculatePlayerLevelCriticalChance(level);
  s[StatType::CriticalPower] = s[StatType::TotalCriPower] =
      StageFormulas::CalculatePlayerLevelCriticalPower(level);
  s[StatType::ManaRegen] = StageFormulas::CalculatePlayerLevelMpRegen(level);
  s[StatType::SuperCriChance] = StageFormulas::GetBaseSuperCriticalChance();
  s[StatType::SuperCriPower] = s[StatType::TotalSuperCriPower] =
      StageFormulas::GetBaseSuperCriticalPower();
  s[StatType::ManaPotion] = StageFormulas::GetManaPotionMpRegen();
  for (const auto& [name, value] : extras_) {
    // Extras come last and replace a computed value instead of adding to it; a name that matches
    // no stat is skipped.
    if (auto t = TryParseEnum<StatType>(name)) s[*t] = Farcount::BigDouble(value);
  }
  return s;
}

}  // namespace bw
