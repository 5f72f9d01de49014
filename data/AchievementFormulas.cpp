/*
 * Computes achievement targets, rewards and completion limits from the achievement type and the
 * number of times it has been completed. The functions keep no state; the count passed in selects
 * the step, with 0 giving the first one. Play, kill and magic targets grow geometrically, while
 * the two equipment targets grow by a fixed amount.
 */
#include "data/AchievementFormulas.h"

#include "data/FormulaMath.h"

namespace bw {

using namespace formula;

int32_t AchievementFormulas::GetAchievementMaxCompleteCount(AchievementType achievementType) {
  switch (achievementType) {
    case AchievementType::EquipmentUpgradeCount:
      // Counts 0 to 20 are the 21 steps, and count 20 is the first to reach the special final
      // target of 163 in GetAchievementCompletePoint.
      return 21;
    case AchievementType::EquipmentSetCompleteCount:
      return 18;
    default:
      return 100;
  }
}

BigDouble AchievementFormulas::GetAchievementCompletePoint(AchievementType achievementType,
                                                           BigDouble completeCount) {
  const BigDouble c = completeCount;
  switch (achievementType) {
    case AchievementType::PlayTime:
      // Each step is a quarter larger, rounded up: 1200, 1500, 1875, 2344. The formula first
      // exceeds 86400 at count 20.
      return Cap(Ceil(B(1200) * Pow(B(1.25), c)), 86400);
    case AchievementType::KillMonsterCount:
      return Cap(Ceil(B(120) * Pow(B(1.563), c)), 580000);
    case AchievementType::KillBossCount:
      return Cap(Ceil(B(2) * Pow(B(1.5), c)), 2160);
    case AchievementType::UsedMagicCount:
      return Cap(Ceil(B(200) * Pow(B(1.41), c)), 140000);
    case AchievementType::EquipmentUpgradeCount: {
      BigDouble target = B(8) * (c + B(1));
      // The comparison is strict, so count 19 keeps 8 * 20 = 160, while count 20 would give 168
      // and returns 163 instead.
      return target > B(160) ? B(163) : target;
    }
    case AchievementType::EquipmentSetCompleteCount:
      return c + B(1);
  }
  return B(0);
}

BigDouble AchievementFormulas::GetAchievementRewardPoint(AchievementType achievementType,
                                                         BigDouble completeCount) {
  const BigDouble c = completeCount;
  BigDouble reward;
  switch (achievementType) {
    case AchievementType::PlayTime:
      reward = Ceil(B(100) * Pow(B(1.6), c));
      break;
    case AchievementType::KillMonsterCount:
      reward = Ceil(B(10) * Pow(B(1.8), c));
      break;
    case AchievementType::KillBossCount:
      reward = Ceil(B(200) * Pow(B(1.6), c));
      break;
    case AchievementType::UsedMagicCount:
      reward = Ceil(B(10) * Pow(B(1.8), c));
      break;
    case AchievementType::EquipmentUpgradeCount:
      // Triples per completion: count 6 gives 729000, and count 7 gives 2187000, already over the
      // shared limit applied at the end.
      reward = Ceil(B(1000) * Pow(B(3), c));
      break;
    case AchievementType::EquipmentSetCompleteCount:
      reward = Ceil(B(15000) * Pow(B(3), c));
      break;
    default:
      reward = B(0);
      break;
  }
  // One limit serves every type, so a new case only has to set reward and break.
  return Cap(reward, 2000000);
}

// True for the two types that have their own completion limit and a linear target; a new type of
// this sort needs adding here as well.
bool AchievementFormulas::IsAccumulateAchievement(AchievementType achievementType) {
  return achievementType == AchievementType::EquipmentUpgradeCount ||
         achievementType == AchievementType::EquipmentSetCompleteCount;
}

}  // namespace bw
