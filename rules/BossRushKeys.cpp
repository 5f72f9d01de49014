/*
 * Holds the key side of the boss rushes: the shared cap, the top-up of both key stocks, the checks
 * before the screen and a rush open, and the text of the key countdown. Both checks leave the keys
 * unspent. CanStartBossRush reads the stored count as it is, so RefreshBossRushKeys has to run
 * first for keys that have just come due to count.
 */
#include "rules/BossRushKeys.h"

#include <algorithm>
#include <cstdio>

#include "data/GameDataBase.h"
#include "data/StageFormulas.h"

namespace bw::rules {

int32_t MaxBossRushKeyCount() { return StageFormulas::GetBossRushKeyCount() + 1; }

void RefreshBossRushKeys(UserBattleDataBase& progress) {
  const int32_t cap = MaxBossRushKeyCount();
  progress.bossRushStageDataM2().RegenerateKeys(cap);
  progress.bossRushStageDataM3().RegenerateKeys(cap);
}

Outcome CanOpenBossRush(UserBattleDataBase& progress) {
  const auto& ruins =
      progress.GetClearStageData(AreaType::Ruins, BattleModeType::Normal, StageLevelType::Level1);
  // Reaching the gate exactly is enough: 49 cleared stages refuse, 50 open.
  if (ruins.clearStageNum < Boss_Rush_Gate_Stages)
    return Outcome::Refused(LocKey("BossRushHint-1"));
  return Outcome::Done();
}

Outcome CanStartBossRush(UserBattleDataBase& progress, BossRushType type) {
  if (progress.bossRushStageData(type).keyCount <= 0)
    return Outcome::Refused(LocKey("StageHint-5"));
  return Outcome::Done();
}

std::string BossRushKeyTimeText(int64_t ticks) {
  // Division drops the part of a second, and a negative wait becomes 0 before it is split into
  // fields.
  const int64_t seconds = std::max<int64_t>(0, ticks / DateTime::Ticks_Per_Second);
  char buf[48];
  // Hours are not wrapped into days: 28,743 seconds give 07:59:03, and 360,000 give 100:00:00.
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}

}  // namespace bw::rules
