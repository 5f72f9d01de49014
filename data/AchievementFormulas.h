#pragma once
// Targets and rewards of the six achievements.
#include <cstdint>

#include "core/BigDouble.h"
#include "core/Enums.h"

namespace bw {

/// Achievements: `completeCount` is how often the achievement was claimed (a big number in
/// the profile). Rewards are paid in Money2 and never exceed 2000000.
class AchievementFormulas {
 public:
  using BigDouble = Farcount::BigDouble;

  static int32_t GetAchievementMaxCompleteCount(AchievementType achievementType);
  /// What the counted quantity must reach for the next claim (seconds for PlayTime).
  static BigDouble GetAchievementCompletePoint(AchievementType achievementType,
                                               BigDouble completeCount);
  static BigDouble GetAchievementRewardPoint(AchievementType achievementType,
                                             BigDouble completeCount);
  /// True where the counted quantity is a running total a claim leaves as it is; for the
  /// others a claim subtracts the target and the surplus carries over.
  static bool IsAccumulateAchievement(AchievementType achievementType);
};

}  // namespace bw
