/*
 * Holds the overlay's state between Enter and Leave: Enter stores the sound switches, Touch counts
 * towards the limit, and Leave keeps the stored switches readable.
 */
#include "rules/PowerSaving.h"

#include <cstdio>

namespace bw::rules {

bool PowerSavingState::Enter(bool bgmOn, bool fxOn) {
  if (saving) return false;  // a second press while saving must not overwrite the switches
  saving = true;
  bgm = bgmOn;
  fx = fxOn;
  cancelCount = 0;
  return true;
}

bool PowerSavingState::Touch() {
  if (!saving) return false;
  ++cancelCount;
  // Reaching the limit is only reported; saving stays on until Leave runs.
  return cancelCount >= Power_Saving_Cancel_Touches;
}

void PowerSavingState::Leave() { saving = false; }

std::string CancelCountText(const std::string& hint, int cancelCount) {
  return hint + " (" + std::to_string(cancelCount) + "/" +
         std::to_string(Power_Saving_Cancel_Touches) + ")";
}

std::string ElapsedText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  // 3909 seconds give 1, 65 % 60 = 5 and 9, so 01:05:09; hours do not wrap at 24.
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}

}  // namespace bw::rules
