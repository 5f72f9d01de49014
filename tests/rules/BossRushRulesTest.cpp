// The boss rushes: the entry gate, one key cap for both rushes, keys every 8 hours, the
// countdown text, the reward taken at the end of a rush and subjugation of every key.
#include <gtest/gtest.h>

#include <string>

#include "core/ServerTime.h"
#include "data/BossRushFormulas.h"
#include "rules/BossRushKeys.h"
#include "rules/BossRushRewards.h"
#include "rules/StageRewards.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {
namespace {

using Farcount::BigDouble;
// Counted in seconds, the unit of AddSeconds and FromUnixSeconds. It is 64-bit, so the countdown
// cases that multiply it by Ticks_Per_Second are also worked out in 64 bits.
constexpr int64_t Hour = 3600;

// ServerTime::UtcTime is global and outlives each test, so SetUp puts it back to the same second
// before the next test, whatever Pass did to it. The records and the stat sheet are members, and
// GoogleTest builds a new fixture object for each test.
class BossRushRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerTime::UtcTime = DateTime::FromUnixSeconds(1'767'225'600);
    // The two bonuses differ on purpose: a payout that read the other currency's stat would give a
    // different amount and fail.
    stats[StatType::Money2Bonus] = 50.0;
    stats[StatType::Money3Bonus] = 10.0;
  }
  // Moves the clock and nothing else. Key counts change when RefreshBossRushKeys is called
  // afterwards.
  static void Pass(int64_t seconds) {
    ServerTime::UtcTime = ServerTime::UtcTime.AddSeconds(seconds);
  }
  // Returns a reference into `progress`, so a test writes straight into the record that the rules
  // read.
  BossRushStageData& Rush(BossRushType t) { return progress.bossRushStageData(t); }
  BigDouble Money(MoneyType t) { return profile.GetMoney(t); }
  /// One reward of `stage` as AddMoney pays it.
  BigDouble OneReward(BossRushType t, int64_t stage) {
    const Payout p = BossRushStagePayout(t, stage, stats);
    // Triples first and rounds up last. A payout of 10.5 becomes 31.5 and then 32; rounding before
    // the multiplication would give 33.
    return BigDouble::Ceiling(p.amount * BigDouble(3.0));
  }
  UserInfoDataBase profile;
  UserBattleDataBase progress;
  StatSheet stats;
};

TEST_F(BossRushRulesTest, TheScreenOpensAfterFiftyRuinsStagesAndARushNeedsAKey) {
  auto& ruins =
      progress.GetClearStageData(AreaType::Ruins, BattleModeType::Normal, StageLevelType::Level1);
  struct Case {
    int64_t cleared;
    bool opens;
  };
  // 49 and 50 sit on either side of the limit, which is inclusive.
  for (const Case c : {Case{0, false}, Case{49, false}, Case{50, true}, Case{120, true}}) {
    ruins.clearStageNum = c.cleared;
    const Outcome o = CanOpenBossRush(progress);
    EXPECT_EQ(o.done, c.opens) << c.cleared;
    EXPECT_EQ(o.notice, c.opens ? "" : "BossRushHint-1") << c.cleared;
  }
  // Another area's or level's stages do not open it.
  ruins.clearStageNum = 0;
  // With the gate's own count back at 0, these two counts of 90 are the sole ones that could open
  // it by mistake.
  progress.GetClearStageData(AreaType::Ruins, BattleModeType::Normal, StageLevelType::Level2)
      .clearStageNum = 90;
  progress.GetClearStageData(AreaType::Swamp, BattleModeType::Normal, StageLevelType::Level1)
      .clearStageNum = 90;
  EXPECT_FALSE(CanOpenBossRush(progress));

  Rush(BossRushType::Money3).keyCount = 0;
  // The stage gate is still shut here, yet the start check passes: it does not repeat
  // CanOpenBossRush, so a caller has to ask both.
  EXPECT_TRUE(CanStartBossRush(progress, BossRushType::Money2));
  EXPECT_EQ(CanStartBossRush(progress, BossRushType::Money3).notice, "StageHint-5");
  // Asking whether a rush can start takes no key, whether the answer is yes or no.
  EXPECT_EQ(Rush(BossRushType::Money3).keyCount, 0);
}

