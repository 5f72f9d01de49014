#pragma once
// The counting of the power-saving overlay: touches needed to leave it and the elapsed time
// it shows.
#include <cstdint>
#include <string>

namespace bw::rules {

/// Touches of the overlay that leave power saving.
inline constexpr int Power_Saving_Cancel_Touches = 5;

/// The power-saving state that is not drawing: whether it is on, the touches so far and the
/// sound switches to give back when it ends.
struct PowerSavingState {
  bool saving = false;
  int cancelCount = 0;
  bool bgm = true;
  bool fx = true;

  /// Starts saving and remembers the switches; true when it was not saving before.
  bool Enter(bool bgmOn, bool fxOn);
  /// One touch of the overlay; true when this touch ends saving (the fifth).
  bool Touch();
  /// Ends saving; the switches to restore are `bgm` and `fx`.
  void Leave();
};

/// "{hint} ({count}/5)".
std::string CancelCountText(const std::string& hint, int cancelCount);
/// Whole hours, minutes and seconds since the start, "01:05:09"; negative spans show 00:00:00.
std::string ElapsedText(int64_t seconds);

}  // namespace bw::rules
