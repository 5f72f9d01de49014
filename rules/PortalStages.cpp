/*
 * Backs the portal stage selection and the portal level. Stage choices are held between 1 and one
 * past the last cleared stage, whether stepped or typed. The battle options are flags in the save,
 * where the stage limit depends on auto retry. Experience is added to the save and turned into
 * levels, and the bar's fraction and text are derived from it.
 */
#include "rules/PortalStages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "data/PortalStageFormulas.h"
#include "save/UserBattleDataBase.h"

namespace bw::rules {

using Farcount::BigDouble;

int64_t PortalStageLeft(int64_t select) { return std::max<int64_t>(select - 1, 1); }

// With 9 stages cleared, 9 steps to 10 and 10 stays there.
int64_t PortalStageRight(int64_t select, int64_t clear) {
  return std::max<int64_t>(std::min<int64_t>(select + 1, clear + 1), 1);
}

// A refusal leaves select untouched. A number out of range is accepted and clamped: with 12
// cleared, 50 becomes 13 and -4 becomes 1.
Outcome ChooseTypedPortalStage(std::string_view text, int64_t clear, int64_t& select) {
  // Spaces around the number are what a keyboard leaves; anything else is not a number.
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t typed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), typed);
  // The end test rejects trailing characters such as "12a"; a number too large for 64 bits comes
  // back as an error and is refused, not clamped.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return Outcome::Refused(Not_A_Number_Notice);
  }
  const int64_t last = std::max<int64_t>(clear, 0) + 1;
  select = std::clamp<int64_t>(typed, 1, last);
  return Outcome::Done();
}

void TogglePortalAutoRetry(UserBattleDataBase& progress) {
  progress.pAutoRetry = !progress.pAutoRetry;
  // The limit has no meaning without retry, so it is dropped along with it.
  if (!progress.pAutoRetry) progress.pLimitStage = false;
}

Outcome TogglePortalLimitStage(UserBattleDataBase& progress) {
  // Only switching on needs auto retry; a limit that is already on can always be switched off.
  if (!progress.pAutoRetry && !progress.pLimitStage) return Outcome::Refused("StageHint-7");
  progress.pLimitStage = !progress.pLimitStage;
  return Outcome::Done();
}

void TogglePortalAutoPotion(UserBattleDataBase& progress) {
  progress.pAutoPotion = !progress.pAutoPotion;
}

void SetPortalFastSpeed(UserBattleDataBase& progress, bool fast) { progress.pFastSpeed = fast; }

double PLevelExpFraction(const UserBattleDataBase& progress) {
  const BigDouble zero(0.0, 0);
  if (progress.plevelExp <= zero) return 0.0;
  const BigDouble max = PortalStageFormulas::CalculatePLevelMaxExp(progress.plevel);
  // A maximum of zero or less counts as full, which also keeps the division below from dividing by
  // zero.
  if (max <= zero || progress.plevelExp >= max) return 1.0;
  const double f = (progress.plevelExp / max).ToDouble();
  return std::isfinite(f) ? std::clamp(f, 0.0, 1.0) : 0.0;
}

// Five characters with leading zeros: 0.0512 gives "05.12%", and a full bar gives "100.00%".
std::string PLevelExpPercentText(double fraction) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%05.2f%%", std::clamp(fraction, 0.0, 1.0) * 100.0);
  return buf;
}

// On entry maxExp must be the need of the current level; on return it is that of the level
// reached. With 250 experience and needs of 100 and then 120, two levels are gained and 30 remains
// if the third need is higher.
int64_t AddPLevelExp(UserBattleDataBase& progress, const BigDouble& exp, BigDouble& maxExp) {
  progress.plevelExp += exp;
  int64_t gained = 0;
  // The zero test ends the loop when there is no further need; subtracting zero would otherwise
  // repeat forever.
  while (maxExp > BigDouble(0.0, 0) && progress.plevelExp >= maxExp) {
    progress.plevelExp -= maxExp;
    progress.plevel += 1;
    ++gained;
    maxExp = PortalStageFormulas::CalculatePLevelMaxExp(progress.plevel);
  }
  return gained;
}

}  // namespace bw::rules
