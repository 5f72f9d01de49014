/*
 * Turns boss keys into instant victories and hands out first-clear rewards. SubjugateOne spends a
 * single key and pays one victory; SubjugateAll walks the boss records in scope, pays for all
 * their keys through PayVictories, and empties the key counts in a second pass. Both add the
 * victories to the KillBossCount achievement. ClaimBossFirstReward works apart from keys, on the
 * firstRewarded mark that RecordStageClear sets.
 */
#include "rules/Subjugation.h"

#include <algorithm>
#include <vector>

#include "data/GameDataBase.h"
#include "data/StageFormulas.h"
#include "rules/BossKeys.h"
#include "rules/StageRewards.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

using Farcount::BigDouble;

namespace {

bool IsBossNumber(int64_t n) { return n >= 1 && n <= StageFormulas::GetLastBossStageNum(); }

bool InScope(const UserBattleDataBase::ClearStageData& clear, int scope, AreaType area,
             StageLevelType level) {
  switch (static_cast<SubjugationScope>(scope)) {
    case SubjugationScope::Everything:
      return true;
    case SubjugationScope::Area:
      return clear.areaType == area;
    case SubjugationScope::AreaAndLevel:
      return clear.areaType == area && clear.stageLevelType == level;
  }
  // An unknown scope number ends here and matches no boss, so SubjugateAll finds no keys and
  // refuses.
  return false;
}

void CountKills(UserInfoDataBase& profile, int64_t kills) {
  profile.AddAchievementCount(AchievementType::KillBossCount,
                              BigDouble(static_cast<double>(kills)));
}

}  // namespace

void PayVictories(UserInfoDataBase& profile, Rewards& rewards, AreaType area, StageLevelType level,
                  int64_t stage, int32_t count, const StatSheet& stats) {
  if (count <= Max_Rewards_One_By_One) {
    for (int32_t k = 0; k < count; ++k) PayBossVictory(profile, rewards, area, level, stage, stats);
    return;
  }
  Rewards one;
  PayBossVictory(profile, one, area, level, stage, stats);  // the first victory, paid as usual
  const BigDouble times(static_cast<double>(count));
  const BigDouble rest(static_cast<double>(count - 1));
  // The amounts in `one` are already tripled and rounded, so multiplying them keeps the rounding
  // of each single victory. For 1500 keys the rewards take all 1500 shares, but the profile only
  // 1499 more, since it received the first one above.
  for (const auto& [type, paid] : one) {
    rewards.Add(type, paid * times);
    profile.AddMoney(type, paid * rest);
  }
}

SubjugationResult SubjugateOne(const SubjugationContext& ctx, Rewards& rewards, AreaType area,
                               StageLevelType level, int64_t n) {
  if (!IsBossNumber(n)) return {Outcome::Refused(), 0};
  auto& clear = ctx.progress.GetClearStageData(area, BattleModeType::Boss, level);
  // Only a beaten boss can be subjugated.
  if (!clear.IsClearStage(n)) return {Outcome::Refused(LocKey("StageHint-1")), 0};
  // The key is spent before the payout, so a boss without keys pays nothing.
  const Outcome spent = SpendBossKey(clear.GetBossClearData(n), MaxBossKeyCount(area, &ctx.stats));
  if (!spent) return {spent, 0};
  PayBossVictory(ctx.profile, rewards, area, level, n, ctx.stats);
  CountKills(ctx.profile, 1);
  return {Outcome::Done(), 1};
}

SubjugationResult SubjugateAll(const SubjugationContext& ctx, Rewards& rewards, int scope,
                               AreaType area, StageLevelType level) {
  std::vector<BossClearData*> spent;
  int64_t total = 0;
  for (auto& clear : ctx.progress.clearStageData) {
    if (clear.battleModeType != BattleModeType::Boss) continue;
    if (!InScope(clear, scope, area, level)) continue;
    for (auto& boss : clear.bossClearDatas) {
      if (!clear.IsClearStage(boss.idx)) continue;
      spent.push_back(&boss);
      // A negative stored count is read as zero, so it cannot lower the total.
      const int32_t keys = std::max(0, boss.keyCount);
      PayVictories(ctx.profile, rewards, clear.areaType, clear.stageLevelType, boss.idx, keys,
                   ctx.stats);
      total += keys;
    }
  }
  // A zero total means each PayVictories call had a count of zero, so nothing was paid and the key
  // counts are still untouched.
  if (total == 0) return {Outcome::Refused(LocKey("StageHint-6")), 0};
  for (BossClearData* boss : spent) {
    // AddKeyAddTimeByNow runs only for bosses at or above their key cap, and the test has to read
    // keyCount before the next line clears it.
    if (boss->keyCount >= MaxBossKeyCount(boss->areaType, &ctx.stats)) boss->AddKeyAddTimeByNow();
    boss->keyCount = 0;
  }
  CountKills(ctx.profile, total);
  return {Outcome::Done(), total};
}

Outcome ClaimBossFirstReward(UserInfoDataBase& profile, UserBattleDataBase& progress, AreaType area,
                             StageLevelType level, int64_t n, BigDouble* paid) {
  if (!IsBossNumber(n)) return Outcome::Refused();
  auto& boss = progress.GetClearStageData(area, BattleModeType::Boss, level).GetBossClearData(n);
  // 1 means waiting and 2 claimed, so a second claim stops here.
  if (boss.firstRewarded != 1) return Outcome::Refused();
  boss.firstRewarded = 2;
  const BigDouble amount =
      StageFormulas::CalculateBossFirstClearMoney2(BattleModeType::Boss, area, level, n);
  // This goes straight to the profile, so unlike a victory's payout it is neither tripled nor
  // listed in a Rewards.
  profile.AddMoney(MoneyType::Money2, amount);
  if (paid != nullptr) *paid = amount;
  return Outcome::Done();
}

}  // namespace bw::rules
