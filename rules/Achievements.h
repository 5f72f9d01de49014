#pragma once
// The six lifelong achievements: what a row shows, whether a level can be collected and the
// claim that pays Money2 for it.
#include <string>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "rules/Outcome.h"

namespace bw {
class UserInfoDataBase;
}

namespace bw::rules {

/// What one achievement row shows.
struct AchievementRow {
  bool maxed = false;        ///< every level has been claimed
  float fill = 0.0f;         ///< the bar, 0 to 1
  std::string progress;      ///< "point/target", or "MAX"
  std::string level;         ///< "Lv.{count}"
  std::string reward;        ///< the next level's Money2, or "MAX"
  bool collectable = false;  ///< the claim button is lit
};

/// A claim's answer and the Money2 it paid.
struct AchievementClaim {
  Outcome outcome;
  Farcount::BigDouble paid;
};

/// The row of an achievement from the profile (creates its record when missing).
AchievementRow GetAchievementRow(UserInfoDataBase& profile, AchievementType type);
/// Whether a level of the achievement can be collected now.
bool IsAchievementCollectable(UserInfoDataBase& profile, AchievementType type);
/// Whether any of the six can be collected now (the home screen's mark).
bool AnyAchievementCollectable(UserInfoDataBase& profile);
/// Collects one level: the target is spent (running totals keep it), the level's Money2 is
/// paid and the count goes up; a count of 100 clears the progress. Refused silently when every
/// level is claimed or the target is not reached.
AchievementClaim ClaimAchievement(UserInfoDataBase& profile, AchievementType type);

}  // namespace bw::rules