TEST_F(BossRushRulesTest, BothRushesRegenerateAKeyEveryEightHoursUpToThree) {
  EXPECT_EQ(MaxBossRushKeyCount(), 3);
  auto& m2 = Rush(BossRushType::Money2);
  auto& m3 = Rush(BossRushType::Money3);
  // The two rushes start in different states so that one refresh shows both paths: Money2 is not
  // due for an hour, while Money3 is 30 hours late. At 8 hours a key, Money3 has earned keys at
  // 30, 22, 14 and 6 hours ago, so 2 + 4 would be 6 without the cap.
  m2.keyCount = 0;
  m2.keyAddTime = ServerTime::UtcTime.AddSeconds(Hour);
  m3.keyCount = 2;
  m3.keyAddTime = ServerTime::UtcTime.AddSeconds(-30 * Hour);  // long overdue
  RefreshBossRushKeys(progress);
  EXPECT_EQ(m2.keyCount, 0);
  EXPECT_EQ(m3.keyCount, 3);  // capped
  // Lands exactly on Money2's due time, and a key due right now counts as earned. The next one is
  // then due 8 hours after that moment.
  Pass(Hour);
  RefreshBossRushKeys(progress);
  EXPECT_EQ(m2.keyCount, 1);
  EXPECT_EQ(m2.keyAddTime, ServerTime::UtcTime.AddSeconds(8 * Hour));
  // Two periods pass before a single refresh, which must grant both keys: 1 + 2 = 3.
  Pass(16 * Hour);
  RefreshBossRushKeys(progress);
  EXPECT_EQ(m2.keyCount, 3);
}

TEST_F(BossRushRulesTest, TheCountdownShowsHoursMinutesAndSeconds) {
  const int64_t s = DateTime::Ticks_Per_Second;
  struct Case {
    int64_t ticks;
    const char* text;
  };
  // Fractions are cut off, so 59.5 seconds shows 59 and not a full minute. An overdue time shows
  // zeros instead of a negative clock, and hours run on past 24 without turning into days.
  for (const Case c :
       {Case{(7 * Hour + 59 * 60 + 3) * s, "07:59:03"}, Case{8 * Hour * s, "08:00:00"},
        Case{59 * s + s / 2, "00:00:59"}, Case{0, "00:00:00"}, Case{-5 * s, "00:00:00"},
        Case{120 * Hour * s, "120:00:00"}}) {
    EXPECT_EQ(BossRushKeyTimeText(c.ticks), c.text) << c.ticks;
  }
}

TEST_F(BossRushRulesTest, TheStagePayoutCarriesTheRushCurrencyAndItsBonus) {
  struct Case {
    BossRushType type;
    int64_t stage;
    MoneyType money;
    BigDouble base;
    double bonus;  // the stat of the rush's currency
  };
  // The first row takes its base from the formula itself and so checks just the currency and the
  // bonus. The rows for stages 20 and 25 hold fixed amounts, which also pin the formula's results.
  // Stage 0, nothing cleared, pays zero.
  const Case cases[] = {
      {BossRushType::Money2, 5, MoneyType::Money2,
       BossRushFormulas::CalculateBossRushStageMoney(BossRushType::Money2, 5), 50.0},
      {BossRushType::Money2, 20, MoneyType::Money2, BigDouble(1500000.0), 50.0},
      {BossRushType::Money3, 25, MoneyType::Money3, BigDouble(5000.0), 10.0},
      {BossRushType::Money3, 0, MoneyType::Money3, BigDouble(0.0, 0), 10.0},
  };
  for (const Case& c : cases) {
    const Payout p = BossRushStagePayout(c.type, c.stage, stats);
    EXPECT_EQ(p.type, c.money) << c.stage;
    // The bonus is added to 1 before multiplying, so a stat of 0 would leave the base amount
    // unchanged.
    const BigDouble factor = BigDouble(1.0) + BigDouble(c.bonus) * Percent();
    EXPECT_EQ(p.amount, c.base * factor) << c.stage;
  }
}

