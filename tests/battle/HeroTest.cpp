/*
 * Checks the hero: which slot is selected at the start, how hits roll and chain their critical
 * damage, when a cast is paid or a potion drunk, and how experience, awakening and weapons take
 * effect. Slots count from 1 but the hero's per-slot arrays from 0, so slot 1 is skillDamages[0]
 * and skillMps[0]. Start derives the hero's values from the stats and records, so tests set these
 * first, or call CalculateBaseStats after a later change. Some tests overwrite the mana and the
 * attack timer and call OnThrowSkill directly, to judge a single cast without stepping.
 */
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "art/ArtSprite.h"
#include "data/StageFormulas.h"

using namespace bw;
using namespace bw::test;
using Farcount::BigDouble;

namespace {

struct HeroFixture : ::testing::Test, BattleFixture {
  // Not owned: the scene holds the generator. Null until ScriptRolls has run, and invalid once the
  // scene's generator is replaced again.
  ScriptedRandom* rolls = nullptr;
  void ScriptRolls() {
    auto r = std::make_unique<ScriptedRandom>();
    // The pointer is taken before the move, which leaves r empty.
    rolls = r.get();
    battle->GetScene().SetRandom(std::move(r));
  }
};

}  // namespace

TEST_F(HeroFixture, SelectedSlotMovesToTheFirstLearnedMagicInSlotOrder) {
  auto& info = Info();
  for (int m = 1; m <= 8; ++m) info.GetUpgradeData(UpgradeType::Magic, m).level = 0;
  // Levels belong to magics, not slots, so the slot is first turned into the magic placed there.
  info.GetUpgradeData(UpgradeType::Magic, info.GetPlacedMagicNum(5)).level = 3;
  info.GetUpgradeData(UpgradeType::Magic, info.GetPlacedMagicNum(7)).level = 1;
  // Slot 2 holds no learned magic, so the selection must move: to 5, the first learned slot, and
  // not on to 7.
  info.lastSelectSlotNum = 2;
  Start();
  EXPECT_EQ(info.lastSelectSlotNum, 5);
}

TEST_F(HeroFixture, SelectedSlotStaysWithNoLearnedMagicOrALearnedSelection) {
  auto& info = Info();
  for (int m = 1; m <= 10; ++m) info.GetUpgradeData(UpgradeType::Magic, m).level = 0;
  info.lastSelectSlotNum = 4;
  Start();
  EXPECT_EQ(info.lastSelectSlotNum, 4);

  // Slots 4 and 1 are now both learned. The selection stays on 4 although 1 comes earlier, since
  // only an unlearned selection moves.
  info.GetUpgradeData(UpgradeType::Magic, info.GetPlacedMagicNum(4)).level = 2;
  info.GetUpgradeData(UpgradeType::Magic, info.GetPlacedMagicNum(1)).level = 2;
  Start();
  EXPECT_EQ(info.lastSelectSlotNum, 4);
}

