#pragma once
// The adventure boss keys: the cap of each area, the regeneration of every beaten boss's
// keys on the server clock (a key every 30 minutes), and entering or spending a key.
#include <cstdint>
#include <functional>

#include "core/Enums.h"
#include "data/StatSheet.h"
#include "rules/Outcome.h"
#include "save/UserBattleDataBase.h"

namespace bw::rules {

/// Key rules of the boss stages, as the battle and the result screen use them.
class IBossKeyRules {
 public:
  virtual ~IBossKeyRules() = default;
  /// Brings every beaten boss's keys up to date.
  virtual void RefreshAllKeyCount() = 0;
  /// The key cap of an area's bosses.
  virtual int32_t GetMaxBossKeyCount(AreaType areaType) = 0;
};

using BossClearData = UserBattleDataBase::ClearStageData::BossClearData;

/// The cap: the base key count, the whole part of the area's boss key stat, and 2. Without a
/// sheet there is no bonus; a damaged stat never gives a negative or absurd cap.
int32_t MaxBossKeyCount(AreaType areaType, const StatSheet* stats);
/// For every boss-mode progress entry (saved order) and every beaten boss in it: one key
/// per 30 minutes since its due time, up to the area's cap. Bosses not yet beaten keep their
/// starting keys.
void RefreshAllKeyCount(UserBattleDataBase& progress,
                        const std::function<int32_t(AreaType)>& capOf);
/// Whether boss `n` of a progress entry can be fought: reached ("StageHint-1") and holding a
/// key ("StageHint-5"). Nothing is spent.
Outcome CanEnterBoss(UserBattleDataBase::ClearStageData& clear, int64_t n);
/// Spends one key of a beaten boss; leaving a full stock restarts the key clock from now.
/// Refused with "StageHint-5" when no key is left.
Outcome SpendBossKey(BossClearData& boss, int32_t cap);

/// The key rules on a progress record and a stat sheet that their owner supplies on each
/// call (so a record or sheet replaced later is the one used).
class BossKeyRules : public IBossKeyRules {
 public:
  using ProgressSource = std::function<UserBattleDataBase&()>;
  /// The sheet to read the per-area key bonus from (null: no bonus).
  using StatsSource = std::function<const StatSheet*()>;

  BossKeyRules(ProgressSource progress, StatsSource stats)
      : progress_(std::move(progress)), stats_(std::move(stats)) {}

  void RefreshAllKeyCount() override;
  int32_t GetMaxBossKeyCount(AreaType areaType) override;

 private:
  ProgressSource progress_;
  StatsSource stats_;
};

}  // namespace bw::rules
