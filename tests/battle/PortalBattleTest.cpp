// Portal battles on a headless battle scene: three waves on a random area, normal stages
// chaining under the two options, the Money4 of a tenth stage's first clear, one area resource
// per normal stage, time-outs restarting the first stage, portal level-ups recomputing the mana
// costs at once, boss stages behind a key, the texts and a seeded replay.
#include <gtest/gtest.h>

#include <tuple>

#include "BattleTestSupport.h"
#include "battle/BattlePortalSystem.h"
#include "data/PortalStageFormulas.h"
#include "tests/support/Shorthand.h"

using namespace bw;
using namespace bw::test;
using Farcount::BigDouble;

namespace {

using bw::test::B;
using bw::test::N;

// Joins gtest's fixture with the battle fixture and adds helpers for portal stages. Unlike an
// invasion, a won normal stage runs straight on, so after ClearStage the first wave of the
// following stage is already playing.
struct PortalFixture : ::testing::Test, BattleFixture {
  BattlePortalSystem& Rift() { return battle->Portal(); }
  void StartPortal(BattleModeType mode, int64_t stage) {
    // Forest is only an argument the call needs: the portal draws its own area, which the tests
    // read from Rift().areaType.
    View().OnLoadBattleSystem(BattleSystemType::Portal, mode, AreaType::Forest,
                              StageLevelType::Level1, stage);
  }
  void WaitForPlay() {
    // The limit of 400 steps keeps a wave that never starts from hanging the run, and a battle
    // that has ended stops the wait early.
    for (int i = 0; i < 400 && View().battleState != BattleStateType::Play && View().battlePlaying;
         ++i)
      Step();
  }
  void ClearWave() {
    KillAll();
    WaitForPlay();
  }
  void ClearStage() {
    for (int w = 0; w < BattleModeSystem::Max_Wave_Num; ++w) ClearWave();
  }
  // Bundles what is drawn for a stage, so that two draws can be compared in one check.
  auto Draw() {
    return std::make_tuple(Rift().areaType, Rift().mapNumber, Rift().enemyIdxs[0],
                           Rift().enemyIdxs[1], Rift().bossIdx);
  }
  static UserBattleDataBase::PortalStageData& Normal() {
    return Progress().portalNormalStageData();
  }
  static UserBattleDataBase::PortalBossStageData& Boss() {
    return Progress().portalBossStageData();
  }
};

TEST_F(PortalFixture, NormalClearsChainUnderTheOptions) {
  struct Case {
    const char* name;
    int64_t stage, cleared;
    bool retry, limit;
    int64_t next, select;  // after two clears
    double money4;
  };
  // With the limit on, stage 7 is played again after each clear. With it off, 20 runs on to 21 and
  // 22 and the choice follows, while an old stage 5 runs on to 7 and the choice stays at 5. Stage
  // 20 pays its 3 Money4 once: the repeated clear in the second row adds nothing.
  const Case cases[] = {
      {"stage 7 limited repeats", 7, 6, true, true, 7, 7, 0.0},
      {"stage 20 limited: one first clear", 20, 19, true, true, 20, 20, 3.0},
      {"stage 20 chains on", 20, 19, false, false, 22, 22, 3.0},
      {"an old stage chains on", 5, 30, true, false, 7, 5, 0.0},
  };
  for (const Case& c : cases) {
    // The rows share one battle, so progress starts empty each time. The money is held in Info and
    // needs a reset of its own.
    Progress() = {};
    Info().moneys.Set(MoneyType::Money4, BigDouble(0.0, 0));
    Normal().clearStageNum = c.cleared;
    Normal().selectStageNum = c.stage;
    Progress().pAutoRetry = c.retry;
    Progress().pLimitStage = c.limit;
    StartPortal(N, c.stage);
    ClearStage();
    ClearStage();
    EXPECT_EQ(Rift().stageIdx, c.next) << c.name;
    EXPECT_EQ(Rift().curWaveNum, 1) << c.name;
    EXPECT_EQ(Normal().selectStageNum, c.select) << c.name;
    EXPECT_EQ(Info().GetMoney(MoneyType::Money4), BigDouble(c.money4)) << c.name;
    EXPECT_TRUE(View().battlePlaying) << c.name;
  }
}

TEST_F(PortalFixture, ANormalStagePaysOneResourceOfItsAreaAfterTheThirdWave) {
  Progress().pAutoRetry = true;
  Progress().pLimitStage = true;
  // Each start can draw another area, so several rounds check the link between resource and area
  // on more than one draw.
  for (int round = 0; round < 6; ++round) {
    StartPortal(N, 3);
    ClearWave();
    ClearWave();
    EXPECT_TRUE(View().rewards.empty());
    // Read before the last kills, because the stage that follows can draw another area.
    const AreaType area = Rift().areaType;
    KillAll();  // the third wave: the stage's payout
    int resources = 0;
    for (const auto& [type, amount] : View().rewards) {
      const int t = static_cast<int>(type);
      if (t >= 100) {
        ++resources;
        // The hundreds of a resource type name its area, so a type of 203 belongs to area 2.
        EXPECT_EQ(t / 100, static_cast<int>(area));
      }
    }
    EXPECT_EQ(resources, 1) << round;
    EXPECT_EQ(View().rewards.count(MoneyType::Money3), 1u);
    WaitForPlay();
  }
}

TEST_F(PortalFixture, ATimeOutWithAutoRetryRestartsTheFirstStageOnANewArea) {
  Progress().pAutoRetry = true;
  Normal().clearStageNum = 10;
  StartPortal(N, 5);
  ClearStage();  // on to stage 6
  ASSERT_EQ(Rift().stageIdx, 6);
  ClearWave();
  ASSERT_EQ(Rift().curWaveNum, 2);
  // The draw of stage 6, kept to compare with the one made after the time-out.
  const auto before = Draw();
  Seconds(Rift().stageTime + 0.5);
  WaitForPlay();
  // The restart goes back to stage 5, where this battle was started, and not to the failed stage 6
  // or to stage 1.
  EXPECT_EQ(Rift().stageIdx, 5);
  EXPECT_EQ(Rift().curWaveNum, 1);
  EXPECT_EQ(Rift().restartedStages, 1);
  EXPECT_NE(Draw(), before);  // drawn anew (this seed draws another tuple)
  EXPECT_TRUE(View().battlePlaying);
  EXPECT_TRUE(display.results.empty());
  // Without auto retry a time-out ends the battle as a loss.
  Progress().pAutoRetry = false;
  // The extra time beyond the timer lets the result of the loss be shown.
  Seconds(Rift().stageTime + 1.5);
  ASSERT_EQ(display.results.size(), 1u);
  EXPECT_FALSE(display.results[0].win);
}

TEST_F(PortalFixture, APortalLevelUpMidWaveRecomputesTheManaCostsAtOnce) {
  Info().GetUpgradeData(UpgradeType::Magic, Info().GetPlacedMagicNum(1)).level = 1;
  SetStat(StatType::TotalDimensionPower, 0);
  // Half a point short of the next level, so that the experience of a single kill brings the
  // level-up.
  Progress().plevelExp = PortalStageFormulas::CalculatePLevelMaxExp(1) - BigDouble(0.5);
  StartPortal(N, 30);
  const BigDouble before = Hero().skillMps[0];
  ASSERT_GT(before, BigDouble(0.0, 0));
  // The next level brings the stage's recommended power: the factor falls to 1.
  SetStat(StatType::TotalDimensionPower, 1e12);
  // The higher stat alone leaves the cost unchanged, so the fall checked after the kill must come
  // from the level-up.
  EXPECT_EQ(Hero().skillMps[0], before);  // nothing recomputed yet
  // The lambda is called on the spot to build the hit. Its damage of 1e300 is meant to kill
  // whatever the enemy's hit points are.
  View().enemys.front()->OnTakeDamage([] {
    DamageInfo hit;
    hit.damage = BigDouble(1.0, 300);
    return hit;
  }());
  EXPECT_EQ(Progress().plevel, 2);
  EXPECT_LT(Hero().skillMps[0], before);
  // Still wave 1, so the new costs did not come from the start of another wave.
  EXPECT_EQ(Rift().curWaveNum, 1);  // the wave goes on
}

TEST_F(PortalFixture, ABossStageSpendsAKeyAndTheBossComesInTheThirdWave) {
  Boss().keyCount = 6;
  Boss().clearStageNum = 2;
  Boss().selectStageNum = 3;
  StartPortal(B, 3);
  // Counts the bosses now on the field; the comparison adds 1 for a boss and 0 otherwise.
  auto bosses = [&] {
    int n = 0;
    for (EnemyBehavior* e : View().enemys) n += e->monsterGradeType == MonsterGradeType::Boss;
    return n;
  };
  EXPECT_EQ(bosses(), 0);
  ClearWave();
  EXPECT_EQ(bosses(), 0);
  ClearWave();
  EXPECT_EQ(bosses(), 1);
  ClearWave();
  Seconds(1.1);
  ASSERT_EQ(display.results.size(), 1u);
  EXPECT_TRUE(display.results[0].win);
  // The stage costs one key, 6 to 5, and as a first clear it raises the record from 2 to 3 and the
  // choice from 3 to 4.
  EXPECT_EQ(Boss().keyCount, 5);
  EXPECT_EQ(Boss().clearStageNum, 3);
  EXPECT_EQ(Boss().selectStageNum, 4);
  EXPECT_EQ(View().rewards.count(MoneyType::Money4), 1u);
  Rift().OnLoadNextStage();  // the result screen's next
  EXPECT_EQ(Rift().stageIdx, 4);
  // The win has already moved the choice to 4. Going on loads that stage and must not push the
  // choice further to 5.
  EXPECT_EQ(Boss().selectStageNum, 4);
  EXPECT_TRUE(View().rewards.empty());
  EXPECT_EQ(View().battleState, BattleStateType::Play);
}

TEST_F(PortalFixture, TheStageAndWaveTexts) {
  StartPortal(N, 7);  // the default localization answers with the key
  EXPECT_EQ(display.stageText, "Portal 7 - 1/3");
  EXPECT_EQ(display.waveText, "WAVE 1/3");
  ClearWave();
  EXPECT_EQ(display.stageText, "Portal 7 - 2/3");
  EXPECT_EQ(display.waveText, "WAVE 2/3");
}

TEST_F(PortalFixture, EveryWaveOpensTheRiftAtTheEnemiesSide) {
  StartPortal(N, 1);
  // The display counts the openings, and the count must grow by exactly one with each wave.
  EXPECT_EQ(display.riftEffects, 1);
  engine::GameObject* rift = Rift().riftEffect.Get();
  ASSERT_NE(rift, nullptr);
  EXPECT_TRUE(rift->ActiveSelf());
  const float x = rift->GetTransform().Position().x;
  // The place is checked as a range, since the test does not fix where in the enemies' area the
  // rift opens.
  EXPECT_GE(x, View().enemyCreateAreaMin.x);
  EXPECT_LE(x, View().enemyCreateAreaMax.x);
  ClearWave();
  EXPECT_EQ(display.riftEffects, 2);
  ClearWave();
  EXPECT_EQ(display.riftEffects, 3);
  ClearWave();  // the stage chains: the next stage's first wave
  EXPECT_EQ(Rift().curWaveNum, 1);
  EXPECT_EQ(display.riftEffects, 4);
}

// Plays 90 seconds of normal stages from stage 1 and folds the outcome into one number. The
// settings go in before the load, so they hold from the first wave on.
uint64_t PlayPortalAndHash(uint64_t seed) {
  BattleFixture f(seed);
  f.SetStat(StatType::TotalMagicPower, 1e30);
  f.SetStat(StatType::CriticalChance, 30);
  f.SetStat(StatType::TotalCriPower, 100);
  f.SetStat(StatType::ManaPotion, 30);
  f.Progress().pAutoRetry = true;
  f.Progress().pFastSpeed = true;
  f.Progress().pAutoPotion = true;
  f.View().OnLoadBattleSystem(BattleSystemType::Portal, N, AreaType::Forest, StageLevelType::Level1,
                              1);
  f.Seconds(90.0);
  BattlePortalSystem& p = f.battle->Portal();
  // A run without finished waves would make equal hashes say little.
  EXPECT_GT(p.clearedWaves + p.failedWaves, 1);
  uint64_t h = f.battle->StateHash();
  // The area and the portal level are mixed in too, so a changed draw or a changed gain of
  // experience levels shows up in the number.
  for (int64_t v : {p.stageIdx, static_cast<int64_t>(p.curWaveNum), p.clearedWaves, p.failedWaves,
                    static_cast<int64_t>(p.areaType), f.Progress().plevel}) {
    h = (h ^ static_cast<uint64_t>(v)) * 1099511628211ull;
  }
  return h;
}

}  // namespace

TEST(PortalDeterminism, AFixedSeedReplaysIdentically) {
  const uint64_t a = PlayPortalAndHash(42);
  EXPECT_EQ(a, PlayPortalAndHash(42));
  // Another seed must give another value, which shows that the random draws do reach the hash.
  EXPECT_NE(a, PlayPortalAndHash(43));
}

TEST(PortalDeterminism, TheRecordedPortalBattleKeepsItsHash) {
  // Changes of portal behaviour show up here: update the value only for intended changes.
  EXPECT_EQ(PlayPortalAndHash(42), 0x3990b1490a2839a7ull);
}
