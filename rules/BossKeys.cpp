/*
 * Works out how many keys an area's bosses may hold, tops up the stock of beaten bosses, and gates
 * and charges a fight. The free functions do the work on records passed in; BossKeyRules fetches
 * the current progress and stat sheet through its two callbacks and forwards to them. CanEnterBoss
 * only checks, so a fight that costs a key also needs SpendBossKey.
 */
#include "rules/BossKeys.h"

#include "core/AreaNumbering.h"
#include "data/GameDataBase.h"
#include "data/StageFormulas.h"

namespace bw::rules {

int32_t MaxBossKeyCount(AreaType areaType, const StatSheet* stats) {
  double bonus = 0.0;
  if (stats != nullptr) {
    auto it = stats->find(AreaStat(areaType, 3));
    if (it != stats->end()) bonus = it->second.ToDouble();
  }
  // Written as a negated comparison so that NaN becomes 0 as well; `bonus <= 0.0` would let it
  // through to the integer cast.
  if (!(bonus > 0.0)) bonus = 0.0;
  // Limits the value before the cast, since converting a double beyond the int32_t range is
  // undefined. A stat of 2.9 passes both limits and adds 2.
  if (bonus > 1.0e6) bonus = 1.0e6;
  return StageFormulas::GetMaxBossKeyCount() + static_cast<int32_t>(bonus) + 2;
}

void RefreshAllKeyCount(UserBattleDataBase& progress,
                        const std::function<int32_t(AreaType)>& capOf) {
  for (auto& clear : progress.clearStageData) {
    if (clear.battleModeType != BattleModeType::Boss) continue;
    const int32_t cap = capOf(clear.areaType);
    for (int64_t n = 1; n <= StageFormulas::GetLastBossStageNum(); ++n) {
      // Unbeaten bosses are skipped, so their key count and clock stay untouched.
      if (!clear.IsClearStage(n)) continue;
      clear.GetBossClearData(n).RegenerateKeys(cap);
    }
  }
}

Outcome CanEnterBoss(UserBattleDataBase::ClearStageData& clear, int64_t n) {
  if (!clear.AllowEnterStage(n)) return Outcome::Refused(LocKey("StageHint-1"));
  if (clear.GetBossClearData(n).keyCount <= 0) return Outcome::Refused(LocKey("StageHint-5"));
  return Outcome::Done();
}

Outcome SpendBossKey(BossClearData& boss, int32_t cap) {
  if (!boss.SpendKeys(1, cap)) return Outcome::Refused(LocKey("StageHint-5"));
  return Outcome::Done();
}

void BossKeyRules::RefreshAllKeyCount() {
  // Calling an empty std::function throws, so a missing stats source is turned into a null sheet
  // here.
  const StatSheet* stats = stats_ ? stats_() : nullptr;
  rules::RefreshAllKeyCount(progress_(),
                            [stats](AreaType area) { return MaxBossKeyCount(area, stats); });
}

int32_t BossKeyRules::GetMaxBossKeyCount(AreaType areaType) {
  return MaxBossKeyCount(areaType, stats_ ? stats_() : nullptr);
}

}  // namespace bw::rules
