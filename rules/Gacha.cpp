/*
 * Sells random forms and raises the level that decides which forms can come up. DrawGacha takes
 * the price of the whole batch, then turns each roll into a form through GachaFormForRoll and adds
 * it to the profile. UpgradeGacha shifts that window by one form per level. Both charge before
 * they change the level or add forms, so a failed payment leaves these as they were.
 */
#include "rules/Gacha.h"

#include <algorithm>

#include "data/GameDataBase.h"
#include "data/PolymorphFormulas.h"
#include "engine/Random.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

using Farcount::BigDouble;

namespace {

/// The copies held of form `idx`, read without creating its entry.
int64_t CopiesHeld(UserInfoDataBase& profile, int32_t idx) {
  for (const auto& form : profile.polymorphDatas()) {
    if (form.idx == idx) return form.count;
  }
  return 0;
}

}  // namespace

const std::array<float, 8>& GachaThresholds() {
  static constexpr std::array<float, 8> thresholds = {0.006f, 0.024f, 0.097f, 0.39f,
                                                      1.562f, 6.25f,  25.0f,  100.0f};
  return thresholds;
}

// The thresholds rise, so the search can stop at the first one at or above the roll. At level 3, a
// roll of 30 passes 25 and stops at 100 (j = 7), giving form 4; a roll of 0.05 stops at 0.097 (j =
// 2), giving form 9.
int32_t GachaFormForRoll(int32_t level, float roll) {
  const auto& t = GachaThresholds();
  int32_t j = static_cast<int32_t>(t.size()) - 1;  // a roll above 100 (never drawn) counts as 100
  for (int32_t k = 0; k < static_cast<int32_t>(t.size()); ++k) {
    if (t[static_cast<size_t>(k)] >= roll) {
      j = k;
      break;
    }
  }
  return std::min(level + 8 - j, PolymorphFormulas::GetMaxPolymorphCount());
}

BigDouble GachaPrice(int32_t draws) {
  if (draws >= Gacha_Flat_Price_Draws) return BigDouble(15000.0);
  return BigDouble(300.0 * static_cast<double>(std::max(draws, 0)));
}

GachaDraw DrawGacha(UserInfoDataBase& profile, engine::IRandom& random, int32_t draws) {
  GachaDraw out;
  if (draws < 1) return out;
  if (!profile.UseMoney(MoneyType::Money3, GachaPrice(draws))) {
    out.outcome = Outcome::Refused(LocKey("MoneyHint-5"));
    return out;
  }
  const int32_t level = profile.polymorphGachaUpgradeLevel;
  out.results.reserve(static_cast<size_t>(draws));
  for (int32_t i = 0; i < draws; ++i) {
    const int32_t idx = GachaFormForRoll(level, random.Range(0.0f, 100.0f));
    // Must be read before AddPolymorph, or a newly drawn form would already look owned.
    const bool first = !profile.GetPolymorphData(idx).isGetted;
    out.results.push_back({idx, 1, first});
    profile.AddPolymorph(idx);
  }
  out.outcome = Outcome::Done();
  return out;
}

BigDouble GachaUpgradePrice(int32_t level) {
  return PolymorphFormulas::CalculatePolymorphLevelCost2(level);
}

Outcome UpgradeGacha(UserInfoDataBase& profile) {
  const int32_t level = profile.polymorphGachaUpgradeLevel;
  // Tested before the level cap, so 5 copies bring the hint even at the last level.
  if (CopiesHeld(profile, level + 1) >= 5) return Outcome::Refused(LocKey("GachaHint-1"));
  if (level >= Max_Gacha_Level) return Outcome::Refused();
  if (!profile.UseMoney(MoneyType::Money2, GachaUpgradePrice(level)))
    return Outcome::Refused(LocKey("MoneyHint-4"));
  profile.polymorphGachaUpgradeLevel = level + 1;
  profile.GetPolymorphData(level + 1);
  return Outcome::Done();
}

}  // namespace bw::rules
