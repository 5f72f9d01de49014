#pragma once
// The boss rush keys: one cap for both rushes, a key every 8 hours on the server clock, the
// entry gate of the rush screen and the key a rush start needs.
#include <cstdint>
#include <string>

#include "core/Enums.h"
#include "rules/Outcome.h"
#include "save/UserBattleDataBase.h"

namespace bw::rules {

using BossRushStageData = UserBattleDataBase::BossRushStageData;

/// Normal stages of Ruins level 1 to clear before the rush screen opens.
inline constexpr int64_t Boss_Rush_Gate_Stages = 50;

/// The key cap of either rush: the base key count and one.
int32_t MaxBossRushKeyCount();
/// Both rushes (Money2 first): every key due by now, up to the cap.
void RefreshBossRushKeys(UserBattleDataBase& progress);
/// Whether the rush screen opens: 50 normal stages of Ruins level 1 cleared ("BossRushHint-1").
Outcome CanOpenBossRush(UserBattleDataBase& progress);
/// Whether a rush can start: it holds a key ("StageHint-5"). Nothing is spent; the key is
/// spent only when the reward is taken.
Outcome CanStartBossRush(UserBattleDataBase& progress, BossRushType type);
/// The countdown of a wait in ticks: whole hours, minutes and seconds, two digits each
/// ("07:59:03"); a wait already over reads "00:00:00".
std::string BossRushKeyTimeText(int64_t ticks);
/// The rush a battle mode number stands for (0 Money2, anything else Money3).
constexpr BossRushType BossRushTypeOf(BattleModeType mode) {
  return mode == BattleModeType::Normal ? BossRushType::Money2 : BossRushType::Money3;
}

}  // namespace bw::rules