// The first roll is compared with the critical chance. Only if it succeeds is a second one
// compared with the super-critical chance. Both succeed when the roll is less than or equal to the
// chance.
TEST_F(HeroFixture, CriticalRollsCompareWithAtMost) {
  Start();
  ScriptRolls();
  struct Case {
    double cri, superCri;
    std::vector<float> rolls;
    bool isCri, isSuperCri;
  };
  const Case cases[] = {
      {30, 0, {30.0f, 50.0f}, true, false},  // equal to the chance: critical
      {30, 0, {30.001f}, false, false},      // just above: normal, no second roll
      {0, 0, {0.0f, 1.0f}, true, false},     // chance 0 still takes a roll of exactly 0
      {30, 20, {10.0f, 20.0f}, true, true},  // second roll equal: super-critical
      {30, 20, {10.0f, 20.001f}, true, false}, {100, 100, {100.0f, 100.0f}, true, true},
  };
  for (const Case& c : cases) {
    SetStat(StatType::CriticalChance, c.cri);
    SetStat(StatType::SuperCriChance, c.superCri);
    // Has the hero take up the two chances just set.
    Hero().CalculateBaseStats();
    rolls->floats.assign(c.rolls.begin(), c.rolls.end());
    const DamageInfo hit = Hero().GetSkillDamage(Info().GetPlacedMagicNum(1));
    EXPECT_EQ(hit.isCri, c.isCri) << c.cri << " " << c.rolls[0];
    EXPECT_EQ(hit.isSuperCri, c.isSuperCri) << c.superCri;
    // A roll left over would mean that the second draw was not made.
    EXPECT_TRUE(rolls->floats.empty()) << "rolls used";
    // The super-critical case is tested first, because such a hit also has isCri set.
    const BigDouble& expected = c.isSuperCri ? Hero().skillSuperCriDamages[0]
                                : c.isCri    ? Hero().skillCriDamages[0]
                                             : Hero().skillDamages[0];
    EXPECT_EQ(hit.damage, expected);
    EXPECT_EQ(hit.damageText, expected.ToDisplayText());
  }
}

// The super-critical roll is made only on critical hits, so the shares multiply. For 20 and 10,
// 0.2 x 0.1 = 0.02 are super-critical and 0.2 x 0.9 = 0.18 merely critical.
TEST_F(HeroFixture, CriticalFrequenciesOverManyRolls) {
  Start();
  struct Case {
    double cri, superCri, wantCri, wantSuper;  // shares of merely critical and super-critical hits
  };
  for (const Case& c :
       {Case{100, 50, 0.5, 0.5}, Case{50, 100, 0.0, 0.5}, Case{20, 10, 0.18, 0.02}}) {
    SetStat(StatType::CriticalChance, c.cri);
    SetStat(StatType::SuperCriChance, c.superCri);
    Hero().CalculateBaseStats();
    // With 40000 hits the standard error of a share is at most 0.0025, so the tolerance of 0.015
    // is six times that.
    const int n = 40000;
    int cri = 0, superCri = 0;
    for (int i = 0; i < n; ++i) {
      const DamageInfo hit = Hero().GetSkillDamage(Info().GetPlacedMagicNum(1));
      if (hit.isSuperCri) {
        ++superCri;
      } else if (hit.isCri) {
        ++cri;
      }
    }
    EXPECT_NEAR(static_cast<double>(cri) / n, c.wantCri, 0.015) << c.cri << "/" << c.superCri;
    EXPECT_NEAR(static_cast<double>(superCri) / n, c.wantSuper, 0.015)
        << c.cri << "/" << c.superCri;
  }
}

TEST_F(HeroFixture, DamagesChainCriticalOnNormalAndSuperCriticalOnCritical) {
  SetStat(StatType::TotalMagicPower, 1000);
  SetStat(StatType::TotalCriPower, 50);
  SetStat(StatType::TotalSuperCriPower, 100);
  Start();
  const BigDouble d = Hero().skillDamages[0];
  // With a damage of 0 the two equations below would hold without proving anything.
  EXPECT_GT(d, BigDouble(0.0, 0));
  // A critical power of 50 means x 1.5, rounded up; a super-critical power of 100 then doubles
  // that rounded result. A normal damage of 1001 would give 1502 and 3004.
  EXPECT_EQ(Hero().skillCriDamages[0], BigDouble::Ceiling(d * BigDouble(1.5f)));
  EXPECT_EQ(Hero().skillSuperCriDamages[0],
            BigDouble::Ceiling(Hero().skillCriDamages[0] * BigDouble(2.0)));
}

