#pragma once
// The chain of 49 missions: their targets and rewards.
#include <cstdint>

#include "core/BigDouble.h"
#include "core/Enums.h"

namespace bw {

/// Missions, numbered by the profile's mission complete count k (0 to 48). Up to k = 38
/// the target is a running adventure stage number (1 to 900); from 39 on it is a portal
/// stage. A negative k is read as 0.
class MissionFormulas {
 public:
  using BigDouble = Farcount::BigDouble;

  static int32_t GetMaxMissionCompleteCount() { return 48; }
  static MoneyType GetMissionRewardType(int64_t completeCount);
  static BigDouble CalculateMissionReward(int64_t completeCount);
  static int64_t GetMissionCompletePoint(int64_t completeCount);
};

}  // namespace bw
