/*
 * Works out from a profile's stored points and claim count whether the next level of an
 * achievement is earned, how its row reads and what a claim changes. Targets and rewards come from
 * AchievementFormulas, looked up by the current count. IsAchievementCollectable is the gate
 * ClaimAchievement applies before it pays.
 */
#include "rules/Achievements.h"

#include <algorithm>

#include "core/EnumTraits.h"
#include "data/AchievementFormulas.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

namespace {
using Farcount::BigDouble;
using F = AchievementFormulas;
constexpr double Clear_Progress_Count = 100.0;
}  // namespace

bool IsAchievementCollectable(UserInfoDataBase& profile, AchievementType type) {
  const auto& d = profile.GetAchievementData(type);
  return d.completeCount < BigDouble(F::GetAchievementMaxCompleteCount(type)) &&
         d.point >= F::GetAchievementCompletePoint(type, d.completeCount);
}

bool AnyAchievementCollectable(UserInfoDataBase& profile) {
  for (AchievementType type : EnumValues<AchievementType>()) {
    if (IsAchievementCollectable(profile, type)) return true;
  }
  return false;
}

AchievementRow GetAchievementRow(UserInfoDataBase& profile, AchievementType type) {
  const auto& d = profile.GetAchievementData(type);
  const BigDouble target = F::GetAchievementCompletePoint(type, d.completeCount);
  AchievementRow row;
  row.level = "Lv." + d.completeCount.ToString();
  if (d.completeCount < BigDouble(F::GetAchievementMaxCompleteCount(type))) {
    // A target of 0 counts as reached, which avoids a division by zero; otherwise 25 of 100 points
    // fill a quarter.
    const double ratio = target > BigDouble(0.0) ? (d.point / target).ToDouble() : 1.0;
    row.fill = static_cast<float>(std::clamp(ratio, 0.0, 1.0));
    row.progress = d.point.ToDisplayText() + "/" + target.ToDisplayText();
    row.reward = F::GetAchievementRewardPoint(type, d.completeCount).ToDisplayText();
    row.collectable = d.point >= target;
  } else {
    row.maxed = true;
    row.fill = 1.0f;
    row.progress = "MAX";
    row.reward = "MAX";
  }
  return row;
}

AchievementClaim ClaimAchievement(UserInfoDataBase& profile, AchievementType type) {
  if (!IsAchievementCollectable(profile, type)) return {Outcome::Refused(), BigDouble(0.0)};
  auto& d = profile.GetAchievementData(type);
  const BigDouble target = F::GetAchievementCompletePoint(type, d.completeCount);
  // With 25 points and a target of 10, 15 remain towards the next level; an accumulating
  // achievement keeps all 25.
  if (!F::IsAccumulateAchievement(type)) d.point = d.point - target;
  const BigDouble reward = F::GetAchievementRewardPoint(type, d.completeCount);
  profile.AddMoney(MoneyType::Money2, reward);
  // Raised only after target and reward are read, since both depend on the old count.
  d.completeCount = d.completeCount + BigDouble(1.0);
  // A claim at count 99 lands here and clears the points of accumulating achievements too.
  if (d.completeCount >= BigDouble(Clear_Progress_Count)) d.point = BigDouble(0.0);
  return {Outcome::Done(), reward};
}

}  // namespace bw::rules
