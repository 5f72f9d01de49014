/*
 * Checks the battle view and the objects it manages: money gains, enemy lists, popups, damage
 * numbers, enemy deaths and the servant. Each test loads a stage with Start, then calls the view
 * or hits an enemy directly, and either checks at once or steps the battle to see the delayed
 * part. Settings such as the equipped servant are written before Start. Where the hero's own casts
 * could disturb a measurement, the test sets the magic power to 0.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleTestSupport.h"
#include "art/ArtSprite.h"
#include "battle/DamageText.h"
#include "battle/ServantBehavior.h"
#include "engine/physics/Collider2D.h"

using namespace bw;
using namespace bw::test;
using Farcount::BigDouble;

namespace {
// googletest builds a new object for each test, so every test starts on its own records and scene.
struct ViewFixture : ::testing::Test, BattleFixture {};
}  // namespace

TEST_F(ViewFixture, MoneyIsTripledRoundedUpAndSummedPerType) {
  Start();
  // Emptied so that the sizes checked below count only this test's gains.
  View().rewards.clear();
  View().moneyEffectDatas.clear();
  const BigDouble start = Info().GetMoney(MoneyType::Money2);
  // 0.2 x 3 = 0.6, rounded up to 1. Each gain is rounded on its own, as the separate effects of 1
  // and 5 below show.
  View().AddMoney(MoneyType::Money2, BigDouble(0.2));
  EXPECT_EQ(View().rewards.at(MoneyType::Money2), BigDouble(1.0));
  View().AddMoney(MoneyType::Money2, BigDouble(1.5));  // 4.5 -> 5
  View().AddMoney(MoneyType::Forest1, BigDouble(1.0));
  EXPECT_EQ(View().rewards.at(MoneyType::Money2), BigDouble(6.0));
  EXPECT_EQ(View().rewards.at(MoneyType::Forest1), BigDouble(3.0));
  EXPECT_EQ(View().rewards.size(), 2u);
  EXPECT_EQ(Info().GetMoney(MoneyType::Money2), start + BigDouble(6.0));
  // Three gains queue three effects; the two of the same type are not merged.
  ASSERT_EQ(View().moneyEffectDatas.size(), 3u);

  // One effect per physics step, oldest first.
  display.moneyEffects.clear();
  Step();
  ASSERT_EQ(display.moneyEffects.size(), 1u);
  EXPECT_EQ(display.moneyEffects[0].point, BigDouble(1.0));
  Step();
  ASSERT_EQ(display.moneyEffects.size(), 2u);
  EXPECT_EQ(display.moneyEffects[1].point, BigDouble(5.0));
}

TEST_F(ViewFixture, MoneyStopsAtTheProfileCap) {
  Start();
  // One below the cap. The gain of 10 x 3 = 30 would pass it, so the balance is cut to the cap
  // instead of the gain being refused.
  Info().moneys[MoneyType::Money2] = BigDouble(UserInfoDataBase::Max_Money_Point_Not_Money1 - 1);
  View().AddMoney(MoneyType::Money2, BigDouble(10.0));
  EXPECT_EQ(Info().GetMoney(MoneyType::Money2),
            BigDouble(UserInfoDataBase::Max_Money_Point_Not_Money1));
}

TEST_F(ViewFixture, NearestEnemyWinsAndTheEarlierOneOnTies) {
  Start();
  auto& enemies = View().enemys;
  ASSERT_GE(enemies.size(), 3u);
  const engine::Vec3 hero = Hero().GetTransform().Position();
  // The distances are 3, 2 and 2, with 5 for the rest. Enemies 1 and 2 tie, and the one earlier in
  // the list must win.
  enemies[0]->GetTransform().SetPosition(hero + engine::Vec3{3, 0, 0});
  enemies[1]->GetTransform().SetPosition(hero + engine::Vec3{0, 2, 0});
  enemies[2]->GetTransform().SetPosition(hero + engine::Vec3{2, 0, 0});
  for (size_t i = 3; i < enemies.size(); ++i)
    enemies[i]->GetTransform().SetPosition(hero + engine::Vec3{5, 0, 0});
  // Compares addresses, so it must be that enemy's own transform and not just an equal position.
  EXPECT_EQ(&View().GetNearEnemy(), &enemies[1]->GetTransform());
}

TEST_F(ViewFixture, ShuffleKeepsTheEnemiesAndTheLivingList) {
  Start();
  const auto before = View().enemys;
  auto shuffled = View().GetSuffleEnemysList();
  EXPECT_EQ(View().enemys, before);
  // Sorting both lists by pointer compares their members whatever the order. That the order
  // changed is not checked, since a shuffle may return the same one.
  std::sort(shuffled.begin(), shuffled.end());
  auto sorted = before;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(shuffled, sorted);
  // One element has only one order, so the lists can be compared directly.
  View().enemys.resize(1);
  EXPECT_EQ(View().GetSuffleEnemysList(), View().enemys);
}

TEST_F(ViewFixture, TutorialPopupsShowOnceEach) {
  // The fixture marks tutorials 3 and 4 as seen; clearing the list makes both due again.
  Info().tutorialNumbers() = List<int32_t>{};
  Start();
  Start();
  ASSERT_EQ(display.popups.size(), 1u);
  EXPECT_EQ(display.popups[0], "안내:Tutorial-3");
  View().OnGoHome();
  View().OnGoHome();
  ASSERT_EQ(display.popups.size(), 2u);
  EXPECT_EQ(display.popups[1], "안내:Tutorial-4");
  // The popup came once, but the home view opens on each call.
  EXPECT_EQ(display.homeOpened, 2);
}

TEST_F(ViewFixture, GoingHomeClearsTheField) {
  Start();
  View().OnGoHome();
  EXPECT_TRUE(View().enemys.empty());
  EXPECT_FALSE(View().battlePlaying);
  // The hero and the map are switched off, not destroyed, so they can still be queried here.
  EXPECT_FALSE(Hero().Object().ActiveSelf());
  EXPECT_FALSE(View().mapObj->ActiveSelf());
}

TEST_F(ViewFixture, DamageNumbersFollowTheSetting) {
  for (bool show : {false, true}) {
    Info().showDamageText = show;
    Start();
    // Switches off numbers left from earlier hits, so that only the hit below is counted.
    battle->Pool().InactiveAllGroup("DT");
    DamageInfo hit;
    hit.damage = BigDouble(1.0);
    hit.damageText = "1";
    hit.isCri = true;
    View().enemys.front()->OnTakeDamage(hit);
    int shown = 0;
    DamageText* text = nullptr;
    for (const auto& m : battle->Pool().GetMembers("DT")) {
      // The pool also lists empty and inactive entries; only active ones are on screen.
      if (m && m->ActiveSelf()) {
        ++shown;
        text = m->GetComponent<DamageText>();
      }
    }
    EXPECT_EQ(shown, show ? 1 : 0);
    if (show) {
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->text, "1");
      EXPECT_EQ(text->color, DamageText::Cri_Color);
      Seconds(0.4);
      // The number is only deactivated when its time is up, so the pointer found above can still
      // be read.
      EXPECT_FALSE(text->Object().ActiveSelf());
    }
  }
}

TEST_F(ViewFixture, ALethalHitPaysOnceAndTheBodyDiesAfterItsFlinch) {
  SetStat(StatType::TotalMagicPower, 0);
  Start();
  EnemyBehavior& e = *View().enemys.front();
  engine::GameObject* bar = e.transHpBar.Get();
  ASSERT_NE(bar, nullptr);
  const BigDouble kills0 = Info().GetAchievementData(AchievementType::KillMonsterCount).point;
  DamageInfo hit;
  hit.damage = BigDouble(1.0, 300);
  e.OnTakeDamage(hit);
  EXPECT_FALSE(bar->ActiveSelf()) << "the empty bar goes with the lethal hit";
  // The second hit lands on an enemy already dying and must not count another kill.
  e.OnTakeDamage(hit);
  EXPECT_EQ(Info().GetAchievementData(AchievementType::KillMonsterCount).point,
            kills0 + BigDouble(1.0));
  // The enemy leaves the living list at once, although its body stays active until the death has
  // played.
  EXPECT_EQ(View().enemys.size(), 13u);
  // With the hit box off, the dying body takes no more collisions.
  EXPECT_FALSE(e.hitBox->Enabled());
  // Still flinching after 3 steps and dying after 7 in all, so the change falls between those two
  // points.
  Step(3);
  EXPECT_EQ(e.curState, EnemyBehavior::EnemyStateType::Hurt);
  Step(4);
  EXPECT_EQ(e.curState, EnemyBehavior::EnemyStateType::Death);
  Seconds(1.0);
  EXPECT_FALSE(e.Object().ActiveSelf());
  EXPECT_FALSE(bar->ActiveSelf());
}

TEST_F(ViewFixture, NumbersLandingTogetherStackSoEachStaysReadable) {
  Info().showDamageText = true;
  Start();
  battle->Pool().InactiveAllGroup("DT");
  auto& enemies = View().enemys;
  ASSERT_GE(enemies.size(), 3u);
  EnemyBehavior& e = *enemies[0];
  EnemyBehavior& beside = *enemies[1];
  EnemyBehavior& far = *enemies[2];
  // Standing still keeps the spacing below fixed, also through the pause at the end.
  for (EnemyBehavior* x : {&e, &beside, &far}) x->moveSpeed = 0.0f;
  // The neighbour is 0.5 units away and shares this enemy's rows; the far one is 4 units away and
  // does not.
  e.GetTransform().SetPosition({2.0f, -2.0f, 0.0f});
  beside.GetTransform().SetPosition({2.5f, -2.0f, 0.0f});
  far.GetTransform().SetPosition({6.0f, -2.0f, 0.0f});
  DamageInfo hit;
  hit.damage = BigDouble(1.0);
  hit.damageText = "53.203d";
  // The height above the enemy of the newest number shown on it.
  auto newestHeight = [&](EnemyBehavior& target) {
    target.OnTakeDamage(hit);
    const engine::GameObject* newest = nullptr;
    // There is no early exit: the last match counts as the newest, which relies on the pool
    // handing out its members in list order.
    for (const auto& m : battle->Pool().GetMembers("DT")) {
      if (m && m->ActiveSelf() && m->GetComponent<DamageText>()->enemyBehavior == &target)
        newest = m.Get();
    }
    EXPECT_NE(newest, nullptr);
    return newest->GetTransform().Position().y - target.GetTransform().Position().y;
  };
  const float row = BattleView::Damage_Text_Row_Units;
  // Each call adds a number, so the order of these checks matters. The first lands on the bottom
  // row, 0.8 above the enemy.
  EXPECT_NEAR(newestHeight(e), 0.8f, 1e-4f);
  EXPECT_NEAR(newestHeight(e), 0.8f + row, 1e-4f) << "the same enemy: one row up";
  EXPECT_NEAR(newestHeight(beside), 0.8f + 2 * row, 1e-4f) << "a neighbour: the next free row";
  EXPECT_NEAR(newestHeight(far), 0.8f, 1e-4f) << "far away: the bottom row is free";
  // Rows 0 and 1 hold this enemy's numbers and row 2 the neighbour's, which leaves row 3.
  EXPECT_NEAR(newestHeight(e), 0.8f + 3 * row, 1e-4f);
  const float full = newestHeight(e);  // every row taken: round the rows
  // With all four rows taken, any of them will do; the number must only stay within the stack.
  EXPECT_GE(full, 0.8f - 1e-4f);
  EXPECT_LE(full, 0.8f + 3 * row + 1e-4f);
  Seconds(BattleView::Damage_Text_Stack_Seconds + 0.1);
  EXPECT_NEAR(newestHeight(e), 0.8f, 1e-4f) << "a pause starts at the bottom again";
}

TEST_F(ViewFixture, EnemiesStayInsideTheirRectangle) {
  // A hero without power kills nobody, so the whole group is checked after its 20 seconds of
  // movement.
  SetStat(StatType::TotalMagicPower, 0);
  Start();
  Seconds(20.0);
  for (EnemyBehavior* e : View().enemys) {
    const float x = e->GetTransform().Position().x;
    EXPECT_GE(x, View().enemyCreateAreaMin.x - 0.05f);
    EXPECT_LE(x, View().enemyCreateAreaMax.x + 0.05f);
    EXPECT_TRUE(e->CheckGround(0)) << "standing on the ground";
  }
}

TEST_F(ViewFixture, TheServantsFirstBulletLeavesAfterFourSecondsOfPlay) {
  Info().equipedServantIdx = 1;
  SetStat(StatType::ServantMana, 10);
  SetStat(StatType::TotalMagicPower, 0);
  Start();
  ASSERT_TRUE(View().servantObj);
  auto* servant = View().servantObj->GetComponent<ServantBehavior>();
  ASSERT_NE(servant, nullptr);
  // The packaged servant and its bullet show their art.
  ASSERT_NE(View().servantObj->GetComponentInChildren<ArtSprite>(true), nullptr);
  EXPECT_EQ(View().servantObj->GetComponentInChildren<ArtSprite>(true)->Art(), "Servant/1");
  ASSERT_NE(View().servantManaBulletObj->GetComponentInChildren<ArtSprite>(true), nullptr);
  EXPECT_EQ(View().servantManaBulletObj->GetComponentInChildren<ArtSprite>(true)->Art(),
            "Effect/ManaBullet");
  Seconds(3.9);
  EXPECT_FALSE(View().servantManaBulletObj->ActiveSelf());
  // Mana and regeneration are zeroed just before the throw, so that the mana found later can only
  // come from the bullet.
  Hero().curMp = BigDouble(0.0, 0);
  Hero().mpRegen = BigDouble(0.0, 0);
  Seconds(0.6);  // the attack pose reaches its throw frame
  EXPECT_TRUE(View().servantManaBulletObj->ActiveSelf());
  Seconds(1.5);  // one second of flight
  EXPECT_FALSE(View().servantManaBulletObj->ActiveSelf());
  // The stat is a percentage of the whole pool: 10 on a pool of 1000 gives 100 mana.
  EXPECT_EQ(Hero().curMp, Hero().maxMp * BigDouble(10.0) * PlayerBehavior::Percent());
  View().ClearBattle();
  // The handle is checked after one step, by which time the removed object is gone.
  Step();
  EXPECT_FALSE(View().servantObj);
}
