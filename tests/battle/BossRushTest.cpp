// The boss rush battle: stages climbing to a time-out, the last stage or a give-up; the end
// popup paying the highest stage cleared for one key, or nothing; enemies of each rush; the
// one potion of a rush; the retry; a seeded rush replaying to its recorded hash.
#include <gtest/gtest.h>

#include <set>

#include "BattleTestSupport.h"
#include "battle/BattleBossRushSystem.h"
#include "data/StageFormulas.h"
#include "rules/BossRushRewards.h"

using namespace bw;
using namespace bw::test;
using Farcount::BigDouble;

namespace {

struct BossRushFixture : ::testing::Test, BattleFixture {
  BattleBossRushSystem& Rush() { return battle->BossRush(); }
  void StartRush(BossRushType type) {
    View().OnLoadBattleSystem(
        BattleSystemType::BossRush,
        type == BossRushType::Money3 ? BattleModeType::Boss : BattleModeType::Normal,
        AreaType::Forest, StageLevelType::Level1, 1);
  }
  /// Kills the stage's enemies and waits for the next stage to be built.
  void ClearStage() {
    KillAll();
    Seconds(1.1);
  }
  void ClearStages(int n) {
    for (int i = 0; i < n; ++i) ClearStage();
  }
  UserBattleDataBase::BossRushStageData& Record(BossRushType t) {
    return Progress().bossRushStageData(t);
  }
  /// The reward of `stage` for one key, as it is paid (tripled, rounded up).
  BigDouble Reward(BossRushType t, int64_t stage) {
    const rules::Payout p = rules::BossRushStagePayout(t, stage, Hero().allStats);
    return BigDouble::Ceiling(p.amount * BigDouble(3.0));
  }
};

constexpr auto M2 = BossRushType::Money2, M3 = BossRushType::Money3;

}  // namespace

