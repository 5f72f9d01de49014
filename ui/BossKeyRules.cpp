/*
 * Works out the key cap of an area's bosses and tops up the keys of beaten ones. The members fetch
 * a stat sheet through stats_ and pass it to the static functions, which also serve callers with a
 * sheet or cap of their own.
 */
#include "ui/BossKeyRules.h"

#include "core/AreaNumbering.h"
#include "data/GameDataBase.h"
#include "data/StageFormulas.h"
#include "save/UserBattleDataBase.h"

namespace bw {

BossKeyRules::BossKeyRules(StatsSource stats) : stats_(std::move(stats)) {
  if (!stats_) {
    // The returned pointer leads to cached_, which the next call overwrites.
    stats_ = [this]() -> const StatSheet* {
      GameDataBase* data = GameDataBase::Inst();
      if (data == nullptr) return nullptr;
      cached_ = data->GetAllStats();
      return &cached_;
    };
  }
}

int32_t BossKeyRules::MaxBossKeyCount(AreaType areaType, const StatSheet* stats) {
  double bonus = 0.0;
  if (stats != nullptr) {
    // The stat's id is the area's number times 100, plus 3: area 2 reads stat 203.
    auto it = stats->find(static_cast<StatType>(static_cast<int>(areaType) * 100 + 3));
    if (it != stats->end()) bonus = it->second.ToDouble();
  }
  // A damaged stat never gives a negative or absurd cap.
  if (!(bonus > 0.0)) bonus = 0.0;
  // The negated test above also turns NaN into 0, so the cast below stays in range.
  if (bonus > 1.0e6) bonus = 1.0e6;
  return StageFormulas::GetMaxBossKeyCount() + static_cast<int32_t>(bonus) + 2;
}

void BossKeyRules::RefreshAllKeyCount(UserBattleDataBase& battle,
                                      const std::function<int32_t(AreaType)>& capOf) {
  for (auto& clear : battle.clearStageData) {
    if (clear.battleModeType != BattleModeType::Boss) continue;
    const int32_t cap = capOf(clear.areaType);
    for (int64_t n = 1; n <= StageFormulas::GetLastBossStageNum(); ++n) {
      if (!clear.IsClearStage(n)) continue;
      clear.GetBossClearData(n).RegenerateKeys(cap);
    }
  }
}

void BossKeyRules::RefreshAllKeyCount() {
  // One sheet serves the whole pass.
  const StatSheet* stats = stats_();
  RefreshAllKeyCount(UserBattleDataBase::Inst(),
                     [stats](AreaType area) { return MaxBossKeyCount(area, stats); });
}

int32_t BossKeyRules::GetMaxBossKeyCount(AreaType areaType) {
  return MaxBossKeyCount(areaType, stats_());
}

}  // namespace bw
