// The Devildom invasion on a headless battle: three waves with their own timers, rewards only
// after the third, the key and the chosen stage, bosses in the third wave and their clears,
// retry and next, the mana and the potion across waves, and a seeded replay.
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/BattleDevildomInvasionSystem.h"
#include "data/DevildomFormulas.h"
#include "tests/support/Shorthand.h"

using namespace bw;
using namespace bw::test;
using Farcount::BigDouble;

namespace {

using bw::test::B;
using bw::test::N;

// Joins gtest's fixture with the battle fixture, so a test can drive a headless battle through
// these helpers. A test starts a stage, then ClearWave kills and steps until the next wave plays,
// and the checks read the battle, the record and the recorded display.
struct InvasionFixture : ::testing::Test, BattleFixture {
  BattleDevildomInvasionSystem& Waves() { return battle->Invasion(); }
  static UserBattleDataBase::DevildomInvasionStageData& Record() {
    return Progress().devildomInvasionStageData();
  }
  void StartInvasion(BattleModeType mode, int64_t stage) {
    // Only a normal start writes the chosen stage into the record; a boss start passes its stage
    // on and leaves selectStageNum as it was.
    if (mode == N) Record().selectStageNum = stage;
    View().OnLoadBattleSystem(BattleSystemType::DevildomInvasion, mode, AreaType::Forest,
                              StageLevelType::Level1, stage);
  }
  /// Kills the wave and waits until the next one plays (or the result screen opens).
  void ClearWave() {
    KillAll();
    WaitForNextWave();
  }
  void WaitForNextWave() {
    // The limit of 200 steps keeps a wave that never starts from hanging the run; the test's next
    // check fails instead. After the last wave battlePlaying drops and ends the loop.
    for (int i = 0; i < 200 && View().battleState != BattleStateType::Play && View().battlePlaying;
         ++i)
      Step();
  }
  void ClearStage() {
    for (int w = 0; w < BattleModeSystem::Max_Wave_Num; ++w) ClearWave();
    Seconds(1.1);  // the result screen opens a second after the win
  }
  int Bosses() {
    int n = 0;
    for (EnemyBehavior* e : View().enemys) n += e->monsterGradeType == MonsterGradeType::Boss;
    return n;
  }
};

TEST_F(InvasionFixture, ThreeWavesEachWithItsTimerAndTheRewardAfterTheThird) {
  Record().keyCount = 4;
  // The key time lies ten minutes ahead of the server clock, far beyond the length of this test,
  // and the count must then go from 4 to exactly 3.
  Record().keyAddTime = ServerTime::UtcTime.AddSeconds(600);
  StartInvasion(N, 1);
  EXPECT_EQ(Waves().curWaveNum, 1);
  EXPECT_EQ(static_cast<int>(View().enemys.size()), Waves().enemyCount);
  ClearWave();
  EXPECT_EQ(Waves().curWaveNum, 2);
  // As wave 2 begins, elapsedTime stands at the full stageTime: the seconds that wave 1 used are
  // not carried over.
  EXPECT_FLOAT_EQ(Waves().elapsedTime, Waves().stageTime);
  EXPECT_TRUE(View().rewards.empty());
  ClearWave();
  EXPECT_EQ(Waves().curWaveNum, 3);
  EXPECT_TRUE(View().rewards.empty());
  ClearWave();
  Seconds(1.1);
  ASSERT_EQ(display.results.size(), 1u);
  EXPECT_TRUE(display.results[0].win);
  EXPECT_EQ(display.results[0].rewards.size(), 4u);  // three coins and one resource
  // A won stage costs one key. As a first clear of stage 1 it also raises clearStageNum to 1 and
  // moves the choice on to 2.
  EXPECT_EQ(Record().keyCount, 3);
  EXPECT_EQ(Record().clearStageNum, 1);
  EXPECT_EQ(Record().selectStageNum, 2);
}

TEST_F(InvasionFixture, ATimeOutInAnyWaveLosesTheStageAndPaysNothing) {
  for (int wave = 1; wave <= 3; ++wave) {
    display.results.clear();
    // The three rounds share one battle, so the record and the shown results are reset, or an
    // earlier round would count towards the next.
    Record() = {};
    Record().keyCount = 4;
    StartInvasion(N, 1);
    for (int w = 1; w < wave; ++w) ClearWave();
    ASSERT_EQ(Waves().curWaveNum, wave);
    // stageTime runs the wave's timer out, and the extra 1.5 s leaves time for the result to be
    // shown.
    Seconds(Waves().stageTime + 1.5);
    ASSERT_EQ(display.results.size(), 1u) << wave;
    EXPECT_FALSE(display.results[0].win) << wave;
    EXPECT_TRUE(display.results[0].rewards.empty()) << wave;
    // A lost stage costs no key, even when two of its waves were cleared before the time ran out.
    EXPECT_EQ(Record().keyCount, 4) << wave;
    EXPECT_EQ(Record().clearStageNum, 0) << wave;
    EXPECT_EQ(Record().selectStageNum, 1) << wave;
  }
}

TEST_F(InvasionFixture, OnlyAFirstClearOfTheChosenStageMovesTheChoice) {
  struct Case {
    const char* name;
    int64_t cleared, stage;
    int64_t clearedAfter, selectedAfter;
  };
  // Clearing stage 5 with 4 cleared is a first clear: the record rises to 5 and the choice moves
  // to 6. With 9 already cleared the record stays at 9 and the choice at 5.
  const Case cases[] = {
      {"first clear", 4, 5, 5, 6},
      {"an older stage", 9, 5, 9, 5},
  };
  for (const Case& c : cases) {
    Record() = {};
    Record().keyCount = 2;
    Record().keyAddTime = ServerTime::UtcTime.AddSeconds(600);
    Record().clearStageNum = c.cleared;
    StartInvasion(N, c.stage);
    ClearStage();
    EXPECT_EQ(Record().clearStageNum, c.clearedAfter) << c.name;
    EXPECT_EQ(Record().selectStageNum, c.selectedAfter) << c.name;
    EXPECT_EQ(Record().keyCount, 1) << c.name;
  }
}

TEST_F(InvasionFixture, TheResourceLevelFollowsTheEnemyLevel) {
  struct Case {
    int64_t stage;  // level 150 + 5 (stage - 1)
    int resource;
  };
  // Stage 31 has level 150 + 5 * 30 = 300 and stage 32 has 305, so this pair sits on both sides of
  // the step from resource 3 to 4. Stage 92 has level 605.
  for (const Case& c : {Case{31, 3}, Case{32, 4}, Case{92, 5}}) {
    display.results.clear();
    Record().keyCount = 2;
    StartInvasion(N, c.stage);
    ClearStage();
    ASSERT_EQ(display.results.size(), 1u);
    int found = 0;
    for (const auto& [type, amount] : display.results[0].rewards) {
      // Reward types above 100 are resources. The remainder by 100 drops the hundreds and leaves
      // the level, so a type of 204 gives 4.
      if (static_cast<int>(type) > 100) found = static_cast<int>(type) % 100;
    }
    EXPECT_EQ(found, c.resource) << c.stage;
  }
}

TEST_F(InvasionFixture, TheBossComesOnlyInTheThirdWaveAndEachWinMakesItHarder) {
  Record().keyCount = 0;  // bosses need no key
  StartInvasion(B, 2);
  EXPECT_EQ(Bosses(), 0);
  ClearWave();
  EXPECT_EQ(Bosses(), 0);
  ClearWave();
  EXPECT_EQ(Bosses(), 1);
  // Read as the boss wave begins, before any damage, so that the second run can be compared at the
  // same point.
  const BigDouble firstHp = Waves().curHpBoss;
  ClearWave();
  Seconds(1.1);
  EXPECT_EQ(Record().GetBossData(2).clearCount, 1);
  EXPECT_EQ(Record().keyCount, 0);
  // Boss wins are counted per stage in GetBossData and leave the clears of the normal stages
  // alone.
  EXPECT_EQ(Record().clearStageNum, 0);
  StartInvasion(B, 2);
  for (int w = 0; w < 2; ++w) ClearWave();
  EXPECT_GT(Waves().curHpBoss, firstHp);
  ClearWave();
  Seconds(1.1);
  EXPECT_EQ(Record().GetBossData(2).clearCount, 2);
  EXPECT_EQ(Record().GetBossData(1).clearCount, 0);
}

TEST_F(InvasionFixture, ManaAndPotionCarryOverBetweenWavesAndRetryResetsThem) {
  Record().keyCount = 4;
  StartInvasion(N, 3);
  // KillAll and the wait are called apart here, since the mana has to be set between the kills and
  // the start of wave 2.
  KillAll();
  Hero().curMp = BigDouble(1.0);  // after the kills' level-ups
  WaitForNextWave();              // wave 2: the mana is not refilled
  // Half the maximum leaves room for mana regained during the wait, while a refill at the start of
  // the wave would break the check.
  EXPECT_LT(Hero().curMp, Hero().maxMp * BigDouble(0.5));
  View().ButtonUseManaPotion();
  EXPECT_TRUE(View().usedManaPotion);
  ClearWave();  // wave 3
  EXPECT_EQ(Waves().curWaveNum, 3);
  EXPECT_TRUE(View().usedManaPotion);  // one potion for the whole stage
  ClearWave();
  Seconds(1.1);
  ASSERT_FALSE(View().battlePlaying);
  Hero().curMp = BigDouble(1.0);
  // The retry plays stage 3 again from wave 1. The mana was just set to 1, so finding it full
  // shows that the retry itself refilled it.
  Waves().OnLoadRetry();
  EXPECT_EQ(Waves().curWaveNum, 1);
  EXPECT_EQ(Waves().stageIdx, 3);
  EXPECT_EQ(Record().selectStageNum, 3);
  EXPECT_EQ(Hero().curMp, Hero().maxMp);
  EXPECT_FALSE(View().usedManaPotion);
  EXPECT_TRUE(View().rewards.empty());
  EXPECT_TRUE(View().battlePlaying);
  ClearStage();
  Waves().OnLoadNextStage();
  EXPECT_EQ(Waves().stageIdx, 4);
  EXPECT_EQ(Record().selectStageNum, 4);
  EXPECT_EQ(Waves().curWaveNum, 1);
}

TEST_F(InvasionFixture, TheStageAndWaveTexts) {
  Record().keyCount = 4;
  StartInvasion(N, 7);  // the default localization answers with the key
  EXPECT_EQ(display.stageText, "DevildomInvasion 7 - 1/3");
  EXPECT_EQ(display.waveText, "WAVE 1/3");
  ClearWave();
  EXPECT_EQ(display.stageText, "DevildomInvasion 7 - 2/3");
  EXPECT_EQ(display.waveText, "WAVE 2/3");
}

// Plays 90 seconds of normal stages from stage 1 on a fixture of its own and folds the outcome
// into one number. The fixture takes the seed, so equal seeds must give equal numbers.
uint64_t PlayInvasionAndHash(uint64_t seed) {
  BattleFixture f(seed);
  f.SetStat(StatType::TotalMagicPower, 1e30);
  f.SetStat(StatType::CriticalChance, 30);
  f.SetStat(StatType::TotalCriPower, 100);
  f.SetStat(StatType::ManaPotion, 30);
  f.Info().autoAttackFastDevildom = true;
  f.Info().autoManaPotionDevildom = true;
  f.Progress().devildomInvasionStageData().keyCount = 8;
  f.View().OnLoadBattleSystem(BattleSystemType::DevildomInvasion, N, AreaType::Forest,
                              StageLevelType::Level1, 1);
  f.Seconds(90.0);
  BattleDevildomInvasionSystem& w = f.battle->Invasion();
  // Without finished waves the hash would cover next to no play, and the replay tests would prove
  // little.
  EXPECT_GT(w.clearedWaves + w.failedWaves, 1);
  uint64_t h = f.battle->StateHash();
  for (int64_t v :
       {w.stageIdx, static_cast<int64_t>(w.curWaveNum), w.clearedWaves, w.failedWaves}) {
    // The multiplication after each xor makes the order count, so clearedWaves and failedWaves
    // changing places does not cancel out.
    h = (h ^ static_cast<uint64_t>(v)) * 1099511628211ull;
  }
  return h;
}

}  // namespace

TEST(InvasionDeterminism, AFixedSeedReplaysIdentically) {
  const uint64_t a = PlayInvasionAndHash(42);
  EXPECT_EQ(a, PlayInvasionAndHash(42));
  // A second seed has to give another value, or a hash that ignores the random draws would pass as
  // well.
  EXPECT_NE(a, PlayInvasionAndHash(43));
}

TEST(InvasionDeterminism, TheRecordedInvasionKeepsItsHash) {
  // Changes of invasion behaviour show up here: update the value only for intended changes.
  EXPECT_EQ(PlayInvasionAndHash(42), 0x4d5413a390e35a52ull);
}
