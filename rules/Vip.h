#pragma once
// The two VIP tracks: 12 points make a level, and each level claimed pays a growing, capped
// amount of Money2 (track 1) or Money3 (track 2).
#include <cstdint>
#include <string>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "rules/Outcome.h"

namespace bw {
class UserInfoDataBase;
}

namespace bw::rules {

/// The notice of a claim with too few points.
inline constexpr const char* Vip_Points_Short_Notice = "VIP 포인트가 부족합니다.";

/// Points a level takes (the same at every level).
int64_t CalculateVIPMAXExp(int64_t level);
/// ceil(10000000 x 3^level), at most 150000000.
Farcount::BigDouble CalculateVIP1Bonus(int64_t level);
/// ceil(100000 x 3^level), at most 1500000.
Farcount::BigDouble CalculateVIP2Bonus(int64_t level);

/// What one track shows.
struct VipTrackRow {
  std::string level;     ///< "Lv.{level}"
  std::string progress;  ///< "{points}/12"
  float fill = 0.0f;     ///< points / 12, at most 1
  std::string reward;    ///< the bonus at the current level
};
VipTrackRow GetVipTrackRow(const UserInfoDataBase& profile, int vipIdx);

/// A claim's answer and what it paid.
struct VipClaim {
  Outcome outcome;
  MoneyType money = MoneyType::Money2;
  Farcount::BigDouble paid;
};
/// Turns 12 points of track `vipIdx` (1 or 2) into a level and pays the bonus of the level
/// before it. Refused with the points notice when short; silently for another track number.
VipClaim ClaimVipReward(UserInfoDataBase& profile, int vipIdx);

}  // namespace bw::rules
