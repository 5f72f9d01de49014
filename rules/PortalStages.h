#pragma once
// The portal stage screens' choices: the stage chosen by arrows or typed number, the four
// options of automatic portal battles, and the portal level's experience (PLv) with its
// level-ups.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/BigDouble.h"
#include "rules/Outcome.h"

namespace bw {
class UserBattleDataBase;
}

namespace bw::rules {

/// The notice of a typed stage that is not a number (the Korean text is its key).
inline constexpr std::string_view Not_A_Number_Notice = "숫자를 입력해주세요.";

/// One stage back, never below 1.
int64_t PortalStageLeft(int64_t select);
/// One stage on, never beyond one past the best cleared.
int64_t PortalStageRight(int64_t select, int64_t clear);
/// The stage a typed text selects: a signed whole number clamped to 1..clear + 1. Refused
/// with `Not_A_Number_Notice` when the text is not such a number; `select` is kept then.
Outcome ChooseTypedPortalStage(std::string_view text, int64_t clear, int64_t& select);

/// Auto retry on or off; switching it off switches the stage limit off too.
void TogglePortalAutoRetry(UserBattleDataBase& progress);
/// The stage limit toggles while auto retry (or the limit itself) is on; refused with
/// "StageHint-7" otherwise.
Outcome TogglePortalLimitStage(UserBattleDataBase& progress);
void TogglePortalAutoPotion(UserBattleDataBase& progress);
void SetPortalFastSpeed(UserBattleDataBase& progress, bool fast);

/// The share of the level's experience held, 0 to 1 (0 without experience; at most 1).
double PLevelExpFraction(const UserBattleDataBase& progress);
/// A share as the screens write it: "00.00%" to "100.00%".
std::string PLevelExpPercentText(double fraction);

/// Adds portal experience: every full `maxExp` held is a level-up, `maxExp` becoming the
/// next level's requirement (there is no level cap; a zero requirement stops the loop).
/// Returns the levels gained.
int64_t AddPLevelExp(UserBattleDataBase& progress, const Farcount::BigDouble& exp,
                     Farcount::BigDouble& maxExp);

}  // namespace bw::rules
