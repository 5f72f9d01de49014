// The battle's objects come from the packaged art templates with the battle's parts attached.
#include <gtest/gtest.h>

#include "art/ArtSprite.h"
#include "battle/AnimationEventListeners.h"
#include "battle/BarFill.h"
#include "battle/BattleConfig.h"
#include "battle/BattleTemplates.h"
#include "battle/EnemyBehavior.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Scene.h"

namespace bw {
namespace {

// One template lookup with the art it should wear. A plain function pointer is enough because the
// lambdas capture nothing, and it lets enemies and bosses share the same checks.
struct Case {
  const char* what;
  const engine::GameObject* (*find)(BattleTemplates&);
  const char* art;
};

TEST(BattleTemplates, EnemiesAndBossesAreTheArtWithTheBattleAttached) {
  engine::Scene scene;
  BattleTemplates templates(scene, BattleConfig{});
  const Case cases[] = {
      {"enemy", [](BattleTemplates& t) { return t.FindEnemy(AreaType::Forest, 2); },
       "Enemy/Forest/2"},
      {"boss", [](BattleTemplates& t) { return t.FindBoss(AreaType::Snow, 3); }, "Boss/Snow/3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::GameObject* t = c.find(templates);
    ASSERT_NE(t, nullptr);
    // The template itself stays inactive, which is also why the search for its art below has to
    // include inactive objects.
    EXPECT_FALSE(t->ActiveSelf());
    auto* art = t->GetComponentInChildren<ArtSprite>(true);
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->Art(), c.art);
    auto* anim = t->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    const engine::AnimationClip* death = anim->FindClip("Death");
    ASSERT_NE(death, nullptr);
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(death->events.empty());
    // The end listener has to be the last event of the clip; an event placed after it would come
    // once the end had already been announced.
    EXPECT_EQ(death->events.back().name, "OnEndEventListener");
    EXPECT_NE(t->GetComponent<EnemyBehavior>(), nullptr);
    EXPECT_NE(t->GetComponent<EnemyAnimationEventListener>(), nullptr);
    // The magics' area queries need a solid hit box.
    const engine::GameObject* hit = t->FindChild("HitBox");
    ASSERT_NE(hit, nullptr);
    EXPECT_FALSE(hit->GetComponent<engine::Collider2D>()->IsTrigger());
  }
  // Two lookups return the same object, so a template is built once and then reused. Changing what
  // a lookup returns would therefore change it for later users too.
  EXPECT_EQ(templates.FindEnemy(AreaType::Forest, 2), templates.FindEnemy(AreaType::Forest, 2));
  // A kind without a template gives null, not a substitute, so callers have to be ready for it.
  EXPECT_EQ(templates.FindEnemy(AreaType::Forest, 7), nullptr);
}

TEST(BattleTemplates, EveryFormWearsTheArtHeroWithItsCastEvent) {
  engine::Scene scene;
  BattleTemplates templates(scene, BattleConfig{});
  // Polymorph and PortalPolymorph are looked up by index and type together; one form of each goes
  // through the same checks.
  for (auto [idx, type] :
       {std::pair{1, UpgradeType::Polymorph}, std::pair{5, UpgradeType::PortalPolymorph}}) {
    const engine::GameObject* form = templates.FindPolymorph(idx, type);
    ASSERT_NE(form, nullptr);
    // Guards Child(1) below. The cast point is found by its place among the children, so inserting
    // a child before it would break this.
    ASSERT_GE(form->ChildCount(), 2u);
    EXPECT_EQ(form->Child(1).Name(), "CastPoint");
    EXPECT_NE(form->GetComponentInChildren<ArtSprite>(true), nullptr);
    EXPECT_NE(form->GetComponent<PlayerAnimationEventListener>(), nullptr);
    const engine::AnimationClip* attack =
        form->GetComponent<engine::Animator>()->FindClip("Attack2");
    ASSERT_NE(attack, nullptr);
    // Exactly one event, so that one run of the attack clip throws the magic once.
    ASSERT_EQ(attack->events.size(), 1u);
    EXPECT_EQ(attack->events[0].name, "OnThrowSkillEvent");
  }
}

TEST(BattleTemplates, MapsEffectsAndTheBarComeFromTheirTemplates) {
  engine::Scene scene;
  BattleTemplates templates(scene, BattleConfig{});
  const engine::GameObject* map = templates.FindMap(AreaType::Desert, 4);
  ASSERT_NE(map, nullptr);
  const engine::GameObject* ground = map->FindChild("Ground");
  // Each part is asserted before it is used, because FindChild gives null for a missing child and
  // the next line would dereference it.
  ASSERT_NE(ground, nullptr);
  EXPECT_NE(ground->GetComponent<engine::Collider2D>(), nullptr);
  // The Make calls return a reference to an object, while the Find calls return a pointer that may
  // be null, so only the latter need a check.
  engine::GameObject& bar = templates.MakeHpBar();
  EXPECT_EQ(bar.Name(), "HpBar");
  ASSERT_NE(bar.FindChild("ImageBar"), nullptr);
  EXPECT_NE(bar.FindChild("ImageBar")->GetComponent<BarFill>(), nullptr);
  engine::GameObject& levelUp = templates.MakeEffect("LevelUpEffect");
  // The object carries the plain effect name that was asked for.
  EXPECT_EQ(levelUp.Name(), "LevelUpEffect");
  EXPECT_NE(levelUp.GetComponentInChildren<ArtSprite>(true), nullptr);
  ASSERT_NE(levelUp.GetComponent<engine::Animator>(), nullptr);
  EXPECT_NE(levelUp.GetComponent<engine::Animator>()->FindClip("Effect"), nullptr);
}

}  // namespace
}  // namespace bw