TEST_F(BossRushFixture, ARushEndsWithTheEndPopupAndPaysOnlyWhatWasCleared) {
  struct Case {
    const char* name;
    BossRushType type;
    int cleared;      // stages cleared before the end
    bool giveUp;      // the give-up button instead of a time-out
    bool takeReward;  // the popup's answer
    bool paid;
  };
  const Case cases[] = {
      {"time-out on stage 1, take", M2, 0, false, true, false},
      {"time-out on stage 6, take", M2, 5, false, true, true},
      {"time-out on stage 6, leave", M3, 5, false, false, false},
      {"give-up on stage 4, take", M3, 3, true, true, true},
      {"give-up on stage 4, leave", M2, 3, true, false, false},
      {"give-up on stage 1, take", M3, 0, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Progress() = UserBattleDataBase{};
    Record(c.type).keyAddTime = ServerTime::UtcTime.AddSeconds(3600);  // no key falls due
    const MoneyType money = rules::BossRushMoneyType(c.type);
    const BigDouble before = Info().GetMoney(money);
    const int32_t keys = Record(c.type).keyCount;
    display.results.clear();
    const int homes = display.homeOpened;
    StartRush(c.type);
    ClearStages(c.cleared);
    EXPECT_EQ(Rush().stageIdx, c.cleared + 1);
    if (c.giveUp) {
      View().ButtonGiveup();
    } else {
      Seconds(Rush().stageTime + 0.1);
    }
    EXPECT_FALSE(View().battlePlaying);
    EXPECT_TRUE(Rush().EndPopupShown());
    EXPECT_EQ(Record(c.type).clearStageNum, c.cleared);  // the best stage is kept either way
    EXPECT_TRUE(display.results.empty());                // no result before the answer
    Rush().ButtonBossRussEndActionSelect(c.takeReward);
    EXPECT_FALSE(Rush().EndPopupShown());
    if (c.paid) {
      const BigDouble one = Reward(c.type, c.cleared);
      EXPECT_EQ(Info().GetMoney(money), before + one);
      EXPECT_EQ(Record(c.type).keyCount, keys - 1);
      ASSERT_EQ(display.results.size(), 1u);
      EXPECT_TRUE(display.results[0].win);
      EXPECT_EQ(display.results[0].systemType, BattleSystemType::BossRush);
      EXPECT_EQ(display.results[0].rewards, (rules::Rewards{{money, one}}));
      EXPECT_EQ(display.homeOpened, homes);
    } else {
      EXPECT_EQ(Info().GetMoney(money), before);
      EXPECT_EQ(Record(c.type).keyCount, keys);
      EXPECT_TRUE(display.results.empty());
      EXPECT_EQ(display.homeOpened, homes + 1);
    }
  }
}

TEST_F(BossRushFixture, PassingTheLastStageEndsTheRushWithTheLastStagesReward) {
  for (const BossRushType type : {M2, M3}) {
    Progress() = UserBattleDataBase{};
    const int last = StageFormulas::GetBossRushMaxStage(type);
    const MoneyType money = rules::BossRushMoneyType(type);
    const BigDouble before = Info().GetMoney(money);
    StartRush(type);
    ClearStages(last - 1);
    EXPECT_TRUE(View().battlePlaying);
    KillAll();
    EXPECT_FALSE(View().battlePlaying);
    EXPECT_TRUE(Rush().EndPopupShown());
    EXPECT_EQ(Record(type).clearStageNum, last);
    Seconds(2.0);  // no further stage is built
    EXPECT_TRUE(View().enemys.empty());
    Rush().ButtonBossRussEndActionSelect(true);
    EXPECT_EQ(Info().GetMoney(money), before + Reward(type, last));
  }
}

TEST_F(BossRushFixture, TheMoney3RushHasOnlyBossesAndTheMoney2RushOneBossAmongItsEnemies) {
  for (const BossRushType type : {M2, M3}) {
    StartRush(type);
    std::set<int> areas;
    for (int stage = 1; stage <= 8; ++stage) {
      int bosses = 0, normals = 0;
      for (const EnemyBehavior* e : View().enemys) {
        ++(e->monsterGradeType == MonsterGradeType::Boss ? bosses : normals);
      }
      if (type == M3) {
        EXPECT_EQ(bosses, 2) << stage;
        EXPECT_EQ(normals, 0) << stage;
      } else {
        EXPECT_EQ(bosses, 1) << stage;
        EXPECT_EQ(normals, Rush().enemyCount) << stage;
      }
      areas.insert(static_cast<int>(Rush().areaType));
      ClearStage();
    }
    EXPECT_GT(areas.size(), 1u) << "each stage draws its area";
    View().ButtonGiveup();
    Rush().ButtonBossRussEndActionSelect(false);
  }
}

TEST_F(BossRushFixture, OnePotionServesTheWholeRush) {
  SetStat(StatType::ManaPotion, 30);
  StartRush(M2);
  EXPECT_FALSE(View().usedManaPotion);
  ClearStage();  // now stage 2
  View().ButtonUseManaPotion();
  EXPECT_TRUE(View().usedManaPotion);
  Hero().curMp = BigDouble(0.0, 0);
  ClearStage();  // now stage 3
  EXPECT_EQ(Rush().stageIdx, 3);
  EXPECT_TRUE(View().usedManaPotion) << "the potion is not renewed between stages";
  EXPECT_LT(Hero().curMp, Hero().maxMp) << "nor is the mana refilled";
  View().ButtonUseManaPotion();  // a second press does nothing
  EXPECT_TRUE(View().usedManaPotion);
}

TEST_F(BossRushFixture, RetryStartsANewRushOfTheSameKindWhileAKeyIsLeft) {
  Record(M3).keyCount = 2;
  Record(M3).keyAddTime = ServerTime::UtcTime.AddSeconds(3600);  // no key falls due
  StartRush(M3);
  ClearStages(2);
  View().ButtonGiveup();
  Rush().ButtonBossRussEndActionSelect(true);
  EXPECT_EQ(Record(M3).keyCount, 1);
  Rush().OnLoadRetry();
  EXPECT_TRUE(View().battlePlaying);
  EXPECT_EQ(Rush().bossRushType, M3);
  EXPECT_EQ(Rush().stageIdx, 1);
  EXPECT_TRUE(View().rewards.empty());
  // With no key left the retry only goes home.
  ClearStage();
  View().ButtonGiveup();
  Rush().ButtonBossRussEndActionSelect(true);
  EXPECT_EQ(Record(M3).keyCount, 0);
  const int homes = display.homeOpened;
  Rush().OnLoadRetry();
  EXPECT_FALSE(View().battlePlaying);
  EXPECT_EQ(display.homeOpened, homes + 1);
}

namespace {

// Two minutes of a Money2 rush with a hero strong enough for the first stages, critical hits,
// the servant and the automatic potion on, then the reward taken.
uint64_t PlayRushAndHash(uint64_t seed) {
  BattleFixture f(seed);
  f.SetStat(StatType::TotalMagicPower, 1e19);
  f.SetStat(StatType::CriticalChance, 30);
  f.SetStat(StatType::SuperCriChance, 20);
  f.SetStat(StatType::TotalCriPower, 100);
  f.SetStat(StatType::TotalSuperCriPower, 100);
  f.SetStat(StatType::ManaPotion, 30);
  f.SetStat(StatType::TotalMana, 60);
  f.SetStat(StatType::ManaRegen, 5);
  f.Progress().bRushAutoPotion = true;
  f.Progress().bRushFastSpeed = true;
  f.Info().equipedServantIdx = 1;
  f.View().OnLoadBattleSystem(BattleSystemType::BossRush, BattleModeType::Normal, AreaType::Forest,
                              StageLevelType::Level1, 1);
  for (int i = 0; i < 6000 && f.View().battlePlaying; ++i) f.Step();
  EXPECT_GT(f.battle->BossRush().clearedStages, 0);
  if (f.View().battlePlaying) f.View().ButtonGiveup();
  f.battle->BossRush().ButtonBossRussEndActionSelect(true);
  return f.battle->StateHash();
}

}  // namespace

TEST(BossRushDeterminism, ASeededRushReplaysToItsRecordedHash) {
  const uint64_t a = PlayRushAndHash(42);
  EXPECT_EQ(a, PlayRushAndHash(42));
  EXPECT_NE(a, PlayRushAndHash(43));
  // Changes of the rush's behaviour show up here: update the value only for intended changes.
  EXPECT_EQ(a, 0xeca11cfa544dc3a6ull);
}
