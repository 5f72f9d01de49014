#pragma once
// The mission chain as the home screen shows it: what mission k asks for, whether it is
// met, how far along it is, and its title and progress texts.
#include <cstdint>
#include <string>

#include "core/BigDouble.h"
#include "core/Enums.h"

namespace bw {

class UserBattleDataBase;

/// The normal adventure stage a running stage number stands for (50 stages per area, 300
/// per difficulty level).
struct AdventureMissionTarget {
  AreaType area = AreaType::Forest;
  StageLevelType level = StageLevelType::Level1;
  int64_t stage = 1;
};

/// Pure functions over the mission complete count k and the battle progress.
class HomeMission {
 public:
  /// Missions below this number ask for an adventure stage, the rest for a portal stage.
  static constexpr int32_t First_Portal_Mission = 39;
  static constexpr int32_t Stages_Per_Area = 50;
  static constexpr int32_t Stages_Per_Level = 300;

  /// Every mission has been claimed.
  static bool IsAllDone(int32_t k);
  static bool IsPortalMission(int32_t k) { return k >= First_Portal_Mission; }
  /// Area ceil(p / 50) mod 6 (0 read as Snow), level ceil(p / 300), stage p mod 50 (0 read
  /// as 50). Points outside 1..900 are brought into the table's range.
  static AdventureMissionTarget GetAdventureTarget(int64_t point);
  /// The cleared count the mission compares against its target.
  static int64_t GetClearedCount(int32_t k, UserBattleDataBase& battle);
  /// Mission k is met (false once every mission is done).
  static bool CheckMissionComplete(int32_t k, UserBattleDataBase& battle);
  /// Progress of mission k from 0 to 1 (1 once every mission is done).
  static float GetMissionProgress(int32_t k, UserBattleDataBase& battle);
  /// The progress as a percentage with two decimals and at least two integer digits:
  /// "05.50%", "60.00%", "100.00%".
  static std::string ProgressText(float fill);
  /// The mission's title in the chosen language ("Forest 1 - 5 Clear", "Portal - 10 Clear",
  /// or the all-done text).
  static std::string MissionTitle(int32_t k);
};

}  // namespace bw
