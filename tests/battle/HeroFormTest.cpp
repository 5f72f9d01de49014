// The hero wears the equipped form in battle: its model is the form's own, and the attack
// animation is "Attack" for the robed shop forms 1-19, one of "Attack1" to "Attack3" (drawn)
// for the others and for every portal form.
#include <gtest/gtest.h>

#include <string>

#include "BattleTestSupport.h"
#include "art/ArtSprite.h"
#include "engine/anim/Animator.h"

using namespace bw;
using namespace bw::test;

namespace {

struct HeroFormFixture : ::testing::Test, BattleFixture {};

TEST_F(HeroFormFixture, TheModelAndTheAttackFollowTheEquippedForm) {
  struct Case {
    int32_t idx;
    UpgradeType type;
    int pick;  // the scripted draw among the three attacks; 0: none is drawn
    const char* art;
    const char* clip;
  };
  const Case cases[] = {
      {1, UpgradeType::Polymorph, 0, "Hero", "Attack"},
      {19, UpgradeType::Polymorph, 0, "Polymorph/19", "Attack"},
      {20, UpgradeType::Polymorph, 2, "Polymorph/20", "Attack2"},
      {35, UpgradeType::Polymorph, 3, "Polymorph/35", "Attack3"},
      {1, UpgradeType::PortalPolymorph, 1, "PortalPolymorph/1", "Attack1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.art);
    Info().SetEquipedPolymorphIdx(c.idx);
    Info().equipedPolymorphType = c.type;
    Start();
    PlayerBehavior& hero = Hero();
    ASSERT_TRUE(hero.spriteRoot);
    auto* art = hero.spriteRoot->GetComponentInChildren<ArtSprite>(true);
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->Art(), c.art);
    auto scripted = std::make_unique<ScriptedRandom>();
    ScriptedRandom& rolls = *scripted;
    if (c.pick > 0) rolls.ints.push_back(c.pick);
    battle->GetScene().SetRandom(std::move(scripted));
    Info().lastSelectSlotNum = 1;
    hero.curMp = hero.maxMp;
    hero.curAttackElapsedTime = 1.0f;
    hero.OnThrowSkill();
    ASSERT_NE(hero.anim, nullptr);
    EXPECT_EQ(hero.anim->CurrentClipName(), c.clip);
    EXPECT_TRUE(rolls.ints.empty()) << "the draw among the attacks is made only when needed";
  }
}

}  // namespace
