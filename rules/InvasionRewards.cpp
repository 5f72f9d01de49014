/*
 * Works out what an invasion stage pays, credits it, and records the clear. InvasionStagePayout
 * builds the list of money types and amounts from the stage formulas and the player's stats, and
 * PayInvasionStage adds that list to the profile and the running rewards. RecordInvasionClear is
 * separate and pays nothing: it updates a boss's clear count, or the best stage and the keys.
 */
#include "rules/InvasionRewards.h"

#include <cmath>

#include "core/AreaNumbering.h"
#include "data/DevildomFormulas.h"
#include "engine/Random.h"
#include "rules/InvasionKeys.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

using Farcount::BigDouble;

namespace {

constexpr BattleSystemType Invasion = BattleSystemType::DevildomInvasion;

BigDouble Stat(const StatSheet& stats, StatType s) {
  auto it = stats.find(s);
  // A stat missing from the sheet counts as zero, which leaves the bonus multiplier at 1.
  return it != stats.end() ? it->second : BigDouble(0.0, 0);
}

BigDouble WithBonus(const BigDouble& amount, const StatSheet& stats, StatType bonus) {
  return amount * (BigDouble(1.0) + Stat(stats, bonus) * Percent());
}

}  // namespace

int InvasionResourceNumber(const BigDouble& level) {
  // Level 150 gives 0.5, rounded up to 1, so resource 3; level 450 gives 2 and resource 4; above
  // 600 it is 5.
  const double t = BigDouble::Ceiling(level / BigDouble(300.0)).ToDouble();
  // Levels start at 150, so t is at least 1; a damaged value never leaves 3..5.
  if (!(t >= 1.0)) return 3;
  return t >= 3.0 ? 5 : static_cast<int>(t) + 2;
}

std::vector<Payout> InvasionStagePayout(BattleModeType mode, int64_t stage, int64_t clearCount,
                                        const StatSheet& stats, engine::IRandom& random) {
  std::vector<Payout> payout = {
      {MoneyType::Money1,
       WithBonus(DevildomFormulas::CalculateDevildomStageMoney1(Invasion, mode, stage, clearCount),
                 stats, StatType::Money1Bonus)},
      {MoneyType::Money2,
       WithBonus(DevildomFormulas::CalculateDevildomStageMoney2(Invasion, mode, stage, clearCount),
                 stats, StatType::Money2Bonus)},
      {MoneyType::Money3,
       WithBonus(DevildomFormulas::CalculateDevildomStageMoney3(Invasion, mode, stage, clearCount),
                 stats, StatType::Money3Bonus)},
  };
  const int resource = InvasionResourceNumber(
      DevildomFormulas::CalculateDevildomEnemyLevel(Invasion, mode, stage, clearCount));
  // One area is rolled per call, so multiplying a payout multiplies a single area's resource.
  const auto area = static_cast<AreaType>(random.Range(1, 7));
  payout.push_back(
      {AreaResource(area, resource),
       BigDouble(2.0) * (BigDouble(1.0) + Stat(stats, AreaStat(area, 2)) * Percent())});
  return payout;
}

void PayInvasionStage(UserInfoDataBase& profile, Rewards& rewards, BattleModeType mode,
                      int64_t stage, int64_t clearCount, const StatSheet& stats,
                      engine::IRandom& random) {
  for (const Payout& p : InvasionStagePayout(mode, stage, clearCount, stats, random))
    AddMoney(profile, rewards, p.type, p.amount);
}

void RecordInvasionClear(UserBattleDataBase& progress, BattleModeType mode, int64_t stage) {
  auto& d = progress.devildomInvasionStageData();
  if (mode == BattleModeType::Boss) {
    d.GetBossData(stage).clearCount += 1;
    return;
  }
  // Replaying a stage already cleared leaves the best stage and the chooser alone, yet still uses
  // a key below.
  if (d.IsFirstClearStage(d.selectStageNum)) {
    d.SetClearStage(d.selectStageNum);
    d.selectStageNum += 1;
  }
  // Keys already due are credited before this clear's key is taken.
  RefreshInvasionKeys(d);
  d.SpendKeys(1, Invasion_Max_Key_Count);
}

}  // namespace bw::rules
