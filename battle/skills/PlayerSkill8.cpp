/*
 * Deals damage through HitAllLivingEnemies, with no hit box query. An awakened InitSkill also
 * starts Rain, which puts pooled PlayerSkill8_2 objects at random points of the enemy creation
 * area and finishes with one more hit of its own. Each of those objects deals its hit from its own
 * OnThrowDamage.
 */
#include "battle/skills/PlayerSkill8.h"

#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "battle/skills/SkillPool.h"
#include "battle/skills/SkillSounds.h"
#include "engine/scene/Scene.h"

namespace bw {

void PlayerSkill8::InitSkill(PlayerBehavior& caster, bool isTransed) {
  PlayerSkill::InitSkill(caster, isTransed);
  skill_sound::Cast(skillNum);
  GetTransform().SetPosition(caster.curTouchPosition);
  if (transed) StartCoroutine(Rain());
}

void PlayerSkill8::OnThrowDamage() {
  skill_sound::Impact(skillNum);
  HitAllLivingEnemies();
}

engine::Routine PlayerSkill8::Rain() {
  co_await engine::WaitSeconds(0.1f);
  for (int i = 0; i < Rain_Count; ++i) {
    skill_sound::Child(skillNum, true);
    // Tested for every drop because the routine spans many steps; when a reference is gone the
    // drop is skipped, but its sound and the wait remain.
    if (playerBehavior != nullptr && battleView != nullptr) {
      if (auto* drop = TakeSkill<PlayerSkill8_2>(SkillPoolName(skillNum, true))) {
        // PlayerSkill8_2 does not override InitSkill, so this starts no cast sound and no further
        // rain.
        drop->InitSkill(*playerBehavior, transed);
        engine::IRandom& random = GetScene().Random();
        const float x =
            random.Range(battleView->enemyCreateAreaMin.x, battleView->enemyCreateAreaMax.x);
        const float y =
            random.Range(battleView->enemyCreateAreaMin.y, battleView->enemyCreateAreaMax.y);
        drop->GetTransform().SetPosition({x, y, 0.0f});
      }
    }
    // Drops fall at about 0.1, 0.166, 0.232, 0.298 and 0.364 s, and the closing hit lands at about
    // 0.63 s.
    co_await engine::WaitSeconds(0.066f);
  }
  co_await engine::WaitSeconds(0.2f);
  skill_sound::Impact(skillNum);
  HitAllLivingEnemies();
}

void PlayerSkill8_2::OnThrowDamage() { HitAllLivingEnemies(); }

}  // namespace bw
