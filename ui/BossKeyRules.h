#pragma once
// The adventure boss keys: the cap of each area and the regeneration of every beaten boss's
// keys on the server clock. The boss stage screen owns these rules; the battle asks them.
#include <cstdint>
#include <functional>

#include "core/Enums.h"
#include "data/StatSheet.h"

namespace bw {

class UserBattleDataBase;

/// Key rules of the boss stages, as the battle and the result screen reach them.
class IBossKeyRules {
 public:
  virtual ~IBossKeyRules() = default;
  /// Brings every beaten boss's keys up to date.
  virtual void RefreshAllKeyCount() = 0;
  /// The key cap of an area's bosses.
  virtual int32_t GetMaxBossKeyCount(AreaType areaType) = 0;
};

/// The key rules on the saved battle progress and a stat sheet (the shared one of the game,
/// or one the caller supplies).
class BossKeyRules : public IBossKeyRules {
 public:
  /// Gives the stat sheet to read the per-area key bonus from (null: no bonus).
  using StatsSource = std::function<const StatSheet*()>;

  /// Without a source the rules read the loaded game data's stat sheet.
  explicit BossKeyRules(StatsSource stats = {});

  void RefreshAllKeyCount() override;
  int32_t GetMaxBossKeyCount(AreaType areaType) override;

  /// The cap: the base key count, the whole part of the area's boss key stat, and 2.
  static int32_t MaxBossKeyCount(AreaType areaType, const StatSheet* stats);
  /// For every boss-mode progress entry (saved order) and every beaten boss in it: one key
  /// per 30 minutes since its due time, up to the area's cap. Bosses not yet beaten keep
  /// their starting keys.
  static void RefreshAllKeyCount(UserBattleDataBase& battle,
                                 const std::function<int32_t(AreaType)>& capOf);

 private:
  StatsSource stats_;
  StatSheet cached_;
};

}  // namespace bw
