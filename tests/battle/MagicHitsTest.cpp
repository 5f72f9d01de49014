/*
 * Checks which enemies a magic hits, how often, and how many strikes it sends out. Each test
 * builds a MagicField, casts from slot 1, lets the battle run for a set time and reads the hits
 * back from the hit points lost. Strikes under way are counted as shown members of the magic's
 * pool. The run times matter: they must outlast the last expected hit, or stop while the strikes
 * to be counted are still shown.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MagicTestSupport.h"

using namespace bw;
using namespace bw::test;

namespace {

// Five enemies on the ground, the aim at enemy height above x = 0.
const std::vector<float> Field{-1.0f, 0.0f, 0.6f, 3.0f, 4.5f};

// One row of the table below. The hits stand in the order of Field, one count per enemy, and the
// text is printed when the row fails.
struct HitCase {
  int magic;
  bool awakened;
  std::vector<int> hits;
  const char* why;
};

}  // namespace

TEST(MagicHits, WhichEnemiesEachMagicHitsAndHowOften) {
  // Magics 6 and 7 are left out, as their further strikes seek out enemies and have tests of their
  // own. For magic 10 the pillars stand at -1.4, 0 and 1.4: the enemy at 0.6 is 0.6 and 0.8 from
  // two of them and is hit twice, while the one at -1 is 0.4 from one and 1.0 from the next and is
  // hit once.
  const HitCase cases[] = {
      {1,
       false,
       {1, 0, 0, 0, 0},
       "the bolt explodes at the first enemy on its way; the blast reaches no other"},
      {1, true, {3, 0, 0, 0, 0}, "the two side bolts converge on the same point"},
      {2, false, {1, 1, 1, 1, 1}, "the blade passes through everyone once"},
      {2, true, {2, 2, 2, 2, 2}, "and again on its way back"},
      {3, false, {1, 1, 1, 0, 0}, "the burst around the aim point"},
      {3, true, {2, 1, 2, 1, 0}, "the awakened parts 1.8 units either side burst a second time"},
      {4, false, {1, 1, 1, 1, 1}, "the chain strikes each enemy once"},
      {4, true, {2, 2, 2, 2, 2}, "a child strike follows on each chained enemy"},
      {5, false, {2, 1, 1, 1, 1}, "the wave hits what is inside it every 0.5 s"},
      {8, false, {1, 1, 1, 1, 1}, "the whole field once"},
      {8, true, {7, 7, 7, 7, 7}, "plus five rays and a second whole-field hit"},
      {9, false, {1, 1, 1, 1, 1}, "the beam along the aim line"},
      {10, false, {1, 1, 2, 0, 0}, "three pillars 1.4 apart; the one at 0.6 stands in two"},
  };
  for (const HitCase& c : cases) {
    // Every row gets a new field, so hits and magics still in flight cannot carry over.
    MagicField m(c.magic, c.awakened, Field);
    m.CastAt(0.0f);
    m.Seconds(3.5);
    EXPECT_EQ(m.AllHits(), c.hits)
        << "magic " << c.magic << (c.awakened ? " awakened: " : ": ") << c.why;
  }
}

TEST(MagicHits, AwakeningStartsAboveUpgradeLevel25) {
  // Magic 8 makes the difference plain: one hit, or seven.
  for (const auto& [awakened, hits] : {std::pair{false, 1}, std::pair{true, 7}}) {
    // MagicField sets the upgrade level to 25 or 26, so the two rounds lie right on both sides of
    // the limit.
    MagicField m(8, awakened, {0.0f});
    EXPECT_EQ(m.Hero().skillTransed[0], awakened);
    m.CastAt(0.0f);
    m.Seconds(1.5);
    EXPECT_EQ(m.Hits(0), hits);
  }
}

TEST(MagicHits, ABoltThatLeavesTheFieldTouchingNothingDealsNoDamage) {
  for (bool awakened : {false, true}) {
    MagicField m(1, awakened, Field);
    m.Cast({-5.0f, 7.5f, 0.0f});  // straight up, over everyone
    m.Seconds(0.2);
    // Shows that a bolt really is in flight; without this, a cast that threw nothing would pass
    // the checks for no hits.
    EXPECT_GT(m.InUse("Sk1"), 0);
    m.Seconds(2.0);
    EXPECT_EQ(m.AllHits(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(m.InUse("Sk1"), 0) << "ended at the edge and went back to the pool";
  }
}

TEST(MagicHits, TheAwakenedBladeEndsWhereItStarted) {
  MagicField m(2, true, {2.0f});
  m.CastAt(2.0f);
  engine::GameObject* blade = m.Pool().GetMembers("Sk2").front().Get();
  ASSERT_NE(blade, nullptr);
  float farthest = 0.0f;
  // The clock limit ends the loop if the blade never hides, and the check after it then fails.
  while (blade->ActiveSelf() && m.f->battle->GetScene().Clock().Time() < 10.0) {
    m.Step();
    farthest = std::max(farthest, blade->GetTransform().Position().x);
  }
  EXPECT_FALSE(blade->ActiveSelf());
  EXPECT_GT(farthest, m.View().maxArea.x) << "it turned at the edge of the field";
  const engine::Vec2 spawn = m.Hero().skillSpawnPosition.XY();
  // The blade is hidden and not destroyed, so its last position can still be read.
  EXPECT_LT(engine::Vec2::Distance(blade->GetTransform().Position().XY(), spawn), 0.6f);
  EXPECT_EQ(m.Hits(0), 2);
}

TEST(MagicHits, TheChainStrikesAtMostEightEnemiesNearestFirst) {
  // One enemy: one strike, and the link turns back to the aim point.
  {
    MagicField m(4, false, {1.0f});
    m.CastAt(1.0f);
    m.Seconds(1.0);
    EXPECT_EQ(m.Hits(0), 1);
  }
  // Ten enemies in a row: the first eight from the one touched.
  {
    std::vector<float> xs;
    // Ten places 0.7 apart, from -2.0 to 4.3.
    for (int i = 0; i < 10; ++i) xs.push_back(-2.0f + 0.7f * static_cast<float>(i));
    MagicField m(4, false, xs);
    // Place can only take enemies away, never add any, so the started battle must have had at
    // least ten.
    ASSERT_EQ(m.enemies.size(), 10u);
    m.CastAt(-2.0f);
    m.Seconds(1.5);
    EXPECT_EQ(m.AllHits(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
  }
}

TEST(MagicHits, AChainStillVisitsAnEnemyThatDiedAndWentBackToItsPool) {
  // An enemy killed after the cast is hidden, not destroyed: it stays in the chain's list, the
  // link lands on it (the hit is ignored: it has no hit points left) and that link is spent.
  std::vector<float> xs;
  for (int i = 0; i < 10; ++i) xs.push_back(-2.0f + 0.7f * static_cast<float>(i));
  MagicField m(4, false, xs);
  m.CastAt(-2.0f);
  EnemyBehavior* dead = m.enemies[3];
  dead->curHp = Farcount::BigDouble(0.0);
  auto& living = m.View().enemys;
  living.erase(std::remove(living.begin(), living.end(), dead), living.end());
  dead->HideWithBar();
  m.Seconds(1.5);
  std::vector<int> hits = m.AllHits();
  // Hits would read 10000 here: maxHp is worth 10000 hits and curHp is 0.
  hits[3] = -1;  // its hit points were set by hand
  // Eight links in all: seven hit living enemies and one is spent on the hidden enemy, so the last
  // two still get none.
  EXPECT_EQ(hits, (std::vector<int>{1, 1, 1, -1, 1, 1, 1, 1, 0, 0}));
}

TEST(MagicHits, AwakenedGroundStrikesWithNoEnemyHideAtOnce) {
  MagicField m(6, true, {});
  m.CastAt(0.0f);
  // Checked after each step, because a strike shown for only a moment would be missed by a single
  // check at the end.
  for (int i = 0; i < 15; ++i) {
    m.Step();
    EXPECT_LE(m.InUse("Sk6"), 1) << "step " << i;
  }
  EXPECT_EQ(m.InUse("Sk6"), 1) << "the first strike still plays";
  m.Seconds(1.0);
  EXPECT_EQ(m.InUse("Sk6"), 0);
}

TEST(MagicHits, AwakenedGroundStrikesLandUnderEnemies) {
  MagicField m(6, true, {-1.0f, 3.0f});
  m.CastAt(8.0f);  // the first strike hits nobody
  m.Seconds(1.0);
  // Only the sum is checked, as the test does not fix which enemy a strike picks.
  EXPECT_EQ(m.Hits(0) + m.Hits(1), 2) << "two extra strikes, each under an enemy";
}

TEST(MagicHits, JumpingStrikesStopAtTheirLimitOrWhenNoEnemyIsLeft) {
  struct Case {
    bool awakened;
    std::vector<float> xs;
    int strikes;
  };
  // The limit is 3 strikes plain and 6 awakened, counting the first one in the air. Four enemies
  // thus give 1 + 2 = 3, six give 1 + 5 = 6, and two enemies end the awakened jumps early at 1 + 2
  // = 3.
  const Case cases[] = {
      {false, {-1.0f, 1.0f, 3.0f, 5.0f}, 3},
      {true, {-2.5f, -1.0f, 0.5f, 2.0f, 3.5f, 5.0f}, 6},
      {true, {1.0f, 5.0f}, 3},  // the aim point, then both enemies
      {false, {}, 1},
  };
  for (const Case& c : cases) {
    MagicField m(7, c.awakened, c.xs);
    m.Cast({-4.0f, 5.0f, 0.0f});  // the first strike in the air, away from everyone
    int most = 0;
    for (int i = 0; i < 30; ++i) {
      m.Step();
      // The peak equals the number of strikes only because the first is still shown when the last
      // one starts.
      most = std::max(most, m.InUse("Sk7"));
    }
    EXPECT_EQ(most, c.strikes) << c.xs.size() << " enemies";
    int hits = 0;
    for (int h : m.AllHits()) {
      EXPECT_LE(h, 1) << "each further strike lands on a different enemy";
      hits += h;
    }
    EXPECT_EQ(hits, c.strikes - 1);
  }
}

TEST(MagicHits, AwakenedPillarsSendAChildToEachOfUpToFourEnemies) {
  for (const auto& [xs, children] :
       {std::pair{std::vector<float>{-1.0f, 4.0f}, 2},
        std::pair{std::vector<float>{-1.0f, 0.5f, 2.0f, 3.5f, 5.0f, 6.5f}, 4}}) {
    MagicField m(10, true, xs);
    m.CastAt(-8.0f);  // the pillars themselves hit nobody
    // At this moment the children have been sent out but have not yet gone back to their pool.
    m.Seconds(0.62);
    EXPECT_EQ(m.InUse("Sk10_2"), children);
    m.Seconds(1.0);
    int hits = 0;
    for (int h : m.AllHits()) hits += h;
    EXPECT_EQ(hits, children);
  }
}

TEST(MagicHits, AFieldStrikeThatKillsStillReachesEveryoneElse) {
  MagicField m(8, false, {-1.0f, 0.0f, 1.0f});
  m.enemies[1]->curHp = m.enemies[1]->maxHp = m.Hero().skillDamages[0];  // one hit kills it
  EnemyBehavior* dying = m.enemies[1];
  m.CastAt(0.0f);
  m.Seconds(0.5);
  EXPECT_EQ(m.Hits(0), 1);
  // Enemy 2 stands behind the dying one in the list. The death takes an entry out of that list
  // during the strike, and the strike must not skip the next enemy because of it.
  EXPECT_EQ(m.Hits(2), 1);
  EXPECT_EQ(m.View().enemys.size(), 2u);
  EXPECT_EQ(std::count(m.View().enemys.begin(), m.View().enemys.end(), dying), 0);
}

TEST(MagicHits, EveryHitOfOneCastRollsItsOwnCritical) {
  MagicField m(8, false, {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f});
  m.f->SetStat(StatType::CriticalChance, 50);
  m.f->SetStat(StatType::TotalCriPower, 100);
  m.Hero().CalculateBaseStats();
  m.Hero().allStats[StatType::CriticalChance] = Farcount::BigDouble(50.0);
  // The recalculation can change skillDamages, and the enemies' hit points are a multiple of it,
  // so they are set again.
  m.Place({-1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f});
  m.CastAt(0.0f);
  m.Seconds(0.5);
  int normal = 0, critical = 0;
  for (EnemyBehavior* e : m.enemies) {
    const double lost = (e->maxHp - e->curHp).ToDouble();
    // The tolerance is relative to the loss, as the subtraction rounds. An enemy that was not hit
    // has lost 0 and matches neither kind, so the sum of 10 also shows that everyone was hit.
    if (std::abs(lost - m.Hero().skillDamages[0].ToDouble()) < 1e-6 * lost) ++normal;
    if (std::abs(lost - m.Hero().skillCriDamages[0].ToDouble()) < 1e-6 * lost) ++critical;
  }
  EXPECT_EQ(normal + critical, 10);
  // One roll shared by the whole cast would give ten hits of the same kind and leave the other
  // count at 0.
  EXPECT_GT(normal, 0);
  EXPECT_GT(critical, 0);
}