TEST_F(HeroFixture, AutomaticPotionRuleWithManaPotion30) {
  SetStat(StatType::ManaPotion, 30);
  Info().autoManaPotion = true;
  Start();
  PlayerBehavior& hero = Hero();
  struct Case {
    double curMp, cost;
    bool used;
    bool drunk;
  };
  // Limit 0.95 - 0.30 of the pool, both single-precision: 0.6499999948..., so a ratio of
  // exactly 0.65 is just above it. The magic must also be unaffordable.
  const Case cases[] = {
      {649, 700, false, true},  {100, 700, false, true},
      {650, 700, false, false}, {660, 700, false, false},  // ratio above the limit
      {500, 400, false, false},                            // affordable
      {500, 700, true, false},                             // already drunk this stage
  };
  for (const Case& c : cases) {
    View().usedManaPotion = c.used;
    // A pool of 1000 makes the ratios easy to read: 649 mana is 0.649. The values are overwritten
    // for each case, since the cast before may have spent mana.
    hero.maxMp = BigDouble(1000.0);
    hero.curMp = BigDouble(c.curMp);
    hero.skillMps[0] = BigDouble(c.cost);
    Info().lastSelectSlotNum = 1;
    // Makes the next cast due, so that OnThrowSkill gets as far as the mana check.
    hero.curAttackElapsedTime = 1.0f;
    hero.OnThrowSkill();
    const bool drunk = !c.used && View().usedManaPotion;
    EXPECT_EQ(drunk, c.drunk) << c.curMp << " " << c.cost;
    if (c.drunk) {
      // 300 mana added; the cast then pays when it can.
      const double after = c.curMp + 300 >= c.cost ? c.curMp + 300 - c.cost : c.curMp + 300;
      EXPECT_NEAR(hero.curMp.ToDouble(), after, 1e-4);
    }
  }
}

TEST_F(HeroFixture, CostEqualToManaIsPayableAndRefusalKeepsTheTimer) {
  Start();
  PlayerBehavior& hero = Hero();
  // Exactly the cost: the cast must go through and leave no mana.
  hero.curMp = hero.skillMps[0];
  Info().lastSelectSlotNum = 1;
  hero.curAttackElapsedTime = 1.0f;
  hero.OnThrowSkill();
  EXPECT_EQ(hero.curMp, BigDouble(0.0, 0));
  EXPECT_EQ(hero.curAttackElapsedTime, 0.0f);
  hero.curAttackElapsedTime = 1.0f;
  hero.OnThrowSkill();  // no mana: refused, the timer is not reset
  EXPECT_EQ(hero.curAttackElapsedTime, 1.0f);
}

TEST_F(HeroFixture, ExperienceGainsSeveralLevelsInOneCallAndStopsAtTheMaximum) {
  Start();
  PlayerBehavior& hero = Hero();
  auto& info = Info();
  // The sum of what levels 1, 2 and 3 need, so 7 more than this ends at level 4 with 7 left over.
  BigDouble needed = StageFormulas::CalculatePlayerMaxExp(1) +
                     StageFormulas::CalculatePlayerMaxExp(2) +
                     StageFormulas::CalculatePlayerMaxExp(3);
  // Almost empty, so that the refill by the level-up can be seen.
  hero.curMp = BigDouble(1.0);
  hero.AddExp(needed + BigDouble(7.0));
  EXPECT_EQ(info.level, 4);
  EXPECT_EQ(info.curExp, BigDouble(7.0));
  EXPECT_EQ(hero.maxExp, StageFormulas::CalculatePlayerMaxExp(4));
  // Three levels gained in one call raise a single event.
  EXPECT_EQ(hero.LevelUpEvents(), 1);
  EXPECT_EQ(hero.curMp, hero.maxMp) << "a level-up refills the mana";

  const int64_t max = StageFormulas::GetMaxPlayerLevel();
  info.level = max - 1;
  info.curExp = BigDouble(0.0, 0);
  hero.maxExp = StageFormulas::CalculatePlayerMaxExp(max - 1);
  // 1e400, beyond the range of a double and far more than one level needs. At the maximum level
  // the surplus is dropped, and both the current and the needed experience become 0.
  hero.AddExp(BigDouble(1.0, 400));
  EXPECT_EQ(info.level, max);
  EXPECT_EQ(info.curExp, BigDouble(0.0, 0));
  EXPECT_EQ(hero.maxExp, BigDouble(0.0, 0));
  hero.AddExp(BigDouble(1.0, 10));
  EXPECT_EQ(info.level, max);
  EXPECT_EQ(info.curExp, BigDouble(0.0, 0));
  // The gain made at the maximum level raised no event: one is from the first call and one from
  // reaching the maximum.
  EXPECT_EQ(hero.LevelUpEvents(), 2);
}

