/*
 * Works out what a won portal stage pays, credits it, and records the clear. PortalStagePayout
 * only builds a list and PayPortalStage hands it to AddMoney, so amounts can be computed without
 * touching the profile. The two clear functions move the stage progress separately from that
 * payout; the normal one may add a coin of its own, the boss one settles the key.
 */
#include "rules/PortalRewards.h"

#include "core/AreaNumbering.h"
#include "data/PortalStageFormulas.h"
#include "engine/Random.h"
#include "rules/PortalKeys.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

using Farcount::BigDouble;

namespace {

// Cumulative upper bounds in percent, so the single chances are 30, 30, 25, 10 and 5. They must
// stay ascending for the first match to be right.
constexpr float Resource_Thresholds[5] = {30.0f, 60.0f, 85.0f, 95.0f, 100.0f};
constexpr int64_t Money4_Stage_Step = 10;

BigDouble Stat(const StatSheet& stats, StatType s) {
  auto it = stats.find(s);
  return it != stats.end() ? it->second : BigDouble(0.0, 0);
}

// Turns a percentage stat into a factor; a stat missing from the sheet gives 1 and leaves the
// amount unchanged.
BigDouble Bonus(const StatSheet& stats, StatType s) {
  return BigDouble(1.0) + Stat(stats, s) * Percent();
}

}  // namespace

// A roll equal to a threshold belongs to the lower number: 60 gives 2, and anything just above it
// gives 3.
int PortalResourceForRoll(float roll) {
  for (int p = 0; p < 5; ++p) {
    if (Resource_Thresholds[p] >= roll) return p + 1;
  }
  return 5;  // beyond 100 (or not a number): the last threshold
}

std::vector<Payout> PortalStagePayout(BattleModeType mode, int64_t stage, AreaType area,
                                      const StatSheet& stats, engine::IRandom& random) {
  using F = PortalStageFormulas;
  std::vector<Payout> payout = {
      {MoneyType::Money1,
       F::CalculatePortalStageMoney1(mode, stage) * Bonus(stats, StatType::Money1Bonus)},
      {MoneyType::Money2, F::CalculatePortalStageMoney2(mode, stage) *
                              Bonus(stats, StatType::Money2Bonus) *
                              Bonus(stats, StatType::PortalMoney2Bonus)},
  };
  // Separate bonuses multiply, here the area's own and the portal's; both kinds of stage use this
  // factor for their resource.
  const BigDouble resBonus =
      Bonus(stats, AreaStat(area, 2)) * Bonus(stats, StatType::PortalResBonus);
  if (mode == BattleModeType::Boss) {
    // These two bonuses are added before they become a factor: 50% and 50% make 2.0, not 2.25. The
    // portal bonus then multiplies the result.
    const BigDouble m3 =
        BigDouble(1.0) +
        (Stat(stats, StatType::Money3Bonus) + Stat(stats, AreaStat(area, 4))) * Percent();
    payout.push_back({MoneyType::Money3, F::CalculatePortalBossStageMoney3(mode, stage) * m3 *
                                             Bonus(stats, StatType::PortalMoney3Bonus)});
    payout.push_back({MoneyType::Money4, F::CalculatePortalBossStageMoney4(mode, stage) *
                                             Bonus(stats, StatType::Money4Bonus)});
    payout.push_back({AreaResource(area, 5), BigDouble(2.0) * resBonus});
    return payout;
  }
  // In normal stages Money3 gets the portal bonus alone, without the general and area bonuses of
  // the boss branch.
  payout.push_back({MoneyType::Money3, F::CalculatePortalBossStageMoney3(mode, stage) *
                                           Bonus(stats, StatType::PortalMoney3Bonus)});
  const int p = PortalResourceForRoll(random.Range(0.0f, 100.0f));
  // The two likeliest resources pay two units, the rarer three pay one, before the bonus.
  payout.push_back({AreaResource(area, p), BigDouble(p <= 2 ? 2.0 : 1.0) * resBonus});
  return payout;
}

void PayPortalStage(UserInfoDataBase& profile, Rewards& rewards, BattleModeType mode, int64_t stage,
                    AreaType area, const StatSheet& stats, engine::IRandom& random) {
  for (const Payout& p : PortalStagePayout(mode, stage, area, stats, random)) {
    AddMoney(profile, rewards, p.type, p.amount);
  }
}

int64_t ClearPortalNormalStage(UserBattleDataBase& progress, UserInfoDataBase& profile,
                               Rewards& rewards, int64_t stage, int64_t startStage,
                               PortalChainOptions options) {
  auto& normal = progress.portalNormalStageData();
  // Repeating needs both options; either one alone lets the chain advance.
  const bool repeat = options.autoRetry && options.limitStage;
  if (normal.IsFirstClearStage(stage)) {
    normal.SetFirstClearStage(stage);
    // While repeating, the clear is still recorded but the selection stays where the player put
    // it.
    if (!repeat) normal.selectStageNum += 1;
    // Sits inside the first-clear branch, so stage 20 pays its coin once and a replay pays none.
    if (stage % Money4_Stage_Step == 0) {
      AddMoney(profile, rewards, MoneyType::Money4, BigDouble(1.0));
    }
  }
  return repeat ? startStage : stage + 1;
}

void ClearPortalBossStage(UserBattleDataBase& progress, int64_t stage) {
  auto& boss = progress.portalBossStageData();
  if (boss.IsFirstClearStage(stage)) {
    boss.SetFirstClearStage(stage);
    boss.selectStageNum += 1;
  }
  // The refresh comes first so that keys already due are in the stock when SpendKeys compares it
  // with the cap.
  RefreshPortalBossKeys(progress);
  boss.SpendKeys(1, PortalBossKeyCap());
}

}  // namespace bw::rules
