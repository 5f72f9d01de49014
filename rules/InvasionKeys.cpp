/*
 * Controls entry to the invasion and spends its keys. The chooser, key and subjugation functions
 * share one InvasionData: clearStageNum is the best stage, selectStageNum the chooser's position,
 * and keyCount with keyAddTime the key stock and its clock. Key texts and start checks read the
 * stored count without regenerating it, so RefreshInvasionKeys has to run first for keys already
 * due to show up. SubjugateInvasion converts keys into payouts of the best stage, using the payout
 * functions of InvasionRewards.
 */
#include "rules/InvasionKeys.h"

#include <algorithm>
#include <cstdio>

#include "data/DevildomFormulas.h"
#include "data/GameDataBase.h"
#include "data/StageFormulas.h"
#include "rules/InvasionRewards.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

using Farcount::BigDouble;

int64_t InvasionBossCount() { return StageFormulas::GetDevildomInvasionLastBossStageNum(); }

Outcome CanOpenInvasion(UserBattleDataBase& progress) {
  const auto& mine =
      progress.GetClearStageData(AreaType::Mine, BattleModeType::Normal, StageLevelType::Level1);
  if (mine.clearStageNum < Invasion_Unlock_Stage) return Outcome::Refused(LocKey("InvasionHint-6"));
  return Outcome::Done();
}

void SelectPreviousStage(InvasionData& d) {
  d.selectStageNum = std::max<int64_t>(d.selectStageNum - 1, 1);
}

void SelectNextStage(InvasionData& d) {
  // With a best stage of 7 the chooser stops at 8, the next one to clear.
  d.selectStageNum = std::min<int64_t>(d.selectStageNum + 1, d.clearStageNum + 1);
}

Outcome CanStartInvasionStage(const InvasionData& d) {
  if (d.keyCount <= 0) return Outcome::Refused(LocKey("StageHint-5"));
  return Outcome::Done();
}

void RefreshInvasionKeys(InvasionData& d) { d.RegenerateKeys(Invasion_Max_Key_Count); }

KeyTexts InvasionKeyTexts(const InvasionData& d, DateTime now) {
  KeyTexts t;
  t.keys = std::to_string(d.keyCount) + "/" + std::to_string(Invasion_Max_Key_Count);
  if (d.keyCount < Invasion_Max_Key_Count) {
    // A due time already past counts as zero, and 123 seconds left gives "02:03".
    const int64_t seconds =
        std::max<int64_t>(0, (d.keyAddTime.ticks - now.ticks) / DateTime::Ticks_Per_Second);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>((seconds / 60) % 60),
                  static_cast<int>(seconds % 60));
    t.countdown = buf;
  }
  return t;
}

BigDouble InvasionStageBonus(const InvasionData& d) {
  return DevildomFormulas::CalculateInvasionBonusPower(BattleModeType::Normal, d.clearStageNum, 0);
}

BigDouble InvasionBossBonus(InvasionData& d) {
  BigDouble sum(0.0, 0);
  // Boss numbers start at 1, and each term takes that boss's own clear count.
  for (int64_t i = 1; i <= InvasionBossCount(); ++i) {
    sum = sum + DevildomFormulas::CalculateInvasionBonusPower(BattleModeType::Boss, i,
                                                              d.GetBossData(i).clearCount);
  }
  return sum;
}

InvasionSubjugationResult SubjugateInvasion(UserInfoDataBase& profile, UserBattleDataBase& progress,
                                            Rewards& rewards, int idx, const StatSheet& stats,
                                            engine::IRandom& random) {
  auto& d = progress.devildomInvasionStageData();
  if (idx != static_cast<int>(InvasionSubjugation::OneKey) &&
      idx != static_cast<int>(InvasionSubjugation::AllKeys)) {
    return {Outcome::Refused(), 0};
  }
  if (d.clearStageNum == 0) return {Outcome::Refused(LocKey("InvasionHint-3")), 0};
  if (d.keyCount <= 0) return {Outcome::Refused(LocKey("StageHint-5")), 0};
  // Fixed before SpendKeys lowers keyCount, since the payouts and the kill count below need the
  // number spent.
  const int32_t n = idx == static_cast<int>(InvasionSubjugation::OneKey) ? 1 : d.keyCount;
  if (!d.SpendKeys(n, Invasion_Max_Key_Count)) return {Outcome::Refused(LocKey("StageHint-5")), 0};
  // For n = 1500 the loop pays 1000 stages, each with its own area roll, and the block after it
  // pays 500 times one further payout.
  const int32_t oneByOne = std::min(n, Invasion_Stages_One_By_One);
  for (int32_t i = 0; i < oneByOne; ++i) {
    PayInvasionStage(profile, rewards, BattleModeType::Normal, d.clearStageNum, 0, stats, random);
  }
  if (n > oneByOne) {
    // A damaged save's absurd key count: the rest in one payout, multiplied.
    const BigDouble rest(static_cast<double>(n - oneByOne));
    for (const Payout& p :
         InvasionStagePayout(BattleModeType::Normal, d.clearStageNum, 0, stats, random)) {
      AddMoney(profile, rewards, p.type, p.amount * rest);
    }
  }
  // The product is formed in 64 bits, since 42 times a large key count can exceed int32_t.
  profile.AddAchievementCount(
      AchievementType::KillMonsterCount,
      BigDouble(static_cast<double>(static_cast<int64_t>(n) * Invasion_Kills_Per_Stage)));
  return {Outcome::Done(), n};
}

}  // namespace bw::rules
