/*
 * Works out what a stage victory pays and applies it. The payout functions build a list of amounts
 * with stat bonuses but touch no profile; AddMoney then triples and rounds each amount and books
 * it in both the rewards and the profile. PayBossVictory joins the two steps for bosses, while a
 * normal payout is returned for the caller to pay. RecordStageClear is separate and changes only
 * the progress.
 */
#include "rules/StageRewards.h"

#include "core/AreaNumbering.h"
#include "data/StageFormulas.h"
#include "engine/Random.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

using Farcount::BigDouble;

namespace {

constexpr float Level1_Thresholds[5] = {20.0f, 40.0f, 0.0f, 0.0f, 0.0f};
constexpr float Level2_Thresholds[5] = {20.0f, 40.0f, 50.0f, 0.0f, 0.0f};
// The limits are cumulative, so the chances here are about 20, 20, 10 and 5 percent for resources
// 1 to 4, and 45 percent for none.
constexpr float Level3_Thresholds[5] = {20.0f, 40.0f, 50.0f, 55.0f, 0.0f};

BigDouble Stat(const StatSheet& stats, StatType s) {
  auto it = stats.find(s);
  // A stat absent from the sheet counts as zero, which makes its bonus factor 1.
  return it != stats.end() ? it->second : BigDouble(0.0, 0);
}

/// Money1 and Money2 of a stage with their bonuses.
std::vector<Payout> CoinPayout(BattleModeType mode, AreaType area, StageLevelType level,
                               int64_t stage, const StatSheet& stats) {
  const BigDouble c = Percent();
  const BigDouble one(1.0);
  return {
      {MoneyType::Money1, StageFormulas::CalculateStageMoney1(mode, area, level, stage) *
                              (one + Stat(stats, StatType::Money1Bonus) * c)},
      {MoneyType::Money2, StageFormulas::CalculateStageMoney2(mode, area, level, stage) *
                              (one + Stat(stats, StatType::Money2Bonus) * c)},
  };
}

BigDouble ResourceBonus(AreaType area, const StatSheet& stats) {
  return BigDouble(1.0) + Stat(stats, AreaStat(area, 2)) * Percent();
}

}  // namespace

// The float is slightly below 0.01, so a double 0.01 could change amounts that are later rounded
// up.
BigDouble Percent() { return BigDouble(0.01f); }

BigDouble AddMoney(UserInfoDataBase& profile, Rewards& rewards, MoneyType type,
                   const BigDouble& amount) {
  // Tripling comes before rounding: 10.1 becomes 30.3 and pays 31, where rounding first would pay
  // 33.
  const BigDouble paid = BigDouble::Ceiling(amount * BigDouble(3.0));
  rewards.Add(type, paid);
  profile.AddMoney(type, paid);
  return paid;
}

const float* ResourceThresholds(StageLevelType level) {
  switch (level) {
    case StageLevelType::Level2:
      return Level2_Thresholds;
    case StageLevelType::Level3:
      return Level3_Thresholds;
    default:
      return Level1_Thresholds;
  }
}

std::vector<Payout> BossStagePayout(AreaType area, StageLevelType level, int64_t stage,
                                    const StatSheet& stats) {
  const BattleModeType mode = BattleModeType::Boss;
  std::vector<Payout> payout = CoinPayout(mode, area, level, stage, stats);
  // The two Money3 bonuses are summed first: 20 and 30 give a factor of about 1.5, not 1.2 × 1.3 =
  // 1.56.
  const BigDouble money3Bonus =
      BigDouble(1.0) +
      (Stat(stats, StatType::Money3Bonus) + Stat(stats, AreaStat(area, 4))) * Percent();
  payout.push_back({MoneyType::Money3,
                    StageFormulas::CalculateStageMoney3(mode, area, level, stage) * money3Bonus});
  payout.push_back({AreaResource(area, 2 + static_cast<int>(level)),
                    BigDouble(2.0) * ResourceBonus(area, stats)});
  return payout;
}

std::vector<Payout> NormalStagePayout(AreaType area, StageLevelType level, int64_t stage,
                                      const StatSheet& stats, engine::IRandom& random) {
  std::vector<Payout> payout = CoinPayout(BattleModeType::Normal, area, level, stage, stats);
  const float r = random.Range(0.0f, 100.0f);
  const float* thresholds = ResourceThresholds(level);
  for (int pos = 1; pos <= 5; ++pos) {
    // The first limit not below the roll wins: at Level1 a roll of 30 passes 20 and stops at 40,
    // giving resource 2, while 70 matches nothing. A zero limit could match only a roll of 0,
    // which the first entry already takes.
    if (thresholds[pos - 1] >= r) {
      payout.push_back({AreaResource(area, pos), BigDouble(1.0) * ResourceBonus(area, stats)});
      break;
    }
  }
  return payout;
}

void RecordStageClear(UserBattleDataBase& progress, BattleModeType mode, AreaType area,
                      StageLevelType level, int64_t stage) {
  auto& clear = progress.GetClearStageData(area, mode, level);
  // Replays stop here; otherwise a boss whose reward was claimed (2) would go back to waiting (1).
  if (!clear.IsFirstClearStage(stage)) return;
  if (mode == BattleModeType::Boss) clear.GetBossClearData(stage).firstRewarded = 1;
  clear.SetFirstClearStage(stage);
}

void PayBossVictory(UserInfoDataBase& profile, Rewards& rewards, AreaType area,
                    StageLevelType level, int64_t stage, const StatSheet& stats) {
  for (const Payout& p : BossStagePayout(area, level, stage, stats))
    AddMoney(profile, rewards, p.type, p.amount);
}

}  // namespace bw::rules
