/*
 * Places a row of pillars at the aimed x and lets numbered damage events strike through one
 * pillar's collider at a time. An awakened cast also runs ChildRoutine, which puts pooled child
 * pillars on shuffled enemies; each child deals its damage on its own event through its own hit
 * box.
 */
#include "battle/skills/PlayerSkill10.h"

#include <algorithm>

#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "battle/skills/SkillPool.h"
#include "battle/skills/SkillSounds.h"
#include "engine/physics/Collider2D.h"

namespace bw {

void PlayerSkill10::Awake() {
  PlayerSkill::Awake();
  capsuleCollider2D.clear();
  for (const std::string& path : pillarPaths) {
    engine::GameObject* part = FindPart(path);
    // A missing part still adds a null entry, so that event numbers keep matching their pillars.
    capsuleCollider2D.push_back(part != nullptr ? part->GetComponent<engine::Collider2D>()
                                                : nullptr);
  }
}

void PlayerSkill10::InitSkill(PlayerBehavior& caster, bool isTransed) {
  PlayerSkill::InitSkill(caster, isTransed);
  skill_sound::Cast(skillNum);
  // Only the x of the aim point counts; the height is fixed.
  GetTransform().SetPosition({caster.curTouchPosition.x, -2.0f, 0.0f});
  if (transed) StartCoroutine(ChildRoutine());
}

void PlayerSkill10::OnThrowDamage(int num) {
  skill_sound::Impact(skillNum, true);
  targets.clear();
  // Event numbers start at 1, so number 1 uses entry 0. A number outside the list deals no damage,
  // though its sound has already played.
  if (num < 1 || num > static_cast<int>(capsuleCollider2D.size())) return;
  engine::Collider2D* area = capsuleCollider2D[static_cast<size_t>(num - 1)];
  if (area == nullptr) return;
  AreaQuery(*area);
  HitTargets();
}

engine::Routine PlayerSkill10::ChildRoutine() {
  co_await engine::WaitSeconds(0.55f);
  if (battleView == nullptr || playerBehavior == nullptr) co_return;
  // The list is read after the wait, so the children go to enemies present then, not at the cast.
  const std::vector<EnemyBehavior*> shuffled = battleView->GetSuffleEnemysList();
  if (shuffled.empty()) co_return;
  skill_sound::Child(skillNum, true);
  // Two enemies get two children and nine get four. The list is shuffled, so taking the first
  // entries is a random choice without repeats.
  const size_t count = std::min<size_t>(Child_Count, shuffled.size());
  for (size_t i = 0; i < count; ++i) {
    if (auto* child = TakeSkill<PlayerSkill10_2>(SkillPoolName(skillNum, true))) {
      child->InitAt(*playerBehavior, transed, shuffled[i]->GetTransform().Position().XY());
    }
  }
}

void PlayerSkill10_2::InitAt(PlayerBehavior& caster, bool isTransed, engine::Vec2 position) {
  PlayerSkill::InitSkill(caster, isTransed);
  GetTransform().SetPosition({position.x, position.y, 0.0f});
  targets.clear();
}

void PlayerSkill10_2::OnThrowDamage() {
  if (hitBox != nullptr) AreaQuery(*hitBox);
  skill_sound::Impact(skillNum);
  HitTargets();
}

}  // namespace bw
