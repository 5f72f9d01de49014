/*
 * Strikes what its hit box covers when OnThrowDamage is called, at the aim point's x for the cast
 * itself and at a random enemy's x for the extras. InitSkill schedules the extras, CreateExtra
 * takes each from the pool, and InitExtra places it without scheduling more, so a cast cannot
 * chain on.
 */
#include "battle/skills/PlayerSkill6.h"

#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "battle/skills/SkillPool.h"
#include "battle/skills/SkillSounds.h"
#include "engine/scene/Scene.h"

namespace bw {

void PlayerSkill6::InitSkill(PlayerBehavior& caster, bool isTransed) {
  PlayerSkill::InitSkill(caster, isTransed);
  skill_sound::Cast(skillNum);
  GetTransform().SetPosition({caster.curTouchPosition.x, 0.0f, 0.0f});
  targets.clear();
  if (transed) {
    Invoke(0.1f, [this] { CreateExtra(); });
    Invoke(0.2f, [this] { CreateExtra(); });
  }
}

void PlayerSkill6::CreateExtra() {
  // Checked again because this runs 0.1 or 0.2 s after the cast.
  if (playerBehavior == nullptr) return;
  if (auto* extra = TakeSkill<PlayerSkill6>(SkillPoolName(skillNum)))
    extra->InitExtra(*playerBehavior, transed);
}

void PlayerSkill6::InitExtra(PlayerBehavior& caster, bool isTransed) {
  PlayerSkill::InitSkill(caster, isTransed);
  const auto& living = battleView->enemys;
  if (living.empty()) {
    Object().SetActive(false);
    return;
  }
  // The index relies on Range excluding its upper bound: for 3 enemies it must give 0, 1 or 2. The
  // empty list has already been turned away above.
  const int i = GetScene().Random().Range(0, static_cast<int>(living.size()));
  GetTransform().SetPosition(
      {living[static_cast<size_t>(i)]->GetTransform().Position().x, 0.0f, 0.0f});
  targets.clear();
}

void PlayerSkill6::OnThrowDamage() {
  if (hitBox != nullptr) AreaQuery(*hitBox);
  skill_sound::Impact(skillNum);
  HitTargets();
}

}  // namespace bw
