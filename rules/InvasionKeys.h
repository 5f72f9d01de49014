#pragma once
// The invasion entry's rules: the Mine gate, the stage chooser, the keys (a key every 30
// minutes up to 8) and their texts, the magic-power bonuses, starting a stage and
// subjugation (keys spent on instant clears of the best stage reached).
#include <cstdint>
#include <string>

#include "core/BigDouble.h"
#include "core/DateTime.h"
#include "data/StatSheet.h"
#include "rules/Outcome.h"
#include "rules/Rewards.h"
#include "save/UserBattleDataBase.h"

namespace bw {
class UserInfoDataBase;
}  // namespace bw
namespace bw::engine {
class IRandom;
}

namespace bw::rules {

using InvasionData = UserBattleDataBase::DevildomInvasionStageData;

/// The key cap: the base invasion key count (4) and 4 more.
inline constexpr int32_t Invasion_Max_Key_Count = 8;
/// Mine level 1 normal stages to clear before the invasion opens.
inline constexpr int64_t Invasion_Unlock_Stage = 50;
/// The kills one subjugated stage counts (three waves of 14).
inline constexpr int64_t Invasion_Kills_Per_Stage = 42;
/// Subjugated stages paid one at a time (each with its own random area); a damaged save's
/// larger key count pays the rest in one multiplied payout.
inline constexpr int32_t Invasion_Stages_One_By_One = 1000;
/// Bosses of the invasion.
int64_t InvasionBossCount();

/// Open once 50 normal stages of Mine level 1 are cleared; else "InvasionHint-6".
Outcome CanOpenInvasion(UserBattleDataBase& progress);
/// The chooser one stage down (never below 1) or up (never above the best stage + 1).
void SelectPreviousStage(InvasionData& d);
void SelectNextStage(InvasionData& d);
/// A stage needs a key ("StageHint-5"); bosses need none.
Outcome CanStartInvasionStage(const InvasionData& d);

/// Adds every key due by now up to the cap, each moving the next due time on 30 minutes.
void RefreshInvasionKeys(InvasionData& d);
/// The key text ("7/8") and the countdown to the next key ("02:03", empty at the cap).
struct KeyTexts {
  std::string keys;
  std::string countdown;
};
KeyTexts InvasionKeyTexts(const InvasionData& d, DateTime now);

/// The magic-power percentage of the best stage and the sum over the bosses' clears.
Farcount::BigDouble InvasionStageBonus(const InvasionData& d);
Farcount::BigDouble InvasionBossBonus(InvasionData& d);

/// Subjugation scopes: one key, or every key.
enum class InvasionSubjugation : int { OneKey = 1, AllKeys = 2 };
/// What a subjugation did: refused, or `stages` stages paid (and their kills counted).
struct InvasionSubjugationResult {
  Outcome outcome;
  int32_t stages = 0;
};
/// Spends one key (idx 1) or all keys (idx 2) on clears of the best stage reached: each pays
/// that stage's reward into `rewards` and the profile, and counts 42 kills. Refused with
/// "InvasionHint-3" before the first clear and "StageHint-5" without a key; a full stock
/// restarts the key clock from now. Any other idx is refused silently.
InvasionSubjugationResult SubjugateInvasion(UserInfoDataBase& profile, UserBattleDataBase& progress,
                                            Rewards& rewards, int idx, const StatSheet& stats,
                                            engine::IRandom& random);

}  // namespace bw::rules
