/*
 * Turns cleared boss rush stages into currency. BossRushStagePayout computes one reward from the
 * stage and the bonus stat; TakeBossRushReward pays it once for one key at the end of a rush, and
 * SubjugateBossRush pays it once for each key held. Both check and spend the keys before adding
 * money, so a refusal pays nothing.
 */
#include "rules/BossRushRewards.h"

#include "data/BossRushFormulas.h"
#include "data/GameDataBase.h"
#include "rules/BossRushKeys.h"
#include "rules/Subjugation.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

using Farcount::BigDouble;

MoneyType BossRushMoneyType(BossRushType type) {
  return type == BossRushType::Money2 ? MoneyType::Money2 : MoneyType::Money3;
}

Payout BossRushStagePayout(BossRushType type, int64_t stage, const StatSheet& stats) {
  const StatType bonusStat =
      type == BossRushType::Money2 ? StatType::Money2Bonus : StatType::Money3Bonus;
  auto it = stats.find(bonusStat);
  // A stat absent from the sheet counts as 0, which leaves the factor at 1 and the stage money
  // unchanged.
  const BigDouble bonus = it != stats.end() ? it->second : BigDouble(0.0, 0);
  return {BossRushMoneyType(type), BossRushFormulas::CalculateBossRushStageMoney(type, stage) *
                                       (BigDouble(1.0) + bonus * Percent())};
}

Outcome TakeBossRushReward(UserInfoDataBase& profile, UserBattleDataBase& progress,
                           Rewards& rewards, BossRushType type, int64_t stageIdx,
                           const StatSheet& stats) {
  // The stage being fought does not count: index 1 means nothing was cleared, while index 4 pays
  // for stage 3.
  if (stageIdx <= 1) return Outcome::Refused();
  // Must come before the spend, so that a key that came due during the rush can pay for the
  // reward.
  RefreshBossRushKeys(progress);
  if (!progress.bossRushStageData(type).SpendKeys(1, MaxBossRushKeyCount()))
    return Outcome::Refused(LocKey("StageHint-5"));
  const Payout p = BossRushStagePayout(type, stageIdx - 1, stats);
  AddMoney(profile, rewards, p.type, p.amount);
  return Outcome::Done();
}

Outcome SubjugateBossRush(UserInfoDataBase& profile, UserBattleDataBase& progress, Rewards& rewards,
                          BossRushType type, const StatSheet& stats, int32_t* spent) {
  BossRushStageData& rush = progress.bossRushStageData(type);
  if (rush.clearStageNum <= 0) return Outcome::Refused(LocKey("InvasionHint-3"));
  if (rush.keyCount <= 0) return Outcome::Refused(LocKey("StageHint-5"));
  // Copied before SpendKeys lowers the stored count, because the payout and `spent` still need it.
  const int32_t n = rush.keyCount;
  rush.SpendKeys(n, MaxBossRushKeyCount());
  const Payout p = BossRushStagePayout(type, rush.clearStageNum, stats);
  if (n <= Max_Rewards_One_By_One) {
    for (int32_t k = 0; k < n; ++k) AddMoney(profile, rewards, p.type, p.amount);
  } else {
    // A damaged save holding an absurd key count: the same sum in one step.
    Rewards one;
    // AddMoney credits the first reward to the profile and returns the amount paid; `one` only
    // absorbs its reward entry. The list then gets all n shares and the profile the other n - 1.
    // With n = 1000, that is 1 + 999 shares in the profile and 1000 in the list.
    const BigDouble paid = AddMoney(profile, one, p.type, p.amount);
    rewards.Add(p.type, paid * BigDouble(static_cast<double>(n)));
    profile.AddMoney(p.type, paid * BigDouble(static_cast<double>(n - 1)));
  }
  // Written only on success; after a refusal the caller's variable keeps its old value.
  if (spent != nullptr) *spent = n;
  return Outcome::Done();
}

}  // namespace bw::rules
