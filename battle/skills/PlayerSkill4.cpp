/*
 * Flies a bolt whose first contact with an enemy starts a chain. LinkRoutine takes a fresh object
 * from the pool, hands it the list of remaining enemies and the strike count, and calls ShowLink
 * on it; ShowLink strikes, picks the nearest enemy left and starts LinkRoutine again on the new
 * link. The chain ends at the maximum count, when no enemy is left, or when the next one
 * disappears during the wait.
 */
#include "battle/skills/PlayerSkill4.h"

#include <algorithm>

#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "battle/skills/SkillPool.h"
#include "battle/skills/SkillSounds.h"
#include "engine/physics/Collider2D.h"

namespace bw {

namespace {
constexpr engine::Vec3 Strike_Offset{0.0f, 0.4f, 0.0f};
}

void PlayerSkill4::InitSkill(PlayerBehavior& caster, bool isTransed) {
  PlayerSkill::InitSkill(caster, isTransed);
  skill_sound::Cast(skillNum);
  GetTransform().SetPosition(caster.skillSpawnPosition);
  dir = AimAt(caster.curTouchPosition, &angle);
  // The chain chooses its later targets from this copy, so enemies that join after the cast are
  // not among them.
  allEnemys.assign(battleView->enemys.begin(), battleView->enemys.end());
  attackCount = 0;
}

void PlayerSkill4::InitChain(PlayerBehavior& caster, bool isTransed,
                             const std::vector<engine::Ref<EnemyBehavior>>& enemies, int count) {
  PlayerSkill::InitSkill(caster, isTransed);
  // A link shares its class with the flying bolt. This flag makes FixedUpdate and OnTriggerEnter
  // return at once, so the link stays where it strikes.
  end = true;
  if (hitBox != nullptr) hitBox->SetEnabled(false);
  allEnemys = enemies;
  attackCount = count;
}

void PlayerSkill4::FixedUpdate(float /*dt*/) {
  if (end || battleView == nullptr) return;
  Fly(dir, moveSpeed);
  if (ReachedLimitArea()) StopWith("Effect2");
}

void PlayerSkill4::OnTriggerEnter(engine::Collider2D& other) {
  if (end || playerBehavior == nullptr) return;
  if ((engine::LayerBit(other.Object().Layer()) & targetingLayer) == 0) return;
  EnemyBehavior* enemy = EnemyOf(other);
  // A contact that belongs to no enemy does not use up the bolt; it flies on.
  if (enemy == nullptr) return;
  StopWith("Effect2");
  StartCoroutine(LinkRoutine(enemy));
}

engine::Routine PlayerSkill4::LinkRoutine(engine::Ref<EnemyBehavior> enemy) {
  co_await engine::WaitFixedStep();
  // The enemy may be gone after the wait, and the same is checked again after the second wait
  // below.
  if (!Exists(enemy) || playerBehavior == nullptr) co_return;
  skill_sound::Impact(skillNum);
  if (auto* link = TakeSkill<PlayerSkill4>(SkillPoolName(skillNum))) {
    // The count goes over unchanged and ShowLink raises it: the bolt passes 0, the first link
    // makes it 1, and the eighth makes it 8 and looks for no further enemy.
    link->InitChain(*playerBehavior, transed, allEnemys, attackCount);
    link->ShowLink(*enemy.Get());
  }
  if (!transed) co_return;
  co_await engine::WaitFixedStep();
  if (!Exists(enemy) || playerBehavior == nullptr) co_return;
  if (auto* child = TakeSkill<PlayerSkill4_2>(SkillPoolName(skillNum, true))) {
    child->GetTransform().SetPosition(enemy->GetTransform().Position());
    child->InitSkill(*playerBehavior, transed, *enemy.Get());
  }
}

void PlayerSkill4::ShowLink(EnemyBehavior& enemy) {
  ++attackCount;
  PlayAnimation("Effect2");
  GetTransform().SetPosition(enemy.GetTransform().Position() + Strike_Offset);
  // Has to come before the search below, or the enemy just struck, being the closest, would be
  // chosen again.
  allEnemys.erase(std::remove(allEnemys.begin(), allEnemys.end(), &enemy), allEnemys.end());
  Hit(enemy);
  EnemyBehavior* next = attackCount >= Max_Chain_Count ? nullptr : NearestRemaining();
  if (next != nullptr) {
    dir = AimAt(next->GetTransform().Position() + Strike_Offset, &angle);
    StartCoroutine(LinkRoutine(next));
  } else if (playerBehavior != nullptr) {
    // The last link has no next enemy to point to, so it turns to the cast's aim point.
    dir = AimAt(playerBehavior->curTouchPosition, &angle);
  }
}

EnemyBehavior* PlayerSkill4::NearestRemaining() const {
  // Measured from this link's own place, which ShowLink has already moved to the struck enemy. At
  // equal distances the enemy earlier in the list wins.
  const engine::Vec2 here = GetTransform().Position().XY();
  EnemyBehavior* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& ref : allEnemys) {
    if (!Exists(ref)) continue;  // destroyed
    EnemyBehavior* e = ref.Get();
    const float d = engine::Vec2::Distance(here, e->GetTransform().Position().XY());
    if (best == nullptr || d < bestDistance) {
      best = e;
      bestDistance = d;
    }
  }
  return best;
}

void PlayerSkill4_2::InitSkill(PlayerBehavior& caster, bool isTransed, EnemyBehavior& enemy) {
  PlayerSkill::InitSkill(caster, isTransed);
  target = &enemy;
}

void PlayerSkill4_2::OnThrowDamage() {
  // The damage event comes some time after the set-up, and the enemy may no longer exist by then.
  if (!Exists(target)) return;
  skill_sound::Child(skillNum);
  Hit(*target.Get());
}

}  // namespace bw
