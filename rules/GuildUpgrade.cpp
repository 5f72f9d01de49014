/*
 * Looks up a companion, prices its next level and buys that level. A companion's bonus list and
 * its two cost lists run in parallel: the step from level n is paid from entry n and unlocks bonus
 * n, counted from zero. BuyCompanionLevel ties the helpers together: find, check the limits,
 * price, check the balance, pay, raise the level, then hand out keys if the bonus calls for them.
 * Money and levels live in the profile, while the keys go into the battle progress.
 */
#include "rules/GuildUpgrade.h"

#include <algorithm>
#include <string>

#include "core/EnumTraits.h"
#include "data/GameDataBase.h"
#include "data/StageFormulas.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

bool IsCompanionFamily(UpgradeType family) {
  return family == UpgradeType::Fellow || family == UpgradeType::Animal;
}

const FellowData* FindCompanion(const GameDataBase& data, UpgradeType family, int32_t idx) {
  if (family == UpgradeType::Fellow) return data.FindFellowData(idx);
  if (family == UpgradeType::Animal) return data.FindAnimalData(idx);
  return nullptr;
}

int32_t CompanionCount(const GameDataBase& data, UpgradeType family) {
  if (family == UpgradeType::Fellow) return data.GetFellowCount();
  if (family == UpgradeType::Animal) return data.GetAnimalCount();
  return 0;
}

int32_t CompanionCap(const FellowData& companion) {
  return static_cast<int32_t>(companion.statDatas.size());
}

// Matches on the enumerator's text, so renaming a stat can change whether its unlock hands out
// keys.
bool IsBossKeyStat(StatType stat) { return EnumName(stat).find("BossKey") != std::string::npos; }

CompanionCost CompanionStepCost(const FellowData& companion, int64_t level) {
  auto at = [level](const std::vector<ResourcesData>& list) {
    // An empty list prices as zero Money1. Otherwise the index is clamped: with 5 entries, level 5
    // reads entry 4.
    if (list.empty()) return ResourcesData{MoneyType::Money1, Farcount::BigDouble(0.0, 0)};
    const auto last = static_cast<int64_t>(list.size()) - 1;
    return list[static_cast<size_t>(std::clamp<int64_t>(level, 0, last))];
  };
  return {at(companion.costDatas1), at(companion.costDatas2)};
}

bool CanAffordCompanion(UserInfoDataBase& profile, const CompanionCost& cost) {
  if (cost.first.moneyType == cost.second.moneyType)
    return profile.GetMoney(cost.first.moneyType) >= cost.first.point + cost.second.point;
  return profile.GetMoney(cost.first.moneyType) >= cost.first.point &&
         profile.GetMoney(cost.second.moneyType) >= cost.second.point;
}

std::optional<AreaType> CompanionKeyArea(int32_t idx) {
  const int32_t area = idx - 2;
  // Tested as a plain number before the cast, so no value outside Forest to Snow is turned into an
  // AreaType.
  if (area < static_cast<int32_t>(AreaType::Forest) || area > static_cast<int32_t>(AreaType::Snow))
    return std::nullopt;
  return static_cast<AreaType>(area);
}

Purchase BuyCompanionLevel(UserInfoDataBase& profile, UserBattleDataBase& progress,
                           const GameDataBase& data, UpgradeType family, int32_t idx) {
  const FellowData* companion = FindCompanion(data, family, idx);
  if (companion == nullptr) return {Outcome::Refused(), 0};
  const int64_t level = profile.GetUpgradeData(family, idx).level;
  const int32_t cap = CompanionCap(*companion);
  // The list sizes are checked here because CompanionStepCost clamps: past the end it would charge
  // the last entry again.
  if (level >= cap || level >= static_cast<int64_t>(companion->costDatas1.size()) ||
      level >= static_cast<int64_t>(companion->costDatas2.size()))
    return {Outcome::Refused(), level};
  const CompanionCost cost = CompanionStepCost(*companion, level);
  // Both are checked before either is spent, so a refusal changes nothing.
  if (!CanAffordCompanion(profile, cost)) return {Outcome::Refused(), level};
  profile.UseMoney(cost.first.moneyType, cost.first.point);
  profile.UseMoney(cost.second.moneyType, cost.second.point);
  const int64_t now = profile.AddUpgradeLevel(family, idx);
  // The new level is one more than the index of its bonus: reaching level 1 unlocks entry 0.
  const StatType unlocked = companion->statDatas[static_cast<size_t>(now - 1)].statType;
  // The area comes from the companion's number, not from the bonus's name.
  if (IsBossKeyStat(unlocked)) {
    // A companion without a key area still gains its level; no keys are added.
    if (const std::optional<AreaType> area = CompanionKeyArea(idx)) {
      for (StageLevelType lv :
           {StageLevelType::Level1, StageLevelType::Level2, StageLevelType::Level3}) {
        auto& clear = progress.GetClearStageData(*area, BattleModeType::Boss, lv);
        for (int64_t stage = 1; stage <= StageFormulas::GetLastBossStageNum(); ++stage)
          clear.GetBossClearData(stage).AddKey(1);
      }
    }
  }
  return {Outcome::Done(), now};
}

}  // namespace bw::rules