// The rule receives the stage being fought, which is one above the highest stage cleared. Stage 6
// therefore pays for stage 5, and stage 26 pays for stage 25. At stage 1 nothing has been cleared,
// so the rush ends with no payment, no notice and the key kept.
TEST_F(BossRushRulesTest, TakingTheRewardSpendsOneKeyAndPaysTheHighestStageCleared) {
  struct Case {
    const char* name;
    BossRushType type;
    int64_t stageIdx;  // the stage being fought when the rush ended
    int32_t keys;
    bool full;  // keys at the cap: the key clock restarts from now
    bool paid;
    const char* notice;
  };
  const Case cases[] = {
      {"nothing cleared", BossRushType::Money2, 1, 2, false, false, ""},
      {"stage 5 cleared", BossRushType::Money2, 6, 2, false, true, ""},
      {"last stage passed", BossRushType::Money3, 26, 1, false, true, ""},
      {"full stock", BossRushType::Money3, 3, 3, true, true, ""},
      {"no key left", BossRushType::Money2, 4, 0, false, false, "StageHint-5"},
  };
  for (const Case& c : cases) {
    // Both records are replaced before the rush is looked up, so no case sees the keys or money of
    // the one before.
    profile = UserInfoDataBase{};
    progress = UserBattleDataBase{};
    auto& rush = Rush(c.type);
    rush.keyCount = c.keys;
    // One hour away, so a clock left running (1 hour) can be told from one that was restarted (8
    // hours).
    rush.keyAddTime = ServerTime::UtcTime.AddSeconds(Hour);
    const MoneyType money = BossRushMoneyType(c.type);
    // The payment is checked as a difference from this balance, so the test does not depend on
    // what a new profile holds.
    const BigDouble before = Money(money);
    Rewards rewards;
    const Outcome o = TakeBossRushReward(profile, progress, rewards, c.type, c.stageIdx, stats);
    EXPECT_EQ(o.done, c.paid) << c.name;
    EXPECT_EQ(o.notice, c.notice) << c.name;
    // A refusal must leave the reward list, the keys and the money as they were.
    if (!c.paid) {
      EXPECT_TRUE(rewards.empty()) << c.name;
      EXPECT_EQ(rush.keyCount, c.keys) << c.name;
      EXPECT_EQ(Money(money), before) << c.name;
      continue;
    }
    const BigDouble one = OneReward(c.type, c.stageIdx - 1);
    EXPECT_EQ(rewards, (Rewards{{money, one}})) << c.name;
    EXPECT_EQ(Money(money), before + one) << c.name;
    EXPECT_EQ(rush.keyCount, c.keys - 1) << c.name;
    // Below the cap the next key is already on its way, and spending one must not push it back. At
    // the cap no key was being earned, so the 8 hours start when the key is spent.
    EXPECT_EQ(rush.keyAddTime, ServerTime::UtcTime.AddSeconds(c.full ? 8 * Hour : Hour)) << c.name;
  }
}

// Here the stage comes from clearStageNum, the best stage already cleared, so no 1 is taken off as
// in TakeBossRushReward.
TEST_F(BossRushRulesTest, SubjugationSpendsEveryKeyOnTheBestStage) {
  struct Case {
    const char* name;
    BossRushType type;
    int64_t best;
    int32_t keys;
    const char* notice;
  };
  // The last row holds 5000 keys, far above the cap of 3. They are all spent and paid for, and the
  // count is not cut to 3 first.
  const Case cases[] = {
      {"never cleared", BossRushType::Money2, 0, 3, "InvasionHint-3"},
      {"no key", BossRushType::Money3, 7, 0, "StageHint-5"},
      {"two keys", BossRushType::Money2, 12, 2, ""},
      {"full stock", BossRushType::Money3, 25, 3, ""},
      {"damaged key count", BossRushType::Money2, 20, 5000, ""},
  };
  for (const Case& c : cases) {
    profile = UserInfoDataBase{};
    progress = UserBattleDataBase{};
    auto& rush = Rush(c.type);
    rush.clearStageNum = c.best;
    rush.keyCount = c.keys;
    rush.keyAddTime = ServerTime::UtcTime.AddSeconds(Hour);
    const MoneyType money = BossRushMoneyType(c.type);
    Rewards rewards;
    // Starts at a value no case expects, so a successful call that failed to write it would show
    // up.
    int32_t spent = -1;
    const Outcome o = SubjugateBossRush(profile, progress, rewards, c.type, stats, &spent);
    EXPECT_EQ(o.notice, c.notice) << c.name;
    if (!o) {
      EXPECT_TRUE(rewards.empty()) << c.name;
      EXPECT_EQ(rush.keyCount, c.keys) << c.name;
      continue;
    }
    // Each key's reward is rounded up on its own before it is multiplied by the key count.
    const BigDouble total = OneReward(c.type, c.best) * BigDouble(static_cast<double>(c.keys));
    EXPECT_EQ(spent, c.keys) << c.name;
    EXPECT_EQ(rush.keyCount, 0) << c.name;
    // Stops the test on a missing entry, because the next check dereferences the pointer.
    ASSERT_NE(rewards.Find(money), nullptr) << c.name;
    EXPECT_NEAR((*rewards.Find(money) / total).ToDouble(), 1.0, 1e-9) << c.name;
    // Compared as a ratio, since the sizes differ widely between cases. It holds because a new
    // profile starts without a noticeable balance in this currency.
    EXPECT_NEAR((Money(money) / total).ToDouble(), 1.0, 1e-9) << c.name;
    // Uses "at least" so that the count of 5000 also restarts the clock.
    const bool full = c.keys >= MaxBossRushKeyCount();
    EXPECT_EQ(rush.keyAddTime, ServerTime::UtcTime.AddSeconds(full ? 8 * Hour : Hour)) << c.name;
  }
}

}  // namespace
}  // namespace bw::rules
