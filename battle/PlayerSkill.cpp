/*
 * Shared machinery for the magic objects: Awake looks up the body, hit box and animator, InitSkill
 * resets the object for a cast, and StopWith or OnEndEvent finishes it by deactivating it.
 * InitSkill has to run before hits or bounds checks, because these rely on the caster and battle
 * view it stores. Hit keeps no damage value of its own but asks the caster for one by skillNum
 * each time. Area hits take two steps, AreaQuery filling `targets` and HitTargets working through
 * it.
 */
#include "battle/PlayerSkill.h"

#include <cmath>

#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace bw {

void PlayerSkill::Awake() {
  rigid2D = GetComponent<engine::Rigidbody2D>();
  hitBox = GetComponent<engine::Collider2D>();
  // The animated part is the first animator of the object or below it.
  anim = Object().GetComponentInChildren<engine::Animator>(true);
  awakenedLook = Object().FindChild("AwakenedLook");
}

// A reused object comes back as StopWith left it, with `end` set and the hit box disabled, so both
// must be restored here or the next cast could not hit.
void PlayerSkill::InitSkill(PlayerBehavior& caster, bool isTransed) {
  playerBehavior = &caster;
  transed = isTransed;
  battleView = BattleView::Inst();
  endCount = 0;
  end = false;
  if (hitBox != nullptr) hitBox->SetEnabled(true);
  if (awakenedLook != nullptr) awakenedLook->SetActive(transed);
}

void PlayerSkill::OnEndEvent() { Object().SetActive(false); }

// Without a battle view this answers true, so the magic counts as already out. A position exactly
// on an edge is still inside.
bool PlayerSkill::ReachedLimitArea() const {
  if (battleView == nullptr) return true;
  const engine::Vec3 p = GetTransform().Position();
  return p.x > battleView->maxArea.x || p.x < battleView->minArea.x ||
         p.y > battleView->maxArea.y || p.y < battleView->minArea.y;
}

bool PlayerSkill::ReachedStartPosition() const {
  if (playerBehavior == nullptr) return true;
  return engine::Vec2::Distance(GetTransform().Position().XY(),
                                playerBehavior->skillSpawnPosition.XY()) <= 0.5f;
}

EnemyBehavior* PlayerSkill::EnemyOf(const engine::Collider2D& collider) {
  return collider.Object().GetComponentInParent<EnemyBehavior>();
}

bool PlayerSkill::Exists(const engine::Ref<EnemyBehavior>& enemy) { return enemy.Get() != nullptr; }

// If the clip is missing, no animation could lead to the hiding, so OnEndEvent is called directly.
void PlayerSkill::StopWith(const char* endAnimation) {
  end = true;
  if (rigid2D != nullptr) rigid2D->SetVelocity({0, 0});
  if (hitBox != nullptr) hitBox->SetEnabled(false);
  if (anim != nullptr && anim->FindClip(endAnimation) != nullptr) {
    anim->Play(endAnimation);
  } else {
    OnEndEvent();
  }
}

void PlayerSkill::PlayAnimation(const std::string& name) {
  if (anim != nullptr) anim->Play(name);
}

// A difference of (3, 4, 0) has length 5 and gives direction (0.6, 0.8) at about 53.13 degrees. A
// depth difference lengthens the divisor, so the returned vector is then shorter than 1. At
// practically zero distance the direction is zero and the angle 0, which avoids dividing by zero.
engine::Vec2 PlayerSkill::AimAt(engine::Vec3 point, float* angleOut) {
  const engine::Vec3 d = point - GetTransform().Position();
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const engine::Vec2 dir = len > 1e-5f ? engine::Vec2{d.x / len, d.y / len} : engine::Vec2{};
  const float angle = static_cast<float>(std::atan2(dir.y, dir.x)) * 57.29578f;
  GetTransform().SetRotation(angle);
  if (angleOut != nullptr) *angleOut = angle;
  return dir;
}

void PlayerSkill::AreaQuery(const engine::Collider2D& area) {
  targets = GetScene().Physics().OverlapCollider(area, targetingLayer, false);
}

void PlayerSkill::HitTargets() {
  // Hits can kill and so change the field; the collider list was taken before.
  const std::vector<engine::Collider2D*> found = targets;
  // Enemies are resolved before the first hit, and each reference is checked again just before its
  // own hit, since an earlier one may have destroyed that enemy.
  std::vector<engine::Ref<EnemyBehavior>> enemies;
  for (engine::Collider2D* c : found) {
    if (EnemyBehavior* e = EnemyOf(*c)) enemies.emplace_back(e);
  }
  for (const auto& e : enemies) {
    if (EnemyBehavior* enemy = e.Get()) Hit(*enemy);
  }
}

void PlayerSkill::Hit(EnemyBehavior& enemy) {
  if (playerBehavior == nullptr) return;
  enemy.OnTakeDamage(playerBehavior->GetSkillDamage(skillNum));
}

void PlayerSkill::HitAllLivingEnemies() {
  if (battleView == nullptr) return;
  // The copy keeps the iteration valid while kills remove entries from `enemys`.
  const std::vector<engine::Ref<EnemyBehavior>> living(battleView->enemys.begin(),
                                                       battleView->enemys.end());
  for (auto it = living.rbegin(); it != living.rend(); ++it) {
    if (EnemyBehavior* e = it->Get()) Hit(*e);
  }
}

void PlayerSkill::Fly(engine::Vec2 dir, float speed) {
  if (rigid2D != nullptr) rigid2D->SetVelocity(dir * speed);
}

engine::GameObject* PlayerSkill::FindPart(const std::string& path) const {
  return path.empty() ? nullptr : Object().Find(path);
}

}  // namespace bw
