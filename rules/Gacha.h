#pragma once
// The polymorph gacha: draws of forms for Money3 from a window of eight forms above the
// gacha's level, and the gacha's upgrade for Money2 that moves the window up.
#include <array>
#include <cstdint>
#include <vector>

#include "core/BigDouble.h"
#include "rules/Outcome.h"

namespace bw {
class UserInfoDataBase;
namespace engine {
class IRandom;
}
}  // namespace bw

namespace bw::rules {

/// The gacha's last level (35: its window then tops out at the last form).
inline constexpr int32_t Max_Gacha_Level = 35;
/// Draws from which one batch costs the flat price.
inline constexpr int32_t Gacha_Flat_Price_Draws = 60;

/// One form drawn: its number, the copies (1) and whether it was new to the player.
struct GachaResultData {
  int32_t idx = 0;
  int32_t count = 0;
  bool isFirst = false;
  friend bool operator==(const GachaResultData&, const GachaResultData&) = default;
};

/// The answer of a batch: refused, or done with one result per draw in draw order.
struct GachaDraw {
  Outcome outcome;
  std::vector<GachaResultData> results;
};

/// The cumulative chances in percent, single precision: the roll picks the first threshold at
/// or above it; threshold j gives form g + 8 − j.
const std::array<float, 8>& GachaThresholds();
/// The form a roll r in [0, 100] gives at gacha level `level` (capped at the last form).
int32_t GachaFormForRoll(int32_t level, float roll);
/// The Money3 price of `draws` draws: 300 each below 60, a flat 15000 from 60.
Farcount::BigDouble GachaPrice(int32_t draws);
/// Draws `draws` forms: refused when `draws` is below 1 (silent) or Money3 does not cover
/// the price ("MoneyHint-5"); otherwise pays, rolls each draw on `random` and marks each
/// form owned at once, so a form drawn twice in one batch is new only the first time.
GachaDraw DrawGacha(UserInfoDataBase& profile, engine::IRandom& random, int32_t draws);

/// The Money2 price of the upgrade from the gacha's current level.
Farcount::BigDouble GachaUpgradePrice(int32_t level);
/// Raises the gacha one level. Refusals, in order: 5 or more copies held of form level + 1
/// ("GachaHint-1"); at the last level (silent); Money2 short ("MoneyHint-4").
Outcome UpgradeGacha(UserInfoDataBase& profile);

}  // namespace bw::rules