TEST_F(HeroFixture, AwakeningNeedsUpgradeLevelAbove25) {
  Info().GetUpgradeData(UpgradeType::Magic, Info().GetPlacedMagicNum(1)).level = 25;
  Info().GetUpgradeData(UpgradeType::Magic, Info().GetPlacedMagicNum(2)).level = 26;
  Start();
  // Level 25 is not enough; 26 is the first that awakens. Index 0 is slot 1 and index 1 is slot 2.
  EXPECT_FALSE(Hero().skillTransed[0]);
  EXPECT_TRUE(Hero().skillTransed[1]);
}

TEST_F(HeroFixture, AutomaticCastsFollowTheChosenPeriod) {
  for (bool fast : {true, false}) {
    Info().autoAttackFast = fast;
    Start();
    // The counter runs on from the first pass to the second, so only the difference counts.
    const BigDouble before = Info().GetAchievementData(AchievementType::UsedMagicCount).point;
    Seconds(2.5);
    const double casts =
        (Info().GetAchievementData(AchievementType::UsedMagicCount).point - before).ToDouble();
    EXPECT_EQ(casts, fast ? 6.0 : 2.0) << (fast ? "fast" : "slow");
  }
}

TEST_F(HeroFixture, ACastFlysFromThePoolAndHitsOnce) {
  // A weak hit leaves its target alive, so the damage can be read from its remaining health.
  SetStat(StatType::TotalMagicPower, 1);  // far too weak to kill
  Start();
  // One enemy's full health serves for all, which relies on the stage's enemies sharing the same
  // maximum.
  const BigDouble full = View().enemys.front()->maxHp;
  Seconds(3.0);
  int hit = 0;
  for (EnemyBehavior* e : View().enemys) hit += e->curHp < full ? 1 : 0;
  EXPECT_GT(hit, 0);
  EXPECT_GE(battle->Pool().GetCount("Sk1"), 1);
}

TEST_F(HeroFixture, TheHeroHoldsTheEquippedStaffAndSword) {
  Info().equipStaffType = UpgradeType::Staff;
  Info().equipedStaffIdx = 12;
  Info().equipSwordType = UpgradeType::Sword;
  Info().equipedSwordIdx = 3;
  Start();
  // Finds the model again on each call, so the later checks do not depend on a pointer taken
  // before the weapon changed. If the model or its art is missing, it records a failure and
  // returns an empty look instead of crashing.
  auto look = [&] {
    engine::GameObject* model = Hero().spriteRoot.Get();
    EXPECT_NE(model, nullptr);
    auto* art = model ? model->GetComponentInChildren<ArtSprite>(true) : nullptr;
    EXPECT_NE(art, nullptr);
    return art ? art->WeaponLook() : ArtWeaponLook{};
  };
  EXPECT_EQ(look().staff, "Icon/Staff_12");
  EXPECT_EQ(look().sword, "Icon/Sword_3");
  // Equipping during the battle shows in the hero's hands on the next step.
  Info().equipStaffType = UpgradeType::PortalStaff;
  Info().equipedStaffIdx = 170;
  Step();
  EXPECT_EQ(look().staff, "Icon/PortalStaff_170");
  // Changing the staff must leave the sword as it was.
  EXPECT_EQ(look().sword, "Icon/Sword_3");
}
